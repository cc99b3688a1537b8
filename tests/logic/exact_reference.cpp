/*
 * Recomputes reading, conversion and formatting with one MPFR rounding for each arithmetic step,
 * so that results can be compared bit for bit. A text is split into digits and exponent, built up
 * as a 64-bit number, narrowed to a double, converted, narrowed again and finally cut to text with
 * integers. MPFR's exponent range and flags are shared state: a FormatRange has to be in place
 * before finish() is called, and the flags must be cleared before the operations whose overflow is
 * asked about. An empty optional stands for failure and becomes an error's kind and text only in
 * referenceUmrechnen().
 */
#include "exact_reference.h"

#include "kalorix/errors.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kalorix::test {
namespace {

// MPFR writes a value as 0.1b... x 2^e. The x87 extended format has a 64-bit significand, its
// largest finite value lies below 2^16384 and its smallest denormal is 2^-16445; a double has
// 53 bits, lies below 2^1024 and reaches down to 2^-1074. With subnormals emulated the lower
// bound of e is the smallest denormal's exponent.
struct Format {
    mpfr_prec_t precision;
    mpfr_exp_t emin;
    mpfr_exp_t emax;
};
constexpr Format kExtendedFormat{64, -16444, 16384};
constexpr Format kDoubleFormat{53, -1073, 1024};

// Puts MPFR's exponent range to a format's for the scope's lifetime.
class FormatRange {
public:
    // The old bounds are read before the body replaces them. Ranges can therefore nest: narrow()
    // switches to the double's range inside a caller's extended range and leaves the caller's
    // range behind on return.
    explicit FormatRange(const Format& format) : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(format.emin);
        mpfr_set_emax(format.emax);
    }
    ~FormatRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// Owns one MPFR variable. Copying is ruled out because a memberwise copy would share the digits'
// memory, which both destructors would then free.
class Number {
public:
    explicit Number(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Number() { mpfr_clear(value_); }
    Number(const Number&) = delete;
    Number& operator=(const Number&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

// One IEEE operation's rounding into the current format, given MPFR's ternary value of it.
void finish(mpfr_ptr x, int ternary) {
    // The ternary value tells in which direction the first rounding went. With it a denormal
    // result, which has fewer bits than the precision, comes out as if rounded only once from the
    // exact value.
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
}

constexpr int kExtendedBias = Extended::kExponentBias;

// Through a GMP integer, as MPFR has no 64-bit integer functions where long is 32 bits wide.
std::uint64_t toUint64(const mpz_t integer) {
    std::uint64_t value = 0;
    // mpz_export writes as many words as the integer needs, so more than 64 bits would run past
    // the single variable. For zero it writes nothing, and the 0 set above stays.
    if (mpz_sizeinbase(integer, 2) > 64) {
        throw std::logic_error("the integer has more than 64 bits");
    }
    mpz_export(&value, nullptr, -1, sizeof value, 0, 0, integer);
    return value;
}

void setUint64(mpz_t integer, std::uint64_t value) {
    mpz_import(integer, 1, -1, sizeof value, 0, 0, &value);
}

// x must hold an extended value (64 bits, subnormalized in the extended range).
Extended toExtended(mpfr_ptr x) {
    // The sign is taken before the magnitude is formed, and from the sign bit, so that -0 keeps
    // it.
    const bool negative = mpfr_signbit(x) != 0;
    if (mpfr_zero_p(x)) {
        return Extended(negative, 0, 0);
    }
    if (!mpfr_number_p(x)) {
        throw std::logic_error("the reference produced a non-finite extended value");
    }
    mpz_t integer;
    mpz_init(integer);
    // x = integer * 2^exponent
    long exponent = mpfr_get_z_2exp(integer, x);
    mpz_abs(integer, integer);
    // Brings the leading bit to bit 63, where the extended format keeps it explicitly. The value
    // stays the same, as each shift is balanced in the exponent; a bit that would be lost on the
    // way down is an error, not a rounding.
    while (mpz_sizeinbase(integer, 2) < 64) {
        mpz_mul_2exp(integer, integer, 1);
        --exponent;
    }
    while (mpz_sizeinbase(integer, 2) > 64) {
        if (mpz_tstbit(integer, 0)) {
            throw std::logic_error("the reference value has more than 64 bits");
        }
        mpz_fdiv_q_2exp(integer, integer, 1);
        ++exponent;
    }
    std::uint64_t significand = toUint64(integer);
    mpz_clear(integer);
    // The leading bit stands for 2^(exponent + 63).
    long biased = exponent + 63 + kExtendedBias;
    // A denormal has field 0 but the scale of field 1, so the significand moves right by the
    // difference. For 2^-16445 the field comes to -62, the shift is 63 and the significand becomes
    // 1. The test for 64 comes first because shifting a 64-bit value that far is undefined.
    if (biased < 1) {
        const long shift = 1 - biased;
        if (shift >= 64 || (significand & ((std::uint64_t{1} << shift) - 1)) != 0) {
            throw std::logic_error("the reference value is not on the denormal grid");
        }
        significand >>= shift;
        biased = 0;
    }
    // 0x7FFE is the largest field of a finite number; 0x7FFF is kept for infinities and NaNs.
    if (biased > 0x7FFE) {
        throw std::logic_error("the reference value is beyond the extended range");
    }
    return Extended(negative, static_cast<std::uint16_t>(biased), significand);
}

// The inverse of toExtended(), exact if x has at least 64 bits. The value must be finite, as the
// field 0x7FFF gets no treatment of its own.
void setExtended(mpfr_ptr x, Extended value) {
    if (value.significand() == 0) {
        mpfr_set_zero(x, value.negative() ? -1 : 1);
        return;
    }
    const long field = value.biasedExponent();
    // Fields 0 and 1 share one scale. The 63 is there because the significand is taken as an
    // integer, not as a number with one bit before the point.
    const long exponent = (field == 0 ? 1 : field) - kExtendedBias - 63;
    mpz_t significand;
    mpz_init(significand);
    setUint64(significand, value.significand());
    mpfr_set_z_2exp(x, significand, exponent, MPFR_RNDN);
    mpz_clear(significand);
    if (value.negative()) {
        mpfr_neg(x, x, MPFR_RNDN);
    }
}

// Rounds an extended value to a double; nothing on overflow.
std::optional<double> narrow(mpfr_ptr extended) {
    Number rounded(kDoubleFormat.precision);
    // Rounds to 53 bits while the caller's wide range is still in force. Only then is the range
    // changed, and mpfr_check_range() must bring the value into it before anything else uses it.
    // Clearing the flags in between makes the overflow test speak of this narrowing alone.
    const int ternary = mpfr_set(rounded.get(), extended, MPFR_RNDN);
    const FormatRange range(kDoubleFormat);
    mpfr_clear_flags();
    finish(rounded.get(), mpfr_check_range(rounded.get(), ternary, MPFR_RNDN));
    if (mpfr_overflow_p()) {
        return std::nullopt;
    }
    return mpfr_get_d(rounded.get(), MPFR_RNDN);
}

// The parts of a valid text, told apart by the grammar of the input field.
struct Parts {
    bool negative = false;
    std::string digits; // integer and fraction digits together
    long fractionDigits = 0;
    long exponent = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads spaces, sign, digits, separator, digits, exponent and spaces in this order, and rejects
// the text if anything is left over. A separator without digits counts as a mantissa, so "-," is
// minus zero, and an "E" without digits means exponent 0.
std::optional<Parts> split(const std::string& text, char separator) {
    Parts parts;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i++] == '-';
    }
    bool mantissa = false;
    while (i < n && isDigit(text[i])) {
        parts.digits += text[i++];
        mantissa = true;
    }
    if (i < n && text[i] == separator) {
        mantissa = true;
        for (++i; i < n && isDigit(text[i]); ++i) {
            parts.digits += text[i];
            ++parts.fractionDigits;
        }
    }
    if (!mantissa) {
        return std::nullopt;
    }
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        int sign = 1;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            sign = text[i++] == '-' ? -1 : 1;
        }
        long value = 0;
        // Stops once the value reaches 500, so at most 4999 can come out and long digit strings
        // cannot overflow. "E4999" is read whole; "E5000" stops at 500 and the last 0 is left
        // over, which makes the text invalid.
        while (i < n && isDigit(text[i]) && value < 500) {
            value = value * 10 + (text[i++] - '0');
        }
        parts.exponent = sign * value;
    }
    while (i < n && text[i] == ' ') {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    return parts;
}

// The power is rounded to 64 bits before it is used, so a large one brings a rounding of its own
// besides that of the product or quotient. Up to 10^27 it is exact.
void scaleBy(mpfr_ptr x, bool multiply, unsigned long power) {
    Number factor(kExtendedFormat.precision);
    finish(factor.get(), mpfr_ui_pow_ui(factor.get(), 10, power, MPFR_RNDN));
    if (multiply) {
        finish(x, mpfr_mul(x, x, factor.get(), MPFR_RNDN));
    } else {
        finish(x, mpfr_div(x, x, factor.get(), MPFR_RNDN));
    }
}

std::string zeroText(char separator) {
    return std::string("0") + separator + "00";
}

// Fits 64 bits up to n = 19; the callers here need at most 10^18.
std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) {
        p *= 10;
    }
    return p;
}

} // namespace

