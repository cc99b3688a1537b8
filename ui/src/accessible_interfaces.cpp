#include "accessible_interfaces.h"

#include "read_only_field_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace kalorix {
namespace {

// Asked before Qt's own factory, for each class of `object` from the most derived one up.
QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object) {
    if (className == u"QLineEdit") {
        auto* field = static_cast<QLineEdit*>(object);
        return field->isReadOnly() ? new ReadOnlyFieldAccessible(field) : nullptr;
    }
    // A class derived from QWidget directly, such as the form's, is answered for its own name
    // rather than QWidget's: for a name no factory knows, Qt looks through its plugin folders
    // first.
    const QMetaObject* meta = object->metaObject();
    const bool plainWidget =
        className == u"QWidget" ||
        (meta->superClass() == &QWidget::staticMetaObject && className == meta->className());
    if (plainWidget) {
        auto* widget = static_cast<QWidget*>(object);
        return widget->windowType() == Qt::Window
                   ? new QAccessibleWidget(widget, QAccessible::Window)
                   : nullptr;
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    QAccessible::installFactory(&accessibleInterfaceFor);
}

} // namespace kalorix
