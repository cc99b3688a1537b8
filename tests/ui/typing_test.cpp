// What typing into the input field lets through: only the characters that the filter accepts,
// whether they come from a key press or from an input method; keys that type nothing keep
// their effect, and pasting is not typing.
#include "context_menu.h"
#include "kalorix/decimal_separator.h"
#include "shown_window_test.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

using namespace kalorix;
using namespace kalorix::test;

// Drives the input field of a real, shown window with synthetic key events, pastes and input
// method events, and compares its text, caret and selection with what the filter should leave. The
// base class builds a new window before each test, and init() then moves the focus to the input
// field, on which the tests depend because type() and press() send their keys to whatever has the
// focus. The table-driven tests read their rows from the slot of the same name ending in _data.
// The separator is a comma unless a test sets another.
class TypingTest : public ShownWindowTest {
    Q_OBJECT

private slots:
    void init();

    void typedText_data();
    void typedText();
    void refusedLetterLeavesTextCaretAndSelection();
    void acceptedDigitReplacesTheSelection();
    void shortcutsOfTheFieldAreRefused_data();
    void shortcutsOfTheFieldAreRefused();
    void everyAcceptedCodeDoesWhatItsKeyDoes_data();
    void everyAcceptedCodeDoesWhatItsKeyDoes();
    void keysThatTypeNothingKeepTheirEffect();
    void pastingIsNotTyping();
    void inputMethodCommitIsFiltered_data();
    void inputMethodCommitIsFiltered();

private:
    // Looked up through form_ on each call: cleanup() destroys the window after every test, so a
    // pointer kept from one test to the next would dangle.
    QLineEdit* edit() const { return form_->EdtEingabe; }
};

void TypingTest::init() {
    // This slot hides the base's init(), so the call must be explicit, and first: form_ is null
    // until the base has created the window.
    ShownWindowTest::init();
    edit()->setFocus(Qt::TabFocusReason);
    // Waits until the focus has arrived; without it the first type() could send its keys to
    // another control.
    QTRY_COMPARE(QApplication::focusWidget(), edit());
}

void TypingTest::typedText_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("a negative number") << ',' << "-12,5"
                                       << "-12,5";
    QTest::newRow("full stop dropped") << ',' << "12.5"
                                       << "125";
    // The full stop is dropped even where it is the decimal separator, and the comma still passes:
    // the accepted set doesn't follow the setting.
    QTest::newRow("full stop dropped under a full-stop locale") << '.' << "1.5,2"
                                                                << "15,2";
    // The filter judges single characters, not whether they form a number, so repeated signs and
    // commas all stay.
    QTest::newRow("signs and commas anywhere") << ',' << "--5-3,,1"
                                               << "--5-3,,1";
    QTest::newRow("letters, plus, space, exponent") << ',' << "a+ 1e5E"
                                                    << "15";
    QTest::newRow("degree sign and umlaut") << ',' << QString::fromUtf8("3°ü") << "3";
    // U+0131 has the low byte 0x31, the code of '1'. A filter that cut the character down to eight
    // bits would accept it; only the 7 may remain.
    QTest::newRow("a letter outside Latin-1 whose low byte is a digit")
        << ',' << QString(QChar(0x0131)) + u'7' << "7";
}

void TypingTest::typedText() {
    QFETCH(char, separator);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    // Replaces the comma that the base's init() has set, before the first key is sent.
    setDecimalSeparator(separator);
    for (const QChar c : typed) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit(), c.toLatin1());
        } else {
            // QTest knows no keys beyond ASCII; the text is what the filter looks at.
            QTest::sendKeyEvent(QTest::Click, edit(), Qt::Key_unknown, c, Qt::NoModifier);
        }
    }
    QCOMPARE(edit()->text(), text);
}

void TypingTest::refusedLetterLeavesTextCaretAndSelection() {
    type("1234");
    // Selects "23", so that a refused key which still deleted the selection would leave "14".
    edit()->setSelection(1, 2);
    const bool modifiedBefore = edit()->isModified();
    type("x");
    QCOMPARE(edit()->text(), QStringLiteral("1234"));
    QCOMPARE(edit()->selectionStart(), 1);
    QCOMPARE(edit()->selectedText(), QStringLiteral("23"));
    QCOMPARE(edit()->isModified(), modifiedBefore);
}

void TypingTest::acceptedDigitReplacesTheSelection() {
    type("1234");
    edit()->setSelection(1, 2);
    type("9");
    QCOMPARE(edit()->text(), QStringLiteral("194"));
    // End puts the caret behind the 4. Three Backspaces then empty "194", and the fourth meets an
    // empty field, where it must do nothing.
    press(Qt::Key_End);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    QCOMPARE(edit()->text(), QString());
}

