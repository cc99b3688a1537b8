// How assistive technology sees an item of a radio group: named by its own text, checkable,
// chosen with its action, and a child of the group without being labelled by it. Qt's own
// interface also calls each item labelled by the group's title, so that a screen reader such
// as Orca names the group twice when the focus enters it: once as the panel the item lies in,
// once as the label of the item.
#pragma once

#include <QAccessibleWidget>

class QRadioButton;

namespace kalorix {

class RadioItemAccessible : public QAccessibleWidget {
public:
    explicit RadioItemAccessible(QRadioButton* item);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QRadioButton* item() const;
};

} // namespace kalorix
