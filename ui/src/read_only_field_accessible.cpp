#include "read_only_field_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QRectF>

namespace kalorix {

ReadOnlyFieldAccessible::ReadOnlyFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* ReadOnlyFieldAccessible::field() const {
    return static_cast<QLineEdit*>(widget());
}

QString ReadOnlyFieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return field()->text();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State ReadOnlyFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
}

void* ReadOnlyFieldAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void ReadOnlyFieldAccessible::selection(int selectionIndex, int* startOffset,
                                        int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
}

int ReadOnlyFieldAccessible::selectionCount() const {
    return field()->hasSelectedText() ? 1 : 0;
}

void ReadOnlyFieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ReadOnlyFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void ReadOnlyFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int ReadOnlyFieldAccessible::cursorPosition() const {
    return field()->cursorPosition();
}

void ReadOnlyFieldAccessible::setCursorPosition(int position) {
    field()->setCursorPosition(position);
}

QString ReadOnlyFieldAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::characterCount() const {
    return static_cast<int>(field()->text().size());
}

QRect ReadOnlyFieldAccessible::characterRect(int offset) const {
    const QString text = field()->text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    // The field tells where its caret stands (in the middle of the rectangle it gives input
    // methods), scrolling and alignment included; the characters are measured from there.
    const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(field()->font());
    const int caretX = qRound(QRectF(caret).center().x());
    const int left = caretX + metrics.horizontalAdvance(text.left(offset)) -
                     metrics.horizontalAdvance(text.left(field()->cursorPosition()));
    const QRect local(left, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                      metrics.height());
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
}

int ReadOnlyFieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = field()->mapFromGlobal(point);
    return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
}

void ReadOnlyFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString ReadOnlyFieldAccessible::attributes(int /*offset*/, int* startOffset,
                                            int* endOffset) const {
    // The field draws all its text alike: one run without attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

} // namespace kalorix
