// Changes the user's decimal separator as the control panel's regional settings do: writes it
// into the user's locale and tells every top-level window, WM_SETTINGCHANGE with "intl".
//   setting_change SEPARATOR
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: setting_change SEPARATOR\n", stderr);
        return 2;
    }
    if (!SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) {
        std::fprintf(stderr, "SetLocaleInfo failed: %lu\n", GetLastError());
        return 1;
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"),
                             SMTO_ABORTIFHUNG, 5000, &result)) {
        std::fprintf(stderr, "WM_SETTINGCHANGE was not delivered: %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
