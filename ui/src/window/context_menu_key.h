// Shift+F10 opens an edit field's context menu, as the Menu key does: the keyboard's other way to
// it, and the only one on the many keyboards without a Menu key. On Windows the system makes a
// context-menu request of the key, and Qt hands the key to it; elsewhere Qt delivers it as a
// plain key press, which this turns into the same request.
#pragma once

#include <QObject>

class QLineEdit;

namespace kalorix {

class ContextMenuKey : public QObject {
public:
    explicit ContextMenuKey(QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
};

} // namespace kalorix
