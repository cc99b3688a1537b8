/*
 * Checks the input filter against a literal list for all 256 char values.
 */
#include "kalorix/input_filter.h"

#include <gtest/gtest.h>

#include <string_view>

namespace kalorix {
namespace {

TEST(IstEingabezeichen, AcceptsExactlyDigitsCommaMinusAndBackspace) {
    // The view leaves out the literal's terminator, so code 0 must be refused.
    constexpr std::string_view accepted = "\b,-0123456789";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        EXPECT_EQ(IstEingabezeichen(c), accepted.find(c) != std::string_view::npos) << code;
    }
}

} // namespace
} // namespace kalorix
