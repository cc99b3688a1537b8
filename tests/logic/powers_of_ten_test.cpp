// Every power of ten the reader scales with, against 10^n computed exactly as a big integer and
// rounded to 64 bits by hand, ties to even.
#include "powers_of_ten.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace kalorix::detail {
namespace {

// 10^n as 32-bit limbs, least significant first.
std::vector<std::uint32_t> powerOfTen(int n) {
    std::vector<std::uint32_t> limbs{1};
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

bool bitAt(const std::vector<std::uint32_t>& limbs, long position) {
    return position >= 0 &&
           ((limbs[static_cast<std::size_t>(position / 32)] >> (position % 32)) & 1);
}

// The nearest 64-bit significand and the exponent of its last bit.
PowerOfTen nearest(int n) {
    const auto limbs = powerOfTen(n);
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

void expectTable(const PowerOfTen* table, int size, int step) {
    for (int i = 0; i < size; ++i) {
        const PowerOfTen expected = nearest(i * step);
        EXPECT_EQ(table[i].significand, expected.significand) << "1e" << i * step;
        EXPECT_EQ(table[i].exponent, expected.exponent) << "1e" << i * step;
    }
}

TEST(PowersOfTen, AreTheNearestExtendedValues) {
    expectTable(kPowersOfTenSmall, 32, 1);
    expectTable(kPowersOfTenMedium, 16, 32);
    expectTable(kPowersOfTenLarge, 10, 512);
}

} // namespace
} // namespace kalorix::detail
