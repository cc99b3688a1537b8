#include "kalorix/regional_settings.h"

#include "kalorix/decimal_separator.h"

#include <windows.h>

namespace kalorix {

char32_t readDecimalSeparator() {
    const LCID locale = GetThreadLocale();
    char buffer[2];
    if (GetLocaleInfoA(locale, LOCALE_SDECIMAL, buffer, sizeof buffer) <= 0) {
        return U'.';
    }
    if (buffer[0] == '\0') {
        return U'\0';
    }
    // GetLocaleInfoA gives the text in the locale's own ANSI code page; 0 stands for the
    // system's.
    DWORD codePage = CP_ACP;
    if (GetLocaleInfoA(locale, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<char*>(&codePage), sizeof codePage) <= 0) {
        codePage = CP_ACP;
    }
    // A byte that fits the buffer alone is a whole character of an ANSI code page.
    wchar_t character = L'.';
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, buffer, 1, &character, 1) != 1) {
        return U'.';
    }
    return static_cast<char32_t>(character);
}

void loadRegionalSettings() {
    setDecimalSeparator(readDecimalSeparator());
}

bool reloadRegionalSettingsOn(unsigned int message) {
    // Explorer broadcasts this when it starts again after a crash.
    static const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    if (message != WM_WININICHANGE && (taskbarCreated == 0 || message != taskbarCreated)) {
        return false;
    }
    SetThreadLocale(LOCALE_USER_DEFAULT);
    loadRegionalSettings();
    return true;
}

} // namespace kalorix