// Qt's field acts on these by key; the filter refuses the control character they type. On X11
// the key carries that character as its text, under QTest the plain letter.
void TypingTest::shortcutsOfTheFieldAreRefused_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "a";
    QTest::newRow("Ctrl+A on X11") << int(Qt::Key_A) << ctrl << "\x01";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << "c";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "v";
    QTest::newRow("Ctrl+V on X11") << int(Qt::Key_V) << ctrl << "\x16";
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << "x";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "z";
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << (ctrl | Qt::ShiftModifier) << "Z";
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << ctrl << "y";
    // Carries the same code 8 as a plain Backspace, which does delete; with Ctrl held nothing may
    // be deleted, so the text alone doesn't decide.
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "\b";
    // The digit would be accepted without Alt.
    QTest::newRow("Alt+digit") << int(Qt::Key_5) << Qt::KeyboardModifiers(Qt::AltModifier) << "5";
    QTest::newRow("Alt+Backspace")
        << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier) << "\b";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << "\x1b";
}

void TypingTest::shortcutsOfTheFieldAreRefused() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    // Serves two checks: a paste that got through would bring "99" into the field, and a copy or
    // cut would replace it on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("99"));
    // The trailing space is refused, so the field holds "12,5" here and "12,5-4" after the next
    // call.
    type("12,5 ");
    type("-4");
    // With "2," selected, a cut, paste or deletion would change the text, and selecting everything
    // would change the selection.
    edit()->setSelection(1, 2);
    // One undo step exists, so that an undo would show.
    QVERIFY(edit()->isUndoAvailable());

    // The text is passed explicitly because the table has the same key and modifiers with
    // different texts, such as Ctrl+A with "a" and with code 1.
    QTest::sendKeyEvent(QTest::Press, edit(), static_cast<Qt::Key>(key), text, modifiers);
    QTest::sendKeyEvent(QTest::Release, edit(), static_cast<Qt::Key>(key), text, modifiers);

    QCOMPARE(edit()->text(), QStringLiteral("12,5-4"));
    QCOMPARE(edit()->selectedText(), QStringLiteral("2,"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("99"));
    // Escape must not close the window either.
    QVERIFY(form_->isVisible());
}

// Each key that types one of the accepted codes, as the platform delivers it: code 8 deletes the
// selection or else the character before the caret, as Backspace does; every other code is
// inserted at the caret in place of the selection.
void TypingTest::everyAcceptedCodeDoesWhatItsKeyDoes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    // The character whose effect is expected, which can differ from the text the event carries.
    QTest::addColumn<int>("code");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers,
                        const char* text, int code) {
        QTest::newRow(name) << key << modifiers << QString::fromLatin1(text) << code;
    };
    row("Backspace", Qt::Key_Backspace, none, "\b", 8);
    row("Shift+Backspace", Qt::Key_Backspace, Qt::ShiftModifier, "\b", 8);
    row("Ctrl+H on X11", Qt::Key_H, ctrl, "\b", 8);
    // The event carries the letter "h", yet the effect expected is that of code 8, the control
    // character of Ctrl+H.
    row("Ctrl+H under QTest", Qt::Key_H, ctrl, "h", 8);
    row("Ctrl+Shift+H on X11", Qt::Key_H, ctrl | Qt::ShiftModifier, "\b", 8);
    row("Ctrl+Shift+H under QTest", Qt::Key_H, ctrl | Qt::ShiftModifier, "H", 8);
    row("digit", Qt::Key_7, none, "7", '7');
    row("digit with Shift, as on a French keyboard", Qt::Key_7, Qt::ShiftModifier, "7", '7');
    row("keypad digit", Qt::Key_0, keypad, "0", '0');
    row("comma", Qt::Key_Comma, none, ",", ',');
    row("keypad separator of a German keyboard", Qt::Key_Comma, keypad, ",", ',');
    row("minus sign", Qt::Key_Minus, none, "-", '-');
    row("keypad minus sign", Qt::Key_Minus, keypad, "-", '-');
}

