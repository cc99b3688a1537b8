// Screen readers hear of a line edit's focus before they hear of its caret and selection, and
// nothing of the selection of a line edit that is being left.
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>

class QCoreApplication;
class QLineEdit;

namespace kalorix {

// Qt's line edit places its caret and selects its text while it handles gaining the focus, and
// Qt tells assistive technology of the focus only afterwards. A screen reader such as Orca then
// follows the caret to the field without a word and takes the focus event that comes later for
// one it has handled: an empty field is entered in silence. Losing the focus, the field drops
// its selection before Qt tells of the focus that moves on, and Orca 43 takes that for news of
// the field it still believes focused: "Text ist nicht mehr ausgewählt" on each Tab out of a
// field with selected text. A focus event of the program's own would not help: Orca passes over
// a focus event when a later one for the same control is waiting. Qt has no public way to order
// or hold back the events it sends, so while this object lives it stands between Qt's widgets
// and the platform's bridge as Qt's accessibility update handler: what a line edit's caret and
// selection do while it gains the focus is told after its focus, and what the selection of a
// field that is being left does is not told.
class FocusBeforeCaret : public QObject {
    Q_OBJECT

public:
    // A child of `application`, through which Qt's handler, a plain function, finds it.
    explicit FocusBeforeCaret(QCoreApplication* application);
    ~FocusBeforeCaret() override;

private:
    static void pass(QAccessibleEvent* event);
    void take(QAccessibleEvent* event);
    void passOn(QAccessibleEvent* event);
    void tellWhatWaited(QLineEdit* field);

    QAccessible::UpdateHandler previous_ = nullptr;
    // The control whose focus assistive technology heard of last.
    QPointer<QObject> focusTold_;
    // A line edit that has the focus but whose focus has not been told yet, and what its caret
    // and selection did meanwhile.
    QPointer<QLineEdit> waiting_;
    bool caretMoved_ = false;
    bool selectionChanged_ = false;
};

} // namespace kalorix
