// The two extended arithmetics side by side on the same generated inputs: every parsed value must
// have the same bits, every result the same text and every error the same class and message.
// Where long double is not the x87 format only the software one exists; the generator is still
// checked against it.
#include "chosen_arithmetic.h"
#include "conversion_templates.h"
#include "extended_bits.h"
#include "kalorix/errors.h"
#include "outcome.h"
#include "seeded_random.h"
#include "separator_guard.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define KALORIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALORIX_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef KALORIX_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace kalorix::detail {
namespace {

using test::SeparatorGuard;

// The seed can be changed with KALORIX_PATHS_SEED to explore further or to repeat a failure.
const std::uint64_t kSeed = test::numberFromEnvironment("KALORIX_PATHS_SEED", 5);

#if KALORIX_LONG_DOUBLE_IS_X87

// At least a million texts per run unless KALORIX_PATHS_CASES says otherwise.
const std::uint64_t kTexts = test::numberFromEnvironment("KALORIX_PATHS_CASES", 1000000);

std::string bits(double x) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llX",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
    return text;
}

// Where AddressSanitizer checks for use after return (GCC 14's run-time does by default, GCC 12's
// does not), every function's locals live in frames of a fixed pool per thread, given back when it
// returns. The frame of a function that an exception leaves without a cleanup on the way
// (EingabeLesen, GradUmrechnen of the software arithmetic) stays taken until the first call after
// the throw collects the frames lying deeper than its own. Here that call builds the catch
// handler's message, and its frame reaches as deep as theirs: nothing is collected, one frame stays
// behind per error, and after some 16000 errors the pool is full. From then on every call searches
// all of it in vain, and the comparisons below take hours instead of a minute or two. Telling the
// run-time from the loop, where every frame below is gone, lets the next call collect them all.
void releaseUnwoundFrames() {
#ifdef KALORIX_ADDRESS_SANITIZER
    __asan_handle_no_return();
#endif
}

template <class A> std::string read(const std::string& text) {
    return test::outcome([&] { return test::describe(EingabeLesen<A>(text)); });
}

template <class A> std::string convert(const std::string& text, Umrechnungsrichtung richtung) {
    return test::outcome([&] { return Umrechnen<A>(text, richtung); });
}

template <class A> std::string convert(double v, Umrechnungsrichtung richtung) {
    return test::outcome([&] { return bits(GradUmrechnen<A>(v, richtung)); });
}

#endif

// Texts of every shape the reader meets: typed temperatures, long mantissas whose value needs
// rounding, exponents across the whole range and near the ends of the double and extended
// ranges, digits near the rounding boundaries of the largest and smallest doubles, and texts
// spoilt by a stray character.
class Texts {
public:
    explicit Texts(std::uint64_t seed) : random_(seed) {}

    std::string next(char separator) {
        std::string text;
        switch (pick(8)) {
        case 0:
            text = temperature(separator);
            break;
        case 1:
            text = nearBoundary(separator);
            break;
        default:
            text = composed(separator);
            break;
        }
        if (pick(16) == 0) {
            spoil(text);
        }
        return text;
    }

    double nextDouble() {
        const std::uint64_t raw = random_.bits();
        switch (pick(4)) {
        case 0:
            return std::bit_cast<double>(raw); // any pattern: denormals, infinities, NaNs
        case 1:
            // Near the Celsius bound above which the Fahrenheit result overflows.
            return std::bit_cast<double>(std::bit_cast<std::uint64_t>(9.98718408256842e307) +
                                         pick(2001) - 1000) *
                   (pick(2) == 0 ? 1 : -1);
        default:
            return static_cast<double>(static_cast<std::int64_t>(raw % 2000001) - 1000000) /
                   static_cast<double>(1ULL << pick(20));
        }
    }

private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(random_.below(n)); }

    std::string digits(unsigned count) {
        std::string text;
        for (unsigned i = 0; i < count; ++i) {
            text += static_cast<char>('0' + pick(10));
        }
        return text;
    }

    unsigned digitCount() {
        switch (pick(64)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return 0;
        case 4:
        case 5:
        case 6:
        case 7:
            return 20 + pick(30); // beyond 19 digits the accumulation rounds
        case 8:
            return pick(256) == 0 ? 4900 + pick(100) : 300 + pick(40);
        default:
            return 1 + pick(19);
        }
    }

    std::string exponent() {
        static const int kInteresting[] = {0,    1,    27,   28,   290,  308,  309,  320,  324, 330,
                                           4900, 4931, 4932, 4933, 4940, 4950, 4951, 4960, 4999};
        const int value = pick(2) == 0 ? kInteresting[pick(std::size(kInteresting))] +
                                             static_cast<int>(pick(5)) - 2
                                       : static_cast<int>(pick(5000));
        std::string text = pick(2) == 0 ? "E" : "e";
        const unsigned sign = pick(3);
        text += sign == 0 ? "" : sign == 1 ? "-" : "+";
        text += std::string(pick(4) == 0 ? pick(3) : 0, '0');
        return text + (value >= 0 ? std::to_string(value) : "");
    }

    std::string composed(char separator) {
        std::string text(pick(4) == 0 ? pick(3) : 0, ' ');
        const unsigned sign = pick(4);
        text += sign == 0 ? "-" : sign == 1 ? "+" : "";
        text += digits(digitCount());
        if (pick(3) != 0) {
            text += separator;
            text += digits(digitCount());
        }
        if (pick(2) == 0) {
            text += exponent();
        }
        text.append(pick(4) == 0 ? pick(3) : 0, ' ');
        return text;
    }

    std::string temperature(char separator) {
        std::string text = pick(3) == 0 ? "-" : "";
        text += std::to_string(pick(pick(2) == 0 ? 1000 : 100000));
        if (pick(4) != 0) {
            text += separator + digits(1 + pick(17));
        }
        return text;
    }

    // The leading digits of a boundary, then random ones: the value falls on either side.
    std::string nearBoundary(char separator) {
        static const char* const kBoundaries[][2] = {
            {"1", "7976931348623158079372897140530341507993413271003782693617377898044496829276"
                  "475094664736E308"}, // halfway between the largest double and 2^1024
            {"2", "4703282292062327208828439643411068618252990130716238221279284125033775363510"
                  "437593264991E-324"}, // half the smallest denormal double
            {"1", "1897314953572317650212638530309702051690633222946242004403237338917370055229"
                  "7E4932"}, // the largest extended number
            {"3", "6451995318824746025284059336194198163990508156935633437209804870283716904826"
                  "9E-4951"},            // the smallest extended denormal
            {"9", "98718408256842E307"}, // the Celsius bound of the Fahrenheit range
        };
        const auto& boundary = kBoundaries[pick(std::size(kBoundaries))];
        std::string fraction = boundary[1];
        const std::size_t exponentAt = fraction.find('E');
        const std::size_t keep = pick(static_cast<unsigned>(exponentAt) + 1);
        fraction = fraction.substr(0, keep) + digits(pick(8)) + fraction.substr(exponentAt);
        return (pick(2) == 0 ? "-" : "") + std::string(boundary[0]) + separator + fraction;
    }

    void spoil(std::string& text) {
        static const char kCharacters[] = " +-,.eE0123456789x\t";
        const char c = kCharacters[pick(sizeof kCharacters - 1)];
        text.insert(text.begin() + pick(static_cast<unsigned>(text.size()) + 1), c);
    }

    test::SeededRandom random_;
};

