// Makes the window that was active before a modal box active again when the box has closed,
// with the keyboard focus on the control that had it.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kalorix {

class ActivationKeeper {
public:
    ActivationKeeper()
        : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
    ~ActivationKeeper() {
        if (window_) {
            window_->activateWindow();
        }
        if (focus_) {
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    ActivationKeeper(const ActivationKeeper&) = delete;
    ActivationKeeper& operator=(const ActivationKeeper&) = delete;

    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

} // namespace kalorix
