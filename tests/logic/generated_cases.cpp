/*
 * Builds the inputs of the differential tests from a seed: texts with their separator, and
 * doubles. Most groups aim at places where a rounding, a range limit or a notation changes, and
 * work back from such a value to texts or doubles close to it. Wide does the arithmetic for this,
 * and the text helpers write its values as the input field could hold them. All groups in a call
 * draw in turn from one Random, so adding, removing or moving a draw changes every case after it.
 */
#include "generated_cases.h"

#include "seeded_random.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kalorix::test {
namespace {

// A number of the extended format's precision, 64 bits rounded to nearest, in MPFR: the
// compiler's own extended type differs between processors, and the inputs must be the same on
// all of them. The generator needs no more of the extended format than its precision; its
// values stay far from the ends of MPFR's exponent range.
class Wide {
public:
    // Takes a double implicitly, so that formulas can mix Wide with plain numbers. The conversion
    // is exact, as 53 bits fit into 64.
    Wide(double value) { mpfr_set_d(init(), value, MPFR_RNDN); }
    // significand x 2^exponent, exact.
    static Wide scaled(std::uint64_t significand, long exponent) {
        // The significand goes in as two halves of 32 bits, because unsigned long may be no wider
        // than that. The upper half is exact as a double, and the sum has at most 64 bits, so
        // nothing is rounded.
        Wide x(static_cast<double>(significand >> 32));
        mpfr_mul_2ui(x.x_, x.x_, 32, MPFR_RNDN);
        mpfr_add_ui(x.x_, x.x_, static_cast<unsigned long>(significand & 0xFFFFFFFF), MPFR_RNDN);
        mpfr_mul_2si(x.x_, x.x_, exponent, MPFR_RNDN);
        return x;
    }
    // Each object has its own MPFR storage, so a copy must initialize before it sets. Assignment
    // writes into storage that already exists.
    Wide(const Wide& other) { mpfr_set(init(), other.x_, MPFR_RNDN); }
    Wide& operator=(const Wide& other) {
        mpfr_set(x_, other.x_, MPFR_RNDN);
        return *this;
    }
    ~Wide() { mpfr_clear(x_); }

    // The left operand comes by value and serves as the result. Each operator rounds once to 64
    // bits, so a chain such as (r - 32) * 5 / 9 rounds step by step, like the extended arithmetic
    // it stands for.
    friend Wide operator+(Wide a, const Wide& b) {
        mpfr_add(a.x_, a.x_, b.x_, MPFR_RNDN);
        return a;
    }
    friend Wide operator-(Wide a, const Wide& b) {
        mpfr_sub(a.x_, a.x_, b.x_, MPFR_RNDN);
        return a;
    }
    friend Wide operator*(Wide a, const Wide& b) {
        mpfr_mul(a.x_, a.x_, b.x_, MPFR_RNDN);
        return a;
    }
    friend Wide operator/(Wide a, const Wide& b) {
        mpfr_div(a.x_, a.x_, b.x_, MPFR_RNDN);
        return a;
    }
    friend Wide operator-(Wide a) {
        mpfr_neg(a.x_, a.x_, MPFR_RNDN);
        return a;
    }

    bool negative() const { return mpfr_sgn(x_) < 0; }
    Wide magnitude() const {
        Wide x(*this);
        mpfr_abs(x.x_, x.x_, MPFR_RNDN);
        return x;
    }
    // The next value towards zero, for a positive one.
    Wide below() const {
        Wide x(*this);
        mpfr_nextbelow(x.x_);
        return x;
    }
    bool lessThan(double bound) const { return mpfr_cmp_d(x_, bound) < 0; }
    double toDouble() const { return mpfr_get_d(x_, MPFR_RNDN); }

    // As printf's %e and %f conversions write a number, with `precision` digits after the point.
    std::string printed(char conversion, int precision) const {
        // The buffer suffices for the calls made here: at most 40 significant digits in scientific
        // form, or 12 decimals on a number below 10^12. Longer output would be cut off.
        char text[64];
        mpfr_snprintf(text, sizeof text, conversion == 'e' ? "%.*Re" : "%.*Rf", precision, x_);
        return text;
    }