#if KALORIX_LONG_DOUBLE_IS_X87

TEST(Arithmetics, AgreeOnGeneratedTexts) {
    Texts texts(kSeed);
    std::uint64_t compared = 0, failures = 0;
    for (const char separator : {',', '.'}) {
        const SeparatorGuard guard(separator);
        for (std::uint64_t i = 0; i < kTexts / 2 && failures < 10; ++i, ++compared) {
            releaseUnwoundFrames();
            const std::string text = texts.next(separator);
            const std::string hardware = read<HardwareArithmetic>(text);
            const std::string software = read<SoftwareArithmetic>(text);
            EXPECT_EQ(hardware, software) << "reading '" << text << "'";
            failures += hardware != software;
            for (const auto richtung : {Umrechnungsrichtung::CelsiusInFahrenheit,
                                        Umrechnungsrichtung::FahrenheitInCelsius}) {
                const std::string hardwareResult = convert<HardwareArithmetic>(text, richtung);
                const std::string softwareResult = convert<SoftwareArithmetic>(text, richtung);
                EXPECT_EQ(hardwareResult, softwareResult)
                    << "converting '" << text << "' direction " << static_cast<int>(richtung);
                failures += hardwareResult != softwareResult;
            }
        }
    }
    std::printf("%llu texts compared (seed %llu)\n", static_cast<unsigned long long>(compared),
                static_cast<unsigned long long>(kSeed));
}

TEST(Arithmetics, AgreeOnGeneratedTemperatures) {
    Texts values(kSeed + 1);
    std::uint64_t failures = 0;
    const std::uint64_t count = kTexts / 4;
    for (std::uint64_t i = 0; i < count && failures < 10; ++i) {
        releaseUnwoundFrames();
        const double v = values.nextDouble();
        for (const auto richtung :
             {Umrechnungsrichtung::CelsiusInFahrenheit, Umrechnungsrichtung::FahrenheitInCelsius}) {
            const std::string hardware = convert<HardwareArithmetic>(v, richtung);
            const std::string software = convert<SoftwareArithmetic>(v, richtung);
            EXPECT_EQ(hardware, software) << bits(v) << " direction " << static_cast<int>(richtung);
            failures += hardware != software;
        }
    }
    std::printf("%llu temperatures compared\n", static_cast<unsigned long long>(count));
}

#endif

// The generator must reach what it is meant to: invalid texts, overflows in both places, values
// that round beyond 19 digits, and extended denormals.
TEST(Arithmetics, GeneratedTextsReachEveryOutcome) {
    Texts texts(kSeed);
    const SeparatorGuard comma(',');
    int invalid = 0, tooLargeForDouble = 0, extendedDenormal = 0, valid = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = texts.next(',');
        try {
            const Extended x = EingabeLesen<SoftwareArithmetic>(text);
            ++valid;
            extendedDenormal += x.biasedExponent() == 0 && x.significand() != 0;
            Umrechnen<SoftwareArithmetic>(text, Umrechnungsrichtung::FahrenheitInCelsius);
        } catch (const EOverflow&) {
            ++tooLargeForDouble;
        } catch (const EConvertError&) {
            ++invalid;
        }
    }
    EXPECT_GT(invalid, 1000);
    EXPECT_GT(tooLargeForDouble, 500);
    EXPECT_GT(extendedDenormal, 50);
    EXPECT_GT(valid, 5000);
}

} // namespace
} // namespace kalorix::detail
