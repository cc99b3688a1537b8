// Long texts pasted and converted: the error box shows the whole message in lines that fit the
// screen, closes with Enter, and the window answers at once; a text longer than Qt's default
// limit of the field is taken whole. Pasted over and over, they do not make the program grow.
#include "context_menu.h"
#include "frame/application_title.h"
#include "heap_in_use.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "shown_window_test.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <limits>

using namespace kalorix;
using namespace kalorix::test;

class LongInputTest : public ShownWindowTest {
    Q_OBJECT

private slots:

    void errorBoxFitsTheScreen_data();
    void errorBoxFitsTheScreen();
    void pastedTextIsTakenWhole_data();
    void pastedTextIsTakenWhole();
    void longPasteCanBeUndone();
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

// Neither field sets a length limit of its own: a text beyond Qt's default of 32767 characters is
// taken whole, from the clipboard by key or from the field's menu, and converted or quoted whole;
// a paste of 100000 characters and its conversion answer at once.
void LongInputTest::pastedTextIsTakenWhole_data() {
    QTest::addColumn<bool>("fromTheMenu");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("a letter after 32766 spaces")
        << false << u'1' + QString(32766, u' ') + u'x' << QString();
    QTest::newRow("a one and 40000 zeros") << true << u'1' + QString(40000, u'0') << QString();
    QTest::newRow("37 after 99998 spaces")
        << false << QString(99998, u' ') + QStringLiteral("37") << "98,60";
    QTest::newRow("37 after 99998 spaces, from the menu")
        << true << QString(99998, u' ') + QStringLiteral("37") << "98,60";
    QTest::newRow("100000 digits, no number") << false << QString(100000, u'7') << QString();
}

void LongInputTest::pastedTextIsTakenWhole() {
    QFETCH(bool, fromTheMenu);
    QFETCH(QString, input);
    QFETCH(QString, output);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    QApplication::clipboard()->setText(input);
    QElapsedTimer clock;
    clock.start();
    if (fromTheMenu) {
        QMenu* menu = openContextMenu(form_->EdtEingabe);
        QVERIFY(menu);
        QAction* paste = entryOf(*menu, "&Paste");
        QVERIFY(paste);
        choose(*menu, paste);
    } else {
        press(Qt::Key_Insert, Qt::ShiftModifier);
    }
    QCOMPARE(form_->EdtEingabe->text(), input);
    const qint64 pasted = clock.restart();

    const std::optional<ShownMessage> shown = messageBoxOf([] { press(Qt::Key_Return); });
    qInfo("%lld characters pasted in %lld ms, converted in %lld ms", qlonglong(input.size()),
          pasted, clock.elapsed());
    if (output.isEmpty()) {
        QVERIFY(shown);
        QCOMPARE(shown->text,
                 QString::fromStdString(invalidNumberMessage(input.toStdString())) + u'.');
    } else {
        QVERIFY(!shown);
        QCOMPARE(form_->EdtAusgabe->text(), output);
    }
    QCOMPARE(form_->EdtEingabe->text(), input);
    // The output field holds whatever it is given as well.
    QCOMPARE(form_->EdtAusgabe->maxLength(), std::numeric_limits<int>::max());
}

// The undo history follows the text: a long paste over a long text can be undone from the menu.
void LongInputTest::longPasteCanBeUndone() {
    press(Qt::Key_Tab);
    const QString first(100000, u'1');
    const QString second(100000, u'2');
    QApplication::clipboard()->setText(first);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    QApplication::clipboard()->setText(second);
    press(Qt::Key_Home);
    press(Qt::Key_End, Qt::ShiftModifier);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QCOMPARE(form_->EdtEingabe->text(), second);
    QMenu* menu = openContextMenu(form_->EdtEingabe);
    QVERIFY(menu);
    QAction* undo = entryOf(*menu, "&Undo");
    QVERIFY(undo && undo->isEnabled());
    choose(*menu, undo);
    QCOMPARE(form_->EdtEingabe->text(), first);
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
