// An edit field shows the start of a text that is set into it, as the platform's edit field
// does. Qt's leaves the caret at the end, and a text wider than the field then shows only its
// end: a result without its minus sign or its leading digit. What the user types, pastes or
// undoes leaves the caret where the edit put it.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace kalorix {

class StartShown : public QObject {
public:
    // From now on, every change of the field's text that is not an edit shows its start.
    explicit StartShown(QLineEdit* field);

private:
    bool edited_ = false;
};

// Puts `text` into `field` and shows its start, also where the field holds that text already
// and the user has scrolled it to its end.
void setTextShowingStart(QLineEdit* field, const QString& text);

} // namespace kalorix
