/*
 * Checks the temperature conversion on doubles, through GradUmrechnen, and on texts, through
 * Umrechnen, against worked results and against its limits. Small case tables feed loops that
 * compare exactly, with the decimal comma set before texts are read. The later tests change
 * processor state that outlives a call (rounding mode, x87 exception flags, x87 control word),
 * convert under it, and read the state back before resetting it. The two that touch the x87 unit
 * directly are compiled only where long double has its format.
 */
#include "kalorix/conversion.h"
#include "kalorix/errors.h"
#include "kalorix/extended.h"
#include "separator_guard.h"
#if KALORIX_LONG_DOUBLE_IS_X87
#include "x87_status_flags.h"
#endif

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace kalorix {
namespace {

using test::SeparatorGuard;
using enum Umrechnungsrichtung;

constexpr double kMax = std::numeric_limits<double>::max();
// Above this Celsius value the Fahrenheit result exceeds the double range.
constexpr double kLargestConvertibleCelsius = 9.98718408256842e307;

TEST(Errors, FormTheHierarchy) {
    // The relations are checked at compile time; only the message needs a run. EConvertError
    // stands outside EExternal, so a handler for EExternal or EMathError catches an overflow but
    // not a malformed text.
    static_assert(std::is_base_of_v<std::exception, Exception>);
    static_assert(std::is_base_of_v<Exception, EConvertError>);
    static_assert(std::is_base_of_v<Exception, EExternal>);
    static_assert(std::is_base_of_v<EExternal, EMathError>);
    static_assert(std::is_base_of_v<EMathError, EOverflow>);
    static_assert(!std::is_base_of_v<EExternal, EConvertError>);
    EXPECT_STREQ(EOverflow().what(), "Gleitkommaüberlauf");
}

// A number, the direction to convert it in, and the double that must come out, with no tolerance.
struct GradCase {
    double v;
    Umrechnungsrichtung richtung;
    double r;
};

TEST(GradUmrechnen, GivesTheWorkedResults) {
    // 37 goes through 37 * 9 = 333, 333 / 5 = 66.6 and 66.6 + 32 = 98.6. The two rows at the
    // Celsius bound must land exactly on the largest double of either sign, not on infinity.
    const GradCase cases[] = {
        {100, CelsiusInFahrenheit, 212},
        {37, CelsiusInFahrenheit, 98.6},
        {0, CelsiusInFahrenheit, 32},
        {-0.0, CelsiusInFahrenheit, 32},
        {-40, CelsiusInFahrenheit, -40},
        {212, FahrenheitInCelsius, 100},
        {98.6, FahrenheitInCelsius, 37},
        {0, FahrenheitInCelsius, -160.0 / 9.0},
        {-40, FahrenheitInCelsius, -40},
        {kLargestConvertibleCelsius, CelsiusInFahrenheit, kMax},
        {-kLargestConvertibleCelsius, CelsiusInFahrenheit, -kMax},
        {kMax, FahrenheitInCelsius, 9.987184082568420e307},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " direction " << static_cast<int>(c.richtung));
        EXPECT_EQ(GradUmrechnen(c.v, c.richtung), c.r);
    }
}

TEST(GradUmrechnen, ThreeRoundedStepsDifferFromACombinedFactor) {
    // A combined factor agrees with the three extended steps for most inputs; make sure the
    // inputs tried include some where they part.
    int differing = 0;
    // Tries 0.001 to 10 in steps of a thousandth. 1.8 has no exact binary form, so the combined
    // factor brings in a rounding error of its own, while 9 and 5 are exact.
    for (int i = 1; i <= 10000; ++i) {
        const double v = i / 1000.0;
        const double combined = v * 1.8 + 32;
        const double result = GradUmrechnen(v, CelsiusInFahrenheit);
#if KALORIX_LONG_DOUBLE_IS_X87
        // Elsewhere the differential tests check the steps against an exact computation.
        const double stepwise = static_cast<double>((static_cast<long double>(v) * 9) / 5 + 32);
        // The long double operand carries the product, quotient and sum in 64-bit significands;
        // only the final cast rounds to double. The results must therefore match to the last bit.
        EXPECT_EQ(result, stepwise);
#endif
        differing += combined != result;
    }
    // If GradUmrechnen computed the combined expression itself, the count would stay 0 and the
    // test would fail, even where the stepwise comparison is not compiled.
    EXPECT_GT(differing, 0);
}

TEST(GradUmrechnen, OverflowsJustAboveTheBound) {
    // The very next double above the bound, so the limit is pinned down to a single step.
    const double above = std::nextafter(kLargestConvertibleCelsius, kMax);
    EXPECT_THROW(GradUmrechnen(above, CelsiusInFahrenheit), EOverflow);
    EXPECT_THROW(GradUmrechnen(-above, CelsiusInFahrenheit), EOverflow);
    // The other direction shrinks large values: the largest double gives about 9.99e307. So
    // neither this input nor the lowest double may overflow.
    EXPECT_NO_THROW(GradUmrechnen(above, FahrenheitInCelsius));
    EXPECT_NO_THROW(GradUmrechnen(-kMax, FahrenheitInCelsius));
}

struct TextCase {
    std::string text;
    Umrechnungsrichtung richtung;
    std::string result;
};

TEST(Umrechnen, TurnsTextIntoText) {
    const SeparatorGuard comma(',');
    // 1E-400 is smaller than the smallest denormal double, about 4.9E-324. It has to convert like
    // 0 and not be reported as an error.
    const TextCase cases[] = {
        {"37", CelsiusInFahrenheit, "98,60"},
        {"98,6", FahrenheitInCelsius, "37,00"},
        {"100", CelsiusInFahrenheit, "212,00"},
        {"-40", FahrenheitInCelsius, "-40,00"},
        {"-0", CelsiusInFahrenheit, "32,00"},
        {"-0", FahrenheitInCelsius, "-17,78"},
        {"0", FahrenheitInCelsius, "-17,78"},
        {"1,7976931348623157E308", FahrenheitInCelsius, "9,987184E307"},
        {"1E-400", CelsiusInFahrenheit, "32,00"},
        {"1E-400", FahrenheitInCelsius, "-17,78"},
        {"5555537,5", CelsiusInFahrenheit, "1E07"}, // 9999999.5 rounds up to 10^7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Umrechnen(c.text, c.richtung), c.result);
    }
}

TEST(Umrechnen, OverflowsBeyondTheDoubleRange) {
    const SeparatorGuard comma(',');
    // The text itself fits a double; the overflow comes from the result, which is about 1.8 times
    // as large.
    EXPECT_THROW(Umrechnen("1,7976931348623157E308", CelsiusInFahrenheit), EOverflow);
    for (const auto richtung : {CelsiusInFahrenheit, FahrenheitInCelsius}) {
        // These fail while narrowing, before any conversion.
        const std::string texts[] = {"1,7976931348623159E308", "-1,7976931348623159E308", "1E309",
                                     "1" + std::string(309, '0')};
        // 1,7976931348623159E308 lies above the halfway point 1,79769313486231580...E308 between
        // the largest double and 2^1024, so it cannot round down into range.
        for (const auto& text : texts) {
            SCOPED_TRACE(text);
            EXPECT_THROW(Umrechnen(text, richtung), EOverflow);
        }
        // The largest extended number is about 1,19E4932, so this text already fails in reading
        // and gives the other error class.
        EXPECT_THROW(Umrechnen("1E4933", richtung), EConvertError);
    }
    // Nothing of a failed conversion is left for the next one.
    EXPECT_EQ(Umrechnen("100", CelsiusInFahrenheit), "212,00");
}

// A toolkit or driver may leave another rounding mode set; the results must not change, and the
// caller's mode must stay.
TEST(Umrechnen, GivesTheSameResultsInEveryRoundingMode) {
    const SeparatorGuard comma(',');
    // 98765432109876543219 is odd and above 2^64, so a 64-bit significand must round it. 1E-4940
    // is a denormal even in the extended format. Both would show a foreign rounding mode at work.
    const std::string texts[] = {"37",
                                 "98,6",
                                 "123,456789",
                                 "98765432109876543219E-17",
                                 "-40",
                                 "0,015",
                                 "1,7976931348623157E308",
                                 "1E-4940"};
    std::string expected[std::size(texts)];
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        expected[i] = Umrechnen(texts[i], FahrenheitInCelsius);
    }
    const int original = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(testing::Message() << "rounding mode " << mode);
        // Stops the test if the mode cannot be set; otherwise the loop would pass without having
        // tried it.
        ASSERT_EQ(std::fesetround(mode), 0);
        std::string results[std::size(texts)];
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            results[i] = Umrechnen(texts[i], FahrenheitInCelsius);
        }
        const double fahrenheit = GradUmrechnen(37, CelsiusInFahrenheit);
        const int after = std::fegetround();
        // The caller's mode is read first, then the original one restored, so the comparisons and
        // their messages below do not run under the foreign mode.
        std::fesetround(original);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_EQ(results[i], expected[i]) << texts[i];
        }
        EXPECT_EQ(fahrenheit, 98.6);
        EXPECT_EQ(after, mode);
    }
}

