// The decimal separator from the regional settings of Windows, for the application frame: read
// at start-up and again whenever Windows announces changed settings. Free of Qt; the frame hands
// over the window messages it sees.
#pragma once

namespace kalorix {

// LOCALE_SDECIMAL of the thread locale, read with GetLocaleInfoA into a buffer of two
// characters: its first character, taken from the locale's ANSI code page, or '.' when it cannot
// be read. The buffer holds one character and the terminator, so a separator of two or more
// characters also gives '.', and so does one that the code page holds in two bytes.
char32_t readDecimalSeparator();

// Stores readDecimalSeparator() as the separator that reading and formatting use. Called once
// at start-up, before the main window is created.
void loadRegionalSettings();

// To be called with every window message the application receives. After WM_WININICHANGE, and
// after the taskbar has been re-created ("TaskbarCreated"), it sets the thread locale to the
// user's default and loads the regional settings again; returns whether it did.
bool reloadRegionalSettingsOn(unsigned int message);

} // namespace kalorix
