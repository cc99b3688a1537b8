// How assistive technology sees an item of a radio group: named by its own text, checkable,
// chosen with its action, and a child of the group without being labelled by it. Qt's own
// interface also calls each item labelled by the group's title, so that a screen reader such
// as Orca names the group twice when the focus enters it: once as the panel the item lies in,
// once as the label of the item. From Qt 6.8 on, which hands an object's attributes on to
// assistive technology, the item also tells its position in the group and the group's size
// ("posinset", "setsize"); Qt 6.4 hands on no attributes, nor the "member of" relation that
// would tell the same.
#pragma once

#include <QAccessibleWidget>

class QRadioButton;

namespace kalorix {

// The attributes an item hands on, where Qt hands them on to assistive technology.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
using RadioItemAttributes = QAccessibleAttributesInterface;
#else
struct RadioItemAttributes {};
#endif

class RadioItemAccessible : public QAccessibleWidget, public RadioItemAttributes {
public:
    explicit RadioItemAccessible(QRadioButton* item);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    void* interface_cast(QAccessible::InterfaceType t) override;
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif

private:
    QRadioButton* item() const;
};

} // namespace kalorix
