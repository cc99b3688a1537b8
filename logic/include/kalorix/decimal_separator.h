// The decimal separator of the user's regional settings, one character for the whole process.
// Reading and formatting numbers both use the value it has at the moment of the call; the
// application frame sets it at start-up and whenever the regional settings change.
#pragma once

namespace kalorix {

// '.' until set.
char decimalSeparator() noexcept;
void setDecimalSeparator(char separator) noexcept;

} // namespace kalorix