#if KALORIX_LONG_DOUBLE_IS_X87
// The conversion runs in the x87 unit, whose state the caller may have changed; elsewhere it
// computes in integers and the unit does not exist.

// x87 control words that a toolkit or driver might leave behind.
constexpr unsigned short kSinglePrecisionTowardZero = 0x0C7F;
// In a control word, bits 8 and 9 select the precision and bits 10 and 11 the rounding. 0x0A7F has
// binary 10 in both: a 53-bit significand, rounded up. The low six bits are set in both words,
// which masks the exceptions.
constexpr unsigned short kDoublePrecisionUpward = 0x0A7F;

unsigned short controlWord() {
    unsigned short word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setControlWord(unsigned short word) {
    asm volatile("fldcw %0" : : "m"(word));
}

// Reads the x87 status word directly and drops the bits that are not exception flags. This also
// shows the denormal flag, for which standard <cfenv> has no macro.
unsigned short x87Flags() {
    unsigned short status;
    asm volatile("fnstsw %0" : "=m"(status));
    return status & detail::kX87ExceptionFlags;
}

TEST(Umrechnen, KeepsTheFlagsTheCallerLeftRaised) {
    const SeparatorGuard comma(',');
    constexpr int kDenormal = 0x02, kZeroDivide = 0x04, kInexact = 0x20;
    // Zero divide is a flag these conversions have no cause to raise, inexact one they raise
    // themselves. A conversion that simply cleared the flags on leaving would lose both.
    for (const int flags : {kZeroDivide, kInexact, kZeroDivide | kInexact, kDenormal}) {
        detail::setX87ExceptionFlags(static_cast<unsigned short>(flags));
        // inexact; underflow and inexact; overflow and inexact
        EXPECT_EQ(Umrechnen("98,6", FahrenheitInCelsius), "37,00");
        EXPECT_EQ(Umrechnen("1E-4940", CelsiusInFahrenheit), "32,00");
        EXPECT_THROW(Umrechnen("1E309", CelsiusInFahrenheit), EOverflow);
        const unsigned short after = x87Flags();
        // Cleared before the comparison, so the raised flags do not reach later code. The
        // comparison demands equality: no flag lost and none added.
        detail::setX87ExceptionFlags(0);
        EXPECT_EQ(after, flags);
    }
}

TEST(Umrechnen, IgnoresAndRestoresTheCallersFloatingPointState) {
    const SeparatorGuard comma(',');
    const unsigned short original = controlWord();
    const std::string texts[] = {
        "37", "0", "98,6", "123,456789", "98765432109876543219E-17", "1,7976931348623157E308"};
    std::string expected[std::size(texts)];
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        expected[i] = Umrechnen(texts[i], FahrenheitInCelsius);
    }
    // With a 24-bit or 53-bit significand the steps would round differently, so equal texts show
    // that the caller's precision was not used.
    for (const unsigned short word : {kSinglePrecisionTowardZero, kDoublePrecisionUpward}) {
        setControlWord(word);
        // Starts from no flags, so those found below come from the conversions in this round.
        std::feclearexcept(FE_ALL_EXCEPT);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_EQ(Umrechnen(texts[i], FahrenheitInCelsius), expected[i]) << texts[i];
        }
        // Leaving by an exception must restore the control word and flags just as a normal return
        // does.
        EXPECT_THROW(Umrechnen("1E309", CelsiusInFahrenheit), EOverflow);
        const unsigned short after = controlWord();
        const int flags = std::fetestexcept(FE_ALL_EXCEPT);
        // Word and flags were both captured above, so the original control word can return before
        // they are judged.
        setControlWord(original);
        EXPECT_EQ(after, word);
        EXPECT_EQ(flags, 0) << "the conversion's own flags leaked";
    }
}

#endif

} // namespace
} // namespace kalorix
