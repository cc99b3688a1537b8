#include "extended_bits.h"
#include "kalorix/errors.h"
#include "kalorix/parsing.h"
#include "nearest_extended.h"
#include "separator_guard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kalorix {
namespace {

using test::extended;
using test::hasBits;
using test::kSeparatorsBeyondAscii;
using test::SeparatorGuard;

struct ValidCase {
    std::string text;
    Extended value;
};

// `text` is no number: reading it raises the conversion error that quotes it.
void expectRefused(const std::string& text) {
    try {
        EingabeLesen(text);
        ADD_FAILURE() << "accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.message(), invalidNumberMessage(text));
    }
}

TEST(EingabeLesen, ReadsValidTextsExactly) {
    const SeparatorGuard comma(',');
    const ValidCase cases[] = {
        {"12", extended(false, 12, 0)},
        {"-12,5", extended(true, 25, -1)},
        {"+7", extended(false, 7, 0)},
        {"  3,5 ", extended(false, 7, -1)},
        {",5", extended(false, 1, -1)},
        {"1,", extended(false, 1, 0)},
        {",", extended(false, 0, 0)},
        {"1,5E2", extended(false, 150, 0)},
        {"1e3", extended(false, 1000, 0)},
        {"1E", extended(false, 1, 0)},
        {"1E-", extended(false, 1, 0)},
        {"1e+2", extended(false, 100, 0)},
        {",E5", extended(false, 0, 0)},
        {"0E4999", extended(false, 0, 0)},
        {"1E-4999", extended(false, 0, 0)},
        {"0007", extended(false, 7, 0)},
        {"1,25E-1", extended(false, 1, -3)},
        // 10^27 = 5^27 x 2^27 is the largest power of ten that is exact in the extended format.
        {"1E27", extended(false, 7450580596923828125, 27)},
        // 19 nines are below 2^64, so the digits add up without rounding.
        {"9999999999999999999", extended(false, 9999999999999999999ULL, 0)},
        // Deliberately not correctly rounded: N = 3885137770435821965 is exact, N * 10 =
        // 38851377704358219650 lies halfway between ...648 and ...652 and goes to the even
        // ...648, and adding 5 gives ...653, rounded to ...652. Rounded once, as strtold does,
        // the text would give ...656 (0x8.6CAF48B6FB363E2p+62).
        {"38851377704358219655", extended(false, 0x86CAF48B6FB363E1, 2)},
        // Leading zeros of the exponent are free: 0, 0, 0, 0, 2 are all taken.
        {"3E00002", extended(false, 300, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(hasBits(EingabeLesen(c.text), c.value));
    }
}

TEST(EingabeLesen, NegativeSignKeepsZeroNegative) {
    const SeparatorGuard comma(',');
    for (const char* text : {"-0", "-,", "-0,000", "-1E-4999"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(hasBits(EingabeLesen(text), extended(true, 0, 0)));
    }
}

// Within a relative 10^-18 of leading x 10^n. None of the values tested lies near a power of two,
// so the binary exponents must agree.
::testing::AssertionResult isNear(Extended actual, std::uint32_t leading, int n) {
    const test::Nearest nearest = test::nearestExtended(leading, n);
    const Extended expected = extended(false, nearest.significand, nearest.exponent);
    const std::uint64_t difference = actual.significand() > expected.significand()
                                         ? actual.significand() - expected.significand()
                                         : expected.significand() - actual.significand();
    if (!actual.negative() && actual.biasedExponent() == expected.biasedExponent() &&
        static_cast<double>(difference) <= static_cast<double>(expected.significand()) * 1e-18) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << test::describe(actual) << ", " << leading
                                         << "E" << n << " is " << test::describe(expected);
}

TEST(EingabeLesen, ExponentStopsAtFiveHundred) {
    const SeparatorGuard comma(',');
    // "0500" takes 0, 5, 0, 0; "1000" takes all four digits and reaches 1000.
    EXPECT_TRUE(isNear(EingabeLesen("1E0500"), 1, 500));
    EXPECT_TRUE(isNear(EingabeLesen("1E1000"), 1, 1000));
    EXPECT_TRUE(isNear(EingabeLesen("1,1E4932"), 11, 4931));
    // 309 digits: far above the double range, well inside the extended one.
    EXPECT_TRUE(isNear(EingabeLesen("1" + std::string(309, '0')), 1, 309));
}

TEST(EingabeLesen, RejectsWhatIsNotANumber) {
    const SeparatorGuard comma(',');
    const std::string cases[] = {
        "",
        "   ",
        "-",
        "+",
        "--5",
        "- 5",
        "5-",
        "1,2,3",
        "1.000",
        "1 000",
        "5 E3",
        "\t5",
        "5\t",
        "\xA0"
        "5",
        "5\n",
        "E5",
        "%d",
        "1E5000", // the exponent stops at 500; the last 0 is left over
        "1E4999", // beyond the extended range
        "1,2E4932",
        "0," + std::string(4933, '9'), // below 1, but its digits as one integer overflow
        // The same with 10^-5120 or less, where the scaling would give zero: once the digits
        // overflowed, the text stays no number.
        "0," + std::string(5120, '9'),
        std::string("1\0"
                    "2",
                    3),
        "1e2e3",
        "0x10",
        "inf",
        "nan",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        expectRefused(text);
    }
}

// The one place the tests spell the message out; everywhere else they take it from the core.
TEST(EingabeLesen, MessageQuotesTheTextInFull) {
    const std::string rest = "' ist kein gültiger Gleitkommawert";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"-", "'-" + rest},
        {"", "'" + rest},
        {"'1,2'", "''1,2'" + rest},
        {std::string("1\0", 2), std::string("'1\0", 3) + rest},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(invalidNumberMessage(text), message);
        try {
            EingabeLesen(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(EingabeLesen, FollowsTheCurrentSeparator) {
    {
        const SeparatorGuard point('.');
        EXPECT_TRUE(hasBits(EingabeLesen("1.5"), extended(false, 3, -1)));
        EXPECT_THROW(EingabeLesen("1,5"), EConvertError);
    }
    {
        const SeparatorGuard comma(',');
        EXPECT_TRUE(hasBits(EingabeLesen("1,5"), extended(false, 3, -1)));
        EXPECT_THROW(EingabeLesen("1.5"), EConvertError);
    }
}

// A separator of several bytes is one character: all of its bytes, and nothing else, make it.
TEST(EingabeLesen, ReadsASeparatorOfSeveralBytes) {
    for (const auto& [character, s] : kSeparatorsBeyondAscii) {
        SCOPED_TRACE(s);
        const SeparatorGuard guard(character);
        const ValidCase valid[] = {
            {"37" + s + "5", extended(false, 75, -1)},
            {"-40" + s + "00", extended(true, 40, 0)},
            {s, extended(false, 0, 0)},
            {" " + s + "5E1 ", extended(false, 5, 0)},
        };
        for (const auto& c : valid) {
            SCOPED_TRACE(c.text);
            EXPECT_TRUE(hasBits(EingabeLesen(c.text), c.value));
        }
        const std::string invalid[] = {
            "37,5",
            "37" + s.substr(0, 1) + "5",
            "37" + s.substr(0, s.size() - 1),
            "37" + s.substr(1) + "5",
            "3" + s + "7" + s + "5",
            "37" + s + s,
        };
        for (const std::string& text : invalid) {
            SCOPED_TRACE(text);
            expectRefused(text);
        }
    }
}

TEST(EingabeLesen, LongTextsAreReadInLinearTime) {
    const SeparatorGuard comma(',');
    // 32,767 digits: the most the input field holds. Their value overflows the extended range.
    EXPECT_THROW(EingabeLesen(std::string(32767, '9')), EConvertError);
    // A million leading zeros add nothing, and a million fraction digits scale to zero.
    EXPECT_TRUE(hasBits(EingabeLesen(std::string(1000000, '0') + "42"), extended(false, 42, 0)));
    EXPECT_TRUE(
        hasBits(EingabeLesen("," + std::string(1000000, '0') + "1"), extended(false, 0, 0)));
}

} // namespace
} // namespace kalorix
