#include "software_extended.h"

#include "uint128.h"

#include <bit>
#include <cstring>
#include <utility>

namespace kalorix::detail {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr int kBias = Extended::kExponentBias;
constexpr int kMaxBiased = Extended::kMaxBiasedExponent;

// A finite non-zero value: significand * 2^exponent, the significand's top bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

enum class Kind { zero, finite, infinite, nan };

Kind kindOf(Extended x) {
    if (x.biasedExponent() == kMaxBiased) {
        return x.significand() == kIntegerBit ? Kind::infinite : Kind::nan;
    }
    return x.significand() == 0 ? Kind::zero : Kind::finite;
}

Unpacked unpack(Extended x) {
    // The denormals share the exponent of the smallest normal numbers.
    const int biased = x.biasedExponent() == 0 ? 1 : x.biasedExponent();
    const int shift = std::countl_zero(x.significand());
    return {x.negative(), biased - kBias - 63 - shift, x.significand() << shift};
}

Extended infinity(bool negative) {
    return Extended(negative, kMaxBiased, kIntegerBit);
}

// What the x87 unit delivers for an invalid operation while that exception is masked.
Extended defaultNaN() {
    return Extended(true, kMaxBiased, kIntegerBit | kQuietBit);
}

Extended quiet(Extended nan) {
    return Extended(nan.negative(), kMaxBiased, nan.significand() | kQuietBit);
}

// Of two operands one of which is a NaN, the NaN the x87 unit passes on, made quiet: a quiet
// one before a signalling one, of two alike the one with the larger significand, and of two
// with the same significand the positive one.
Extended propagateNaN(Extended a, Extended b) {
    if (kindOf(a) != Kind::nan) {
        return quiet(b);
    }
    if (kindOf(b) != Kind::nan) {
        return quiet(a);
    }
    const bool quietA = (a.significand() & kQuietBit) != 0;
    const bool quietB = (b.significand() & kQuietBit) != 0;
    if (quietA != quietB) {
        return quiet(quietA ? a : b);
    }
    if (a.significand() != b.significand()) {
        return quiet(b.significand() > a.significand() ? b : a);
    }
    return quiet(a.negative() ? b : a);
}

// Rounds the exact value (m.high + (m.low + s) / 2^64) * 2^exponent, with m.high's top bit set
// and 0 < s < 1 exactly when `sticky`, to the extended format: to nearest, ties to even, at the
// full 64 bits for a normal result and at the fewer bits a denormal has below the smallest
// normal exponent; beyond the largest finite value the result is infinite.
Extended round(bool negative, int exponent, UInt128 m, bool sticky) {
    constexpr std::uint64_t kHalf = kIntegerBit;
    int biased = exponent + 63 + kBias;
    if (biased < 1) {
        shiftRight(m, sticky, 1 - biased);
        biased = 0;
    }
    std::uint64_t significand = m.high;
    if (m.low > kHalf || (m.low == kHalf && (sticky || (significand & 1) != 0))) {
        ++significand;
        if (significand == 0) {
            significand = kIntegerBit;
            ++biased;
        } else if (biased == 0 && significand == kIntegerBit) {
            biased = 1; // a denormal rounded up to the smallest normal number
        }
    }
    if (biased >= kMaxBiased) {
        return infinity(negative);
    }
    return Extended(negative, static_cast<std::uint16_t>(biased), significand);
}

// |a| >= |b|, both finite and non-zero.
Extended addMagnitudes(Unpacked a, Unpacked b, bool subtract) {
    UInt128 m{a.significand, 0};
    UInt128 n{b.significand, 0};
    bool sticky = false;
    shiftRight(n, sticky, a.exponent - b.exponent);
    int exponent = a.exponent;
    if (!subtract) {
        const std::uint64_t low = m.low + n.low;
        const std::uint64_t carryLow = low < m.low ? 1 : 0;
        std::uint64_t high = m.high + n.high;
        bool carry = high < m.high;
        high += carryLow;
        carry |= high < carryLow;
        m = {high, low};
        if (carry) {
            shiftRight(m, sticky, 1);
            m.high |= kIntegerBit;
            ++exponent;
        }
        return round(a.negative, exponent, m, sticky);
    }
    const std::uint64_t borrow = m.low < n.low ? 1 : 0;
    m = {m.high - n.high - borrow, m.low - n.low};
    if (sticky) {
        // The bits shifted out of b lie strictly between 0 and one unit of m.low: take one unit
        // away and let the sticky bit stand for the rest. Bits were lost only for an exponent
        // gap above 64, so at most one bit of normalisation follows and the guard bit is exact.
        m.high -= m.low == 0 ? 1 : 0;
        --m.low;
    }
    if ((m.high | m.low) == 0) {
        return Extended(); // exact cancellation gives +0 when rounding to nearest
    }
    const int shift = countLeadingZeros(m);
    shiftLeft(m, shift);
    return round(a.negative, exponent - shift, m, sticky);
}

Extended add(Extended a, Extended b, bool subtract) {
    const Kind kindA = kindOf(a), kindB = kindOf(b);
    const bool negativeB = b.negative() != subtract;
    if (kindA == Kind::nan || kindB == Kind::nan) {
        return propagateNaN(a, b);
    }
    if (kindA == Kind::infinite || kindB == Kind::infinite) {
        if (kindA == Kind::infinite && kindB == Kind::infinite && a.negative() != negativeB) {
            return defaultNaN();
        }
        return kindA == Kind::infinite ? a : infinity(negativeB);
    }
    if (kindA == Kind::zero || kindB == Kind::zero) {
        if (kindA != Kind::zero) {
            return a;
        }
        if (kindB != Kind::zero) {
            return Extended(negativeB, b.biasedExponent(), b.significand());
        }
        return Extended(a.negative() && negativeB, 0, 0);
    }
    Unpacked ua = unpack(a), ub = unpack(b);
    ub.negative = negativeB;
    if (ua.exponent < ub.exponent ||
        (ua.exponent == ub.exponent && ua.significand < ub.significand)) {
        std::swap(ua, ub);
    }
    return addMagnitudes(ua, ub, ua.negative != ub.negative);
}

Extended multiply(Extended a, Extended b) {
    const Kind kindA = kindOf(a), kindB = kindOf(b);
    const bool negative = a.negative() != b.negative();
    if (kindA == Kind::nan || kindB == Kind::nan) {
        return propagateNaN(a, b);
    }
    if (kindA == Kind::infinite || kindB == Kind::infinite) {
        return kindA == Kind::zero || kindB == Kind::zero ? defaultNaN() : infinity(negative);
    }
    if (kindA == Kind::zero || kindB == Kind::zero) {
        return Extended(negative, 0, 0);
    }
    const Unpacked ua = unpack(a), ub = unpack(b);
    UInt128 product = detail::multiply(ua.significand, ub.significand);
    int exponent = ua.exponent + ub.exponent + 64;
    if ((product.high & kIntegerBit) == 0) {
        shiftLeft(product, 1);
        --exponent;
    }
    return round(negative, exponent, product, false);
}

Extended divide(Extended a, Extended b) {
    const Kind kindA = kindOf(a), kindB = kindOf(b);
    const bool negative = a.negative() != b.negative();
    if (kindA == Kind::nan || kindB == Kind::nan) {
        return propagateNaN(a, b);
    }
    if ((kindA == Kind::infinite && kindB == Kind::infinite) ||
        (kindA == Kind::zero && kindB == Kind::zero)) {
        return defaultNaN();
    }
    if (kindA == Kind::infinite || kindB == Kind::zero) {
        return infinity(negative);
    }
    if (kindA == Kind::zero || kindB == Kind::infinite) {
        return Extended(negative, 0, 0);
    }
    const Unpacked ua = unpack(a), ub = unpack(b);
    // 128 quotient bits and the last remainder decide the rounding, for denormal results too.
    std::uint64_t remainder = 0;
    if (ua.significand >= ub.significand) {
        // The quotient lies in [1, 2): its integer bit comes first, then 128 fraction bits.
        const std::uint64_t high =
            detail::divide({ua.significand - ub.significand, 0}, ub.significand, remainder);
        const std::uint64_t low = detail::divide({remainder, 0}, ub.significand, remainder);
        const UInt128 quotient{kIntegerBit | (high >> 1), (high << 63) | (low >> 1)};
        return round(negative, ua.exponent - ub.exponent - 63, quotient,
                     (low & 1) != 0 || remainder != 0);
    }
    // The quotient lies in (1/2, 1).
    const std::uint64_t high = detail::divide({ua.significand, 0}, ub.significand, remainder);
    const std::uint64_t low = detail::divide({remainder, 0}, ub.significand, remainder);
    return round(negative, ua.exponent - ub.exponent - 64, {high, low}, remainder != 0);
}

} // namespace

