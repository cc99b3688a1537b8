// The separator in the program's UTF-8 texts: every Unicode character as its own bytes, and
// what is no character as the full stop.
#include "kalorix/decimal_separator.h"
#include "separator_guard.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kalorix {
namespace {

using test::SeparatorGuard;

TEST(DecimalSeparator, IsHeldAsItsUtf8Bytes) {
    const struct {
        char32_t set;
        char32_t character;
        std::string_view text;
    } cases[] = {
        {U',', U',', ","},
        {U'\0', U'\0', std::string_view("\0", 1)},
        {U'\x7F', U'\x7F', "\x7F"},
        {U'\u00B7', U'\u00B7', "\xC2\xB7"}, // middle dot, one byte in Windows-1252
        {U'\u00E4', U'\u00E4', "\xC3\xA4"},
        {U'\u07FF', U'\u07FF', "\xDF\xBF"},
        {U'\u0800', U'\u0800', "\xE0\xA0\x80"},
        {U'\u066B', U'\u066B', "\xD9\xAB"}, // the Arabic decimal separator
        {U'\uFFFD', U'\uFFFD', "\xEF\xBF\xBD"},
        {U'\U00010000', U'\U00010000', "\xF0\x90\x80\x80"},
        {U'\U0010FFFF', U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
        // No characters: a surrogate and what lies beyond Unicode.
        {0xD800, U'.', "."},
        {0xDFFF, U'.', "."},
        {0x110000, U'.', "."},
        {0xFFFFFFB7, U'.', "."}, // a negative char of Windows-1252 widened without care
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned long>(c.set));
        const SeparatorGuard guard(c.set);
        EXPECT_EQ(decimalSeparator(), c.character);
        EXPECT_EQ(decimalSeparatorText(), c.text);
    }
}

TEST(DecimalSeparator, IsTheFullStopUntilSet) {
    // Every test that sets it puts back what it found.
    EXPECT_EQ(decimalSeparator(), U'.');
    EXPECT_EQ(decimalSeparatorText(), ".");
}

} // namespace
} // namespace kalorix
