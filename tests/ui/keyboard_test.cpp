// The window's keyboard rules, with keys delivered to whatever has the focus.
#include "boxes/information_message.h"
#include "context_menu.h"
#include "kalorix/decimal_separator.h"
#include "shown_window_test.h"

#include <QMenu>
#include <QMessageBox>
#include <QTest>

using namespace kalorix;
using namespace kalorix::test;

namespace {

// What a key did to the window.
enum class Effect { Nothing, Converted, Information, Closed };

} // namespace

// Registers Effect with Qt's meta-type system, which lets it be a column of the test data; the
// macro has to stand in the global namespace, outside the one above.
Q_DECLARE_METATYPE(Effect)

class KeyboardTest : public ShownWindowTest {
    Q_OBJECT

private slots:

    void focusStartsOnTheSelectedItem();
    void tabWrapsAndVisitsOnlyTheSelectedItem();
    void keys_data();
    void keys();
    void exactlyOneButtonIsMarkedDefault();
    void arrowsOnARadioItemSwitchItems_data();
    void arrowsOnARadioItemSwitchItems();
    void arrowsOnAButtonFollowTheTabOrder_data();
    void arrowsOnAButtonFollowTheTabOrder();
    void upAndDownMoveTheCaretInAField();
    void clickedButtonKeepsTheFocusForEnter();
    void shiftF10OpensAFieldsMenu_data();
    void shiftF10OpensAFieldsMenu();

private:
    QWidget* control(const QString& name) const;
    // Focuses `name` ("" for nothing), presses the key and tells what happened.
    Effect effectOf(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers);
};

QWidget* KeyboardTest::control(const QString& name) const {
    // Searches the window by object name, so the names in the test tables must match exactly; an
    // unknown one gives nullptr, and the callers use the result at once.
    return form_->findChild<QWidget*>(name);
}

Effect KeyboardTest::effectOf(const QString& name, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // 37 converts into 98,60 with "°C in °F" selected (37 times 1.8 plus 32), and "alt" is no
    // result, so a 98,60 found later can only come from this key.
    form_->EdtEingabe->setText(QStringLiteral("37"));
    form_->EdtAusgabe->setText(QStringLiteral("alt"));
    if (name.isEmpty()) {
        // Takes the focus from whatever has it, so that the key has to be handled without a
        // focused control.
        if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
        }
    } else {
        control(name)->setFocus(Qt::OtherFocusReason);
    }
    QWidget* focusBefore = QApplication::focusWidget();
    QString boxTitle;
    // A box opened by the key would keep press() from returning, so the second function notes its
    // title and closes it with Escape; false means that no box came.
    const bool modal = whileModal([&] { press(key, modifiers); },
                                  [&](QWidget* box) {
                                      boxTitle = box->windowTitle();
                                      press(Qt::Key_Escape);
                                  });
    // Has to come before the focus check: a closed window has no focus left to compare.
    if (!form_->isVisible()) {
        return Effect::Closed;
    }
    // No key of the window moves the focus or changes the input.
    [&] {
        // The checks stand in a function of their own because QTest's macros leave with a plain
        // return, which would not compile in effectOf() with its Effect as result. The focus is
        // waited for, since it may come back only after a box has gone.
        QTRY_COMPARE(QApplication::focusWidget(), focusBefore);
        QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("37"));
    }();
    if (modal) {
        return boxTitle == QStringLiteral("Informationen") ? Effect::Information : Effect::Nothing;
    }
    return form_->EdtAusgabe->text() == QStringLiteral("98,60") ? Effect::Converted
                                                                : Effect::Nothing;
}

void KeyboardTest::focusStartsOnTheSelectedItem() {
    QCOMPARE(QApplication::focusWidget(), form_->RadCelsiusInFahrenheit);
    // A digit on the item types nothing anywhere.
    press(Qt::Key_5);
    QCOMPARE(form_->EdtEingabe->text(), QString());
    QCOMPARE(QApplication::focusWidget(), form_->RadCelsiusInFahrenheit);
}

