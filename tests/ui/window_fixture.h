// Helpers for driving the real window: keys to whatever has the focus, and modal boxes caught
// while their own loop runs.
#pragma once

#include "window/form1.h"

#include <QApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace kalorix::test {

// The window's rectangle, frame included, as the user sees it: Qt's own idea of it elsewhere,
// Windows's on Windows, where Qt's frame margins can leave out the sizing borders
// (outer_geometry.cpp).
QRect outerGeometry(const QWidget* window);

// A fresh window, shown and active, as the application frame leaves it.
inline std::unique_ptr<TForm1> shownForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

// A key as the keyboard delivers it: to the focused control, else to the active window. A
// window that a closed box has just activated again receives it once the activation arrived.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTRY_VERIFY(QApplication::activeWindow());
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : QApplication::activeWindow(), key, modifiers);
}

inline void type(const char* text) {
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
}

// Runs `act`; if it opens a modal box, `inspect` is called with the box while the box's own
// loop runs, and must close it. Returns whether a box was seen.
inline bool whileModal(const std::function<void()>& act,
                       const std::function<void(QWidget* box)>& inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || seen) {
            return;
        }
        seen = true;
        poll.stop();
        // QWindow counts a dialog as active while its parent is, before its own activation has
        // arrived; keys pressed then would reach the parent window.
        if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; })) {
            qWarning("the box did not become active");
        }
        inspect(box);
        // A failed check returns early from `inspect`; the box must not be left open.
        if (QApplication::activeModalWidget() == box) {
            box->close();
        }
    });
    poll.start();
    act();
    return seen;
}

// The labels of `box` that show a text, as the user reads them.
inline QList<QLabel*> shownTexts(const QWidget* box) {
    QList<QLabel*> shown;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            shown.append(label);
        }
    }
    return shown;
}

// What a message box showed.
struct ShownMessage {
    QString caption;
    QString text;
};

// Runs `act`; if it opens a message box, such as the error box, `inspect` is called with the box
// while it is open, and then Enter answers it. Returns what the box showed, or nothing if no
// message box came (another box is closed).
inline std::optional<ShownMessage>
messageBoxOf(const std::function<void()>& act,
             const std::function<void(QMessageBox* box)>& inspect = {}) {
    std::optional<ShownMessage> shown;
    whileModal(act, [&](QWidget* box) {
        auto* messageBox = qobject_cast<QMessageBox*>(box);
        if (!messageBox) {
            return;
        }
        shown = ShownMessage{messageBox->windowTitle(), messageBox->text()};
        if (inspect) {
            inspect(messageBox);
        }
        press(Qt::Key_Return);
    });
    return shown;
}

} // namespace kalorix::test
