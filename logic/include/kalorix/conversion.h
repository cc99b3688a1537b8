// Converting one temperature, and the whole path from input text to output text.
#pragma once

#include <string>

namespace kalorix {

// Equal to the item index of the direction radio group.
enum class Umrechnungsrichtung { CelsiusInFahrenheit = 0, FahrenheitInCelsius = 1 };

// Three separately rounded extended-precision steps (never a combined factor such as 1.8),
// rounded once to a double at the end. Throws EOverflow when the result exceeds the double range.
double GradUmrechnen(double temperatur, Umrechnungsrichtung richtung);

// Reads `text`, narrows it to a double, converts it and formats the result. Throws
// EConvertError for a text that is not a number and EOverflow for a value beyond the double range.
std::string Umrechnen(const std::string& text, Umrechnungsrichtung richtung);

} // namespace kalorix
