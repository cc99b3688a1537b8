#include "accessible/focus_before_caret.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>

namespace kalorix {
namespace {

QAccessible::UpdateHandler previousHandler = nullptr;
bool installed = false;
// The control whose focus assistive technology heard of last.
QPointer<QObject> focusTold;
// A line edit that has the focus but whose focus has not been told yet, and what its caret and
// selection did meanwhile.
QPointer<QLineEdit> waiting;
bool caretMoved = false;
bool selectionChanged = false;

void pass(QAccessibleEvent* event);

void passOn(QAccessibleEvent* event) {
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Without a handler Qt hands the event to its platform bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&pass);
}

// The caret and selection as they stand once the focus has been told.
void tellWhatWaited(QLineEdit* field) {
    if (selectionChanged) {
        QAccessibleTextSelectionEvent selection(field, field->selectionStart(),
                                                field->selectionEnd());
        selection.setCursorPosition(field->cursorPosition());
        passOn(&selection);
    }
    if (caretMoved) {
        QAccessibleTextCursorEvent caret(field, field->cursorPosition());
        passOn(&caret);
    }
}

void pass(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    QObject* object = event->object();
    if (type == QAccessible::Focus) {
        QPointer<QLineEdit> field = waiting;
        waiting = nullptr;
        focusTold = object;
        passOn(event);
        if (field && field == object) {
            tellWhatWaited(field);
        }
        return;
    }
    if (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) {
        auto* field = qobject_cast<QLineEdit*>(object);
        if (type == QAccessible::TextSelectionChanged && field && field == focusTold &&
            !field->hasFocus()) {
            return;
        }
        if (field && field->hasFocus() && field != focusTold) {
            if (waiting != field) {
                waiting = field;
                caretMoved = selectionChanged = false;
            }
            (type == QAccessible::TextCaretMoved ? caretMoved : selectionChanged) = true;
            return;
        }
    }
    passOn(event);
}

} // namespace

void tellLineEditFocusFirst() {
    if (!installed) {
        installed = true;
        previousHandler = QAccessible::installUpdateHandler(&pass);
    }
}

} // namespace kalorix
