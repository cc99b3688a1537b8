// Prints the texts a user sees in the visible windows of the desktop: for each top-level window
// its caption, then the texts of its visible controls, each on a line of its own after a tab, in
// UTF-8. The controls may belong to another process: their texts are asked for by message, which
// Windows carries across.
//   window_texts
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    return result;
}

std::wstring textOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        2000, &copied);
    return text;
}

BOOL CALLBACK printControl(HWND control, LPARAM) {
    if (IsWindowVisible(control)) {
        const std::wstring text = textOf(control);
        if (!text.empty()) {
            std::printf("\t%s\n", utf8(text).c_str());
        }
    }
    return TRUE;
}

BOOL CALLBACK printWindow(HWND window, LPARAM) {
    if (IsWindowVisible(window)) {
        std::printf("%s\n", utf8(textOf(window)).c_str());
        EnumChildWindows(window, printControl, 0);
    }
    return TRUE;
}

} // namespace

int main() {
    EnumWindows(printWindow, 0);
    return 0;
}