void KeyboardTest::tabWrapsAndVisitsOnlyTheSelectedItem() {
    // Starts at the selected item, so six Tabs visit the other five stops and come back to it. "°F
    // in °C" is missing from the list because only the selected item is a stop.
    const QList<QWidget*> forward = {form_->EdtEingabe,        form_->BitBtnBerechnen,
                                     form_->BitBtnInformation, form_->BitBtnSchliessen,
                                     form_->EdtAusgabe,        form_->RadCelsiusInFahrenheit};
    for (QWidget* expected : forward) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    form_->RadFahrenheitInCelsius->setChecked(true);
    // The loop starts on "°F in °C"; seven steps go once round the window and past that item
    // again, so the backward wrap is seen twice.
    const QList<QWidget*> backward = {form_->EdtAusgabe,        form_->BitBtnSchliessen,
                                      form_->BitBtnInformation, form_->BitBtnBerechnen,
                                      form_->EdtEingabe,        form_->RadFahrenheitInCelsius,
                                      form_->EdtAusgabe};
    form_->EdtEingabe->setFocus();
    // Shift+Tab comes as Key_Tab or as Key_Backtab depending on the platform; this press tries the
    // first form, the loop below the second.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form_->RadFahrenheitInCelsius);
    for (QWidget* expected : backward) {
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    // Reached by Tab, a field has its whole text selected.
    form_->EdtAusgabe->setText(QStringLiteral("98,60"));
    form_->BitBtnSchliessen->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(form_->EdtAusgabe->selectedText(), QStringLiteral("98,60"));
}

void KeyboardTest::keys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<Effect>("effect");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
    const auto row = [](const char* name, const char* focus, int key,
                        Qt::KeyboardModifiers modifiers, Effect effect) {
        QTest::newRow(name) << QString::fromLatin1(focus) << key << modifiers << effect;
    };
    // Enter converts from an item, a field, Berechnen or with nothing focused; on Information and
    // Schliessen it presses that button instead.
    row("Enter on an item", "RadCelsiusInFahrenheit", Qt::Key_Return, none, Effect::Converted);
    row("Enter in the input", "EdtEingabe", Qt::Key_Return, none, Effect::Converted);
    row("keypad Enter in the input", "EdtEingabe", Qt::Key_Enter, Qt::KeypadModifier,
        Effect::Converted);
    row("Enter in the output", "EdtAusgabe", Qt::Key_Return, none, Effect::Converted);
    row("Enter with nothing focused", "", Qt::Key_Return, none, Effect::Converted);
    row("Enter on Berechnen", "BitBtnBerechnen", Qt::Key_Return, none, Effect::Converted);
    row("Enter on Information", "BitBtnInformation", Qt::Key_Return, none, Effect::Information);
    row("Enter on Schliessen", "BitBtnSchliessen", Qt::Key_Return, none, Effect::Closed);
    row("Space on Schliessen", "BitBtnSchliessen", Qt::Key_Space, none, Effect::Closed);
    row("Space on Information", "BitBtnInformation", Qt::Key_Space, none, Effect::Information);
    // Enter with Shift, Ctrl or Alt does not count as Enter in these rows, not even on a button
    // that has the focus.
    row("Shift+Enter in the input", "EdtEingabe", Qt::Key_Return, Qt::ShiftModifier,
        Effect::Nothing);
    row("Ctrl+Enter in the input", "EdtEingabe", Qt::Key_Return, Qt::ControlModifier,
        Effect::Nothing);
    row("Alt+Enter on an item", "RadCelsiusInFahrenheit", Qt::Key_Return, alt, Effect::Nothing);
    row("Shift+Enter on Berechnen", "BitBtnBerechnen", Qt::Key_Return, Qt::ShiftModifier,
        Effect::Nothing);
    row("Shift+Enter on Schliessen", "BitBtnSchliessen", Qt::Key_Return, Qt::ShiftModifier,
        Effect::Nothing);
    // Escape neither closes the window nor presses a button, whether a field, an item, a button or
    // nothing has the focus.
    row("Escape in the input", "EdtEingabe", Qt::Key_Escape, none, Effect::Nothing);
    row("Escape on an item", "RadCelsiusInFahrenheit", Qt::Key_Escape, none, Effect::Nothing);
    row("Escape on Schliessen", "BitBtnSchliessen", Qt::Key_Escape, none, Effect::Nothing);
    row("Escape with nothing focused", "", Qt::Key_Escape, none, Effect::Nothing);
    // Alt with a button's letter works even from inside a field, with or without Shift.
    row("Alt+B in the input", "EdtEingabe", Qt::Key_B, alt, Effect::Converted);
    row("Alt+Shift+B in the input", "EdtEingabe", Qt::Key_B, altShift, Effect::Converted);
    row("Alt+I in the input", "EdtEingabe", Qt::Key_I, alt, Effect::Information);
    row("Alt+Shift+I in the output", "EdtAusgabe", Qt::Key_I, altShift, Effect::Information);
    row("Alt+S in the input", "EdtEingabe", Qt::Key_S, alt, Effect::Closed);
    row("Alt+Shift+S on an item", "RadCelsiusInFahrenheit", Qt::Key_S, altShift, Effect::Closed);
    row("Alt+Shift+S in the output", "EdtAusgabe", Qt::Key_S, altShift, Effect::Closed);
    // Outside the fields the letter alone is enough, as there is no text it could belong to.
    row("B on an item", "RadCelsiusInFahrenheit", Qt::Key_B, none, Effect::Converted);
    row("Shift+B on Information", "BitBtnInformation", Qt::Key_B, Qt::ShiftModifier,
        Effect::Converted);
    row("I on Berechnen", "BitBtnBerechnen", Qt::Key_I, none, Effect::Information);
    row("S on an item", "RadFahrenheitInCelsius", Qt::Key_S, none, Effect::Closed);
    row("S with nothing focused", "", Qt::Key_S, none, Effect::Closed);
    // In a field the bare letter presses no button. In the input it must not appear as text
    // either: effectOf() still expects 37 there, so the field has to refuse it.
    row("B in the input", "EdtEingabe", Qt::Key_B, none, Effect::Nothing);
    row("S in the output", "EdtAusgabe", Qt::Key_S, none, Effect::Nothing);
    row("I in the output", "EdtAusgabe", Qt::Key_I, none, Effect::Nothing);
    row("Ctrl+B on an item", "RadCelsiusInFahrenheit", Qt::Key_B, Qt::ControlModifier,
        Effect::Nothing);
    // Ctrl added to Alt cancels the shortcut; AltGr arrives as this pair on Windows, so typing
    // with it must not close the window.
    row("Ctrl+Alt+S in the input", "EdtEingabe", Qt::Key_S, alt | Qt::ControlModifier,
        Effect::Nothing);
    row("X on a button", "BitBtnBerechnen", Qt::Key_X, none, Effect::Nothing);
}

