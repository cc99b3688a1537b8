// Makes the window that was active before a modal box active again when the box has closed,
// with the keyboard focus on the control that had it.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace kalorix {

class ActivationKeeper {
public:
    ActivationKeeper() {
        // The activation of a window can still wait in the queue, as it does right after an
        // earlier box has closed when a double click opens the next one; without it no window
        // would be active now and none again afterwards. Input waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        window_ = QApplication::activeWindow();
        focus_ = QApplication::focusWidget();
    }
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
