// The software extended type against the x87 unit, operation by operation: the hardware is the
// reference wherever long double is the x87 format.
#include "kalorix/extended.h"

#if KALORIX_LONG_DOUBLE_IS_X87

#include "extended_bits.h"
#include "hardware_extended.h"
#include "seeded_random.h"
#include "software_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kalorix::detail {
namespace {

using Soft = SoftwareExtended;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

using test::describe;

::testing::AssertionResult sameBits(Extended expected, Extended actual) {
    if (test::sameBits(expected, actual)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "x87 gives " << describe(expected) << ", software " << describe(actual);
}

enum class Operation { add, subtract, multiply, divide };

template <class T> T apply(Operation operation, T x, T y) {
    switch (operation) {
    case Operation::add:
        return x + y;
    case Operation::subtract:
        return x - y;
    case Operation::multiply:
        return x * y;
    case Operation::divide:
        break;
    }
    return x / y;
}

// Runs one operation on both sides and compares the bits of the results.
::testing::AssertionResult agree(Operation operation, long double a, long double b) {
    long double hardware;
    {
        const ExtendedPrecisionScope scope;
        volatile long double x = a, y = b;
        hardware = apply<long double>(operation, x, y);
    }
    const Soft software = apply(operation, Soft(Extended(a)), Soft(Extended(b)));
    auto result = sameBits(Extended(hardware), software.bits());
    if (!result) {
        return result << " for " << describe(Extended(a)) << " op" << static_cast<int>(operation)
                      << " " << describe(Extended(b));
    }
    return result;
}

::testing::AssertionResult agreeToDouble(long double a) {
    double hardware;
    {
        const ExtendedPrecisionScope scope;
        volatile long double x = a;
        hardware = static_cast<double>(x);
    }
    const double software = Soft(Extended(a)).toDouble();
    if (std::bit_cast<std::uint64_t>(hardware) == std::bit_cast<std::uint64_t>(software)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << describe(Extended(a)) << ": x87 gives " << hardware << ", software " << software;
}

const long double kMax = std::numeric_limits<long double>::max();
const long double kMinNormal = std::numeric_limits<long double>::min();
const long double kMinDenormal = std::numeric_limits<long double>::denorm_min();
const long double kInf = std::numeric_limits<long double>::infinity();
const long double kNaN = std::numeric_limits<long double>::quiet_NaN();

struct Case {
    Operation operation;
    long double a, b;
};

TEST(SoftwareExtended, AgreesOnTheEdges) {
    using enum Operation;
    const long double ulp = 0x1p-63L; // one unit in the last place of 1
    const Case cases[] = {
        // ties to even, and just off them
        {add, 1.0L, ulp / 2},
        {add, 1.0L + ulp, ulp / 2},
        {add, 1.0L, ulp / 2 + ulp / 1024},
        {subtract, 1.0L, ulp / 4},
        {subtract, 1.0L, 0x1p-200L},
        {subtract, 1.0L, 0x8000000000000001p-128L}, // a tie but for a bit 65 places down
        {multiply, 1.0L + 0x1p-32L, 1.0L + 0x1p-32L},
        {multiply, 1.0L + 0x1p-32L + ulp, 1.0L + 0x1p-32L},
        {multiply, 0xFFFFFFFFFFFFFFFFp-63L, 0xFFFFFFFFFFFFFFFFp-63L},
        {divide, 1.0L, 3.0L},
        {divide, 2.0L, 3.0L},
        {divide, 0xFFFFFFFFFFFFFFFFp-63L, 0x8000000000000001p-63L},
        // signed zeros
        {subtract, 5.0L, 5.0L},
        {add, -0.0L, -0.0L},
        {add, -0.0L, 0.0L},
        {subtract, -0.0L, 0.0L},
        {multiply, -0.0L, 5.0L},
        {divide, -0.0L, 9.0L},
        {subtract, -0.0L, 32.0L},
        {multiply, -kMinDenormal, 0.5L},
        // overflow
        {multiply, kMax, 10.0L},
        {add, kMax, kMax},
        {add, kMax, 0x1p16319L}, // half a unit of the largest value: a tie, rounded up
        {add, kMax, 0x1p16318L},
        {divide, kMax, 0.5L},
        {divide, 1.0L, 0.0L},
        {divide, -1.0L, 0.0L},
        // gradual underflow
        {divide, kMinNormal, 2.0L},
        {divide, kMinNormal, 3.0L},
        {divide, kMinDenormal, 2.0L},       // a tie to the even zero
        {multiply, 3 * kMinDenormal, 0.5L}, // a tie to the even two
        {multiply, kMinDenormal, 0.75L},    // above half: up to the smallest
        // just above a tie, the excess only in bits that the denormal's shift pushes out
        {multiply, 0x8000000000000001p-16445L, 0xFFFFFFFFFFFFFFFFp-128L},
        {multiply, 0xA000000000000002p-16445L, 0xFFFFFFFFFFFFFFFDp-126L},
        {multiply, kMinNormal, 1.0L - ulp}, // a denormal rounded up to the smallest normal
        {multiply, kMinNormal, 1.0L - 2 * ulp},
        {subtract, kMinNormal, kMinDenormal}, // the largest denormal
        {add, kMinNormal - kMinDenormal, kMinDenormal},
        {add, kMinDenormal, kMinDenormal},
        {divide, 1e-4930L, 1e10L},
        {divide, 1e-4000L, 1e900L},
        {multiply, kMinDenormal, 1e30L},
        {divide, 3 * kMinDenormal, 3.0L},
        {divide, 1.0L, kMax},
        // infinities and NaNs pass through as the masked x87 unit lets them
        {multiply, kInf, 9.0L},
        {divide, -kInf, 5.0L},
        {add, kInf, 32.0L},
        {subtract, kInf, kInf},
        {multiply, kInf, 0.0L},
        {divide, 0.0L, 0.0L},
        {divide, kInf, kInf},
        {divide, 5.0L, kInf},
        {add, kNaN, 1.0L},
        {multiply, 1.0L, -kNaN},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(agree(c.operation, c.a, c.b));
    }
}

TEST(SoftwareExtended, NarrowsToDoubleOnTheEdges) {
    const long double maxDouble = std::numeric_limits<double>::max();
    const long double values[] = {
        0.0L, -0.0L, 1.0L, -98.6L, kMinDenormal, kMinNormal,
        // the largest double, and the tie between it and 2^1024: rounded to even, to infinity
        maxDouble, maxDouble + 0x1p970L, maxDouble + 0x1p970L - 0x1p907L, 0x1p1024L, kMax, -kMax,
        // ties at 53 bits
        1.0L + 0x1p-53L, 1.0L + 3 * 0x1p-53L, 1.0L + 0x1p-53L + 0x1p-63L,
        // double denormals: fewer bits are kept the smaller the value
        0x1p-1074L, 0x1p-1075L, 0x1.8p-1075L, 0x1p-1075L + 0x1p-1130L, 0x1p-1076L, 3 * 0x1p-1075L,
        5 * 0x1p-1075L, 0x1.FFFFFFFFFFFFFp-1023L, 0x1.FFFFFFFFFFFFF8p-1023L,
        0x1p-1050L + 0x1p-1076L,
        // beyond both ends of the double range
        1e-4940L, 1e4000L, kInf, -kInf, kNaN, -kNaN};
    for (const long double value : values) {
        EXPECT_TRUE(agreeToDouble(value));
    }
}

// Random bit patterns of every kind: normal numbers near 1, near the bottom and the top of the
// range or anywhere, denormals, zeros, infinities and NaNs; significands dense, sparse or full.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    long double next() {
        const unsigned kind = pick(16);
        const bool negative = pick(2) == 1;
        std::uint64_t significand = random_.bits();
        switch (pick(4)) {
        case 0:
            significand &= random_.bits() & random_.bits(); // few bits set: exact results and ties
            break;
        case 1:
            significand |= random_.bits() | random_.bits(); // runs of ones: carries
            break;
        default:
            break;
        }
        int biased;
        if (kind < 6) {
            biased = 16383 + static_cast<int>(pick(140)) - 70;
        } else if (kind < 9) {
            biased = static_cast<int>(pick(80));
        } else if (kind < 11) {
            biased = 0x7FFE - static_cast<int>(pick(80));
        } else if (kind < 15) {
            biased = static_cast<int>(pick(0x7FFF));
        } else {
            return special(negative);
        }
        significand = biased == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
        return Extended(negative, static_cast<std::uint16_t>(biased), significand);
    }

    // A second operand for an addition that cancels most of `a`.
    long double near(long double a) {
        const Extended x(a);
        const std::uint64_t flipped = x.significand() ^ (random_.bits() >> pick(64));
        const bool denormal = x.biasedExponent() == 0;
        return Extended(pick(2) == 1, x.biasedExponent(),
                        denormal ? flipped & ~kIntegerBit : flipped | kIntegerBit);
    }

    std::uint64_t bits() { return random_.bits(); }

private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(random_.below(n)); }

