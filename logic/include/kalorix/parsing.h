// Reading the text of the input field as a number.
#pragma once

#include "kalorix/extended.h"

#include <string>

namespace kalorix {

// Reads `text` as a decimal number with the current decimal separator, in 80-bit extended
// arithmetic. The result is always finite. Throws EConvertError, whose message embeds `text`
// verbatim, when the text is not a number or its value lies beyond the extended range.
Extended EingabeLesen(const std::string& text);

} // namespace kalorix