void TypingTest::everyAcceptedCodeDoesWhatItsKeyDoes() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    struct Situation {
        const char* text;
        int caret;
        int selectionStart;
        int selectionLength;
    };
    // The caret inside the text, a selection, the caret at the start and an empty field; in the
    // last two a Backspace has nothing to delete.
    for (const Situation& before : {Situation{"12,5", 2, 0, 0}, Situation{"12,5", 3, 1, 2},
                                    Situation{"12,5", 0, 0, 0}, Situation{"", 0, 0, 0}}) {
        QString expected = QString::fromLatin1(before.text);
        int caret = before.caret;
        // Works out the result independently of the field. With "12,5" and the caret at 2, code 8
        // gives "1,5" with the caret at 1, and '7' gives "127,5" with the caret at 3. With "2,"
        // selected, code 8 gives "15" with the caret at 1, and '7' gives "175" with the caret at
        // 2.
        if (before.selectionLength > 0) {
            expected.remove(before.selectionStart, before.selectionLength);
            caret = before.selectionStart;
        } else if (code == 8 && caret > 0) {
            expected.remove(--caret, 1);
        }
        if (code != 8) {
            expected.insert(caret++, QChar(code));
        }

        // All four situations share one window, so text, selection and caret are set anew each
        // time. The text comes first, since setting it resets the other two.
        edit()->setText(QString::fromLatin1(before.text));
        if (before.selectionLength > 0) {
            edit()->setSelection(before.selectionStart, before.selectionLength);
        } else {
            edit()->setCursorPosition(before.caret);
        }
        QTest::sendKeyEvent(QTest::Press, edit(), static_cast<Qt::Key>(key), text, modifiers);
        QTest::sendKeyEvent(QTest::Release, edit(), static_cast<Qt::Key>(key), text, modifiers);
        // The row name tells only the key; this tells which pass of the loop failed.
        const QString situation = QStringLiteral("in \"%1\" at %2, %3 selected")
                                      .arg(QString::fromLatin1(before.text))
                                      .arg(before.caret)
                                      .arg(before.selectionLength);
        QVERIFY2(edit()->text() == expected,
                 qPrintable(situation + QStringLiteral(": ") + edit()->text()));
        QVERIFY2(edit()->cursorPosition() == caret, qPrintable(situation));
        QVERIFY2(!edit()->hasSelectedText(), qPrintable(situation));
    }
}

void TypingTest::keysThatTypeNothingKeepTheirEffect() {
    type("125");
    edit()->setCursorPosition(1);
    // Delete removes the 2 behind the caret, where Backspace would remove the 1 before it.
    press(Qt::Key_Delete);
    QCOMPARE(edit()->text(), QStringLiteral("15"));
    press(Qt::Key_End);
    press(Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(edit()->selectedText(), QStringLiteral("5"));
    press(Qt::Key_Home);
    QCOMPARE(edit()->cursorPosition(), 0);
    // Ctrl+Insert copies, by key as on Windows.
    press(Qt::Key_End);
    // Selects the whole "15" from the end back to the start, so the copy below has both characters
    // to take.
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("15"));
}

void TypingTest::pastingIsNotTyping() {
    // Typed, this would lose the full stop and the "e" and become "153".
    QApplication::clipboard()->setText(QStringLiteral("1.5e3"));
    press(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit()->text(), QStringLiteral("1.5e3"));

    edit()->clear();
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    // The caller owns the menu Qt creates here. It is never shown; its entry is triggered
    // directly.
    std::unique_ptr<QMenu> menu(edit()->createStandardContextMenu());
    QAction* paste = entryOf(*menu, "&Paste");
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(edit()->text(), QStringLiteral("abc"));
}

void TypingTest::inputMethodCommitIsFiltered_data() {
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    // The expected texts begin with the "1" that the test types before the commit.
    QTest::newRow("dead key and letter") << QString::fromUtf8("é") << "1";
    QTest::newRow("dead key and space") << "^"
                                        << "1";
    // The commit is filtered character by character, not refused as a whole: "2,-5" remains and
    // follows the "1".
    QTest::newRow("mixed") << QString::fromUtf8("2,ü-x5") << "12,-5";
    QTest::newRow("all accepted") << "0,5"
                                  << "10,5";
}

void TypingTest::inputMethodCommitIsFiltered() {
    QFETCH(QString, commit);
    QFETCH(QString, text);
    type("1");
    // A composition in progress shows in the field but is not yet text.
    QInputMethodEvent preedit(QStringLiteral("^"), {});
    QApplication::sendEvent(edit(), &preedit);
    QCOMPARE(edit()->text(), QStringLiteral("1"));

    // Has no preedit text of its own, so it ends the composition as it commits.
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(edit(), &committed);
    QCOMPARE(edit()->text(), text);
    // The caret follows what was accepted, not what was committed: in the mixed row it stands at
    // 5, although six characters came after the "1".
    QCOMPARE(edit()->cursorPosition(), text.size());
}

QTEST_MAIN(TypingTest)
#include "typing_test.moc"