    // The low `count` of the 64 significand bits.
    unsigned lowBits(int count) const {
        mpz_t integer;
        mpz_init(integer);
        mpfr_get_z_2exp(integer, x_);
        mpz_abs(integer, integer);
        // Shifts the leading bit up to bit 63, so that the low bits are counted from the same
        // place for every value.
        mpz_mul_2exp(integer, integer, 64 - mpz_sizeinbase(integer, 2));
        const auto bits = static_cast<unsigned>(mpz_fdiv_ui(integer, 1UL << count));
        mpz_clear(integer);
        return bits;
    }

private:
    mpfr_ptr init() {
        mpfr_init2(x_, 64);
        return x_;
    }

    mpfr_t x_;
};

// The seeded source with what the texts are made of.
class Random : public SeededRandom {
public:
    using SeededRandom::SeededRandom;

    char separator() { return chance(50) ? ',' : '.'; }
    char digit() { return static_cast<char>('0' + below(10)); }

    // Random digits, now and then in runs of nines or zeros, which carry or vanish.
    std::string digits(long count) {
        std::string text;
        while (static_cast<long>(text.size()) < count) {
            // The run is capped at what is still missing, so exactly `count` digits come out, and
            // none for a count of zero.
            const long run = std::min<long>(between(1, 12), count - static_cast<long>(text.size()));
            const int kind = static_cast<int>(below(10));
            // '\0' only marks places for the loop below to fill with single random digits; runs of
            // '9' or '0' stay as they are.
            text.append(static_cast<std::size_t>(run), kind == 0 ? '9' : kind == 1 ? '0' : '\0');
            for (auto it = text.end() - run; it != text.end(); ++it) {
                if (*it == '\0') {
                    *it = digit();
                }
            }
        }
        return text;
    }
    // The first digit is made non-zero, so that `count` is the number of significant digits and
    // not merely the length.
    std::string leadingDigits(long count) {
        std::string text = digits(count);
        if (!text.empty() && text[0] == '0') {
            text[0] = static_cast<char>('1' + below(9));
        }
        return text;
    }
};

// Moves by neighbouring doubles, upwards for positive counts and downwards for negative ones; on a
// negative value, up means towards zero. A step beyond the largest double gives infinity, which
// the caller has to expect.
double nudge(double value, long ulps) {
    for (; ulps > 0; --ulps) {
        value = std::nextafter(value, HUGE_VAL);
    }
    for (; ulps < 0; ++ulps) {
        value = std::nextafter(value, -HUGE_VAL);
    }
    return value;
}

long smallNudge(Random& random) {
    return random.chance(30) ? 0 : random.between(-3, 3);
}

std::string sign(Random& random) {
    const auto roll = random.below(10);
    return roll < 2 ? "-" : roll < 3 ? "+" : "";
}

// A printf number ("-1.25e+07", "0.125") as the input field would hold it.
std::string localize(const std::string& printed, char separator, Random& random) {
    std::string text;
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const char c = printed[i];
        if (c == '.') {
            // The comparison is with printf's point, so the text must have been printed with a
            // point and not with a localized separator.
            text += separator;
        } else if (c == 'e') {
            text += random.chance(50) ? 'E' : 'e';
            if (i + 1 < printed.size() && printed[i + 1] == '+' && random.chance(50)) {
                ++i;
            }
        } else {
            text += c;
        }
    }
    return text;
}

std::string scientific(const Wide& value, int significantDigits) {
    // One digit stands before the point, so the precision is one less than the significant digits.
    return value.printed('e', significantDigits - 1);
}

// The first `count` significant digits of |value| and the decimal exponent of the first one.
struct Digits {
    std::string digits;
    int exponent;
};