    long double special(bool negative) {
        switch (pick(3)) {
        case 0:
            return negative ? -0.0L : 0.0L;
        case 1:
            return negative ? -kInf : kInf;
        default:
            return Extended(negative, 0x7FFF, kIntegerBit | (std::uint64_t{1} << 62) | pick(1000));
        }
    }

    test::SeededRandom random_;
};

TEST(SoftwareExtended, AgreesOnRandomOperands) {
    Operands operands(20240601);
    int failures = 0;
    for (int i = 0; i < 1000000 && failures < 10; ++i) {
        const long double a = operands.next();
        const long double b = i % 4 == 0 ? operands.near(a) : operands.next();
        for (const auto operation :
             {Operation::add, Operation::subtract, Operation::multiply, Operation::divide}) {
            const auto result = agree(operation, a, b);
            EXPECT_TRUE(result);
            failures += !result;
        }
        const auto narrowed = agreeToDouble(a);
        EXPECT_TRUE(narrowed);
        failures += !narrowed;
    }
}

TEST(SoftwareExtended, WidensDoublesAndIntegersExactly) {
    Operands operands(7);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = operands.bits() >> (i % 64);
        const double value = std::bit_cast<double>(bits);
        long double hardware;
        {
            const ExtendedPrecisionScope scope;
            volatile double x = value;
            hardware = x;
        }
        ASSERT_TRUE(sameBits(Extended(hardware), Soft::fromDouble(value).bits())) << value;
        ASSERT_TRUE(sameBits(Extended(static_cast<long double>(bits)), Soft(bits).bits()));
    }
}

} // namespace
} // namespace kalorix::detail

#endif
