#include "kalorix/formatting.h"

#include "kalorix/decimal_separator.h"
#include "uint128.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace kalorix {
namespace {

constexpr int kPrecision = 7; // significant digits kept at most
constexpr int kDecimals = 2;  // digits after the separator; also the fewest exponent digits

// Of the 18 significant digits the cut looks at no more than the first eight: at most 7 are
// kept, and only the first one dropped decides the rounding.
constexpr int kLeadingDigits = kPrecision + 1;

// A magnitude as 0.d1 d2 d3 ... x 10^exponent: the leading digits of its 18-digit decimal.
struct Decimal {
    std::array<char, kLeadingDigits> digits;
    int count = 0;
    int exponent = 0;
};

constexpr std::uint64_t kSmallestEighteenDigits = 100000000000000000ULL;  // 10^17
constexpr std::uint64_t kSmallestNineteenDigits = 1000000000000000000ULL; // 10^18

// 5^q for q = 0 ... 22.
constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, 23> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// The everyday case, 10^-3 <= magnitude < 10^16, in integers and exact: with magnitude =
// m x 2^e, magnitude x 10^q = m x 5^q x 2^(q+e) is a 128-bit product shifted, and q is chosen
// so that its integer part has 18 digits. Returns false outside that range.
bool exactEighteenDigits(double magnitude, Decimal& decimal) {
    if (!(magnitude >= 1e-3 && magnitude < 1e16)) {
        return false;
    }
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>(bits >> 52) - 1075;
    // floor((e + 52) log10 2) + 1, the digit count of 2^(e+52), give or take one
    int exponent = (((e + 52) * 1233) >> 12) + 1;
    for (;;) {
        const int q = 18 - exponent;
        const detail::UInt128 product =
            detail::multiply(m, kPowersOfFive[static_cast<std::size_t>(q)]);
        const int shift = q + e;
        // Magnitudes from 10^-3 to 10^16 keep the shift below 64 bits either way.
        std::uint64_t upper = product.high, lower = product.low;
        bool up = false;
        if (shift >= 0) {
            upper = shift == 0 ? upper : (upper << shift) | (lower >> (64 - shift));
            lower <<= shift;
        } else {
            // Ties to even.
            const int dropped = -shift;
            const std::uint64_t rest = lower & ((std::uint64_t{1} << dropped) - 1);
            const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
            lower = (lower >> dropped) | (upper << (64 - dropped));
            upper >>= dropped;
            up = rest > half || (rest == half && (lower & 1) != 0);
        }
        if (upper != 0 || lower >= kSmallestNineteenDigits) {
            ++exponent;
            continue;
        }
        if (lower < kSmallestEighteenDigits) {
            --exponent;
            continue;
        }
        auto digits = lower + (up ? 1 : 0);
        if (digits == kSmallestNineteenDigits) {
            digits = kSmallestEighteenDigits;
            ++exponent;
        }
        // The first eight digits, as two independent halves so that the divisions overlap.
        const std::uint64_t leading = digits / 10000000000ULL;
        std::uint64_t high = leading / 10000;
        std::uint64_t low = leading % 10000;
        for (int i = 3; i >= 0; --i) {
            decimal.digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + high % 10);
            decimal.digits[static_cast<std::size_t>(i + 4)] = static_cast<char>('0' + low % 10);
            high /= 10;
            low /= 10;
        }
        decimal.count = kLeadingDigits;
        decimal.exponent = exponent;
        return true;
    }
}

// The magnitude's 18-significant-digit decimal, correctly rounded with ties to even. The
// shortest-round-trip digits would not do: the cut below must see the same digits however
// many the double needs.
Decimal eighteenDigits(double magnitude) {
    Decimal decimal;
    if (exactEighteenDigits(magnitude, decimal)) {
        return decimal;
    }
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    // text is "d.ddddddddddddddddde+XX"
    decimal.digits[0] = text[0];
    for (int i = 1; i < kLeadingDigits; ++i) {
        decimal.digits[i] = text[i + 1];
    }
    decimal.count = kLeadingDigits;
    int exponent = 0;
    std::from_chars(text + 21, result.ptr, exponent);
    decimal.exponent = (text[20] == '-' ? -exponent : exponent) + 1;
    return decimal;
}

// Keeps the first `keep` digits, rounding half away from zero on the first digit dropped.
// Returns false when nothing is left, i.e. the value rounds to zero.
bool roundAt(Decimal& decimal, int keep) {
    const bool up = decimal.digits[keep] >= '5';
    decimal.count = keep;
    if (up) {
        while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '9') {
            --decimal.count;
        }
        if (decimal.count == 0) {
            // 0.5 at k = 0, or a run of nines: the carry makes a new leading digit.
            decimal.digits[0] = '1';
            decimal.count = 1;
            ++decimal.exponent;
        } else {
            ++decimal.digits[decimal.count - 1];
        }
        return true;
    }
    while (decimal.count > 0 && decimal.digits[decimal.count - 1] == '0') {
        --decimal.count;
    }
    return decimal.count > 0;
}

// Both notations are written into a buffer and copied into the string once: appending
// character by character costs more than finding the digits. 16 bytes hold the longest text,
// "-1,797693E308", with a separator of four bytes.
using Buffer = std::array<char, 16>;

std::string fixedNotation(const Decimal& decimal, bool negative, std::string_view separator) {
    Buffer text;
    char* p = text.data();
    if (negative) {
        *p++ = '-';
    }
    int next = 0;
    const auto digit = [&]() { return next < decimal.count ? decimal.digits[next++] : '0'; };
    if (decimal.exponent <= 0) {
        *p++ = '0';
    } else {
        for (int i = 0; i < decimal.exponent; ++i) {
            *p++ = digit();
        }
    }
    p = std::copy(separator.begin(), separator.end(), p);
    const int leadingZeros = decimal.exponent < 0 ? std::min(-decimal.exponent, kDecimals) : 0;
    for (int i = 0; i < kDecimals; ++i) {
        *p++ = i < leadingZeros ? '0' : digit();
    }
    return std::string(text.data(), p);
}

std::string exponentNotation(const Decimal& decimal, bool negative, std::string_view separator) {
    Buffer text;
    char* p = text.data();
    if (negative) {
        *p++ = '-';
    }
    *p++ = decimal.digits[0];
    if (decimal.count > 1) {
        p = std::copy(separator.begin(), separator.end(), p);
        p = std::copy(decimal.digits.begin() + 1, decimal.digits.begin() + decimal.count, p);
    }
    *p++ = 'E';
    if (decimal.exponent - 1 < 10) {
        *p++ = '0';
    }
    p = std::to_chars(p, text.data() + text.size(), decimal.exponent - 1).ptr;
    return std::string(text.data(), p);
}

} // namespace

std::string ErgebnisFormatieren(double wert) {
    if (std::isnan(wert)) {
        return "NAN";
    }
    if (std::isinf(wert)) {
        return wert < 0 ? "-INF" : "INF";
    }
    const std::string_view separator = decimalSeparatorText();
    Decimal decimal;
    bool negative = false;
    if (wert != 0) {
        decimal = eighteenDigits(std::fabs(wert));
        const int cut = decimal.exponent + kDecimals;
        // Below 0.001 there is no digit up to the second decimal: zero, without a sign.
        if (cut >= 0 && roundAt(decimal, std::min(cut, kPrecision))) {
            negative = std::signbit(wert);
        } else {
            decimal.count = 0;
        }
    }
    if (decimal.exponent > kPrecision) {
        return exponentNotation(decimal, negative, separator);
    }
    return fixedNotation(decimal, negative, separator);
}

} // namespace kalorix
