// The 80-bit extended arithmetic in software, for compilers whose long double is another format:
// the x87 format's 64-bit significand and 15-bit exponent, every operation rounded to nearest
// with ties to even, gradual underflow into the denormals, overflow to infinity. It gives the
// same bits as the x87 unit with all exceptions masked, for the operations the conversion uses.
#pragma once

#include "kalorix/extended.h"

#include <bit>
#include <cstdint>

namespace kalorix::detail {

class SoftwareExtended {
public:
    constexpr SoftwareExtended() = default; // +0
    constexpr explicit SoftwareExtended(Extended bits) : bits_(bits) {}
    constexpr explicit SoftwareExtended(std::uint64_t integer) : bits_(fromInteger(integer)) {}
    static SoftwareExtended fromDouble(double value);

    constexpr Extended bits() const { return bits_; }
    // Rounded to the nearest double, ties to even; beyond the double range the result is
    // infinite.
    double toDouble() const;
    constexpr bool isInfinite() const {
        return bits_.biasedExponent() == Extended::kMaxBiasedExponent &&
               bits_.significand() == kIntegerBit;
    }

    friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b);
    friend SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b);
    friend constexpr SoftwareExtended operator-(SoftwareExtended a) {
        return SoftwareExtended(
            Extended(!a.bits_.negative(), a.bits_.biasedExponent(), a.bits_.significand()));
    }

private:
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    static constexpr Extended fromInteger(std::uint64_t integer) {
        if (integer == 0) {
            return Extended();
        }
        const int shift = std::countl_zero(integer);
        return Extended(false, static_cast<std::uint16_t>(Extended::kExponentBias + 63 - shift),
                        integer << shift);
    }

    Extended bits_;
};

// The software arithmetic as the conversion core sees it.
struct SoftwareArithmetic {
    using Float = SoftwareExtended;

    // The software arithmetic keeps no state in the floating-point unit.
    struct Scope {};

    static constexpr Float fromExtended(Extended value) { return Float(value); }
    static constexpr Extended toExtended(Float value) { return value.bits(); }
    static constexpr Float fromInteger(std::uint64_t integer) { return Float(integer); }
    static Float fromDouble(double value) { return Float::fromDouble(value); }
    static double toDouble(Float value) { return value.toDouble(); }
    static constexpr bool isInfinite(Float value) { return value.isInfinite(); }
};

} // namespace kalorix::detail
