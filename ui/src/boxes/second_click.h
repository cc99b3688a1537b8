// The second click of a double click is no answer to a box that appeared after the first one:
// a double click on a button that opens a box would otherwise close the box under the pointer
// before anyone has read it.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class QCoreApplication;
class QWidget;

namespace kalorix {

// A press as Qt tells double clicks apart: when, with which button and where on the screen.
struct MousePress {
    quint64 timestamp;
    Qt::MouseButton button;
    QPointF position;
    // A press that completed a double click begins no new one.
    bool beginsDoubleClick;
};

// Every press that reaches one of the program's windows, before any of them is handled: the
// press that opens a box is over by the time the box is there. While it lives, it watches the
// whole application, as a child of it, through which SecondClickGuard finds it.
class PressRecorder : public QObject {
    Q_OBJECT

public:
    explicit PressRecorder(QCoreApplication* application);

    const std::optional<MousePress>& lastPress() const { return lastPress_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<MousePress> lastPress_;
};

// While it lives, `box` lets pass no part of its first click if that click is the second of a
// double click whose first press came before the box, as the application's PressRecorder saw
// it: not the press, nor the double click, nor the release.
class SecondClickGuard : public QObject {
public:
    // `box` has its native window already.
    explicit SecondClickGuard(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<MousePress> before_;
    bool pressed_ = false;
    Qt::MouseButton swallowing_ = Qt::NoButton;
};

} // namespace kalorix
