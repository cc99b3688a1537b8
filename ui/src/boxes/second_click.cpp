#include "boxes/second_click.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace kalorix {
namespace {

bool pairs(const MousePress& first, const MousePress& second) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF moved = second.position - first.position;
    return first.beginsDoubleClick && second.button == first.button &&
           second.timestamp - first.timestamp <
               static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
           qAbs(moved.x()) <= hints->mouseDoubleClickDistance() &&
           qAbs(moved.y()) <= hints->mouseDoubleClickDistance();
}

MousePress pressOf(const QMouseEvent& event) {
    return {event.timestamp(), event.button(), event.globalPosition(), true};
}

bool isPressOnAWindow(const QObject* watched, const QEvent* event) {
    return event->type() == QEvent::MouseButtonPress && event->spontaneous() &&
           watched->isWindowType();
}

} // namespace

PressRecorder::PressRecorder(QCoreApplication* application) : QObject(application) {
    application->installEventFilter(this);
}

bool PressRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (isPressOnAWindow(watched, event)) {
        MousePress press = pressOf(*static_cast<QMouseEvent*>(event));
        press.beginsDoubleClick = !lastPress_ || !pairs(*lastPress_, press);
        lastPress_ = press;
    }
    return false;
}

SecondClickGuard::SecondClickGuard(QWidget* box) {
    if (const auto* presses = QCoreApplication::instance()->findChild<PressRecorder*>(
            QString(), Qt::FindDirectChildrenOnly)) {
        before_ = presses->lastPress();
    }
    box->windowHandle()->installEventFilter(this);
}

bool SecondClickGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (isPressOnAWindow(watched, event) && !std::exchange(pressed_, true)) {
            const MousePress press = pressOf(*static_cast<QMouseEvent*>(event));
            if (before_ && pairs(*before_, press)) {
                swallowing_ = press.button;
                return true;
            }
        }
        return false;
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return swallowing_ != Qt::NoButton;
    case QEvent::MouseButtonRelease:
        if (swallowing_ != Qt::NoButton &&
            static_cast<QMouseEvent*>(event)->button() == swallowing_) {
            swallowing_ = Qt::NoButton;
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace kalorix
