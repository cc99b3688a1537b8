// The 128-bit integer helpers: the product from 32-bit halves that compilers without a 128-bit
// type use, the product the core calls (the compiler's type where there is one), the shifts and
// the order.
#include "seeded_random.h"
#include "uint128.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kalorix::detail {
namespace {

// Besides being the largest factor, 2^64 - 1 is the modulus of the residue check. 2^64 leaves 1
// when divided by it, so high * 2^64 + low has the same residue as high + low.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// The product lists its high half first, so {1, 0} means 2^64.
struct ProductCase {
    std::uint64_t a, b;
    UInt128 product;
};

// Products known from identities, such as (2^64 - 1)^2 = 2^128 - 2^65 + 1, with carries out of
// every column.
const ProductCase kProducts[] = {
    {0, kAllOnes, {0, 0}},
    {1, kAllOnes, {0, kAllOnes}},
    {kAllOnes, kAllOnes, {kAllOnes - 1, 1}},
    {std::uint64_t{1} << 63, 2, {1, 0}},
    {std::uint64_t{1} << 32, std::uint64_t{1} << 32, {1, 0}},
    {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
    {0xFFFFFFFF00000000, 0xFFFFFFFF00000000, {0xFFFFFFFE00000001, 0}},
    {0x00000001FFFFFFFF, 0x00000001FFFFFFFF, {3, 0xFFFFFFFC00000001}},
    // 10^19 x 10^19 = 10^38
    {10000000000000000000ULL, 10000000000000000000ULL, {0x4B3B4CA85A86C47A, 0x098A224000000000}},
    // 5^27 x 2^10
    {7450580596923828125ULL, 1024, {413, 0x971E4FE8401E7400}},
};

TEST(UInt128, MultipliesExactly) {
    for (const auto& c : kProducts) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " x " << c.b);
        // Each function runs with the factors in both orders, because a mistake in one of the two
        // cross products of the halves may show in only one order.
        for (const auto& product : {multiplyInHalves(c.a, c.b), multiply(c.a, c.b),
                                    multiplyInHalves(c.b, c.a), multiply(c.b, c.a)}) {
            EXPECT_EQ(product.high, c.product.high);
            EXPECT_EQ(product.low, c.product.low);
        }
    }
}

// (a x b) mod (2^64 - 1) through the halves of the product, against the same residue from the
// factors' residues: catches a lost carry in either half.
std::uint64_t residue(UInt128 x) {
    const std::uint64_t high = x.high % kAllOnes, low = x.low % kAllOnes;
    // The modulus is subtracted before the sum can pass 64 bits. With high = low = kAllOnes - 1,
    // low >= 1 holds and the result is low - 1 = kAllOnes - 2, which is (-1) + (-1) in this
    // modulus.
    return low >= kAllOnes - high ? low - (kAllOnes - high) : low + high;
}

// Doubles and adds from the top bit of b down, so it needs no 128-bit product and does not depend
// on the functions under test. For b = 5, binary 101, the result goes a, 2a, 4a + a.
std::uint64_t residueOfProduct(std::uint64_t a, std::uint64_t b) {
    // Schoolbook on residues, each step below 2^64 - 1.
    std::uint64_t result = 0;
    a %= kAllOnes;
    b %= kAllOnes;
    for (int bit = 63; bit >= 0; --bit) {
        // The comparison comes first because result * 2 could overflow; result stays below the
        // modulus after each step.
        result = result >= kAllOnes - result ? result - (kAllOnes - result) : result * 2;
        if ((b >> bit) & 1) {
            result = result >= kAllOnes - a ? result - (kAllOnes - a) : result + a;
        }
    }
    return result;
}

TEST(UInt128, BothProductsAgreeOnRandomFactors) {
    test::SeededRandom random(128);
    for (int i = 0; i < 20000; ++i) {
        // Shifts of 0 to 63 give factors of many lengths, including ones that fit in 32 bits. A
        // shift by 64 would be undefined.
        const std::uint64_t a = random.bits() >> random.below(64);
        const std::uint64_t b = random.bits() >> random.below(64);
        const UInt128 halves = multiplyInHalves(a, b);
        const UInt128 product = multiply(a, b);
        ASSERT_EQ(halves, product) << std::hex << a << " x " << b;
        // Unsigned multiplication wraps modulo 2^64, which is exactly the low half. With that half
        // settled, the residue below tests the high one.
        ASSERT_EQ(halves.low, a * b) << std::hex << a << " x " << b;
        ASSERT_EQ(residue(halves), residueOfProduct(a, b)) << std::hex << a << " x " << b;
    }
}

TEST(UInt128, ShiftsAndKeepsTheStickyBit) {
    // sticky tells whether the right shift pushed out a set bit; left is the same value shifted
    // the other way.
    struct ShiftCase {
        UInt128 value;
        int count;
        UInt128 right;
        bool sticky;
        UInt128 left;
    };
    const ShiftCase cases[] = {
        {{0x8000000000000001, 1}, 0, {0x8000000000000001, 1}, false, {0x8000000000000001, 1}},
        {{0x8000000000000001, 1}, 1, {0x4000000000000000, 0x8000000000000000}, true, {2, 2}},
        {{0x8000000000000001, 0}, 1, {0x4000000000000000, 0x8000000000000000}, false, {2, 0}},
        {{1, 0}, 64, {0, 1}, false, {0, 0}},
        {{3, 5}, 64, {0, 3}, true, {5, 0}},
        {{3, 0}, 65, {0, 1}, true, {0, 0}},
        {{0xF0, 0}, 68, {0, 0xF}, false, {0, 0}},
        {{0, 1}, 127, {0, 0}, true, {0x8000000000000000, 0}},
        {{kAllOnes, kAllOnes}, 128, {0, 0}, true, {kAllOnes, kAllOnes}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.value.high << ":" << c.value.low << " by "
                                        << std::dec << c.count);
        UInt128 right = c.value;
        // Cleared for each case, so a bit lost in an earlier case cannot carry over.
        bool sticky = false;
        // For {3, 0} by 65, 3 * 2^64 / 2^65 is 1.5: the result is {0, 1} and the lost half sets
        // sticky.
        shiftRight(right, sticky, c.count);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(sticky, c.sticky);
        // Left shifts are compared for counts up to 127; the left value in the row for 128 is not
        // used.
        if (c.count < 128) {
            UInt128 left = c.value;
            shiftLeft(left, c.count);
            EXPECT_EQ(left, c.left);
        }
    }
}

TEST(UInt128, OrdersByTheHighHalfFirst) {
    // The low halves alone would order this pair the other way round.
    EXPECT_LT((UInt128{0, kAllOnes}), (UInt128{1, 0}));
    EXPECT_LT((UInt128{1, 0}), (UInt128{1, 1}));
    EXPECT_GT((UInt128{2, 0}), (UInt128{1, kAllOnes}));
    EXPECT_EQ((UInt128{7, 9}), (UInt128{7, 9}));
    // The count runs through both halves: 127 for the value 1, 63 for 2^64.
    EXPECT_EQ(countLeadingZeros({0, 1}), 127);
    EXPECT_EQ(countLeadingZeros({1, 0}), 63);
    EXPECT_EQ(countLeadingZeros({0x8000000000000000, 0}), 0);
}

} // namespace
} // namespace kalorix::detail
