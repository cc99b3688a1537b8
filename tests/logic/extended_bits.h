// Extended values written as sign, significand and power of two, and compared bit for bit, the
// sign of zero included. long double is no help here: its format differs between processors.
#pragma once

#include "kalorix/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kalorix::test {

// (negative ? -1 : 1) x significand x 2^exponent as a normal extended number; a zero significand
// gives a signed zero.
constexpr Extended extended(bool negative, std::uint64_t significand, int exponent) {
    if (significand == 0) {
        return Extended(negative, 0, 0);
    }
    const int shift = std::countl_zero(significand);
    return Extended(negative,
                    static_cast<std::uint16_t>(exponent - shift + 63 + Extended::kExponentBias),
                    significand << shift);
}

// The sign, the biased exponent and the significand in hex, e.g. "-3FFF:8000000000000000".
inline std::string describe(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%c%04X:%016llX", x.negative() ? '-' : '+', x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

inline bool sameBits(Extended a, Extended b) {
    return a.negative() == b.negative() && a.biasedExponent() == b.biasedExponent() &&
           a.significand() == b.significand();
}

inline ::testing::AssertionResult hasBits(Extended actual, Extended expected) {
    if (sameBits(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got " << describe(actual) << ", expected " << describe(expected);
}

} // namespace kalorix::test
