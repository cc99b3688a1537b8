// Keeps a line edit's undo history from growing without end. Qt's line edit records every
// character typed, pasted or deleted, some twenty bytes each, and forgets none of them until its
// text is set anew: in a window left open all day, pasting over long texts would make the
// program grow for as long as it runs.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace kalorix {

class UndoHistoryLimit : public QObject {
public:
    struct Limit {
        qsizetype timesTheText;
        qsizetype atLeast;
    };

    // Once the edits recorded since the history began have inserted and removed more characters
    // between them than `timesTheText` times the field's text and than `atLeast`, the history
    // begins anew; text, cursor and selection stay as they are.
    UndoHistoryLimit(QLineEdit* edit, Limit limit);

private:
    void count(const QString& text);
    void forget();

    QLineEdit* edit_;
    const Limit limit_;
    qsizetype changed_ = 0;
    QString text_;
    bool forgetting_ = false;
};

} // namespace kalorix
