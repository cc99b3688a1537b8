#include "window/window_placement.h"

#include "window/announced_frame.h"

#include <QCoreApplication>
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
    // The window manager's word on the frame may come after the window is mapped, in an event
    // Qt does not pass on to the window.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowPlacement::nativeEventFilter(const QByteArray& eventType, void* message,
                                        qintptr* /*result*/) {
    const QWindow* handle = window_->windowHandle();
    if (shown_ && !framed_ && handle && bringsFrameWord(eventType, message, handle)) {
        // Once Qt has taken in the event too.
        QMetaObject::invokeMethod(this, &WindowPlacement::followFrame, Qt::QueuedConnection);
    }
    return false;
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

namespace {

// A frame that Qt reads from a frame window still smaller than the client, as a window manager
// may map it, has negative sides; none at all is no frame known yet.
bool isFinal(const QMargins& margins) {
    return !margins.isNull() && margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
           margins.bottom() >= 0;
}

} // namespace

void WindowPlacement::followFrame() {
    QWindow* handle = window_->windowHandle();
    if (framed_ || !handle) {
        return;
    }
    // Where the system announces the frame, its word alone counts: what Qt reads of the frame
    // window before that may be a size it has on the way to its final one.
    const FrameWord word = frameWord(handle);
    std::optional<QMargins> frame = word.frame;
    if (!word.given && isFinal(handle->frameMargins())) {
        frame = handle->frameMargins();
    }
    if (!frame) {
        return;
    }
    if (*frame != margins_) {
        place(*frame);
    }
    // No frame at all may be a window manager's word before it has framed the window: mutter 48
    // answers the request so while the client that draws its frames is still at work. A frame
    // that comes later is followed still.
    if (frame->isNull()) {
        return;
    }
    framed_ = true;
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WindowPlacement::placeBeforeMapping() {
    QWindow* handle = window_->windowHandle();
    QMargins margins = handle ? handle->frameMargins() : QMargins();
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
