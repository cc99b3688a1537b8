// Sets the process-wide decimal separator for one test and restores it afterwards, and the
// separators beyond ASCII the tests try.
#pragma once

#include "kalorix/decimal_separator.h"

#include <string>

namespace kalorix::test {

class SeparatorGuard {
public:
    explicit SeparatorGuard(char32_t separator) : saved_(decimalSeparator()) {
        setDecimalSeparator(separator);
    }
    ~SeparatorGuard() { setDecimalSeparator(saved_); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    char32_t saved_;
};

// Separators of two, three and four bytes in UTF-8, with their bytes: the middle dot and "ä"
// of Windows-1252, the Arabic decimal separator, and one beyond the Basic Multilingual Plane.
struct SeparatorBytes {
    char32_t character;
    std::string text;
};
inline const SeparatorBytes kSeparatorsBeyondAscii[] = {{U'\u00B7', "\xC2\xB7"},
                                                        {U'\u00E4', "\xC3\xA4"},
                                                        {U'\u066B', "\xD9\xAB"},
                                                        {U'\U00010348', "\xF0\x90\x8D\x88"}};

} // namespace kalorix::test