std::optional<Extended> referenceEingabeLesen(const std::string& text, char separator) {
    const std::optional<Parts> parts = split(text, separator);
    if (!parts) {
        return std::nullopt;
    }
    const FormatRange range(kExtendedFormat);
    // The overflow flag stays set until it is cleared, so the one test after the scaling also
    // covers the digit loop, even where the value is replaced by zero in between.
    mpfr_clear_flags();
    Number n(kExtendedFormat.precision);
    mpfr_set_zero(n.get(), 1);
    // The digits form one integer, with two roundings for each digit. It is exact up to 2^64; from
    // there on every step may round, and the order of the steps shows in the last bit.
    for (const char digit : parts->digits) {
        finish(n.get(), mpfr_mul_ui(n.get(), n.get(), 10, MPFR_RNDN));
        finish(n.get(), mpfr_add_ui(n.get(), n.get(), digit - '0', MPFR_RNDN));
    }
    // "1,25E1" gives the digits 125 and k = 1 - 2 = -1, hence 125 / 10 = 12.5.
    const long k = parts->exponent - parts->fractionDigits;
    const unsigned long m = k < 0 ? -k : k;
    if (k < 0 && m >= 5120) {
        mpfr_set_zero(n.get(), 1);
    } else if (k != 0) {
        // The power is applied in up to three parts, smallest first, each with its own rounding.
        // For m = 1000 these are 10^8, 10^480 and 10^512. Merging or reordering them could change
        // the last bit.
        if (m % 32 != 0) {
            scaleBy(n.get(), k > 0, m % 32);
        }
        if ((m / 32) % 16 != 0) {
            scaleBy(n.get(), k > 0, 32 * ((m / 32) % 16));
        }
        if (m / 512 != 0) {
            scaleBy(n.get(), k > 0, 512 * (m / 512));
        }
    }
    if (mpfr_overflow_p()) {
        return std::nullopt;
    }
    // Negating comes last and also turns a zero into -0, so a minus sign survives on a value that
    // vanished.
    if (parts->negative) {
        mpfr_neg(n.get(), n.get(), MPFR_RNDN);
    }
    return toExtended(n.get());
}

