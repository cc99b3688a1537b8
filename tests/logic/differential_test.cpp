// The core against an exact computation of the same steps (exact_reference.h), over tens of
// thousands of generated inputs. KALORIX_DIFFERENTIAL_SEED picks another set of inputs.
#include "exact_reference.h"
#include "extended_bits.h"
#include "generated_cases.h"
#include "kalorix/conversion.h"
#include "kalorix/errors.h"
#include "kalorix/formatting.h"
#include "kalorix/parsing.h"
#include "seeded_random.h"
#include "separator_guard.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

namespace kalorix {
namespace {

using test::Outcome;
using test::SeparatorGuard;
using enum Umrechnungsrichtung;

// Each test asks for the seed again for its report, while texts() keeps what its first call
// generated; the two agree as long as the variable does not change during a run.
std::uint64_t seed() {
    return test::numberFromEnvironment("KALORIX_DIFFERENTIAL_SEED", 20240611);
}

// Reports the first few mismatches in full, and at the end how many cases differed.
class Mismatches {
public:
    explicit Mismatches(std::uint64_t seed) : seed_(seed) {}

    // The index is the case's place in the generated list, which together with the seed finds it
    // again. The counter advances on every call, also past the tenth, so that finish() knows the
    // full number while the log stays short.
    void add(std::size_t index, const std::string& detail) {
        if (count_++ < 10) {
            ADD_FAILURE() << "case " << index << " (seed " << seed_ << "): " << detail;
        }
    }

    // Belongs at the end of a test: mismatches past the tenth show up only in this count. The cast
    // is for %llu, as std::uint64_t is unsigned long on some platforms.
    void finish(std::size_t cases) const {
        EXPECT_EQ(count_, 0U) << count_ << " of " << cases << " cases differ, seed " << seed_;
        std::printf("%zu cases, seed %llu\n", cases, static_cast<unsigned long long>(seed_));
    }

private:
    std::uint64_t seed_;
    std::size_t count_ = 0;
};

// Cuts at 80 characters, because some generated texts run to about 5000 digits; the full length
// then follows in brackets.
std::string shown(const std::string& text) {
    std::ostringstream out;
    out << '"' << (text.size() > 80 ? text.substr(0, 80) + "..." : text) << '"';
    if (text.size() > 80) {
        out << " (" << text.size() << " characters)";
    }
    return out.str();
}

// The array is indexed by the enumerator's value, so its order must stay that of Outcome::Kind:
// Result 0, ConvertError 1, Overflow 2.
std::string shown(const Outcome& outcome) {
    const char* kinds[] = {"result", "EConvertError", "EOverflow"};
    return std::string(kinds[static_cast<int>(outcome.kind)]) + " " + shown(outcome.text);
}

// %a prints the double exactly in hexadecimal, so two values that differ in their last bit alone
// also look different in the report.
std::string shown(std::optional<double> value) {
    if (!value) {
        return "EOverflow";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%a", *value);
    return text;
}

// Generated on the first call and then kept, so both tests over texts run through the same list
// and an index means the same case in each.
const std::vector<test::TextCase>& texts() {
    static const std::vector<test::TextCase> cases = test::generateTexts(seed());
    return cases;
}

TEST(Differential, EingabeLesenFollowsTheReadingStepsExactly) {
    Mismatches mismatches(seed());
    const auto& cases = texts();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [text, separator] = cases[i];
        // The program takes its separator from shared state, which the guard sets for this one
        // case; the reference gets it as an argument.
        const SeparatorGuard guard(separator);
        const std::optional<Extended> expected = test::referenceEingabeLesen(text, separator);
        const std::string context = shown(text) + " with '" + separator + "': ";
        try {
            const Extended value = EingabeLesen(text);
            // Validity is settled first, and only then are bits or messages compared. A number
            // beyond the extended range is an invalid text too: the reference returns nothing for
            // it, and only EConvertError satisfies the test.
            if (!expected) {
                mismatches.add(i, context + "read as " + test::describe(value) +
                                      ", expected EConvertError");
            } else if (!test::sameBits(value, *expected)) {
                mismatches.add(i, context + "read as " + test::describe(value) + ", expected " +
                                      test::describe(*expected));
            }
        } catch (const EConvertError& error) {
            if (expected) {
                mismatches.add(i, context + "EConvertError, expected " + test::describe(*expected));
            } else if (error.message() != invalidNumberMessage(text)) {
                mismatches.add(i, context + "message " + shown(error.message()));
            }
        }
    }
    mismatches.finish(cases.size());
}

// Turns the two exceptions into an Outcome, so that the result or the kind and wording of the
// error can be compared with referenceUmrechnen() in one step.
Outcome programUmrechnen(const std::string& text, Umrechnungsrichtung richtung) {
    try {
        return {Outcome::Kind::Result, Umrechnen(text, richtung)};
    } catch (const EConvertError& error) {
        return {Outcome::Kind::ConvertError, error.message()};
    } catch (const EOverflow& error) {
        return {Outcome::Kind::Overflow, error.message()};
    }
}

TEST(Differential, UmrechnenMatchesTheExactConversion) {
    Mismatches mismatches(seed());
    const auto& cases = texts();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [text, separator] = cases[i];
        const SeparatorGuard guard(separator);
        for (const auto richtung : {CelsiusInFahrenheit, FahrenheitInCelsius}) {
            const Outcome expected = test::referenceUmrechnen(text, richtung, separator);
            const Outcome actual = programUmrechnen(text, richtung);
            if (actual != expected) {
                mismatches.add(i, shown(text) + " with '" + separator + "', direction " +
                                      std::to_string(static_cast<int>(richtung)) + ": " +
                                      shown(actual) + ", expected " + shown(expected));
            }
        }
    }
    // Every text runs in both directions, hence twice the number of texts.
    mismatches.finish(2 * cases.size());
}

std::optional<double> programGradUmrechnen(double v, Umrechnungsrichtung richtung) {
    try {
        return GradUmrechnen(v, richtung);
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

// Compares bits and not values: -0.0 and 0.0 count as different, which == would let pass. Two
// empty values are equal, and the bits are read only when both sides hold one.
bool sameBits(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() &&
           (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

TEST(Differential, GradUmrechnenAndErgebnisFormatierenMatchTheExactArithmetic) {
    Mismatches mismatches(seed());
    const std::vector<double> values = test::generateValues(seed());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = values[i];
        for (const auto richtung : {CelsiusInFahrenheit, FahrenheitInCelsius}) {
            const std::optional<double> expected = test::referenceGradUmrechnen(v, richtung);
            const std::optional<double> actual = programGradUmrechnen(v, richtung);
            if (!sameBits(actual, expected)) {
                mismatches.add(i, "GradUmrechnen(" + shown(v) + ", " +
                                      std::to_string(static_cast<int>(richtung)) + ") gave " +
                                      shown(actual) + ", expected " + shown(expected));
            }
        }
        // The formatter gets the generated values themselves, not converted ones, so a mismatch
        // here never stems from GradUmrechnen.
        for (const char separator : {',', '.'}) {
            const SeparatorGuard guard(separator);
            const std::string expected = test::referenceErgebnisFormatieren(v, separator);
            const std::string actual = ErgebnisFormatieren(v);
            if (actual != expected) {
                mismatches.add(i, "ErgebnisFormatieren(" + shown(v) + ") gave " + shown(actual) +
                                      ", expected " + shown(expected));
            }
        }
    }
    mismatches.finish(values.size());
}

} // namespace
} // namespace kalorix