Digits digitsOf(const Wide& value, int count) {
    const std::string printed = scientific(value.magnitude(), count);
    Digits result;
    // Skips the point at index 1, so `count` must be at least 2. For 12.5 and a count of 4,
    // "1.250e+01" gives the digits "1250" and the exponent 1.
    result.digits = printed.substr(0, 1) + printed.substr(2, static_cast<std::size_t>(count - 1));
    result.exponent = std::atoi(printed.c_str() + printed.find('e') + 1);
    return result;
}

// Writes a value known by its digits in one of the ways the field can hold it.
std::string writeDigits(const std::string& digits, int exponent, char separator, Random& random) {
    // The exponent belongs to the first digit. The forms differ in look, but all are worth the
    // same, so they reach the same value by different digit counts and powers of ten.
    const auto roll = random.below(10);
    if (roll < 5) {
        return digits.substr(0, 1) + separator + digits.substr(1) +
               (random.chance(50) ? "E" : "e") + std::to_string(exponent);
    }
    // d...d,d...d E x with the separator after `point` digits.
    const long point = random.between(0, static_cast<long>(digits.size()));
    // The zeros needed to write the number as an integer: "1250" with exponent 5 needs 5 - 4 + 1 =
    // 2 and becomes "125000". A negative count means that some digits belong behind the separator,
    // so this form is not possible.
    const long zeros = exponent - static_cast<long>(digits.size()) + 1;
    if (roll < 8 && zeros >= 0 && zeros < 400) {
        // all digits before the separator, zeros filled in, no exponent
        return digits + std::string(static_cast<std::size_t>(zeros), '0') +
               (random.chance(50) ? std::string(1, separator) : "");
    }
    // Moving the separator behind `point` digits changes the exponent accordingly: "1250" with
    // exponent 1 and point 3 becomes "125,0E-1", and with point 0 ",1250E2", both 12.5.
    return digits.substr(0, static_cast<std::size_t>(point)) + separator +
           digits.substr(static_cast<std::size_t>(point)) + "E" +
           std::to_string(exponent - point + 1);
}

// Texts whose values lie around `value`: its leading digits, cut at various lengths, with the
// last one changed and more digits appended now and then.
void addAround(std::vector<TextCase>& cases, const Wide& value, int count, Random& random) {
    // Forty digits are far more than 64 bits can tell apart, so long cuts read as the value itself
    // or a close neighbour, and short ones land a little further off. Changing or adding digits at
    // the end leaves the decimal exponent valid.
    const Digits exact = digitsOf(value, 40);
    for (int i = 0; i < count; ++i) {
        std::string digits =
            exact.digits.substr(0, static_cast<std::size_t>(random.between(15, 40)));
        if (random.chance(60)) {
            digits.back() = random.digit();
        }
        if (random.chance(20)) {
            digits += random.digits(random.between(1, 10));
        }
        const char separator = random.separator();
        // digitsOf() works on the magnitude, so the sign has to be put back here.
        cases.push_back({std::string(value.negative() ? "-" : "") +
                             writeDigits(digits, exact.exponent, separator, random),
                         separator});
    }
}

void addRandomDecimals(std::vector<TextCase>& cases, int count, Random& random) {
    for (int i = 0; i < count; ++i) {
        const char separator = random.separator();
        std::string text(random.chance(10) ? static_cast<std::size_t>(random.between(1, 3)) : 0,
                         ' ');
        text += sign(random);
        // Weighted towards everyday lengths, with some integers near and beyond the 19 or 20
        // digits that 64 bits can hold.
        const auto roll = random.below(100);
        const long integerDigits = roll < 15   ? 0
                                   : roll < 75 ? random.between(1, 6)
                                   : roll < 90 ? random.between(7, 19)
                                               : random.between(20, 30);
        text += random.digits(integerDigits);
        // Without integer digits the separator is always written. The fraction may be empty as
        // well, which leaves the separator alone as the mantissa.
        if (integerDigits == 0 || random.chance(60)) {
            text += separator;
            text += random.digits(random.chance(80) ? random.between(0, 6) : random.between(7, 25));
        }
        if (random.chance(30)) {
            text += random.chance(50) ? 'E' : 'e';
            text += sign(random);
            // No digits at all is among the choices, so a bare "E" or "E-" occurs as well.
            text += random.digits(random.between(0, 4));
        }
        text.append(random.chance(10) ? static_cast<std::size_t>(random.between(1, 3)) : 0, ' ');
        cases.push_back({text, separator});
    }
}

