#include "kalorix/regional_settings.h"

#include "kalorix/decimal_separator.h"

#include <windows.h>

namespace kalorix {

char readDecimalSeparator() {
    char buffer[2];
    if (GetLocaleInfoA(GetThreadLocale(), LOCALE_SDECIMAL, buffer, sizeof buffer) > 0) {
        return buffer[0];
    }
    return '.';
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
