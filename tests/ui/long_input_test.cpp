// The longest text the input field holds, pasted and converted: the error box shows the whole
// message in lines that fit the screen, closes with Enter, and the window answers at once. Pasted
// over and over, it does not make the program grow.
#include "context_menu.h"
#include "frame/application_title.h"
#include "heap_in_use.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "shown_window_test.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using namespace kalorix;
using namespace kalorix::test;

class LongInputTest : public ShownWindowTest {
    Q_OBJECT

private slots:

    void errorBoxFitsTheScreen_data();
    void errorBoxFitsTheScreen();
    void pastingAllDayKeepsTheProgramsSize();
};

void LongInputTest::errorBoxFitsTheScreen_data() {
    QTest::addColumn<QString>("input");
    const qsizetype longest = 32767;
    QString mixed;
    QString words;
    while (mixed.size() < longest) {
        mixed += QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789,-ÄÖÜäöüß");
        words += QStringLiteral("Wort ");
    }
    mixed.truncate(longest);
    words.truncate(longest);
    QTest::newRow("letters and digits") << mixed;
    QTest::newRow("digits only") << QString(longest, u'7');
    QTest::newRow("words") << words;
}

// What the box shows of `message`: its lines, the start and the end of the message with an
// ellipsis line between them where it is too long for the screen. Spaces at the breaks are
// dropped, so they are left out of the comparison.
static void checkShownText(const QLabel& label, const QString& message) {
    const QStringList lines = label.text().split(u'\n');
    const QFontMetrics metrics(label.font());
    for (const QString& line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= label.width(), qPrintable(line));
    }
    QVERIFY(lines.size() * metrics.lineSpacing() <= label.height());

    const auto withoutSpaces = [](QString text) { return text.remove(u' '); };
    const QString whole = withoutSpaces(message);
    const qsizetype ellipsis = lines.indexOf(QString(QChar(0x2026)));
    if (ellipsis < 0) {
        QCOMPARE(withoutSpaces(lines.join(QString())), whole);
        return;
    }
    const QString head = withoutSpaces(lines.mid(0, ellipsis).join(QString()));
    const QString tail = withoutSpaces(lines.mid(ellipsis + 1).join(QString()));
    QVERIFY(head.size() > 100 && tail.size() > 100);
    QVERIFY(head.size() + tail.size() < whole.size());
    QVERIFY(whole.startsWith(head));
    QVERIFY(whole.endsWith(tail));
}

void LongInputTest::errorBoxFitsTheScreen() {
    QFETCH(QString, input);
    const QString message =
        QString::fromStdString(invalidNumberMessage(input.toStdString())) + u'.';
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    QApplication::clipboard()->setText(input);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form_->EdtEingabe->text(), input);

    const std::optional<ShownMessage> seen = messageBoxOf(
        [] { press(Qt::Key_Return); },
        [&](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), applicationTitle());
            QCOMPARE(box->text(), message);
            QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), message);
            QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
            const QList<QLabel*> texts = shownTexts(box);
            QCOMPARE(texts.size(), 1);
            QCOMPARE(QAccessible::queryAccessibleInterface(texts[0])->text(QAccessible::Name),
                     message);
            checkShownText(*texts[0], message);
        });
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());

    // The next keys come after what the closed box left in the queue, as they would from the
    // keyboard, and the window takes them.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), form_.get());
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    press(Qt::Key_Home);
    press(Qt::Key_End, Qt::ShiftModifier);
    type("37");
    QVERIFY(!whileModal([] { press(Qt::Key_Return); }, [](QWidget*) {}));
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
}

// The field's undo history, where Qt keeps every character pasted and removed, stays bounded,
// and an everyday edit can still be undone from the field's menu.
void LongInputTest::pastingAllDayKeepsTheProgramsSize() {
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    const auto pasteOverAll = [](QChar digit) {
        QApplication::clipboard()->setText(QString(32767, digit));
        press(Qt::Key_Home);
        press(Qt::Key_End, Qt::ShiftModifier);
        press(Qt::Key_Insert, Qt::ShiftModifier);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 10; ++i) {
        pasteOverAll(QChar(u'0' + i));
    }
    const std::size_t before = heapInUse();
    // Each paste inserts and removes 32767 characters: 40 of them left 50 MB behind before.
    for (int i = 0; i < 40; ++i) {
        pasteOverAll(QChar(u'0' + i % 10));
    }
    const std::size_t after = heapInUse();
    qInfo("heap in use %zu bytes before and %zu after 40 more pastes", before, after);
    QVERIFY(after < before + 2 * 1024 * 1024);
    QCOMPARE(form_->EdtEingabe->text(), QString(32767, u'9'));

    // Typed over, then undone from the menu. Keys from a keyboard
    // come through the event loop, after what it has queued.
    form_->EdtEingabe->clear();
    QCoreApplication::processEvents();
    type("37");
    press(Qt::Key_Home);
    press(Qt::Key_End, Qt::ShiftModifier);
    type("5");
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("5"));
    QMenu* menu = openContextMenu(form_->EdtEingabe);
    QVERIFY(menu);
    QAction* undo = entryOf(*menu, "&Undo");
    QVERIFY(undo && undo->isEnabled());
    choose(*menu, undo);
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("37"));
}

QTEST_MAIN(LongInputTest)
#include "long_input_test.moc"
