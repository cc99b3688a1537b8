// 128-bit unsigned integers from two 64-bit halves, in portable C++: the software extended
// arithmetic needs exact products, shifts and a quotient with guard bits, the formatting exact
// products, and not every compiler they are built with has a 128-bit integer type. Only the
// product uses that type, where there is one.
#pragma once

#include <bit>
#include <compare>
#include <cstdint>

namespace kalorix::detail {

struct UInt128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    // High half first, so that the defaulted order is the numeric one.
    friend constexpr auto operator<=>(const UInt128&, const UInt128&) = default;
};

// The exact product from four 32-bit partial products, for compilers without a 128-bit type.
constexpr UInt128 multiplyInHalves(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highHigh = aHigh * bHigh;
    // The middle column cannot overflow: three 32-bit parts add up to less than 2^64.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFF)};
}

// The exact product: one instruction where the compiler has a 128-bit type (GCC and Clang on
// 64-bit targets), four multiplications elsewhere (MSVC, 32-bit targets).
constexpr UInt128 multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return multiplyInHalves(a, b);
#endif
}

// Shifts right by `count` bits; every 1 shifted out sets `sticky`.
constexpr void shiftRight(UInt128& m, bool& sticky, int count) {
    if (count == 0) {
        return;
    }
    if (count >= 128) {
        sticky |= (m.high | m.low) != 0;
        m = {};
    } else if (count >= 64) {
        sticky |= m.low != 0 || (count > 64 && (m.high << (128 - count)) != 0);
        m = {0, m.high >> (count - 64)};
    } else {
        sticky |= (m.low << (64 - count)) != 0;
        m = {m.high >> count, (m.low >> count) | (m.high << (64 - count))};
    }
}

// Shifts left by `count` < 128 bits; what passes the top is lost.
constexpr void shiftLeft(UInt128& m, int count) {
    if (count == 0) {
        return;
    }
    if (count >= 64) {
        m = {m.low << (count - 64), 0};
    } else {
        m = {(m.high << count) | (m.low >> (64 - count)), m.low << count};
    }
}

constexpr int countLeadingZeros(UInt128 m) {
    return m.high != 0 ? std::countl_zero(m.high) : 64 + std::countl_zero(m.low);
}

// (dividend.high * 2^64 + dividend.low) / divisor for dividend.high < divisor and a divisor
// whose top bit is set, so that the quotient fits into 64 bits. Two steps of schoolbook
// division in base 2^32, each estimating a quotient digit from the divisor's leading digit and
// correcting it at most twice.
constexpr std::uint64_t divide(UInt128 dividend, std::uint64_t divisor, std::uint64_t& remainder) {
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xFFFFFFFF;
    const std::uint64_t digit1 = dividend.low >> 32, digit0 = dividend.low & 0xFFFFFFFF;

    const auto quotientDigit = [&](std::uint64_t upper, std::uint64_t next) {
        std::uint64_t q = upper / divisorHigh;
        std::uint64_t rest = upper - q * divisorHigh;
        while (q >= kBase || q * divisorLow > ((rest << 32) | next)) {
            --q;
            rest += divisorHigh;
            if (rest >= kBase) {
                break;
            }
        }
        return q;
    };

    const std::uint64_t q1 = quotientDigit(dividend.high, digit1);
    // Wraps modulo 2^64 on purpose: the true value is below the divisor.
    const std::uint64_t partial = ((dividend.high << 32) | digit1) - q1 * divisor;
    const std::uint64_t q0 = quotientDigit(partial, digit0);
    remainder = ((partial << 32) | digit0) - q0 * divisor;
    return (q1 << 32) | q0;
}

} // namespace kalorix::detail
