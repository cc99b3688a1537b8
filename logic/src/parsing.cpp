#include "kalorix/parsing.h"

#include "chosen_arithmetic.h"
#include "conversion_templates.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "powers_of_ten.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace kalorix {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class A> struct PowersOfTen {
    static constexpr auto small = detail::inArithmetic<A>(detail::kPowersOfTenSmall);
    static constexpr auto medium = detail::inArithmetic<A>(detail::kPowersOfTenMedium);
    static constexpr auto large = detail::inArithmetic<A>(detail::kPowersOfTenLarge);
};

// Shifts the decimal point of `mantissa` by `k` places with three roundings in a fixed order:
// 10^(m mod 32), then 10^(32 ((m div 32) mod 16)), then 10^(512 (m div 512)). A factor of 1
// stands for a step that is left out; multiplying or dividing by it is exact.
template <class A> typename A::Float scale(typename A::Float mantissa, long long k) {
    using Float = typename A::Float;
    const unsigned long long m =
        k < 0 ? 0ULL - static_cast<unsigned long long>(k) : static_cast<unsigned long long>(k);
    if (k < 0 && m >= 5120) {
        return A::fromInteger(0);
    }
    // k never exceeds 4999, so m / 512 indexes the table.
    const Float factors[] = {PowersOfTen<A>::small[m % 32], PowersOfTen<A>::medium[(m / 32) % 16],
                             PowersOfTen<A>::large[m / 512]};
    Float value = mantissa;
    for (const Float factor : factors) {
        value = k > 0 ? value * factor : value / factor;
    }
    return value;
}

} // namespace

namespace detail {

template <class A> typename A::Float readInCallersScope(const std::string& text) {
    using Float = typename A::Float;
    const std::string_view separator = decimalSeparatorText();
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto invalid = [&text]() -> EConvertError {
        return EConvertError(invalidNumberMessage(text));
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
    Float n = A::fromInteger(0);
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
            n = A::fromInteger(exact);
            inexact = true;
        }
        n = n * A::fromInteger(10);
        n = n + A::fromInteger(digit);
    };

    for (; p != end && isDigit(*p); ++p) {
        takeDigit(*p);
        hasMantissa = true;
    }
    if (static_cast<std::size_t>(end - p) >= separator.size() &&
        std::equal(separator.begin(), separator.end(), p)) {
        hasMantissa = true;
        for (p += separator.size(); p != end && isDigit(*p); ++p) {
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
        n = A::fromInteger(exact);
    }
    const Float value = scale<A>(n, exponent - fractionDigits);
    // Once a step overflows the value stays infinite: the only way out of the extended range.
    // An overflowed N is an error even where the scaling drops it for a power below 10^-5120.
    if (A::isInfinite(n) || A::isInfinite(value)) {
        throw invalid();
    }
    return negative ? -value : value;
}

template <class A> Extended EingabeLesen(const std::string& text) {
    [[maybe_unused]] const typename A::Scope scope;
    return A::toExtended(readInCallersScope<A>(text));
}

template SoftwareArithmetic::Float readInCallersScope<SoftwareArithmetic>(const std::string&);
template Extended EingabeLesen<SoftwareArithmetic>(const std::string&);
#if KALORIX_LONG_DOUBLE_IS_X87
template HardwareArithmetic::Float readInCallersScope<HardwareArithmetic>(const std::string&);
template Extended EingabeLesen<HardwareArithmetic>(const std::string&);
#endif

} // namespace detail

Extended EingabeLesen(const std::string& text) {
    return detail::EingabeLesen<detail::Arithmetic>(text);
}

} // namespace kalorix
