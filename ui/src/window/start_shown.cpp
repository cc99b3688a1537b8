#include "window/start_shown.h"

#include <QLineEdit>
#include <utility>

namespace kalorix {

StartShown::StartShown(QLineEdit* field) : QObject(field) {
    // Qt tells of an edit just before it tells of the change.
    connect(field, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(field, &QLineEdit::textChanged, this, [this, field] {
        if (!std::exchange(edited_, false)) {
            field->setCursorPosition(0);
        }
    });
}

void setTextShowingStart(QLineEdit* field, const QString& text) {
    field->setText(text);
    // An unchanged text tells of no change, yet Qt has moved the caret to its end.
    field->setCursorPosition(0);
}

} // namespace kalorix
