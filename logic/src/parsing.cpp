#include "kalorix/parsing.h"

#include "extended.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "parsing_internal.h"
#include "powers_of_ten.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kalorix {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Shifts the decimal point of `mantissa` by `k` places with three roundings in a fixed order:
// 10^(m mod 32), then 10^(32 ((m div 32) mod 16)), then 10^(512 (m div 512)). A factor of 1
// stands for a step that is left out; multiplying or dividing by it is exact.
detail::Extended scale(detail::Extended mantissa, long long k) {
    const unsigned long long m =
        k < 0 ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    if (k < 0 && m >= 5120) {
        return 0.0L;
    }
    // k never exceeds 4999, so m / 512 indexes the table.
    const detail::Extended factors[] = {detail::kPowersOfTenSmall[m % 32],
                                        detail::kPowersOfTenMedium[(m / 32) % 16],
                                        detail::kPowersOfTenLarge[m / 512]};
    detail::Extended value = mantissa;
    for (const detail::Extended factor : factors) {
        value = k > 0 ? value * factor : value / factor;
    }
    return value;
}

} // namespace

namespace detail {

Extended readNumber(const std::string& text) {
    const char separator = decimalSeparator();
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto invalid = [&text]() -> EConvertError {
        return EConvertError("'" + text + "' ist kein gültiger Gleitkommawert");
    };

    while (p != end && *p == ' ') {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    // The mantissa's digits, integer and fraction part together, form one integer N, built
    // digit by digit with N := N * 10 + digit, each operation rounded to 64 bits. While N stays
    // below 2^64 every step is exact, so an integer accumulator gives the same value faster.
    constexpr std::uint64_t kExactLimit = (std::numeric_limits<std::uint64_t>::max() - 9) / 10;
    std::uint64_t exact = 0;
    Extended n = 0.0L;
    bool inexact = false;
    bool hasMantissa = false;
    long long fractionDigits = 0;
    const auto takeDigit = [&](char c) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (!inexact && exact <= kExactLimit) {
            exact = exact * 10 + digit;
            return;
        }
        if (!inexact) {
            n = static_cast<Extended>(exact);
            inexact = true;
        }
        n = n * 10.0L;
        n = n + static_cast<Extended>(digit);
    };

    for (; p != end && isDigit(*p); ++p) {
        takeDigit(*p);
        hasMantissa = true;
    }
    if (p != end && *p == separator) {
        hasMantissa = true;
        for (++p; p != end && isDigit(*p); ++p) {
            takeDigit(*p);
            ++fractionDigits;
        }
    }
    if (!hasMantissa) {
        throw invalid();
    }

    // The exponent's digits are taken only until its value reaches 500; a digit after that is
    // left over and makes the text invalid.
    long long exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        for (; p != end && isDigit(*p) && exponent < 500; ++p) {
            exponent = exponent * 10 + (*p - '0');
        }
        if (exponentNegative) {
            exponent = -exponent;
        }
    }

    while (p != end && *p == ' ') {
        ++p;
    }
    if (p != end) {
        throw invalid();
    }

    if (!inexact) {
        n = static_cast<Extended>(exact);
    }
    const Extended value = scale(n, exponent - fractionDigits);
    // Once a step overflows the value stays infinite: the only way out of the extended range.
    // An overflowed N is an error even where the scaling drops it for a power below 10^-5120.
    if (std::isinf(n) || std::isinf(value)) {
        throw invalid();
    }
    return negative ? -value : value;
}

} // namespace detail

long double EingabeLesen(const std::string& text) {
    const detail::ExtendedPrecisionScope scope;
    return detail::readNumber(text);
}

} // namespace kalorix
