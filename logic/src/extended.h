// The 80-bit extended arithmetic the conversion runs in: a 64-bit significand, a 15-bit
// exponent, every operation rounded to nearest with ties to even.
#pragma once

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
        const unsigned short callers = savedStatus_ & kExceptionFlags;
        if ((status & kExceptionFlags & ~callers) != 0) {
            if (callers == 0) {
                asm volatile("fnclex" : : : "memory");
            } else {
                // No instruction clears single flags; the environment is rewritten instead.
                Environment environment;
                asm volatile("fnstenv %0" : "=m"(environment) : : "memory");
                environment.status =
                    static_cast<unsigned short>((environment.status & ~kExceptionFlags) | callers);
                asm volatile("fldenv %0" : : "m"(environment) : "memory");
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
    static constexpr unsigned short kExceptionFlags = 0x3F;

    // The 28-byte image that fnstenv writes and fldenv reads.
    struct Environment {
        unsigned short control, unused1, status, unused2, tags, unused3;
        unsigned int pointers[4];
    };
    static_assert(sizeof(Environment) == 28);

    unsigned short savedControl_;
    unsigned short savedStatus_;
};

} // namespace kalorix::detail
