#include "accessible/accessible_interfaces.h"

#include "accessible/line_edit_accessible.h"
#include "accessible/radio_item_accessible.h"
#include "accessible/spoken_result.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QRadioButton>

namespace kalorix {
namespace {

// Asked before Qt's own factory, for each class of `object` from the most derived one up.
QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object) {
    // By the object's kind, not its class name, so that the window's own radio items are
    // answered at once and not first looked for among Qt's plugins.
    if (auto* edit = qobject_cast<QLineEdit*>(object)) {
        return new LineEditAccessible(edit);
    }
    if (auto* item = qobject_cast<QRadioButton*>(object)) {
        return new RadioItemAccessible(item);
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
        return widget->windowType() == Qt::Window ? windowAccessible(widget) : nullptr;
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    QAccessible::installFactory(&accessibleInterfaceFor);
}

} // namespace kalorix
