// Which typed characters the input field accepts.
#pragma once

namespace kalorix {

// True for the digits, the comma, the minus sign and Backspace (code 8); false for every other
// code, whatever the regional settings.
bool IstEingabezeichen(char zeichen) noexcept;

} // namespace kalorix
