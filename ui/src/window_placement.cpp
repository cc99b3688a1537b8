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
    if (outerSize_) {
        window_->resize(*outerSize_ - frame);
    }
    const QSize outer = window_->size() + frame;
    const QRect area = screen_()->geometry();
    // For a window, move() places the outer top-left corner.
    window_->move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                  area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

} // namespace kalorix
