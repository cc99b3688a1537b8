// The conversion for either extended arithmetic (HardwareArithmetic, SoftwareArithmetic), so
// that the two can run side by side; the public functions use the one `Arithmetic` names.
#pragma once

#include "kalorix/conversion.h"
#include "kalorix/extended.h"

#include <string>

namespace kalorix::detail {

// As EingabeLesen, without a floating-point scope of its own: the caller holds one.
template <class A> typename A::Float readInCallersScope(const std::string& text);

template <class A> Extended EingabeLesen(const std::string& text);

template <class A> double GradUmrechnen(double temperatur, Umrechnungsrichtung richtung);

template <class A> std::string Umrechnen(const std::string& text, Umrechnungsrichtung richtung);

} // namespace kalorix::detail
