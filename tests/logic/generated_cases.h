// Reproducible inputs for the differential tests: many random ones and many that sit on the
// boundaries where reading, narrowing, converting or formatting changes its answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalorix::test {

struct TextCase {
    std::string text;
    char separator;
};

// Input texts: random and boundary numbers, valid and invalid, under ',' and '.'.
std::vector<TextCase> generateTexts(std::uint64_t seed);

// Finite doubles for GradUmrechnen and ErgebnisFormatieren: random bit patterns and values
// next to the rounding boundaries of the result text and the overflow bounds.
std::vector<double> generateValues(std::uint64_t seed);

} // namespace kalorix::test
