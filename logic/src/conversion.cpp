/*
 * Converts temperatures from text to text: the input is read in extended arithmetic, narrowed to a
 * double, taken through three rounded steps, narrowed again and formatted. The steps are templates
 * over the arithmetic A, and the public functions run them with the one named Arithmetic. The
 * helpers open no A::Scope themselves; the outer templates must hold one around them.
 */
#include "kalorix/conversion.h"

#include "chosen_arithmetic.h"
#include "conversion_templates.h"
#include "kalorix/errors.h"
#include "kalorix/formatting.h"

#include <cmath>

namespace kalorix {
namespace {

// Rounds to the nearest double; a value beyond the double range is an error, never infinity.
template <class A> double toDouble(typename A::Float value) {
    const double rounded = A::toDouble(value);
    if (std::isinf(rounded)) {
        throw EOverflow();
    }
    return rounded;
}

template <class A> double convert(double temperatur, Umrechnungsrichtung richtung) {
    // Each step is rounded on its own; v * 1.8 + 32 would differ in the last bit for many inputs.
    typename A::Float t = A::fromDouble(temperatur);
    if (richtung == Umrechnungsrichtung::CelsiusInFahrenheit) {
        // 37 goes through 333 and 66.6 to 98.6. The product may exceed the double range, so only
        // the final result is checked for overflow.
        t = t * A::fromInteger(9);
        t = t / A::fromInteger(5);
        t = t + A::fromInteger(32);
    } else {
        t = t - A::fromInteger(32);
        t = t * A::fromInteger(5);
        t = t / A::fromInteger(9);
    }
    return toDouble<A>(t);
}

} // namespace

namespace detail {

template <class A> double GradUmrechnen(double temperatur, Umrechnungsrichtung richtung) {
    [[maybe_unused]] const typename A::Scope scope;
    return convert<A>(temperatur, richtung);
}

template <class A> std::string Umrechnen(const std::string& text, Umrechnungsrichtung richtung) {
    double result;
    {
        // The block ends the scope before the formatting starts, and also when an error is thrown.
        [[maybe_unused]] const typename A::Scope scope;
        // Both narrowings can throw: 1E400 fails at the inner one, while 1E308 °C passes it and
        // fails after the conversion, as 1.8E308 is beyond the largest double.
        result = convert<A>(toDouble<A>(readInCallersScope<A>(text)), richtung);
    }
    return ErgebnisFormatieren(result);
}

// The template bodies are visible only here, so users of conversion_templates.h link against these
// instantiations; a further arithmetic needs its own pair.
template double GradUmrechnen<SoftwareArithmetic>(double, Umrechnungsrichtung);
template std::string Umrechnen<SoftwareArithmetic>(const std::string&, Umrechnungsrichtung);
#if KALORIX_LONG_DOUBLE_IS_X87
template double GradUmrechnen<HardwareArithmetic>(double, Umrechnungsrichtung);
template std::string Umrechnen<HardwareArithmetic>(const std::string&, Umrechnungsrichtung);
#endif

} // namespace detail

double GradUmrechnen(double temperatur, Umrechnungsrichtung richtung) {
    return detail::GradUmrechnen<detail::Arithmetic>(temperatur, richtung);
}

std::string Umrechnen(const std::string& text, Umrechnungsrichtung richtung) {
    return detail::Umrechnen<detail::Arithmetic>(text, richtung);
}

} // namespace kalorix
