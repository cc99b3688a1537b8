/*
 * Filters the field's key presses: a Shift+F10 becomes a keyboard context-menu event sent to the
 * field at once, and the key itself goes no further; other events pass untouched.
 */
#include "window/context_menu_key.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kalorix {

ContextMenuKey::ContextMenuKey(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
}

bool ContextMenuKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out before the comparison; Ctrl or Alt held as well makes it
    // another key.
    if (key->key() != Qt::Key_F10 ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) {
        return false;
    }
    // Where Qt opens the menu for the Menu key: at the caret.
    const QPoint caret = field_->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, field_->mapToGlobal(caret),
                              key->modifiers());
    QCoreApplication::sendEvent(field_, &request);
    return true;
}

} // namespace kalorix
