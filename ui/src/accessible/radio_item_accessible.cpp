#include "accessible/radio_item_accessible.h"

#include <QRadioButton>

namespace kalorix {
namespace {

// The text as it is shown: "&&" is one "&", a single "&" only marks the letter after it.
QString withoutMnemonic(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

} // namespace

RadioItemAccessible::RadioItemAccessible(QRadioButton* item)
    : QAccessibleWidget(item, QAccessible::RadioButton) {}

QRadioButton* RadioItemAccessible::item() const {
    return static_cast<QRadioButton*>(widget());
}

QString RadioItemAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && item()->accessibleName().isEmpty()) {
        return withoutMnemonic(item()->text());
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State RadioItemAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = item()->isChecked();
    return state;
}

QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
RadioItemAccessible::relations(QAccessible::Relation match) const {
    auto relations = QAccessibleWidget::relations(match);
    QObject* group = item()->parentWidget();
    relations.removeIf([group](const std::pair<QAccessibleInterface*, QAccessible::Relation>& r) {
        return r.second.testFlag(QAccessible::Label) && r.first && r.first->object() == group;
    });
    return relations;
}

QStringList RadioItemAccessible::actionNames() const {
    QStringList names;
    if (item()->isEnabled()) {
        names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void RadioItemAccessible::doAction(const QString& actionName) {
    if (actionName == toggleAction() || actionName == pressAction()) {
        if (item()->isEnabled()) {
            item()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void* RadioItemAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::AttributesInterface) {
        return static_cast<QAccessibleAttributesInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

QList<QAccessible::Attribute> RadioItemAccessible::attributeKeys() const {
    return {QAccessible::Attribute::Custom};
}

QVariant RadioItemAccessible::attributeValue(QAccessible::Attribute key) const {
    if (key != QAccessible::Attribute::Custom) {
        return {};
    }
    // The group is the items that exclude each other: the radio items beside this one.
    const QList<QRadioButton*> group =
        item()->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    return QVariant::fromValue(QHash<QString, QString>{
        {QStringLiteral("posinset"), QString::number(group.indexOf(item()) + 1)},
        {QStringLiteral("setsize"), QString::number(group.size())}});
}

#endif

} // namespace kalorix
