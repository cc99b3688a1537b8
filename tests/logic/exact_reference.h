// An independent computation of what the conversion core must return, done with MPFR: every
// rounding of the extended and double formats is carried out by MPFR at the formats' precision
// and exponent range, subnormals included, and the result text is cut with integer arithmetic.
// It shares no code with the core but the wording of the error message.
#pragma once

#include "kalorix/conversion.h"
#include "kalorix/extended.h"

#include <optional>
#include <string>

namespace kalorix::test {

// What EingabeLesen must return for `text` under `separator`; nothing for an invalid text.
std::optional<Extended> referenceEingabeLesen(const std::string& text, char separator);

// `value` rounded to the nearest double; nothing when it overflows the double range.
std::optional<double> referenceToDouble(Extended value);

// What GradUmrechnen must return; nothing when it must raise EOverflow.
std::optional<double> referenceGradUmrechnen(double temperatur, Umrechnungsrichtung richtung);

// What ErgebnisFormatieren must return for a finite value.
std::string referenceErgebnisFormatieren(double wert, char separator);

struct Outcome {
    enum class Kind { Result, ConvertError, Overflow };
    Kind kind;
    std::string text; // the result text, or the error's message

    bool operator==(const Outcome&) const = default;
};

// What Umrechnen must return or raise.
Outcome referenceUmrechnen(const std::string& text, Umrechnungsrichtung richtung, char separator);

} // namespace kalorix::test
