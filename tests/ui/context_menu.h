// An edit field's context menu, as the user opens it and chooses from it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTest>

namespace kalorix::test {

// Opens `field`'s context menu with the right mouse button and returns it once it is on the
// screen, as the user sees it before choosing; nullptr when no menu opened. A menu closed before
// the platform has taken in its showing would take the activation with it, at least on the
// offscreen platform, which activates menus.
inline QMenu* openContextMenu(QLineEdit* field) {
    QWidget* window = field->window();
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      field->mapTo(window, field->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && !QTest::qWaitForWindowExposed(menu)) {
        qWarning("the menu did not appear");
    }
    return menu;
}

// The entry of a line edit's standard menu whose English text is `entry` ("&Undo", "&Paste" ...),
// in the language the program shows it in; nullptr when the menu has none, as a read-only
// field's has no "&Paste".
inline QAction* entryOf(const QMenu& menu, const char* entry) {
    const QString text = QCoreApplication::translate("QLineEdit", entry);
    for (QAction* action : menu.actions()) {
        // A shortcut would follow the text after a tab.
        if (action->text() == text || action->text().startsWith(text + u'\t')) {
            return action;
        }
    }
    return nullptr;
}

// Chooses `entry` of the open `menu` with the mouse.
inline void choose(QMenu& menu, QAction* entry) {
    QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, menu.actionGeometry(entry).center());
}

} // namespace kalorix::test
