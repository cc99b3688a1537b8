#include "kalorix/conversion.h"

#include "extended.h"
#include "kalorix/errors.h"
#include "kalorix/formatting.h"
#include "parsing_internal.h"

#include <cmath>

namespace kalorix {
namespace {

// Rounds to the nearest double; a value beyond the double range is an error, never infinity.
double toDouble(detail::Extended value) {
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded)) {
        throw EOverflow();
    }
    return rounded;
}

double convert(double temperatur, Umrechnungsrichtung richtung) {
    // Each step is rounded on its own; v * 1.8 + 32 would differ in the last bit for many inputs.
    detail::Extended t = temperatur;
    if (richtung == Umrechnungsrichtung::CelsiusInFahrenheit) {
        t = t * 9.0L;
        t = t / 5.0L;
        t = t + 32.0L;
    } else {
        t = t - 32.0L;
        t = t * 5.0L;
        t = t / 9.0L;
    }
    return toDouble(t);
}

} // namespace

double GradUmrechnen(double temperatur, Umrechnungsrichtung richtung) {
    const detail::ExtendedPrecisionScope scope;
    return convert(temperatur, richtung);
}

std::string Umrechnen(const std::string& text, Umrechnungsrichtung richtung) {
    double result;
    {
        const detail::ExtendedPrecisionScope scope;
        result = convert(toDouble(detail::readNumber(text)), richtung);
    }
    return ErgebnisFormatieren(result);
}

} // namespace kalorix
