// The 80-bit extended arithmetic the conversion runs in: the x87 unit through long double where
// the compiler offers that format, the software type everywhere else or when the build asks for
// it (KALORIX_SOFT_EXTENDED). Both give the same bits; the conversion is written once over
// whichever `Arithmetic` names.
#pragma once

#include "kalorix/extended.h"
#include "software_extended.h"

#if KALORIX_LONG_DOUBLE_IS_X87
#include "hardware_extended.h"
#endif

namespace kalorix::detail {

#if KALORIX_LONG_DOUBLE_IS_X87 && !defined(KALORIX_SOFT_EXTENDED)
using Arithmetic = HardwareArithmetic;
#else
using Arithmetic = SoftwareArithmetic;
#endif

} // namespace kalorix::detail
