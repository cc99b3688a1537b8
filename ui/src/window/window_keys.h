// The window's keyboard rules where Qt's own differ: Enter presses the active button, Escape
// does nothing, the buttons' letters work with Alt (Shift or not) everywhere and alone on the
// buttons and radio items, the arrow keys move between the radio items and along the tab order
// from a button, and only the selected radio item is a tab stop. The focus rests on a radio item
// only while it is selected.
#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QKeyEvent;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kalorix {

class WindowKeys : public QObject {
public:
    struct Controls {
        QWidget* window;
        QWidget* scrollArea;
        // The window's own controls in tab order; a group box stands for its radio items.
        QList<QWidget*> tabOrder;
        QList<QRadioButton*> items;
        QList<QPushButton*> buttons;
        QPushButton* defaultButton;
    };

    explicit WindowKeys(const Controls& controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the key does when `focused` has the focus (the window itself when nothing has);
    // empty when the key is left to the control.
    std::function<void()> reaction(QWidget* focused, const QKeyEvent& key) const;
    QPushButton* activeButton(const QWidget* focused) const;
    QPushButton* buttonForLetter(int key) const;
    void moveAlongTabOrder(QWidget* from, bool forward) const;
    void markDefault(const QWidget* focused) const;
    void updateTabStops() const;

    Controls controls_;
};

} // namespace kalorix
