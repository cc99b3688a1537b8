// Qt's own texts inside the real application frame: the edit fields' context menus, opened with
// the right mouse button, are German and list no shortcuts, whatever language the locale names.
#include "kalorix/ui/application_frame.h"
#include "kalorix/ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>

using namespace kalorix;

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
    auto* edit = Form1->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QTest::mouseClick(Form1->windowHandle(), Qt::RightButton, {},
                      edit->mapTo(Form1, edit->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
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

// The tests run inside the program's own message loop, once the frame has shown the window, and
// close it when they are done.
static std::optional<int> failures;

static void runTestsOnceTheWindowIsShown() {
    QTimer::singleShot(0, [] {
        QtTextsTest test;
        failures = QTest::qExec(&test, QCoreApplication::arguments());
        Form1->close();
    });
}
Q_COREAPP_STARTUP_FUNCTION(runTestsOnceTheWindowIsShown)

int main(int argc, char** argv) {
    runApplication(argc, argv);
    return failures.value_or(EXIT_FAILURE);
}

#include "qt_texts_test.moc"