// A double next to a point where the result text changes: the midpoint between two neighbouring
// texts, (j + 1/2) units of the last digit shown, for a magnitude below 10^decade.
double nearCut(Random& random) {
    // For decade 2 four digits are shown and the unit is 0.01. With j = 9859 the text "98595e-3"
    // is 98.595, the midpoint between 98.59 and 98.60. For decade -2 nothing is shown, j is 0, and
    // "05e-3" gives 0.005, the border to zero.
    const int decade = static_cast<int>(random.between(-2, 12));
    const int shown = std::min(decade + 2, 7); // significant digits the text keeps
    const int unitExponent = decade - shown;
    auto power = [](int n) {
        long long p = 1;
        while (n-- > 0) {
            p *= 10;
        }
        return p;
    };
    // With no digit shown the lower end must be 0, because power(-1) would return 1 and leave an
    // empty range for j.
    const long long low = shown == 0 ? 0 : power(shown - 1);
    const long long high = power(shown);
    const long long j =
        random.chance(10)
            ? high - 1 // all nines: the rounding carries
            : low + static_cast<long long>(random.below(static_cast<std::uint64_t>(high - low)));
    const std::string midpoint = std::to_string(j) + "5e" + std::to_string(unitExponent - 1);
    // Most midpoints are no doubles, so strtod() already lands slightly beside them; the nudge
    // then covers both sides of the cut.
    const double value = nudge(std::strtod(midpoint.c_str(), nullptr), smallNudge(random));
    return random.chance(30) ? -value : value;
}

// Results worth a look of their own: the fixed notation's ends and the worked values.
const char* const kSpecialResults[] = {
    "9999999.5", "9999999.49", "9999999.495", "999999.95", "99999.995", "0.005",    "0.015",
    "1.005",     "1000.005",   "12345675",    "99999995",  "10000000",  "0.125",    "98.6",
    "-40",       "212",        "32",          "-17.775",   "123456.75", "1234567.5"};

// Input texts whose conversion lands next to `result`.
void addInputsFor(std::vector<TextCase>& cases, double result, Random& random) {
    for (const bool toFahrenheit : {true, false}) {
        const Wide r = result;
        // The inverse of the conversion under test: a result of 212 Fahrenheit is traced back to
        // an input of 100 Celsius. The roundings on the way put the input next to the wanted point
        // rather than exactly on it.
        const Wide input = toFahrenheit ? (r - 32) * 5 / 9 : r * 9 / 5 + 32;
        const char separator = random.separator();
        Wide written = input;
        // Half of the inputs are first taken to a double and moved by a few neighbours, the others
        // keep the 64-bit value.
        if (random.chance(50)) {
            written = nudge(input.toDouble(), smallNudge(random));
        }
        const auto form = random.below(3);
        std::string printed = scientific(written, static_cast<int>(random.between(15, 21)));
        // The fixed form is used only below 10^12, which keeps the text short; larger inputs stay
        // in scientific form whatever was drawn.
        if (form == 1 && written.magnitude().lessThan(1e12)) {
            printed = written.printed('f', static_cast<int>(random.between(2, 12)));
        }
        cases.push_back({localize(printed, separator, random), separator});
    }
}

