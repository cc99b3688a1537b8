// What the window tells assistive technology through Qt's accessibility interfaces, with the
// controls driven by keys: the fields' text as a screen reader reads it, editing where the
// user can edit, and the radio items.
#include "shown_window_test.h"

#include <QAccessible>
#include <QTest>
#include <utility>
#include <vector>

using namespace kalorix;
using namespace kalorix::test;

namespace {

QAccessibleInterface* accessible(QWidget* control) {
    return QAccessible::queryAccessibleInterface(control);
}

} // namespace

class AccessibilityTest : public ShownWindowTest {
    Q_OBJECT

public:
    // No separator set: the fields read whole whichever separator the core has.
    AccessibilityTest() : ShownWindowTest(std::nullopt) {}

private slots:
    void init();

    void fieldsReadTheirTextWhole_data();
    void fieldsReadTheirTextWhole();
    void onlyTheInputFieldOffersEditing();
    void radioItemsAreNamedCheckedAndChosenNotLabelledByTheGroup();
};

void AccessibilityTest::init() {
    ShownWindowTest::init();
    QTRY_VERIFY(form_->RadCelsiusInFahrenheit->hasFocus());
}

void AccessibilityTest::fieldsReadTheirTextWhole_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("inOutput");
    QTest::addColumn<QString>("text");
    QTest::newRow("input holding 37") << "37" << false << "37";
    QTest::newRow("input holding one character") << "-" << false << "-";
    QTest::newRow("input holding a long number") << "-1234,5678" << false << "-1234,5678";
    // The output's text is the result, with whichever separator the core has.
    QTest::newRow("output holding the result for 37") << "37" << true << "";
}

// A screen reader reads a field run by run of its text attributes and its selection as text.
void AccessibilityTest::fieldsReadTheirTextWhole() {
    QFETCH(QString, typed);
    QFETCH(bool, inOutput);
    QFETCH(QString, text);
    press(Qt::Key_Tab);
    type(typed.toUtf8().constData());
    QLineEdit* field = form_->EdtEingabe;
    int tabsBack = 6; // round the window back into the input field
    if (inOutput) {
        press(Qt::Key_Return);
        field = form_->EdtAusgabe;
        tabsBack = 4;
    }
    for (int i = 0; i < tabsBack; ++i) {
        press(Qt::Key_Tab);
    }
    QTRY_VERIFY(field->hasFocus());
    if (text.isEmpty()) {
        text = field->text();
        QCOMPARE(text.size(), 5);
    }

    QAccessibleTextInterface* textInterface = accessible(field)->textInterface();
    QVERIFY(textInterface);
    QCOMPARE(textInterface->text(0, textInterface->characterCount()), text);
    QString read;
    for (int offset = 0; offset < textInterface->characterCount();) {
        int start = -1;
        int end = -1;
        textInterface->attributes(offset, &start, &end);
        QVERIFY2(start <= offset && offset < end,
                 qPrintable(QStringLiteral("run %1-%2 at %3").arg(start).arg(end).arg(offset)));
        read += textInterface->text(offset, end);
        offset = end;
    }
    QCOMPARE(read, text);

    // Reached by Tab, the field selects all of its text.
    QCOMPARE(textInterface->selectionCount(), 1);
    int start = -1;
    int end = -1;
    textInterface->selection(0, &start, &end);
    QCOMPARE(textInterface->text(start, end), text);
}

void AccessibilityTest::onlyTheInputFieldOffersEditing() {
    QVERIFY(!accessible(form_->EdtAusgabe)->editableTextInterface());
    QAccessibleEditableTextInterface* editing =
        accessible(form_->EdtEingabe)->editableTextInterface();
    QVERIFY(editing);
    QVERIFY(accessible(form_->EdtEingabe)->state().editable);
    QVERIFY(!accessible(form_->EdtEingabe)->state().readOnly);

    editing->insertText(0, QStringLiteral("37"));
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("37"));
    editing->insertText(1, QStringLiteral("00"));
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("3007"));
    editing->replaceText(1, 3, QStringLiteral(","));
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("3,7"));
    editing->deleteText(0, 2);
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("7"));
    // Offsets outside the text change nothing.
    editing->deleteText(0, 5);
    editing->insertText(-1, QStringLiteral("1"));
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("7"));
}

void AccessibilityTest::radioItemsAreNamedCheckedAndChosenNotLabelledByTheGroup() {
    QAccessibleInterface* group = accessible(form_->RadGrpGradAuswahl);
    const std::vector<std::pair<QRadioButton*, QString>> items = {
        {form_->RadCelsiusInFahrenheit, QString::fromUtf8("°C in °F")},
        {form_->RadFahrenheitInCelsius, QString::fromUtf8("°F in °C")},
    };
    for (const auto& [item, name] : items) {
        QAccessibleInterface* interface = accessible(item);
        QCOMPARE(interface->role(), QAccessible::RadioButton);
        QCOMPARE(interface->text(QAccessible::Name), name);
        QVERIFY(interface->state().checkable);
        QCOMPARE(interface->state().checked, item->isChecked());
        QCOMPARE(interface->parent()->object(), group->object());
        for (const auto& [other, relation] : interface->relations(QAccessible::Label)) {
            QVERIFY2(other->object() != group->object(), qPrintable(name));
        }
    }
    QAccessibleInterface* second = accessible(form_->RadFahrenheitInCelsius);
    QVERIFY(second->actionInterface());
    QVERIFY(second->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(form_->RadFahrenheitInCelsius->isChecked());
    QVERIFY(!form_->RadCelsiusInFahrenheit->isChecked());
    QVERIFY(second->state().checked);
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
