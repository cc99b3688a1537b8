/*
 * Keeps one separator for the process, both as a character and as its UTF-8 bytes. The setter
 * encodes it once and replaces the whole record, so the two getters only read and agree with each
 * other.
 */
#include "kalorix/decimal_separator.h"

#include <array>
#include <cstddef>

namespace kalorix {
namespace {

struct Separator {
    char32_t character = U'.';
    std::array<char, 4> bytes = {'.'};
    std::size_t size = 1;
};

// Only the user-interface thread reads and writes it, between two events.
Separator gSeparator;

bool isUnicodeCharacter(char32_t c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

char32_t decimalSeparator() noexcept {
    return gSeparator.character;
}

// The view points into gSeparator, so the next setDecimalSeparator changes the bytes beneath it; a
// caller that keeps the text must copy it.
std::string_view decimalSeparatorText() noexcept {
    return {gSeparator.bytes.data(), gSeparator.size};
}

void setDecimalSeparator(char32_t separator) noexcept {
    Separator s;
    if (!isUnicodeCharacter(separator)) {
        gSeparator = s;
        return;
    }
    s.character = separator;
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (separator < 0x80) {
        s.bytes = {byte(separator)};
        s.size = 1;
    } else if (separator < 0x800) {
        // U+066B gives 0xD9 0xAB: its upper bits, 0x19, are joined to 0xC0 and its low six, 0x2B,
        // to 0x80.
        s.bytes = {byte(0xC0 | (separator >> 6)), byte(0x80 | (separator & 0x3F))};
        s.size = 2;
    } else if (separator < 0x10000) {
        s.bytes = {byte(0xE0 | (separator >> 12)), byte(0x80 | ((separator >> 6) & 0x3F)),
                   byte(0x80 | (separator & 0x3F))};
        s.size = 3;
    } else {
        s.bytes = {byte(0xF0 | (separator >> 18)), byte(0x80 | ((separator >> 12) & 0x3F)),
                   byte(0x80 | ((separator >> 6) & 0x3F)), byte(0x80 | (separator & 0x3F))};
        s.size = 4;
    }
    gSeparator = s;
}

} // namespace kalorix
