// The random source of the generated test inputs: a fixed seed, so that every run and every
// processor sees the same inputs, which an environment variable may change to explore further
// or to repeat a failure.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>

namespace kalorix::test {

// The decimal number in the environment variable `name`, or `fallback` when it is unset or empty:
// a seed, or how many inputs to generate.
inline std::uint64_t numberFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t bits() { return engine_(); }
    // A number from 0 to n - 1, of n's type. Slightly biased for large n, which the tests do not
    // mind; plain modulo keeps the inputs of a seed the same on every standard library.
    template <class N> N below(N n) {
        return static_cast<N>(engine_() % static_cast<std::uint64_t>(n));
    }
    long between(long low, long high) {
        return low + static_cast<long>(below(static_cast<std::uint64_t>(high - low + 1)));
    }
    bool chance(int percent) { return below(100) < percent; }
    template <class Items> const auto& pick(const Items& items) {
        return items[below(items.size())];
    }

private:
    std::mt19937_64 engine_;
};

} // namespace kalorix::test
