// Writes logic/src/powers_of_ten.h to standard output: every power of ten the reader scales
// with, rounded by MPFR to the nearest value with a 64-bit significand, ties to even. The test
// powers_of_ten.table_is_generated compares its output with the header in the tree.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kHead =
    R"(// The powers of ten that scale a parsed mantissa: for each, the 80-bit extended value nearest
// to it (ties to even), as a 64-bit significand and the binary exponent of its last bit. Up to
// 10^27 they are exact (5^27 < 2^64). The table was computed with MPFR at 64-bit precision
// (logic/tools/powers_of_ten_table.cpp); the tests check every entry against 10^n computed
// exactly.
#pragma once

#include "kalorix/extended.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalorix::detail {

struct PowerOfTen {
    std::uint64_t significand;
    int exponent;

    constexpr Extended value() const {
        return Extended(false, static_cast<std::uint16_t>(exponent + 63 + Extended::kExponentBias),
                        significand);
    }
};
)";

constexpr const char* kTail = R"(
// A table in the arithmetic `A` computes in, built at compile time.
template <class A, std::size_t N>
constexpr std::array<typename A::Float, N> inArithmetic(const PowerOfTen (&table)[N]) {
    std::array<typename A::Float, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = A::fromExtended(table[i].value());
    }
    return values;
}

} // namespace kalorix::detail
)";

// "{0x<significand>, <exponent>}," for 10^n.
std::string entry(unsigned long n) {
    mpfr_t power;
    mpfr_init2(power, 64);
    mpfr_ui_pow_ui(power, 10, n, MPFR_RNDN);
    mpz_t significand;
    mpz_init(significand);
    const mpfr_exp_t exponent = mpfr_get_z_2exp(significand, power);
    char text[64];
    gmp_snprintf(text, sizeof text, "{0x%ZX, %ld},", significand, static_cast<long>(exponent));
    mpz_clear(significand);
    mpfr_clear(power);
    return text;
}

// The comments stand in one column, one space after the longest entry, as clang-format puts
// them.
void table(const char* comment, const char* name, unsigned long count, unsigned long step) {
    std::vector<std::string> entries;
    for (unsigned long i = 0; i < count; ++i) {
        entries.push_back(entry(i * step));
    }
    std::size_t width = 0;
    for (const std::string& text : entries) {
        width = std::max(width, text.size());
    }
    std::printf("\n// %s\ninline constexpr PowerOfTen %s[%lu] = {\n", comment, name, count);
    for (unsigned long i = 0; i < count; ++i) {
        std::printf("    %-*s // 1e%lu\n", static_cast<int>(width), entries[i].c_str(), i * step);
    }
    std::printf("};\n");
}

} // namespace

int main() {
    std::fputs(kHead, stdout);
    table("10^n for n = 0 ... 31.", "kPowersOfTenSmall", 32, 1);
    table("10^(32 i) for i = 0 ... 15.", "kPowersOfTenMedium", 16, 32);
    table("10^(512 j) for j = 0 ... 9; 10^4608 is the largest a valid text can need.",
          "kPowersOfTenLarge", 10, 512);
    std::fputs(kTail, stdout);
    mpfr_free_cache();
    return 0;
}
