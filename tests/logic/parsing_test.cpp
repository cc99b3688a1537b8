#include "kalorix/errors.h"
#include "kalorix/parsing.h"
#include "separator_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kalorix {
namespace {

using test::SeparatorGuard;

struct ValidCase {
    std::string text;
    long double value;
};

TEST(EingabeLesen, ReadsValidTextsExactly) {
    const SeparatorGuard comma(',');
    const ValidCase cases[] = {
        {"12", 12.0L},
        {"-12,5", -12.5L},
        {"+7", 7.0L},
        {"  3,5 ", 3.5L},
        {",5", 0.5L},
        {"1,", 1.0L},
        {",", 0.0L},
        {"1,5E2", 150.0L},
        {"1e3", 1000.0L},
        {"1E", 1.0L},
        {"1E-", 1.0L},
        {"1e+2", 100.0L},
        {",E5", 0.0L},
        {"0E4999", 0.0L},
        {"1E-4999", 0.0L},
        {"0007", 7.0L},
        {"1,25E-1", 0.125L},
        // 10^27 is the largest power of ten that is exact in the extended format.
        {"1E27", 1e27L},
        // 19 nines are below 2^64, so the digits add up without rounding.
        {"9999999999999999999", 9999999999999999999.0L},
        // Deliberately not correctly rounded: N = 3885137770435821965 is exact, N * 10 =
        // 38851377704358219650 lies halfway between ...648 and ...652 and goes to the even
        // ...648, and adding 5 gives ...653, rounded to ...652. Rounded once, as strtold does,
        // the text would give ...656 (0x8.6CAF48B6FB363E2p+62).
        {"38851377704358219655", 0x8.6CAF48B6FB363E1p+62L},
        // Leading zeros of the exponent are free: 0, 0, 0, 0, 2 are all taken.
        {"3E00002", 300.0L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const long double value = EingabeLesen(c.text);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    }
}

TEST(EingabeLesen, NegativeSignKeepsZeroNegative) {
    const SeparatorGuard comma(',');
    for (const char* text : {"-0", "-,", "-0,000", "-1E-4999"}) {
        SCOPED_TRACE(text);
        const long double value = EingabeLesen(text);
        EXPECT_EQ(value, 0.0L);
        EXPECT_TRUE(std::signbit(value));
    }
}

TEST(EingabeLesen, ExponentStopsAtFiveHundred) {
    const SeparatorGuard comma(',');
    // "0500" takes 0, 5, 0, 0; "1000" takes all four digits and reaches 1000.
    EXPECT_NEAR(static_cast<double>(EingabeLesen("1E0500") / 1e500L), 1.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(EingabeLesen("1E1000") / 1e1000L), 1.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(EingabeLesen("1,1E4932") / 1.1e4932L), 1.0, 1e-18);
    // 309 digits: far above the double range, well inside the extended one.
    EXPECT_NEAR(static_cast<double>(EingabeLesen("1" + std::string(309, '0')) / 1e309L), 1.0,
                1e-18);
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
        try {
            EingabeLesen(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.message(), "'" + text + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST(EingabeLesen, FollowsTheCurrentSeparator) {
    {
        const SeparatorGuard point('.');
        EXPECT_EQ(EingabeLesen("1.5"), 1.5L);
        EXPECT_THROW(EingabeLesen("1,5"), EConvertError);
    }
    {
        const SeparatorGuard comma(',');
        EXPECT_EQ(EingabeLesen("1,5"), 1.5L);
        EXPECT_THROW(EingabeLesen("1.5"), EConvertError);
    }
}

TEST(EingabeLesen, LongTextsAreReadInLinearTime) {
    const SeparatorGuard comma(',');
    // 32,767 digits: the most the input field holds. Their value overflows the extended range.
    EXPECT_THROW(EingabeLesen(std::string(32767, '9')), EConvertError);
    // A million leading zeros add nothing, and a million fraction digits scale to zero.
    EXPECT_EQ(EingabeLesen(std::string(1000000, '0') + "42"), 42.0L);
    EXPECT_EQ(EingabeLesen("," + std::string(1000000, '0') + "1"), 0.0L);
}

} // namespace
} // namespace kalorix
