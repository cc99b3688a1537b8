// The extended value nearest to an exact decimal, computed as a big integer and rounded to 64
// bits by hand, ties to even: a reference that shares nothing with the reader's arithmetic.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace kalorix::test {

// significand x 2^exponent, the significand's top bit set.
struct Nearest {
    std::uint64_t significand;
    int exponent;
};

namespace nearest_detail {

// leading x 10^n as 32-bit limbs, least significant first.
inline std::vector<std::uint32_t> decimal(std::uint32_t leading, int n) {
    std::vector<std::uint32_t> limbs{leading};
    for (int i = 0; i < n; ++i) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry));
        }
    }
    return limbs;
}

inline bool bitAt(const std::vector<std::uint32_t>& limbs, long position) {
    return position >= 0 &&
           ((limbs[static_cast<std::size_t>(position / 32)] >> (position % 32)) & 1);
}

} // namespace nearest_detail

// The nearest 64-bit significand to leading x 10^n (leading > 0, n >= 0) and the exponent of
// its last bit.
inline Nearest nearestExtended(std::uint32_t leading, int n) {
    using nearest_detail::bitAt;
    const auto limbs = nearest_detail::decimal(leading, n);
    const long length = static_cast<long>(limbs.size()) * 32 - std::countl_zero(limbs.back());
    const long last = length - 64; // the position of the significand's last bit
    std::uint64_t significand = 0;
    for (long position = length - 1; position >= last; --position) {
        significand = significand << 1 | (bitAt(limbs, position) ? 1 : 0);
    }
    bool below = false;
    for (long position = last - 2; position >= 0; --position) {
        below |= bitAt(limbs, position);
    }
    int exponent = static_cast<int>(last);
    if (bitAt(limbs, last - 1) && (below || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {significand, exponent};
}

} // namespace kalorix::test
