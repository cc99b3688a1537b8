// The 80-bit extended arithmetic the conversion runs in: a 64-bit significand, a 15-bit
// exponent, every operation rounded to nearest with ties to even.
#pragma once

#include <cfenv>
#include <limits>

namespace kalorix::detail {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384 &&
                  std::numeric_limits<Extended>::has_denorm == std::denorm_present,
              "Kalorix computes in the x87 80-bit extended format; this compiler's long double "
              "is another format");

// Puts the floating-point unit into the state the conversion needs (64-bit significand, round
// to nearest, every exception masked) and on leaving puts back exactly what it found, status
// flags included. Qt, a style plugin or a graphics driver may have left the unit in another
// precision or rounding mode; traps stay off so that nothing can fault inside the toolkit.
class ExtendedPrecisionScope {
public:
    ExtendedPrecisionScope() noexcept {
        std::fegetenv(&saved_);
        // x87 control word: precision control 11 (64 bits), rounding control 00 (nearest),
        // all six exception masks set.
        const unsigned short controlWord = 0x037F;
        asm volatile("fclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
    }
    ~ExtendedPrecisionScope() { std::fesetenv(&saved_); }

    ExtendedPrecisionScope(const ExtendedPrecisionScope&) = delete;
    ExtendedPrecisionScope& operator=(const ExtendedPrecisionScope&) = delete;

private:
    std::fenv_t saved_;
};

} // namespace kalorix::detail
