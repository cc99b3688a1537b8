#include "window/undo_history_limit.h"

#include <QLineEdit>
#include <algorithm>

namespace kalorix {

UndoHistoryLimit::UndoHistoryLimit(QLineEdit* edit, Limit limit)
    : QObject(edit), edit_(edit), limit_(limit), text_(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this, &UndoHistoryLimit::count);
}

// The line edit changes one run of characters at a time: what lies between the common start and
// the common end of the old and the new text was removed and inserted.
void UndoHistoryLimit::count(const QString& text) {
    const qsizetype shorter = std::min(text.size(), text_.size());
    const qsizetype start =
        std::mismatch(text.begin(), text.begin() + shorter, text_.begin()).first - text.begin();
    const qsizetype end =
        std::mismatch(text.rbegin(), text.rbegin() + (shorter - start), text_.rbegin()).first -
        text.rbegin();
    changed_ += (text.size() - start - end) + (text_.size() - start - end);
    text_ = text;
    const qsizetype limit = std::max(limit_.atLeast, limit_.timesTheText * text.size());
    if (changed_ > limit && !forgetting_) {
        // Not while the line edit is still inside the change that it is announcing.
        forgetting_ = true;
        QMetaObject::invokeMethod(this, &UndoHistoryLimit::forget, Qt::QueuedConnection);
    }
}

void UndoHistoryLimit::forget() {
    forgetting_ = false;
    changed_ = 0;
    const int cursor = edit_->cursorPosition();
    const int selectionStart = edit_->selectionStart();
    const int selectionLength = edit_->selectionLength();
    // Setting the text clears the history; the same text changes nothing else.
    edit_->setText(edit_->text());
    if (selectionLength == 0) {
        edit_->setCursorPosition(cursor);
    } else if (cursor == selectionStart) {
        edit_->setSelection(selectionStart + selectionLength, -selectionLength);
    } else {
        edit_->setSelection(selectionStart, selectionLength);
    }
}

} // namespace kalorix
