#include "accessible/focus_before_caret.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace kalorix {

FocusBeforeCaret::FocusBeforeCaret(QCoreApplication* application) : QObject(application) {
    previous_ = QAccessible::installUpdateHandler(&pass);
}

FocusBeforeCaret::~FocusBeforeCaret() {
    QAccessible::installUpdateHandler(previous_);
}

void FocusBeforeCaret::pass(QAccessibleEvent* event) {
    auto* self = QCoreApplication::instance()->findChild<FocusBeforeCaret*>(
        QString(), Qt::FindDirectChildrenOnly);
    if (self) {
        self->take(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&pass);
}

void FocusBeforeCaret::passOn(QAccessibleEvent* event) {
    if (previous_) {
        previous_(event);
        return;
    }
    // Without a handler Qt hands the event to its platform bridge.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&pass);
}

// The caret and selection as they stand once the focus has been told.
void FocusBeforeCaret::tellWhatWaited(QLineEdit* field) {
    if (selectionChanged_) {
        QAccessibleTextSelectionEvent selection(field, field->selectionStart(),
                                                field->selectionEnd());
        selection.setCursorPosition(field->cursorPosition());
        passOn(&selection);
    }
    if (caretMoved_) {
        QAccessibleTextCursorEvent caret(field, field->cursorPosition());
        passOn(&caret);
    }
}

void FocusBeforeCaret::take(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    QObject* object = event->object();
    if (type == QAccessible::Focus) {
        QPointer<QLineEdit> field = waiting_;
        waiting_ = nullptr;
        focusTold_ = object;
        passOn(event);
        if (field && field == object) {
            tellWhatWaited(field);
        }
        return;
    }
    if (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged) {
        auto* field = qobject_cast<QLineEdit*>(object);
        if (type == QAccessible::TextSelectionChanged && field && field == focusTold_ &&
            !field->hasFocus()) {
            return;
        }
        if (field && field->hasFocus() && field != focusTold_) {
            if (waiting_ != field) {
                waiting_ = field;
                caretMoved_ = selectionChanged_ = false;
            }
            (type == QAccessible::TextCaretMoved ? caretMoved_ : selectionChanged_) = true;
            return;
        }
    }
    passOn(event);
}

} // namespace kalorix
