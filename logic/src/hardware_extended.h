// The 80-bit extended arithmetic of the x87 unit, through the compiler's long double where it is
// that format: a 64-bit significand, a 15-bit exponent, every operation rounded to nearest with
// ties to even.
#pragma once

#include "kalorix/extended.h"
#include "x87_status_flags.h"

#include <cmath>
#include <cstdint>
#include <limits>

#if !KALORIX_LONG_DOUBLE_IS_X87
#error "the hardware extended arithmetic needs the x87 long double"
#endif

namespace kalorix::detail {

static_assert(std::numeric_limits<long double>::digits == 64 &&
              std::numeric_limits<long double>::max_exponent == 16384 &&
              std::numeric_limits<long double>::has_denorm == std::denorm_present);

// Puts the floating-point unit into the state the conversion needs (64-bit significand, round
// to nearest, every exception masked) and on leaving puts back exactly what it found, status
// flags included. Qt, a style plugin or a graphics driver may have left the unit in another
// precision or rounding mode; traps stay off so that nothing can fault inside the toolkit.
//
// Only the x87 unit is touched (the conversion does no SSE arithmetic that could raise a flag
// there), and only where it differs: saving and loading the whole environment, as fegetenv and
// fesetenv do, would cost more than the conversion itself.
class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() noexcept {
        asm volatile("fnstcw %0\n\tfnstsw %1"
                     : "=m"(savedControl_), "=m"(savedStatus_)
                     :
                     : "memory");
        if (savedControl_ != kControlWord) {
            asm volatile("fldcw %0" : : "m"(kControlWord) : "memory");
        }
    }
    ~ExtendedPrecisionScope() {
        unsigned short status;
        asm volatile("fnstsw %0" : "=m"(status) : : "memory");
        // Flags are sticky: only those the conversion raised beyond the caller's must go.
        const unsigned short callers = savedStatus_ & kX87ExceptionFlags;
        if ((status & kX87ExceptionFlags & ~callers) != 0) {
            if (callers == 0) {
                asm volatile("fnclex" : : : "memory");
            } else {
                setX87ExceptionFlags(callers);
            }
        }
        if (savedControl_ != kControlWord) {
            asm volatile("fldcw %0" : : "m"(savedControl_) : "memory");
        }
    }

    ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
    ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
    // x87 control word: precision control 11 (64 bits), rounding control 00 (nearest), all six
    // exception masks set.
    static constexpr unsigned short kControlWord = 0x037F;

    unsigned short savedControl_;
    unsigned short savedStatus_;
};

// The hardware arithmetic as the conversion core sees it.
struct HardwareArithmetic {
    using Float = long double;
    using Scope = ExtendedPrecisionScope;

    // Exact at compile time: the significand times a power of two, built from steps of 2^64
    // that stay inside the range.
    static constexpr Float fromExtended(Extended value) {
        if (value.biasedExponent() == Extended::kMaxBiasedExponent) {
            const Float infinity = std::numeric_limits<Float>::infinity();
            return value.negative() ? -infinity : infinity;
        }
        constexpr Float kTwoToThe64 = 18446744073709551616.0L;
        Float magnitude = static_cast<Float>(value.significand());
        int exponent = (value.biasedExponent() == 0 ? 1 : value.biasedExponent()) -
                       Extended::kExponentBias - 63;
        for (; exponent >= 64; exponent -= 64) {
            magnitude *= kTwoToThe64;
        }
        for (; exponent <= -64; exponent += 64) {
            magnitude /= kTwoToThe64;
        }
        magnitude = exponent >= 0 ? magnitude * static_cast<Float>(std::uint64_t{1} << exponent)
                                  : magnitude / static_cast<Float>(std::uint64_t{1} << -exponent);
        return value.negative() ? -magnitude : magnitude;
    }
    static Extended toExtended(Float value) { return Extended(value); }
    static constexpr Float fromInteger(std::uint64_t integer) {
        return static_cast<Float>(integer);
    }
    static Float fromDouble(double value) { return value; }
    static double toDouble(Float value) { return static_cast<double>(value); }
    static bool isInfinite(Float value) { return std::isinf(value); }
};

} // namespace kalorix::detail