void KeyboardTest::keys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(Effect, effect);
    // "°F in °C" selected would convert 37 into 2,78; the test selects it only for S.
    if (focus == QStringLiteral("RadFahrenheitInCelsius")) {
        form_->RadFahrenheitInCelsius->setChecked(true);
    }
    QCOMPARE(effectOf(focus, static_cast<Qt::Key>(key), modifiers), effect);
}

void KeyboardTest::exactlyOneButtonIsMarkedDefault() {
    // Collects all marked buttons instead of asking for one, so that a second default button fails
    // the comparison as well as none.
    const auto marked = [this] {
        QList<QPushButton*> marked;
        for (QPushButton* button :
             {form_->BitBtnBerechnen, form_->BitBtnInformation, form_->BitBtnSchliessen}) {
            if (button->isDefault()) {
                marked.append(button);
            }
        }
        return marked;
    };
    QCOMPARE(marked(), QList<QPushButton*>{form_->BitBtnBerechnen});
    for (QPushButton* button :
         {form_->BitBtnInformation, form_->BitBtnSchliessen, form_->BitBtnBerechnen}) {
        button->setFocus(Qt::TabFocusReason);
        QCOMPARE(marked(), QList<QPushButton*>{button});
    }
    // The loop ended on Berechnen, so another button takes the mark first; otherwise finding it on
    // Berechnen afterwards would prove nothing.
    form_->BitBtnSchliessen->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtAusgabe);
    QCOMPARE(marked(), QList<QPushButton*>{form_->BitBtnBerechnen});
}

void KeyboardTest::arrowsOnARadioItemSwitchItems_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Left") << int(Qt::Key_Left);
    QTest::newRow("Right") << int(Qt::Key_Right);
    QTest::newRow("Up") << int(Qt::Key_Up);
    QTest::newRow("Down") << int(Qt::Key_Down);
}

void KeyboardTest::arrowsOnARadioItemSwitchItems() {
    QFETCH(int, key);
    form_->EdtAusgabe->setText(QStringLiteral("98,60"));
    // With two items each arrow leads to the other one and wraps at the ends, so the three steps
    // are "°F in °C", "°C in °F", "°F in °C" for all four keys. The focus and the selection move
    // together.
    for (QRadioButton* expected : {form_->RadFahrenheitInCelsius, form_->RadCelsiusInFahrenheit,
                                   form_->RadFahrenheitInCelsius}) {
        press(static_cast<Qt::Key>(key));
        QCOMPARE(QApplication::focusWidget(), expected);
        QVERIFY(expected->isChecked());
    }
    // Selecting a direction converts nothing.
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
}

void KeyboardTest::arrowsOnAButtonFollowTheTabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    // Up and Left go one step back in the tab order, Down and Right one step on. The arrows do not
    // stay among the buttons: from Berechnen they reach the input field, from Schliessen the
    // output field.
    QTest::newRow("Up from Berechnen") << "BitBtnBerechnen" << int(Qt::Key_Up) << "EdtEingabe";
    QTest::newRow("Left from Berechnen") << "BitBtnBerechnen" << int(Qt::Key_Left) << "EdtEingabe";
    QTest::newRow("Down from Berechnen")
        << "BitBtnBerechnen" << int(Qt::Key_Down) << "BitBtnInformation";
    QTest::newRow("Right from Information")
        << "BitBtnInformation" << int(Qt::Key_Right) << "BitBtnSchliessen";
    QTest::newRow("Up from Schliessen")
        << "BitBtnSchliessen" << int(Qt::Key_Up) << "BitBtnInformation";
    QTest::newRow("Down from Schliessen")
        << "BitBtnSchliessen" << int(Qt::Key_Down) << "EdtAusgabe";
}