std::optional<double> referenceToDouble(Extended value) {
    const FormatRange range(kExtendedFormat);
    Number x(kExtendedFormat.precision);
    setExtended(x.get(), value);
    return narrow(x.get());
}

// A double fits exactly into 64 bits, and nine times the largest double is still far inside the
// extended range, so overflow can arise only in the final narrowing. The order matters for the
// roundings: 100 goes through 900 and 180 to 212.
std::optional<double> referenceGradUmrechnen(double temperatur, Umrechnungsrichtung richtung) {
    const FormatRange range(kExtendedFormat);
    Number t(kExtendedFormat.precision);
    mpfr_set_d(t.get(), temperatur, MPFR_RNDN);
    if (richtung == Umrechnungsrichtung::CelsiusInFahrenheit) {
        finish(t.get(), mpfr_mul_ui(t.get(), t.get(), 9, MPFR_RNDN));
        finish(t.get(), mpfr_div_ui(t.get(), t.get(), 5, MPFR_RNDN));
        finish(t.get(), mpfr_add_ui(t.get(), t.get(), 32, MPFR_RNDN));
    } else {
        finish(t.get(), mpfr_sub_ui(t.get(), t.get(), 32, MPFR_RNDN));
        finish(t.get(), mpfr_mul_ui(t.get(), t.get(), 5, MPFR_RNDN));
        finish(t.get(), mpfr_div_ui(t.get(), t.get(), 9, MPFR_RNDN));
    }
    return narrow(t.get());
}

