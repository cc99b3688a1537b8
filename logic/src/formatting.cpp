#include "kalorix/formatting.h"

#include "kalorix/decimal_separator.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace kalorix {
namespace {

constexpr int kPrecision = 7; // significant digits kept at most
constexpr int kDecimals = 2;  // digits after the separator; also the fewest exponent digits

// A magnitude as 0.d1 d2 d3 ... x 10^exponent.
struct Decimal {
    std::array<char, 18> digits;
    int count = 0;
    int exponent = 0;
};

// The magnitude's 18-significant-digit decimal, correctly rounded with ties to even. The
// shortest-round-trip digits would not do: the cut below must see the same digits however
// many the double needs.
Decimal eighteenDigits(double magnitude) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 17);
    // text is "d.ddddddddddddddddde+XX"
    Decimal decimal;
    decimal.digits[0] = text[0];
    for (int i = 1; i < 18; ++i) {
        decimal.digits[i] = text[i + 1];
    }
    decimal.count = 18;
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

std::string fixedNotation(const Decimal& decimal, bool negative, char separator) {
    std::string text;
    if (negative) {
        text += '-';
    }
    int next = 0;
    const auto digit = [&]() { return next < decimal.count ? decimal.digits[next++] : '0'; };
    if (decimal.exponent <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < decimal.exponent; ++i) {
            text += digit();
        }
    }
    text += separator;
    const int leadingZeros = decimal.exponent < 0 ? std::min(-decimal.exponent, kDecimals) : 0;
    text.append(static_cast<std::size_t>(leadingZeros), '0');
    for (int i = leadingZeros; i < kDecimals; ++i) {
        text += digit();
    }
    return text;
}

std::string exponentNotation(const Decimal& decimal, bool negative, char separator) {
    std::string text;
    if (negative) {
        text += '-';
    }
    text += decimal.digits[0];
    if (decimal.count > 1) {
        text += separator;
        text.append(decimal.digits.data() + 1, static_cast<std::size_t>(decimal.count - 1));
    }
    text += 'E';
    char exponent[8];
    const auto end = std::to_chars(exponent, exponent + sizeof exponent, decimal.exponent - 1).ptr;
    if (end - exponent < kDecimals) {
        text += '0';
    }
    text.append(exponent, end);
    return text;
}

} // namespace

std::string ErgebnisFormatieren(double wert) {
    if (std::isnan(wert)) {
        return "NAN";
    }
    if (std::isinf(wert)) {
        return wert < 0 ? "-INF" : "INF";
    }
    const char separator = decimalSeparator();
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
