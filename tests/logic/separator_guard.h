// Sets the process-wide decimal separator for one test and restores it afterwards.
#pragma once

#include "kalorix/decimal_separator.h"

namespace kalorix::test {

class SeparatorGuard {
public:
    explicit SeparatorGuard(char32_t separator) : saved_(decimalSeparator()) {
        setDecimalSeparator(separator);
    }
    ~SeparatorGuard() { setDecimalSeparator(saved_); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;

private:
    char32_t saved_;
};

} // namespace kalorix::test
