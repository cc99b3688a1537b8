/*
 * Centres a window by watching its events: the first show places it, and later move, resize or
 * activation events place it again if the frame margins have changed. Each placement records the
 * margins it used. Once these are non-null, the filter ignores further events, leaving the window
 * to the user.
 */
#include "window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kalorix {

WindowPlacement::WindowPlacement(QWidget* window, std::function<QScreen*()> screen,
                                 std::optional<QSize> outerSize)
    : QObject(window), window_(window), screen_(std::move(screen)), outerSize_(outerSize) {
    window->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || framed_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        if (!shown_) {
            shown_ = true;
            place();
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange:
        // While no frame is known both sides are null, so the events that setGeometry() raises in
        // place() start no further placement.
        if (shown_ && window_->windowHandle() &&
            window_->windowHandle()->frameMargins() != margins_) {
            place();
        }
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacement::place() {
    margins_ = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
    framed_ = !margins_.isNull();
    const QSize frame(margins_.left() + margins_.right(), margins_.top() + margins_.bottom());
    // Outer size 800x600 with margins 1 left, right and bottom and 30 top gives a 798x569 client.
    const QSize client = outerSize_ ? *outerSize_ - frame : window_->size();
    const QSize outer = client + frame;
    const QRect area = screen_()->geometry();
    // An outer size beyond the screen's gives offset 0, keeping the top left corner visible.
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    // Placing the client area by the margins just read, rather than move() by the outer corner:
    // move() goes by the frame Qt believes in, which can lag behind the window manager's.
    window_->setGeometry(QRect(corner + QPoint(margins_.left(), margins_.top()), client));
}

} // namespace kalorix
