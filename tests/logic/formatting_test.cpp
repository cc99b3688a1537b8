#include "kalorix/formatting.h"
#include "separator_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kalorix {
namespace {

using test::kSeparatorsBeyondAscii;
using test::SeparatorGuard;

struct Case {
    double value;
    const char* comma;
    const char* point;
};

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

const Case kCases[] = {
    {0.0, "0,00", "0.00"},
    {-0.0, "0,00", "0.00"}, // zero never shows a sign
    // 18 digits 98.5999999999999943: the dropped 9 lifts the last kept digit.
    {98.6, "98,60", "98.60"},
    {-40.0, "-40,00", "-40.00"},
    // 0.00500000000000000010: nothing is kept (k = 0) and the first digit 5 gives "1".
    {0.005, "0,01", "0.01"},
    // The double just below 0.005 is the largest that gives zero: 0.00499999999999999923.
    {0.0049999999999999992, "0,00", "0.00"},
    {-0.0049999999999999992, "0,00", "0.00"},
    // 0.0149999999999999994: the dropped digit is 4.
    {0.015, "0,01", "0.01"},
    {0.125, "0,13", "0.13"}, // an exact tie goes away from zero
    {-0.125, "-0,13", "-0.13"},
    // 1.00499999999999989
    {1.005, "1,00", "1.00"},
    // 1000.00500000000000: the double lies below 1000.005 by less than half a unit of the
    // 18th digit, so the cut goes up.
    {1000.005, "1000,01", "1000.01"},
    {9.999, "10,00", "10.00"}, // the carry adds an integer digit
    {-0.001, "0,00", "0.00"},
    {-0.004, "0,00", "0.00"}, // rounds to zero, so the sign is dropped
    {-0.005, "-0,01", "-0.01"},
    {0.00001, "0,00", "0.00"},              // below 0.001 no digit reaches the second decimal
    {123456.789, "123456,80", "123456.80"}, // 7 significant digits: one decimal
    // 999999.949999999953
    {999999.95, "999999,90", "999999.90"},
    {1234567.891, "1234568,00", "1234568.00"},
    {9999999.49, "9999999,00", "9999999.00"},
    {-9999999.49, "-9999999,00", "-9999999.00"}, // the longest fixed text
    {9999999.5, "1E07", "1E07"},                 // the rounding reaches 10^7
    {10000000.0, "1E07", "1E07"},
    {12000000.0, "1,2E07", "1.2E07"},
    {12345678.9, "1,234568E07", "1.234568E07"},
    {-12345678.9, "-1,234568E07", "-1.234568E07"},
    {99999996.0, "1E08", "1E08"}, // the carry raises the exponent
    {1e20, "1E20", "1E20"},
    {1e100, "1E100", "1E100"},
    {kMax, "1,797693E308", "1.797693E308"},
    {-kMax, "-1,797693E308", "-1.797693E308"}, // the longest text: 13 characters
    {5e-324, "0,00", "0.00"},
    {kInf, "INF", "INF"},
    {-kInf, "-INF", "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
    {-std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
};

TEST(ErgebnisFormatieren, WritesTheExpectedText) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        {
            const SeparatorGuard comma(',');
            EXPECT_EQ(ErgebnisFormatieren(c.value), c.comma);
        }
        {
            const SeparatorGuard point('.');
            EXPECT_EQ(ErgebnisFormatieren(c.value), c.point);
        }
    }
}

// A separator beyond ASCII stands where the comma would, with all of its bytes, in both
// notations.
TEST(ErgebnisFormatieren, WritesASeparatorOfSeveralBytes) {
    for (const auto& separator : kSeparatorsBeyondAscii) {
        SCOPED_TRACE(separator.text);
        const SeparatorGuard guard(separator.character);
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.value);
            std::string expected = c.comma;
            if (const std::size_t comma = expected.find(','); comma != std::string::npos) {
                expected.replace(comma, 1, separator.text);
            }
            EXPECT_EQ(ErgebnisFormatieren(c.value), expected);
        }
    }
}

} // namespace
} // namespace kalorix