void addLongMantissas(std::vector<TextCase>& cases, int count, Random& random) {
    // Lengths around 20 digits, where 64 bits run out; 20 is listed twice and so comes up twice as
    // often.
    const long lengths[] = {19, 20, 20, 21, 22, 25, 26, 30, 40, 60};
    for (int i = 0; i < count; ++i) {
        const char separator = random.separator();
        std::string digits = random.leadingDigits(lengths[random.below(std::size(lengths))]);
        if (random.chance(15)) {
            // around 2^64 = 18446744073709551616, where the integer stops being exact
            digits.replace(0, std::min<std::size_t>(digits.size(), 17), "18446744073709551");
        }
        const long point = random.between(0, static_cast<long>(digits.size()));
        std::string text = sign(random) + digits.substr(0, static_cast<std::size_t>(point));
        // The separator can be left out only when no digit follows it; otherwise the fraction
        // would merge with the integer part.
        if (point < static_cast<long>(digits.size()) || random.chance(50)) {
            text += separator + digits.substr(static_cast<std::size_t>(point));
        }
        if (random.chance(50)) {
            text += "E" + std::to_string(random.between(-330, 330));
        }
        cases.push_back({text, separator});
    }
}

void addLargeExponents(std::vector<TextCase>& cases, int count, Random& random) {
    // The ranges surround the places where reading changes: the step at 512 in the scaling, the
    // upper end of the extended format near 10^4932, its denormals, and 4999 as the largest
    // exponent accepted. The last range has exponents far past that limit.
    const long ranges[][2] = {{480, 520},     {4900, 4999},   {4925, 4945}, {-4999, -4900},
                              {-4960, -4925}, {-520, -480},   {5000, 5010}, {-5010, -5000},
                              {0, 20},        {99990, 100010}};
    for (int i = 0; i < count; ++i) {
        const char separator = random.separator();
        const auto& range = ranges[random.below(std::size(ranges))];
        const long exponent = random.between(range[0], range[1]);
        std::string digits = random.digits(random.between(1, 25));
        const long point = random.between(0, static_cast<long>(digits.size()));
        std::string text = sign(random) + digits.substr(0, static_cast<std::size_t>(point)) +
                           separator + digits.substr(static_cast<std::size_t>(point)) +
                           (random.chance(50) ? "E" : "e");
        // The sign is written separately from the magnitude, so that leading zeros can go between
        // them, as in "E-004930".
        text += exponent < 0 ? "-" : random.chance(30) ? "+" : "";
        text += std::string(random.chance(20) ? static_cast<std::size_t>(random.between(1, 3)) : 0,
                            '0') +
                std::to_string(std::labs(exponent));
        cases.push_back({text, separator});
    }
}

// Fractions so long that the power of ten crosses 10^-5120, where the value is taken as zero
// without scaling, and mantissas whose digits as one integer leave the extended range.
void addLongFractions(std::vector<TextCase>& cases, Random& random) {
    // The significant digits end at the last place of the fraction, so its length alone sets the
    // power of ten, and an exponent of up to 40 shifts it across the limit from either side.
    for (int i = 0; i < 60; ++i) {
        const char separator = random.separator();
        const long fraction = random.between(5090, 5150);
        const long significant = random.between(1, 20);
        std::string text = sign(random) + "0" + separator +
                           std::string(static_cast<std::size_t>(fraction - significant), '0') +
                           random.leadingDigits(significant);
        if (random.chance(50)) {
            text += "E" + std::to_string(random.between(-40, 40));
        }
        cases.push_back({text, separator});
    }
    // The leading zeros do not add to the integer formed by the digits, but they lengthen the
    // fraction and so lower the power of ten. The integer itself lies around 10^4932, in range or
    // beyond it by its length and first digits.
    for (int i = 0; i < 40; ++i) {
        const char separator = random.separator();
        const long significant = random.between(4925, 4940);
        const long zeros = random.chance(50) ? random.between(0, 250) : 0;
        std::string text = "0" + std::string(1, separator) +
                           std::string(static_cast<std::size_t>(zeros), '0') +
                           random.leadingDigits(significant);
        if (random.chance(50)) {
            text += "E-" + std::to_string(random.between(0, 300));
        }
        cases.push_back({text, separator});
    }
    for (long k = -5124; k <= -5116; ++k) {
        // Up to 10^-5120 the digits scale to about 10^-200; from there on the value is zero.
        const char separator = random.separator();
        const long significant = random.between(4900, 4932);
        // k is the exponent less the fraction's digits. For k = -5120, exponent 10 and 4900
        // significant digits, 230 zeros make 5130 digits, and 10 - 5130 is -5120. With the ranges
        // drawn here the zeros never fall below 154.
        const long exponent = random.between(-30, 30);
        cases.push_back(
            {"0" + std::string(1, separator) +
                 std::string(static_cast<std::size_t>(exponent - k - significant), '0') +
                 random.leadingDigits(significant) + "E" + std::to_string(exponent),
             separator});
    }
    for (int i = 0; i < 20; ++i) {
        // 4933 digits: 10^4932 is still in range, 1.2 x 10^4932 no longer
        const char separator = random.separator();
        std::string digits = random.chance(50) ? "1" + std::string(4932, '0')
                                               : random.leadingDigits(random.between(4931, 4934));
        cases.push_back({digits + (random.chance(50) ? std::string(1, separator) : ""), separator});
    }
}

