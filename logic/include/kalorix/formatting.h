// The text of the output field.
#pragma once

#include <string>

namespace kalorix {

// Fixed-point with two decimals and at most 7 significant digits, rounded half away from zero
// from the value's 18-significant-digit decimal; exponent notation ("1,2E07") once the rounded
// magnitude reaches 10^7. Uses the current decimal separator and never fails.
std::string ErgebnisFormatieren(double wert);

} // namespace kalorix
