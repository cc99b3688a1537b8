// Qt's own texts inside the real application frame: the edit fields' context menus, opened with
// the right mouse button, are German and list no shortcuts, whatever language the locale names.
#include "context_menu.h"
#include "inside_the_frame.h"
#include "window/form1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace kalorix;
using kalorix::test::openContextMenu;
using kalorix::test::theWindow;

class QtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void contextMenu_data();
    void contextMenu();
};

void QtTextsTest::contextMenu_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("input") << "EdtEingabe"
                           << QStringList{"&Rückgängig",    "Wieder&herstellen", "&Ausschneiden",
                                          "&Kopieren",      "Einf&ügen",         "Löschen",
                                          "Alles auswählen"};
    QTest::newRow("output, read-only")
        << "EdtAusgabe" << QStringList{"&Kopieren", "Alles auswählen"};
}

void QtTextsTest::contextMenu() {
    QFETCH(QString, field);
    QFETCH(QStringList, entries);
    auto* edit = theWindow()->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QMenu* menu = openContextMenu(edit);
    QVERIFY(menu);
    QStringList shown;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible()) {
            shown << action->text();
        }
    }
    menu->close();
    // A shortcut would follow a tab.
    QCOMPARE(shown, entries);
}

KALORIX_TEST_INSIDE_THE_FRAME(QtTextsTest)

#include "qt_texts_test.moc"