void addZeros(std::vector<TextCase>& cases, Random& random) {
    // Each text runs under both separators, so those with a comma or point are also tried where
    // that character is not allowed. The last ones lie around half the smallest extended denormal,
    // about 1.82E-4951: 1.8 rounds to zero, 1.9 does not.
    for (const char* text : {"-0", "-,", "-.", "+0", "  -0  ", "-0,000E12", "-0.000E12", "-0E4999",
                             "-1E-4999", "-,E-5", "-.e-5", "-0000,000E-12", "0E4999", "-1E-4951",
                             "-3,6E-4951", "-1,8E-4951", "-1,9E-4951"}) {
        for (const char separator : {',', '.'}) {
            cases.push_back({text, separator});
        }
    }
    for (int i = 0; i < 100; ++i) {
        const char separator = random.separator();
        // Both groups of zeros may be empty, which leaves the separator and an exponent. The
        // exponent must not bring a zero to overflow or cost it its sign, however large it is.
        cases.push_back(
            {sign(random) + std::string(static_cast<std::size_t>(random.between(0, 3)), '0') +
                 separator + std::string(static_cast<std::size_t>(random.between(0, 5)), '0') +
                 "E" + std::to_string(random.between(-5000, 5000)),
             separator});
    }
}

// Values that become denormal in the extended format or in the double.
void addTinyValues(std::vector<TextCase>& cases, Random& random) {
    // The extended denormals begin below about 3.4E-4932 and end near 3.6E-4951, so this spans
    // normal values, denormals and those that vanish.
    for (int i = 0; i < 600; ++i) {
        const char separator = random.separator();
        std::string digits = random.leadingDigits(random.between(1, 20));
        cases.push_back({sign(random) + digits.substr(0, 1) + separator + digits.substr(1) + "E-" +
                             std::to_string(random.between(4925, 4955)),
                         separator});
    }
    // The same for the double, whose denormals lie between about 2.2E-308 and 4.9E-324. The
    // extended format still holds these values in full, so precision is lost only in the
    // narrowing.
    for (int i = 0; i < 400; ++i) {
        const char separator = random.separator();
        std::string digits = random.leadingDigits(random.between(1, 20));
        cases.push_back({sign(random) + digits.substr(0, 1) + separator + digits.substr(1) + "E-" +
                             std::to_string(random.between(305, 326)),
                         separator});
    }
    // The ends of the normal and denormal ranges of both formats. 2^-1075 is half the smallest
    // double, a tie that goes to zero, while 3 x 2^-1076 is three quarters of it and rounds up to
    // it.
    const Wide tiny[] = {Wide::scaled(1, -16382),
                         Wide::scaled(1, -16445),
                         Wide::scaled(3, -16445),
                         DBL_MIN,
                         DBL_TRUE_MIN,
                         Wide::scaled(1, -1075),
                         Wide::scaled(3, -1076)};
    for (const Wide& value : tiny) {
        addAround(cases, value, 60, random);
    }
}

