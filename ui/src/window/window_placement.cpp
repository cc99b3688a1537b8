#include "window/window_placement.h"

#include "window/announced_frame.h"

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
            placeBeforeMapping();
            // Where Qt draws the frame itself (on Wayland without the compositor's decorations)
            // it knows the frame once the window is shown, which comes after this event; it is
            // still before the compositor's first configure, so the first frame has its size.
            QMetaObject::invokeMethod(this, &WindowPlacement::followFrame, Qt::QueuedConnection);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ActivationChange:
        if (shown_) {
            followFrame();
        }
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacement::followFrame() {
    if (framed_ || !window_->windowHandle()) {
        return;
    }
    const QMargins margins = window_->windowHandle()->frameMargins();
    // Until the window manager has framed the window, Qt knows no frame; the one it announced is
    // in place by then.
    if (!margins.isNull() && margins != margins_) {
        place(margins);
    }
    framed_ = !margins.isNull();
}

void WindowPlacement::placeBeforeMapping() {
    QWindow* handle = window_->windowHandle();
    QMargins margins = handle ? handle->frameMargins() : QMargins();
    framed_ = !margins.isNull();
    // Sized and placed for the frame to come, the window reaches the screen as it stays. The
    // system's word on that frame beats Qt's guess: before the window is shown Qt knows none
    // on X11, and on Windows it leaves out the sizing borders.
    if (handle) {
        if (const auto announced = announcedFrame(handle, kPatience)) {
            margins = *announced;
        }
    }
    place(margins);
}

void WindowPlacement::place(const QMargins& margins) {
    margins_ = margins;
    const QSize frame(margins_.left() + margins_.right(), margins_.top() + margins_.bottom());
    // A window of fixed size has that size, whatever the X server last reported: a window made
    // at Qt's default size and resized before it was mapped reports the default size back, late
    // when the window manager is slow.
    const QSize shown =
        window_->minimumSize() == window_->maximumSize() ? window_->minimumSize() : window_->size();
    const QSize client = outerSize_ ? *outerSize_ - frame : shown;
    const QSize outer = client + frame;
    const QRect area = screen_()->geometry();
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2));
    // Placing the client area by the margins just read, rather than move() by the outer corner:
    // move() goes by the frame Qt believes in, which can lag behind the window manager's.
    window_->setGeometry(QRect(corner + QPoint(margins_.left(), margins_.top()), client));
}

} // namespace kalorix