SoftwareExtended SoftwareExtended::fromDouble(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) {
        // A NaN arrives quiet, as loading it into the x87 unit makes it.
        return SoftwareExtended(
            Extended(negative, kMaxBiased,
                     fraction == 0 ? kIntegerBit : kIntegerBit | kQuietBit | (fraction << 11)));
    }
    if (biased == 0 && fraction == 0) {
        return SoftwareExtended(Extended(negative, 0, 0));
    }
    // Every double, the denormals included, is a normal extended number.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int exponent = (biased == 0 ? 1 : biased) - 1023 - 52;
    const int shift = std::countl_zero(significand);
    return SoftwareExtended(Extended(
        negative, static_cast<std::uint16_t>(exponent - shift + 63 + kBias), significand << shift));
}

double SoftwareExtended::toDouble() const {
    const std::uint64_t sign = bits_.negative() ? std::uint64_t{1} << 63 : 0;
    constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
    switch (kindOf(bits_)) {
    case Kind::zero:
        return std::bit_cast<double>(sign);
    case Kind::infinite:
        return std::bit_cast<double>(sign | kInfinity);
    case Kind::nan:
        return std::bit_cast<double>(sign | kInfinity | (std::uint64_t{1} << 51) |
                                     (bits_.significand() >> 11));
    case Kind::finite:
        break;
    }
    const Unpacked x = unpack(bits_);
    const int leading = x.exponent + 63; // the exponent of the value's top bit
    if (leading > 1023) {
        return std::bit_cast<double>(sign | kInfinity);
    }
    // A normal double keeps 53 bits; below 2^-1022 each step down keeps one bit fewer.
    const bool normal = leading >= -1022;
    const int dropped = normal ? 11 : 11 + (-1022 - leading);
    if (dropped > 64) {
        return std::bit_cast<double>(sign); // below half the smallest denormal
    }
    std::uint64_t kept, rest, half;
    if (dropped == 64) {
        kept = 0;
        rest = x.significand;
        half = kIntegerBit;
    } else {
        kept = x.significand >> dropped;
        rest = x.significand & ((std::uint64_t{1} << dropped) - 1);
        half = std::uint64_t{1} << (dropped - 1);
    }
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        ++kept;
    }
    // Adding the significand to the exponent field lets a carry raise the exponent: a denormal
    // becomes the smallest normal, the largest double becomes infinity.
    const std::uint64_t magnitude =
        normal ? (static_cast<std::uint64_t>(leading + 1022) << 52) + kept : kept;
    return std::bit_cast<double>(sign | magnitude);
}

SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b) {
    return SoftwareExtended(add(a.bits_, b.bits_, false));
}

SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) {
    return SoftwareExtended(add(a.bits_, b.bits_, true));
}

SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b) {
    return SoftwareExtended(multiply(a.bits_, b.bits_));
}

SoftwareExtended operator/(SoftwareExtended a, SoftwareExtended b) {
    return SoftwareExtended(divide(a.bits_, b.bits_));
}

} // namespace kalorix::detail