// Texts worth the midpoint between two neighbouring doubles, or nearly: narrowing the value that
// is read rounds a tie, or decides by the last bits of the extended value.
void addDoubleMidpoints(std::vector<TextCase>& cases, int count, Random& random) {
    for (int i = 0; i < count; ++i) {
        // The shift leaves 52 random bits, which times 2^-52 form a double's fraction, so the
        // factor lies from 1 up to just below 2 and every fraction can occur.
        const double low =
            std::ldexp(1 + static_cast<double>(random.bits() >> 12) * 0x1p-52,
                       static_cast<int>(random.chance(80) ? random.between(-30, 60)
                                                          : random.between(-1074, 1023)));
        // The sum needs only one bit more than a double, so it and the halving are exact in 64
        // bits. In double arithmetic the midpoint itself would be rounded away.
        const Wide midpoint = (Wide(low) + std::nextafter(low, HUGE_VAL)) / 2;
        const Digits digits = digitsOf(midpoint, static_cast<int>(random.between(17, 25)));
        const char separator = random.separator();
        cases.push_back(
            {sign(random) + writeDigits(digits.digits, digits.exponent, separator, random),
             separator});
    }
}

void addBounds(std::vector<TextCase>& cases, Random& random) {
    // (2^54 - 1) x 2^970 is the midpoint between the largest double and 2^1024. As ties go to
    // even, narrowing overflows from this very value on.
    const Wide narrowingBound = Wide::scaled((std::uint64_t{1} << 54) - 1, 970);
    // Nine fifths of this value lies at the upper end of the double range, so the conversion to
    // Fahrenheit starts to overflow close by.
    const double largestCelsius = 9.98718408256842e307;
    const double tooLargeCelsius = std::nextafter(largestCelsius, HUGE_VAL);
    const Wide bounds[] = {
        narrowingBound,
        DBL_MAX,
        Wide(DBL_MAX).below(),
        largestCelsius,
        tooLargeCelsius,
        (Wide(largestCelsius) + tooLargeCelsius) / 2,
        Wide::scaled(1, 16384).below(), // the largest extended number
        Wide::scaled(1, 64),
    };
    for (const Wide& bound : bounds) {
        addAround(cases, bound, 150, random);
        addAround(cases, -bound, 50, random);
    }
}

// Typing mistakes and pasted junk: most of these are no number.
void addMutations(std::vector<TextCase>& cases, int count, Random& random) {
    const std::string alphabet = " +-,.eE0123456789\t\xA0x%";
    // Taken before the loop, so that mutations start from the generated texts and never from
    // earlier mutations. The list must not be empty at this point.
    const std::size_t original = cases.size();
    for (int i = 0; i < count; ++i) {
        TextCase mutated = cases[random.below(original)];
        // Long texts are passed over, not replaced, so fewer than `count` cases may be added.
        if (mutated.text.size() > 100) {
            continue;
        }
        for (long edits = random.between(1, 2); edits > 0; --edits) {
            // A position just behind the last character is allowed too. Nothing can be erased or
            // replaced there, so it always means an insertion, which also covers a text that has
            // become empty.
            const std::size_t at = random.below(mutated.text.size() + 1);
            const char c = alphabet[random.below(alphabet.size())];
            const auto roll = random.below(3);
            if (roll == 0 || at == mutated.text.size()) {
                mutated.text.insert(at, 1, c);
            } else if (roll == 1) {
                mutated.text.erase(at, 1);
            } else {
                mutated.text[at] = c;
            }
        }
        cases.push_back(mutated);
    }
}

} // namespace

