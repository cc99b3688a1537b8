// Time per call of Umrechnen, EingabeLesen and ErgebnisFormatieren on a fixed mix of everyday
// and boundary inputs, and of the naive path on the same inputs: strtold, the same three steps
// in long double, snprintf("%.2f").
#include "kalorix/conversion.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/formatting.h"
#include "kalorix/parsing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kalorix::Umrechnungsrichtung;
using enum Umrechnungsrichtung;

struct Input {
    std::string text;
    Umrechnungsrichtung richtung;
};

// Every input converts without an error; the full stop is the separator, as strtold expects.
const std::vector<Input> kEveryday = {
    {"37", CelsiusInFahrenheit},    {"98.6", FahrenheitInCelsius}, {"-12.5", CelsiusInFahrenheit},
    {"0", FahrenheitInCelsius},     {"100", CelsiusInFahrenheit},  {"-40", FahrenheitInCelsius},
    {"23.75", CelsiusInFahrenheit}, {"451", FahrenheitInCelsius},  {"-273.15", CelsiusInFahrenheit},
    {"36.6", CelsiusInFahrenheit},  {"72", FahrenheitInCelsius},   {"  20 ", CelsiusInFahrenheit},
};

// The first value times 5 exceeds the largest double and fits only the extended format until the
// division by 9. 5555537.5 °C gives 9999999.5, which rounds up to 10^7 and so switches to exponent
// notation, 1E07. 1E-400 and 1E-4940 become zero when narrowed to a double.
const std::vector<Input> kBoundary = {
    {"1.7976931348623157E308", FahrenheitInCelsius},
    {"9.987184082568E307", CelsiusInFahrenheit},
    {"5555537.5", CelsiusInFahrenheit},
    {"0.005", FahrenheitInCelsius},
    {"1000.005", CelsiusInFahrenheit},
    {"12345678.9", FahrenheitInCelsius},
    {"98765432109876543219E-17", FahrenheitInCelsius},
    {"38851377704358219655", CelsiusInFahrenheit},
    {"1E-400", CelsiusInFahrenheit},
    {"-0", FahrenheitInCelsius},
    {"123456.789", CelsiusInFahrenheit},
    {"1E-4940", FahrenheitInCelsius},
};

// Argument 0 selects the everyday mix, any other value the boundary mix. The vectors live for the
// whole program, so callers can hold the reference.
const std::vector<Input>& inputs(const benchmark::State& state) {
    return state.range(0) == 0 ? kEveryday : kBoundary;
}

// Must map the argument as inputs() does, or the report names the wrong mix.
void label(benchmark::State& state) {
    state.SetLabel(state.range(0) == 0 ? "everyday" : "boundary");
}

// One call per iteration, cycling through the inputs, so the time per iteration is per call.
void BM_Umrechnen(benchmark::State& state) {
    // The separator is process-wide state, so it is set here rather than relied on; with a comma,
    // "98.6" would not read as a number.
    kalorix::setDecimalSeparator('.');
    const auto& mix = inputs(state);
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& input = mix[i++ % mix.size()];
        // Keeps the otherwise unused result alive, so that the compiler cannot drop the work.
        benchmark::DoNotOptimize(kalorix::Umrechnen(input.text, input.richtung));
    }
    label(state);
}

void BM_EingabeLesen(benchmark::State& state) {
    kalorix::setDecimalSeparator('.');
    const auto& mix = inputs(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kalorix::EingabeLesen(mix[i++ % mix.size()].text));
    }
    label(state);
}

void BM_ErgebnisFormatieren(benchmark::State& state) {
    kalorix::setDecimalSeparator('.');
    std::vector<double> results;
    // The results are computed before the timed loop, so only the formatting is measured. As in
    // Umrechnen, the value is narrowed to a double between reading and converting.
    for (const Input& input : inputs(state)) {
        results.push_back(kalorix::GradUmrechnen(
            static_cast<double>(kalorix::EingabeLesen(input.text)), input.richtung));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kalorix::ErgebnisFormatieren(results[i++ % results.size()]));
    }
    label(state);
}

std::string naive(const Input& input) {
    // Narrowed before the arithmetic, as in Umrechnen. With a null end pointer, text that strtold
    // leaves unread goes unnoticed.
    const double v = static_cast<double>(std::strtold(input.text.c_str(), nullptr));
    // Evaluation runs from left to right in long double: v * 9 comes first, since 9 / 5 on its own
    // would be the integer 1.
    const long double t = input.richtung == CelsiusInFahrenheit
                              ? static_cast<long double>(v) * 9 / 5 + 32
                              : (static_cast<long double>(v) - 32) * 5 / 9;
    // The largest double has 309 digits before the point; with sign, point, two decimals and
    // terminator that makes 314 characters.
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(t));
    return text;
}

void BM_NaiveStrtoldSnprintf(benchmark::State& state) {
    const auto& mix = inputs(state);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(naive(mix[i++ % mix.size()]));
    }
    label(state);
}

BENCHMARK(BM_Umrechnen)->Arg(0)->Arg(1);
BENCHMARK(BM_EingabeLesen)->Arg(0)->Arg(1);
BENCHMARK(BM_ErgebnisFormatieren)->Arg(0)->Arg(1);
BENCHMARK(BM_NaiveStrtoldSnprintf)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
