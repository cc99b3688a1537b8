// 128-bit unsigned integers from two 64-bit halves, in portable C++: the software extended
// arithmetic needs the exact product and a quotient with guard bits, and not every compiler it
// is built with has a 128-bit integer type.
#pragma once

#include <cstdint>

namespace kalorix::detail {

struct UInt128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
};

constexpr UInt128 multiply(std::uint64_t a, std::uint64_t b) {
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