// addMutations() has to stay last, as it alters copies of what the other groups have put into the
// list.
std::vector<TextCase> generateTexts(std::uint64_t seed) {
    Random random(seed);
    std::vector<TextCase> cases;
    addRandomDecimals(cases, 6000, random);
    for (int i = 0; i < 3000; ++i) {
        // Each call adds two texts, one for each direction.
        addInputsFor(cases, nearCut(random), random);
    }
    for (const char* result : kSpecialResults) {
        const double value = std::strtod(result, nullptr);
        for (int i = 0; i < 20; ++i) {
            addInputsFor(cases, nudge(value, smallNudge(random)), random);
        }
    }
    addLongMantissas(cases, 3000, random);
    addLargeExponents(cases, 3000, random);
    addLongFractions(cases, random);
    addZeros(cases, random);
    addTinyValues(cases, random);
    addDoubleMidpoints(cases, 1500, random);
    addBounds(cases, random);
    addMutations(cases, 4000, random);
    return cases;
}

// The low 11 of the 64 significand bits: 0x400 is the midpoint between two doubles.
unsigned belowDoublePrecision(const Wide& value) {
    return value.lowBits(11);
}

// Temperatures whose extended result lies within one unit of the midpoint between two doubles,
// so that the last bit of each of the three steps decides the double.
void addHardRoundings(std::vector<double>& values, int count, Random& random) {
    for (const bool toFahrenheit : {true, false}) {
        // Counts hits and not attempts. Three of the 2048 possible patterns qualify, so about one
        // value in 700 is kept if the bits are evenly spread, and a narrower window or larger
        // count makes this loop slower.
        for (int found = 0; found < count;) {
            const double v = std::ldexp(1 + static_cast<double>(random.bits() >> 12) * 0x1p-52,
                                        static_cast<int>(random.between(-10, 40))) *
                             (random.chance(30) ? -1 : 1);
            // Repeats the conversion with the same three roundings as the extended arithmetic,
            // because the low bits looked at here depend on each of them.
            const Wide t = toFahrenheit ? Wide(v) * 9 / 5 + 32 : (Wide(v) - 32) * 5 / 9;
            const unsigned low = belowDoublePrecision(t);
            if (low >= 0x3FF && low <= 0x401) {
                values.push_back(v);
                ++found;
            }
        }
    }
}

std::vector<double> generateValues(std::uint64_t seed) {
    Random random(seed);
    std::vector<double> values;
    // Random bit patterns reach all exponents and both signs alike, from denormals to the largest
    // values. Infinities and NaNs are dropped without being counted, as the reference formatting
    // takes finite values only.
    while (values.size() < 4000) {
        double value;
        const std::uint64_t bits = random.bits();
        static_assert(sizeof value == sizeof bits);
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    for (int i = 0; i < 4000; ++i) {
        // everyday magnitudes, 2^-20 to 2^35
        const double mantissa = 1 + static_cast<double>(random.bits() >> 12) * 0x1p-52;
        const double value = std::ldexp(mantissa, static_cast<int>(random.between(-20, 35)));
        values.push_back(random.chance(30) ? -value : value);
    }
    for (int i = 0; i < 3000; ++i) {
        // Typical entries with three decimals; the third is one that the two decimals of the
        // result text have to round away.
        char text[32];
        std::snprintf(text, sizeof text, "%ld.%03ld", random.between(-500, 10000),
                      random.between(0, 999));
        values.push_back(std::strtod(text, nullptr));
    }
    addHardRoundings(values, 500, random);
    for (int i = 0; i < 8000; ++i) {
        values.push_back(nearCut(random));
    }
    for (const double bound : {9.98718408256842e307, DBL_MAX, DBL_MIN, DBL_TRUE_MIN}) {
        // Forty neighbours on either side of each bound. Above the largest double the steps give
        // infinity, which is left out; below the smallest one they pass through zero to negative
        // values.
        for (long ulps = -40; ulps <= 40; ++ulps) {
            const double value = nudge(bound, ulps);
            if (std::isfinite(value)) {
                values.push_back(value);
                values.push_back(-value);
            }
        }
    }
    // Both zeros are needed, since the conversion is compared by bits and the formatted text must
    // show no sign for either.
    values.push_back(0.0);
    values.push_back(-0.0);
    return values;
}

} // namespace kalorix::test
