#include "exact_reference.h"
#include "powers_of_ten.h"

#include <gtest/gtest.h>

#include <iterator>

namespace kalorix {
namespace {

void expectNearest(long double entry, unsigned n) {
    EXPECT_TRUE(test::sameBits(entry, test::referencePowerOfTen(n)))
        << "10^" << n << ": table " << test::describeBits(entry) << ", nearest "
        << test::describeBits(test::referencePowerOfTen(n));
}

TEST(PowersOfTen, AreTheNearestExtendedValues) {
    for (unsigned i = 0; i < std::size(detail::kPowersOfTenSmall); ++i) {
        expectNearest(detail::kPowersOfTenSmall[i], i);
    }
    for (unsigned i = 0; i < std::size(detail::kPowersOfTenMedium); ++i) {
        expectNearest(detail::kPowersOfTenMedium[i], 32 * i);
    }
    for (unsigned i = 0; i < std::size(detail::kPowersOfTenLarge); ++i) {
        expectNearest(detail::kPowersOfTenLarge[i], 512 * i);
    }
}

} // namespace
} // namespace kalorix
