// The reader without its floating-point scope, for callers that already hold one.
#pragma once

#include "extended.h"

#include <string>

namespace kalorix::detail {

// As EingabeLesen; expects an ExtendedPrecisionScope to be active.
Extended readNumber(const std::string& text);

} // namespace kalorix::detail
