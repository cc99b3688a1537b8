// The decimal separator of the user's regional settings, one character for the whole process.
// Reading and formatting numbers both use the value it has at the moment of the call; the
// application frame sets it at start-up and whenever the regional settings change.
#pragma once

#include <string_view>

namespace kalorix {

// '.' until set.
char32_t decimalSeparator() noexcept;

// The separator as it stands in the program's texts, which are UTF-8: one byte for an ASCII
// character, up to four for any other.
std::string_view decimalSeparatorText() noexcept;

// A value that is no Unicode character (a surrogate, or beyond U+10FFFF) gives '.'.
void setDecimalSeparator(char32_t separator) noexcept;

} // namespace kalorix
