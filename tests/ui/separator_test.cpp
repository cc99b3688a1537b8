// A decimal separator beyond ASCII through the window: the input crosses to the conversion and
// the result and the error message come back with the separator and the user's text whole,
// whether the text was typed, pasted by key or pasted from the field's menu. Typing still lets
// through only the filter's characters, whatever the separator.
#include "context_menu.h"
#include "frame/application_title.h"
#include "shown_window_test.h"

#include <QClipboard>
#include <QMenu>
#include <QTest>

using namespace kalorix;
using namespace kalorix::test;

class SeparatorTest : public ShownWindowTest {
    Q_OBJECT

public:
    // Each test sets its own.
    SeparatorTest() : ShownWindowTest(std::nullopt) {}

private slots:
    void textCrossesWhole_data();
    void textCrossesWhole();
};

void SeparatorTest::textCrossesWhole_data() {
    QTest::addColumn<char32_t>("separator");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    const char32_t dot = U'\u00B7';
    const char32_t umlaut = U'\u00E4';
    const char32_t arabic = U'\u066B';
    const auto row = [](const char* name, char32_t separator, const char* how, const char* input,
                        const char* field, const char* output, const char* error) {
        QTest::newRow(name) << separator << QString::fromLatin1(how) << QString::fromUtf8(input)
                            << QString::fromUtf8(field) << QString::fromUtf8(output)
                            << QString::fromUtf8(error);
    };
    row("middle dot, 37 typed", dot, "typed", "37", "37", "98·60", "");
    row("middle dot, -40 typed", dot, "typed", "-40", "-40", "-40·00", "");
    row("middle dot, pasted by key", dot, "key", "37·5", "37·5", "99·50", "");
    row("umlaut, pasted from the menu", umlaut, "menu", "37ä5", "37ä5", "99ä50", "");
    row("umlaut, pasted by key", umlaut, "key", " -40ä00 ", " -40ä00 ", "-40ä00", "");
    // The filter's characters are fixed: the separator typed is dropped like any letter.
    row("umlaut typed", umlaut, "typed", "37ä5", "375", "707ä00", "");
    row("Arabic separator, pasted", arabic, "menu", "37٫5", "37٫5", "99٫50", "");
    // A wrong number comes back in the message as the field holds it.
    row("comma under the umlaut", umlaut, "key", "37,5", "37,5", "",
        "'37,5' ist kein gültiger Gleitkommawert.");
    row("Arabic text under the umlaut", umlaut, "menu", "37٫5", "37٫5", "",
        "'37٫5' ist kein gültiger Gleitkommawert.");
    row("two separators", dot, "key", "3·7·5", "3·7·5", "",
        "'3·7·5' ist kein gültiger Gleitkommawert.");
    row("beyond the 16-bit characters", dot, "key", "37·5𝄞", "37·5𝄞", "",
        "'37·5𝄞' ist kein gültiger Gleitkommawert.");
}

void SeparatorTest::textCrossesWhole() {
    QFETCH(char32_t, separator);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, field);
    QFETCH(QString, output);
    QFETCH(QString, error);
    setDecimalSeparator(separator);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);

    if (how == u"typed") {
        for (const QChar c : input) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(form_->EdtEingabe, c.toLatin1());
            } else {
                // QTest knows no keys beyond ASCII; the text is what the filter looks at.
                QTest::sendKeyEvent(QTest::Click, form_->EdtEingabe, Qt::Key_unknown, c,
                                    Qt::NoModifier);
            }
        }
    } else {
        QApplication::clipboard()->setText(input);
        if (how == u"key") {
            press(Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QMenu* menu = openContextMenu(form_->EdtEingabe);
            QVERIFY(menu);
            QAction* paste = entryOf(*menu, "&Paste");
            QVERIFY(paste);
            choose(*menu, paste);
        }
    }
    QCOMPARE(form_->EdtEingabe->text(), field);

    const std::optional<ShownMessage> shown = messageBoxOf([] { press(Qt::Key_Return); });
    if (error.isEmpty()) {
        QVERIFY(!shown);
        QCOMPARE(form_->EdtAusgabe->text(), output);
    } else {
        QVERIFY(shown);
        QCOMPARE(shown->caption, applicationTitle());
        QCOMPARE(shown->text, error);
        QCOMPARE(form_->EdtAusgabe->text(), QString());
    }
}

QTEST_MAIN(SeparatorTest)
#include "separator_test.moc"
