// The base of QtTest classes whose every test starts with a fresh window, shown and active as
// the application frame leaves it, and ends with it gone.
#pragma once

#include "kalorix/decimal_separator.h"
#include "window/form1.h"
#include "window_fixture.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kalorix::test {

class ShownWindowTest : public QObject {
    Q_OBJECT

protected:
    // `separator` is set before each test. Without one the separator stays what it was, '.' at
    // first: only the application frame reads the regional settings, and no test here has one.
    explicit ShownWindowTest(std::optional<char32_t> separator = U',') : separator_(separator) {}

    std::unique_ptr<TForm1> form_;

protected slots:
    // QtTest finds these by name; a derived class's own init() calls this one first.
    void init() {
        if (separator_) {
            setDecimalSeparator(*separator_);
        }
        form_ = shownForm();
    }

    void cleanup() { form_.reset(); }

private:
    const std::optional<char32_t> separator_;
};

} // namespace kalorix::test
