#include "kalorix/decimal_separator.h"

namespace kalorix {
namespace {

// Only the user-interface thread reads and writes it, between two events.
char gSeparator = '.';

} // namespace

char decimalSeparator() noexcept {
    return gSeparator;
}

void setDecimalSeparator(char separator) noexcept {
    gSeparator = separator;
}

} // namespace kalorix
