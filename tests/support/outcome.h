// The outcome of one call into the conversion core as one text: what it returned, or the class
// of the error it raised and its message. Two outcomes compare equal when the call returned the
// same text or raised the same error with the same message.
#pragma once

#include "kalorix/errors.h"

#include <string>

namespace kalorix::test {

template <class F> std::string outcome(F&& f) {
    try {
        return f();
    } catch (const EOverflow& error) {
        return "EOverflow " + error.message();
    } catch (const EConvertError& error) {
        return "EConvertError " + error.message();
    } catch (const Exception& error) {
        return "Exception " + error.message();
    }
}

} // namespace kalorix::test
