/*
 * Admits single characters for number input by value alone; their order and repetition play no
 * part.
 */
#include "kalorix/input_filter.h"

namespace kalorix {

bool IstEingabezeichen(char zeichen) noexcept {
    constexpr char kBackspace = '\b';
    return (zeichen >= '0' && zeichen <= '9') || zeichen == ',' || zeichen == '-' ||
           zeichen == kBackspace;
}

} // namespace kalorix