std::string referenceErgebnisFormatieren(double wert, char separator) {
    if (wert == 0) {
        return zeroText(separator);
    }
    Number x(kDoubleFormat.precision);
    mpfr_set_d(x.get(), wert, MPFR_RNDN);
    mpfr_abs(x.get(), x.get(), MPFR_RNDN);
    // |wert| = 0.DDDDDDDDDDDDDDDDDD x 10^e, D correctly rounded to 18 digits, ties to even
    mpfr_exp_t e = 0;
    char* digits = mpfr_get_str(nullptr, &e, 10, 18, x.get(), MPFR_RNDN);
    const std::uint64_t d = std::stoull(digits);
    mpfr_free_str(digits);
    // Here |wert| is below 0.001, so not even a rounded digit can reach the second decimal.
    if (e + 2 < 0) {
        return zeroText(separator);
    }
    // Keep k digits; the dropped part decides the rounding, half away from zero.
    const int k = static_cast<int>(std::min<mpfr_exp_t>(e + 2, 7));
    const std::uint64_t unit = powerOfTen(18 - k);
    std::uint64_t q = d / unit;
    if (d % unit >= unit / 2) {
        ++q;
    }
    if (q == 0) {
        return zeroText(separator);
    }
    // The rounded magnitude is q x 10^scale, scale >= -2.
    long scale = static_cast<long>(e) - k;
    std::string text = wert < 0 ? "-" : "";
    // Fixed notation holds for magnitudes below 10^7 after rounding. 9999999.5 gives q = 10000000
    // with scale 0 and so leaves it. Testing scale first keeps the power's argument positive.
    if (scale < 7 && q < powerOfTen(static_cast<int>(7 - scale))) {
        const std::uint64_t hundredths = q * powerOfTen(static_cast<int>(scale + 2));
        char decimals[4];
        std::snprintf(decimals, sizeof decimals, "%02d", static_cast<int>(hundredths % 100));
        return text + std::to_string(hundredths / 100) + separator + decimals;
    }
    // Trailing zeros move into the exponent; the loop ends because q is not zero here. 10000000
    // with scale 0 becomes 1 with scale 7 and is written "1E07".
    while (q % 10 == 0) {
        q /= 10;
        ++scale;
    }
    const std::string significant = std::to_string(q);
    text += significant[0];
    if (significant.size() > 1) {
        text += separator;
        text += significant.substr(1);
    }
    char exponent[24];
    std::snprintf(exponent, sizeof exponent, "E%02ld",
                  scale + static_cast<long>(significant.size()) - 1);
    return text + exponent;
}

// Runs the steps in the program's order, where the first failure decides. A text too large for the
// extended format is reported as invalid, one that is only too large for a double as overflow.
Outcome referenceUmrechnen(const std::string& text, Umrechnungsrichtung richtung, char separator) {
    const std::optional<Extended> x = referenceEingabeLesen(text, separator);
    if (!x) {
        return {Outcome::Kind::ConvertError, invalidNumberMessage(text)};
    }
    const std::optional<double> v = referenceToDouble(*x);
    if (!v) {
        return {Outcome::Kind::Overflow, "Gleitkommaüberlauf"};
    }
    const std::optional<double> r = referenceGradUmrechnen(*v, richtung);
    if (!r) {
        return {Outcome::Kind::Overflow, "Gleitkommaüberlauf"};
    }
    return {Outcome::Kind::Result, referenceErgebnisFormatieren(*r, separator)};
}

} // namespace kalorix::test
