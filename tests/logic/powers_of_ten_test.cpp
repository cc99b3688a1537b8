// Every power of ten the reader scales with, against 10^n computed exactly as a big integer and
// rounded to 64 bits by hand, ties to even (nearest_extended.h).
#include "nearest_extended.h"
#include "powers_of_ten.h"

#include <gtest/gtest.h>

namespace kalorix::detail {
namespace {

void expectTable(const PowerOfTen* table, int size, int step) {
    for (int i = 0; i < size; ++i) {
        const test::Nearest expected = test::nearestExtended(1, i * step);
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
