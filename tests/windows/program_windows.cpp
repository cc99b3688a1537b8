// Prints the top-level windows of the process that shows the window captioned CAPTION, one a
// line, as Windows' taskbar judges them: "button=1" where the taskbar gives it a button by
// Windows' documented rule (a visible window that is either unowned and no tool window, or an
// app window), then visible, its owner, its tool window and app window styles, minimized
// (iconic) or maximized (zoomed), its rectangle and its text. With a command it first sends a
// window command: "minimize" that of the minimize box to the window captioned CAPTION;
// "restore-button" and "minimize-button" those of a click on a taskbar button, and
// "close-button" that of the close entry of a taskbar button's menu, to the windows with a
// button.
//   program_windows CAPTION [minimize|restore-button|minimize-button|close-button]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Found {
    DWORD process = 0;
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<Found*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found->process) {
        found->windows.push_back(window);
    }
    return TRUE;
}

std::string textOf(HWND window) {
    wchar_t wide[512]{};
    const int length = GetWindowTextW(window, wide, 512);
    std::string utf8(static_cast<std::size_t>(length) * 4 + 1, '\0');
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, length, utf8.data(),
                                          static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(bytes));
    return utf8;
}

bool hasButton(HWND window) {
    const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
    if (!IsWindowVisible(window)) {
        return false;
    }
    if (extended & WS_EX_APPWINDOW) {
        return true;
    }
    return !GetWindow(window, GW_OWNER) && !(extended & WS_EX_TOOLWINDOW);
}

// The window command that the taskbar sends for `name`, or 0.
WPARAM buttonCommand(const char* name) {
    struct Command {
        const char* name;
        WPARAM command;
    };
    static constexpr Command commands[] = {
        {"restore-button", SC_RESTORE},
        {"minimize-button", SC_MINIMIZE},
        {"close-button", SC_CLOSE},
    };
    for (const Command& command : commands) {
        if (std::strcmp(name, command.name) == 0) {
            return command.command;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: program_windows CAPTION "
                   "[minimize|restore-button|minimize-button|close-button]\n",
                   stderr);
        return 2;
    }
    const HWND captioned = FindWindowA(nullptr, argv[1]);
    Found found;
    if (!captioned || !GetWindowThreadProcessId(captioned, &found.process)) {
        std::fprintf(stderr, "no window captioned '%s'\n", argv[1]);
        return 1;
    }
    EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
    if (argc == 3 && std::strcmp(argv[2], "minimize") == 0) {
        SendMessageW(captioned, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (argc == 3) {
        const WPARAM command = buttonCommand(argv[2]);
        if (!command) {
            std::fprintf(stderr, "no command '%s'\n", argv[2]);
            return 2;
        }
        for (const HWND window : found.windows) {
            if (hasButton(window)) {
                SendMessageW(window, WM_SYSCOMMAND, command, 0);
            }
        }
    }
    for (const HWND window : found.windows) {
        const LONG_PTR extended = GetWindowLongPtrW(window, GWL_EXSTYLE);
        RECT rect{};
        GetWindowRect(window, &rect);
        std::printf("%p button=%d visible=%d owner=%p toolwindow=%d appwindow=%d iconic=%d "
                    "zoomed=%d rect=%ldx%ld+%ld+%ld text=%s\n",
                    static_cast<void*>(window), hasButton(window) ? 1 : 0,
                    IsWindowVisible(window) ? 1 : 0,
                    static_cast<void*>(GetWindow(window, GW_OWNER)),
                    (extended & WS_EX_TOOLWINDOW) ? 1 : 0, (extended & WS_EX_APPWINDOW) ? 1 : 0,
                    IsIconic(window) ? 1 : 0, IsZoomed(window) ? 1 : 0, rect.right - rect.left,
                    rect.bottom - rect.top, rect.left, rect.top, textOf(window).c_str());
    }
    return 0;
}
