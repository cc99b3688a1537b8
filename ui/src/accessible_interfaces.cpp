#include "accessible_interfaces.h"

#include "focus_before_caret.h"
#include "line_edit_accessible.h"
#include "radio_item_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QRadioButton>

namespace kalorix {
namespace {

// Asked before Qt's own factory, for each class of `object` from the most derived one up.
QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object) {
    if (className == u"QLineEdit") {
        return new LineEditAccessible(static_cast<QLineEdit*>(object));
    }
    if (className == u"QRadioButton") {
        return new RadioItemAccessible(static_cast<QRadioButton*>(object));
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
    tellLineEditFocusFirst();
}

} // namespace kalorix
