// The cost of one conversion in each extended arithmetic, side by side: the x87 unit (where long
// double is that format) and the software type.
#include "chosen_arithmetic.h"
#include "conversion_templates.h"
#include "kalorix/decimal_separator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace kalorix::detail {
namespace {

// What a user types, and what takes the longer ways through the reader; none of them overflows
// from Fahrenheit to Celsius.
const std::vector<std::string> kTexts = {"37",
                                         "98,6",
                                         "-40",
                                         "-17,7777777777777786",
                                         "1234567,891",
                                         "0,015",
                                         "1,7976931348623157E308",
                                         "1E-400",
                                         "123456789012345678901234567890",
                                         "4,94E-324"};

template <class A> void umrechnen(benchmark::State& state) {
    setDecimalSeparator(',');
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Umrechnen<A>(kTexts[i], Umrechnungsrichtung::FahrenheitInCelsius));
        i = (i + 1) % kTexts.size();
    }
}

template <class A> void eingabeLesen(benchmark::State& state) {
    setDecimalSeparator(',');
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EingabeLesen<A>(kTexts[i]));
        i = (i + 1) % kTexts.size();
    }
}

template <class A> void gradUmrechnen(benchmark::State& state) {
    double v = 37.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(GradUmrechnen<A>(v, Umrechnungsrichtung::CelsiusInFahrenheit));
    }
}

#if KALORIX_LONG_DOUBLE_IS_X87
BENCHMARK_TEMPLATE(umrechnen, HardwareArithmetic);
#endif
BENCHMARK_TEMPLATE(umrechnen, SoftwareArithmetic);
#if KALORIX_LONG_DOUBLE_IS_X87
BENCHMARK_TEMPLATE(eingabeLesen, HardwareArithmetic);
#endif
BENCHMARK_TEMPLATE(eingabeLesen, SoftwareArithmetic);
#if KALORIX_LONG_DOUBLE_IS_X87
BENCHMARK_TEMPLATE(gradUmrechnen, HardwareArithmetic);
#endif
BENCHMARK_TEMPLATE(gradUmrechnen, SoftwareArithmetic);

} // namespace
} // namespace kalorix::detail

BENCHMARK_MAIN();