void KeyboardTest::arrowsOnAButtonFollowTheTabOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    // Both fields need some text, or comparing the selection with it would pass on two empty
    // strings.
    form_->EdtEingabe->setText(QStringLiteral("37"));
    form_->EdtAusgabe->setText(QStringLiteral("98,60"));
    control(from)->setFocus(Qt::TabFocusReason);
    press(static_cast<Qt::Key>(key));
    QCOMPARE(QApplication::focusWidget(), control(to));
    // Reached by keyboard, a field has its whole text selected.
    if (auto* edit = qobject_cast<QLineEdit*>(control(to))) {
        QCOMPARE(edit->selectedText(), edit->text());
    }
}

void KeyboardTest::upAndDownMoveTheCaretInAField() {
    form_->EdtEingabe->setText(QStringLiteral("123"));
    form_->EdtEingabe->setFocus();
    // From position 1 in "123", Down goes right to 2, then Up twice goes left over 1 to 0.
    form_->EdtEingabe->setCursorPosition(1);
    press(Qt::Key_Down);
    QCOMPARE(form_->EdtEingabe->cursorPosition(), 2);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    QCOMPARE(form_->EdtEingabe->cursorPosition(), 0);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
}

void KeyboardTest::clickedButtonKeepsTheFocusForEnter() {
    // The first round clicks the button, the second only presses Enter. The second box comes up
    // only if the click left the focus on Information; from an item or a field Enter would convert
    // instead.
    for (int round = 0; round < 2; ++round) {
        const bool seen = whileModal(
            [&] {
                if (round == 0) {
                    QTest::mouseClick(form_->BitBtnInformation, Qt::LeftButton);
                } else {
                    press(Qt::Key_Return);
                }
            },
            [](QWidget* box) {
                QVERIFY(qobject_cast<InformationMessage*>(box));
                press(Qt::Key_Return);
            });
        QVERIFY(seen);
        // Waits, because the focus returns to the button only after the box has closed; the next
        // round depends on it.
        QTRY_COMPARE(QApplication::focusWidget(), form_->BitBtnInformation);
    }
}

// Shift+F10 opens an edit field's menu at the caret, as the Menu key does, and types nothing;
// the other controls have no menu.
void KeyboardTest::shiftF10OpensAFieldsMenu_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("menu");
    // Tells whether the menu offers pasting: yes in the input, no in the read-only output. Where
    // no menu opens it is false and not looked at.
    QTest::addColumn<bool>("paste");
    QTest::newRow("input field") << "EdtEingabe" << true << true;
    QTest::newRow("output field") << "EdtAusgabe" << true << false;
    QTest::newRow("item") << "RadCelsiusInFahrenheit" << false << false;
    QTest::newRow("Berechnen") << "BitBtnBerechnen" << false << false;
    QTest::newRow("Information") << "BitBtnInformation" << false << false;
    QTest::newRow("Schliessen") << "BitBtnSchliessen" << false << false;
}

void KeyboardTest::shiftF10OpensAFieldsMenu() {
    QFETCH(QString, name);
    QFETCH(bool, menu);
    QFETCH(bool, paste);
    form_->EdtEingabe->setText(QStringLiteral("37"));
    form_->EdtAusgabe->setText(QStringLiteral("98,60"));
    QWidget* focus = control(name);
    focus->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    auto* field = qobject_cast<QLineEdit*>(focus);
    // Taken before the key, in screen coordinates: the centre of the caret's rectangle, which the
    // menu's position has to match exactly. A control that is no field gets the null point, which
    // goes unused as no menu may open there.
    const QPoint caret =
        field ? field->mapToGlobal(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center())
              : QPoint();

    press(Qt::Key_F10, Qt::ShiftModifier);
    auto* opened = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(opened != nullptr, menu);
    if (opened) {
        QVERIFY(QTest::qWaitForWindowExposed(opened));
        QCOMPARE(opened->pos(), caret);
        QVERIFY(entryOf(*opened, "&Copy"));
        QCOMPARE(entryOf(*opened, "&Paste") != nullptr, paste);
        // Closes the menu without choosing, so the checks below see the fields as the key alone
        // left them.
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // The key must have no other effect: both texts stay, the window stays open and no box
    // appears.
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("37"));
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
    QVERIFY(form_->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
