// The window as a whole: its controls and layout, a conversion that succeeds and one that
// fails, the information message, its place on the screen and its scroll bars.
#include "boxes/information_message.h"
#include "boxes/information_text.h"
#include "frame/application_title.h"
#include "kalorix/conversion.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "shown_window_test.h"
#include "version.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <optional>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace kalorix;
using namespace kalorix::test;

Q_DECLARE_METATYPE(kalorix::Umrechnungsrichtung)

// The caption and the heading carry the version the build gives the program.
static const QString kCaption = QStringLiteral("Kalorix (V" KALORIX_VERSION ")");

class WindowTest : public ShownWindowTest {
    Q_OBJECT

private slots:

    void controlsAndLayout_data();
    void controlsAndLayout();
    void labelsFitTheirTextWhenFirstPainted();
    void headingAndCaption();
    void screenReadersNameTheControls();
    void conversionFillsTheOutput();
    void failedConversionKeepsTheOutput();
    void emptyInputRightAfterStartShowsAnError();
    void longResultShowsItsStart_data();
    void longResultShowsItsStart();
    void textSetIntoAFieldShowsItsStart();
    void clickAnywhereOnAnItemSelectsIt_data();
    void clickAnywhereOnAnItemSelectsIt();
    void focusNeverSitsOnAnItemNotSelected();
    void informationMessage();
    void boxFrames_data();
    void boxFrames();
    void informationText();
    void informationTextWrapsAtHalfTheScreen();
    void outerSizeAndPlace();
    void scrollBarsWhenTooSmall();
    void closeEndsTheWindow();

private:
    // Presses Enter and returns the error box's caption and text, or nothing if none came.
    QStringList errorOnEnter();
};

QStringList WindowTest::errorOnEnter() {
    const std::optional<ShownMessage> shown = messageBoxOf([] { press(Qt::Key_Return); });
    return shown ? QStringList{shown->caption, shown->text} : QStringList{};
}

void WindowTest::controlsAndLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::newRow("heading") << "PnlUeberschrift" << QRect(8, 8, 295, 47) << kCaption;
    QTest::newRow("input label") << "LblEingabe" << QRect(112, 77, 0, 13) << "Grad-Eingabe:";
    QTest::newRow("output label") << "LblAusgabe" << QRect(112, 132, 0, 13) << "Grad-Ausgabe:";
    QTest::newRow("group") << "RadGrpGradAuswahl" << QRect(8, 77, 89, 97) << "Grad-Auswahl";
    QTest::newRow("item 0") << "RadCelsiusInFahrenheit" << QRect(8, 14, 79, 39)
                            << QString::fromUtf8("°C in °F");
    QTest::newRow("item 1") << "RadFahrenheitInCelsius" << QRect(8, 53, 79, 39)
                            << QString::fromUtf8("°F in °C");
    QTest::newRow("input") << "EdtEingabe" << QRect(112, 95, 73, 21) << "";
    QTest::newRow("Berechnen") << "BitBtnBerechnen" << QRect(208, 77, 95, 27) << "&Berechnen";
    QTest::newRow("Information") << "BitBtnInformation" << QRect(208, 111, 95, 27)
                                 << "&Information";
    QTest::newRow("Schliessen") << "BitBtnSchliessen" << QRect(208, 146, 95, 27)
                                << QString::fromUtf8("&Schließen");
    QTest::newRow("output") << "EdtAusgabe" << QRect(112, 150, 73, 21) << "";
}

void WindowTest::controlsAndLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->property(qobject_cast<QGroupBox*>(control) ? "title" : "text").toString(),
             text);
    if (geometry.width() == 0) {
        // A label is as wide as its text.
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->width(), control->sizeHint().width());
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QVERIFY(!button->icon().isNull());
        QCOMPARE(button->iconSize(), QSize(18, 18));
    }
}

// The width a widget has when it is first painted.
class WidthAtFirstPaint : public QObject {
public:
    explicit WidthAtFirstPaint(QWidget* widget) { widget->installEventFilter(this); }

    std::optional<int> width;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !width) {
            width = static_cast<QWidget*>(watched)->width();
        }
        return false;
    }
};

void WindowTest::labelsFitTheirTextWhenFirstPainted() {
    TForm1 form;
    const WidthAtFirstPaint input(form.LblEingabe);
    const WidthAtFirstPaint output(form.LblAusgabe);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(input.width && output.width);
    QCOMPARE(*input.width, form.LblEingabe->sizeHint().width());
    QCOMPARE(*output.width, form.LblAusgabe->sizeHint().width());
}

void WindowTest::headingAndCaption() {
    QCOMPARE(form_->windowTitle(), kCaption);
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    const QFont heading = form_->PnlUeberschrift->font();
    // Arial on Windows; elsewhere the form names Liberation Sans, which has its metrics.
#ifdef Q_OS_WIN
    QCOMPARE(heading.family(), QStringLiteral("Arial"));
#else
    QCOMPARE(heading.family(), QStringLiteral("Liberation Sans"));
#endif
    QCOMPARE(heading.pointSize(), 14);
    QVERIFY(heading.bold());
    QCOMPARE(form_->PnlUeberschrift->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    QCOMPARE(form_->PnlUeberschrift->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_->EdtEingabe->font().pointSize(), 8);
    // Windows has MS Sans Serif and Arial; elsewhere what stands in for them is the one font the
    // program asks for, not whatever the machine falls back to.
    for (const QWidget* control :
         {static_cast<QWidget*>(form_->PnlUeberschrift), static_cast<QWidget*>(form_->EdtEingabe),
          static_cast<QWidget*>(form_->RadGrpGradAuswahl)}) {
#ifdef Q_OS_WIN
        QCOMPARE(QFontInfo(control->font()).family(), control->font().family());
#else
        QCOMPARE(QFontInfo(control->font()).family(), QStringLiteral("Liberation Sans"));
#endif
    }
    QVERIFY(form_->EdtAusgabe->isReadOnly());
    QCOMPARE(form_->EdtEingabe->text(), QString());
    QCOMPARE(form_->EdtAusgabe->text(), QString());
    QVERIFY(form_->RadCelsiusInFahrenheit->isChecked());
}

void WindowTest::screenReadersNameTheControls() {
    const auto name = [](QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    QCOMPARE(name(form_->EdtEingabe), QStringLiteral("Grad-Eingabe:"));
    QCOMPARE(name(form_->EdtAusgabe), QStringLiteral("Grad-Ausgabe:"));
    QCOMPARE(name(form_->BitBtnBerechnen), QStringLiteral("Berechnen"));
    QCOMPARE(name(form_->BitBtnInformation), QStringLiteral("Information"));
    QCOMPARE(name(form_->BitBtnSchliessen), QString::fromUtf8("Schließen"));
    QCOMPARE(name(form_->RadFahrenheitInCelsius), QString::fromUtf8("°F in °C"));
}

void WindowTest::conversionFillsTheOutput() {
    press(Qt::Key_Tab);
    type("37");
    press(Qt::Key_Return);
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
    // Choosing the other direction converts nothing until asked.
    QTest::mouseClick(form_->RadFahrenheitInCelsius, Qt::LeftButton);
    QVERIFY(form_->RadFahrenheitInCelsius->isChecked());
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
    QTest::mouseClick(form_->BitBtnBerechnen, Qt::LeftButton);
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("2,78"));
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("37"));
}

void WindowTest::failedConversionKeepsTheOutput() {
    press(Qt::Key_Tab);
    type("37");
    press(Qt::Key_Return);
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
    form_->EdtEingabe->clear();
    type("-");

    QCOMPARE(errorOnEnter(),
             (QStringList{applicationTitle(),
                          QString::fromStdString(invalidNumberMessage("-")) + u'.'}));
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("-"));
    QVERIFY(form_->RadCelsiusInFahrenheit->isChecked());
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());
    QTRY_COMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    // The window takes input again at once.
    form_->EdtEingabe->clear();
    type("1e400");
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("1400"));
    // Pasted texts reach the conversion unfiltered.
    form_->EdtEingabe->setText(QStringLiteral("1e5000"));
    QCOMPARE(errorOnEnter(),
             (QStringList{applicationTitle(),
                          QString::fromStdString(invalidNumberMessage("1e5000")) + u'.'}));
    for (const char* tooLarge : {"1e400", "1e308"}) {
        form_->EdtEingabe->setText(QString::fromLatin1(tooLarge));
        QCOMPARE(errorOnEnter(),
                 (QStringList{applicationTitle(), QString::fromUtf8("Gleitkommaüberlauf.")}));
    }
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
}

void WindowTest::emptyInputRightAfterStartShowsAnError() {
    QCOMPARE(
        errorOnEnter(),
        (QStringList{applicationTitle(), QString::fromStdString(invalidNumberMessage("")) + u'.'}));
    QCOMPARE(form_->EdtAusgabe->text(), QString());
    QTRY_COMPARE(QApplication::focusWidget(), form_->RadCelsiusInFahrenheit);
}

// The first and the last character position that `field` shows, as it paints itself: Qt scrolls
// the text only when it paints.
static QPair<int, int> shownRange(QLineEdit* field) {
    field->grab();
    const int middle = field->height() / 2;
    return {field->cursorPositionAt(QPoint(2, middle)),
            field->cursorPositionAt(QPoint(field->width() - 3, middle))};
}

// The longest results, negative ones of ten million and more and those with a three-digit
// exponent, are wider than the output field: it shows their start, the sign included, as the
// platform's field shows the start of a text set into it, and again when the same result comes once
// more after the user has looked at its end.
void WindowTest::longResultShowsItsStart_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Umrechnungsrichtung>("richtung");
    const auto celsius = Umrechnungsrichtung::CelsiusInFahrenheit;
    const auto fahrenheit = Umrechnungsrichtung::FahrenheitInCelsius;
    QTest::newRow("minus ten million") << "-17999982" << fahrenheit;
    QTest::newRow("negative, three-digit exponent") << "-1e300" << fahrenheit;
    QTest::newRow("largest magnitude, positive") << "9,98718e307" << celsius;
    QTest::newRow("largest magnitude, negative: the longest text") << "-9,98718e307" << celsius;
}

void WindowTest::longResultShowsItsStart() {
    QFETCH(QString, input);
    QFETCH(Umrechnungsrichtung, richtung);
    if (richtung == Umrechnungsrichtung::FahrenheitInCelsius) {
        press(Qt::Key_Down);
    }
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    QApplication::clipboard()->setText(input);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    press(Qt::Key_Return);

    QLineEdit* output = form_->EdtAusgabe;
    const QString result = QString::fromStdString(Umrechnen(input.toStdString(), richtung));
    QCOMPARE(output->text(), result);
    QCOMPARE(shownRange(output).first, 0);

    // In the output field, End shows the end, not the start: in Liberation Sans every one of
    // these results is wider than the field (in Windows's MS Sans Serif not all are). Enter
    // there converts again.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), output);
    press(Qt::Key_End);
    QCOMPARE(shownRange(output).second, result.size());
#ifndef Q_OS_WIN
    QVERIFY(shownRange(output).first > 0);
#endif
    press(Qt::Key_Return);
    QCOMPARE(output->text(), result);
    QCOMPARE(shownRange(output).first, 0);
}

// Wherever a text is set into either field, the field shows its start; what the user types or
// pastes leaves the caret behind it, as ever.
void WindowTest::textSetIntoAFieldShowsItsStart() {
    const QString wide = QStringLiteral("-1234567890,123456789");
    for (QLineEdit* field : {form_->EdtEingabe, form_->EdtAusgabe}) {
        field->setText(wide);
        QCOMPARE(shownRange(field).first, 0);
        QVERIFY(shownRange(field).second < wide.size());
        QCOMPARE(field->cursorPosition(), 0);
    }
    form_->EdtEingabe->clear();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    QApplication::clipboard()->setText(wide);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    type("5");
    QCOMPARE(form_->EdtEingabe->cursorPosition(), wide.size() + 1);
    QCOMPARE(shownRange(form_->EdtEingabe).second, wide.size() + 1);
}

// The points are in the radio group; each item is its whole rectangle, the space beside and
// above its circle and label included, and a click there selects it and gives it the focus. A
// click beside the items changes nothing.
void WindowTest::clickAnywhereOnAnItemSelectsIt_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("fromTheOther");
    const QList<QPair<const char*, QPoint>> points = {
        {"top left corner of item 1", {8, 53}},    {"top right corner of item 1", {86, 53}},
        {"bottom left corner of item 1", {8, 91}}, {"bottom right corner of item 1", {86, 91}},
        {"beside the label of item 1", {80, 72}},  {"above the label of item 1", {40, 55}},
        {"below the label of item 0", {40, 50}},   {"beside the label of item 0", {82, 33}},
        {"group frame left of item 1", {4, 72}},   {"group frame right of item 0", {88, 33}},
        {"group caption above item 0", {40, 6}},   {"group frame below item 1", {40, 94}},
    };
    for (const auto& [name, point] : points) {
        QTest::newRow(qPrintable(QStringLiteral("%1, item 0 selected").arg(name)))
            << point << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, item 1 selected").arg(name))) << point << true;
    }
}

void WindowTest::clickAnywhereOnAnItemSelectsIt() {
    QFETCH(QPoint, point);
    QFETCH(bool, fromTheOther);
    QRadioButton* const items[] = {form_->RadCelsiusInFahrenheit, form_->RadFahrenheitInCelsius};
    if (fromTheOther) {
        press(Qt::Key_Down);
        QVERIFY(items[1]->isChecked());
    }
    QRadioButton* const before = items[fromTheOther ? 1 : 0];
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->EdtEingabe);
    QRadioButton* hit = nullptr;
    for (QRadioButton* item : items) {
        if (item->geometry().contains(point)) {
            hit = item;
        }
    }

    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                      form_->RadGrpGradAuswahl->mapTo(form_.get(), point));
    QRadioButton* const selected = hit ? hit : before;
    QVERIFY(selected->isChecked());
    QCOMPARE(QApplication::focusWidget(), hit ? static_cast<QWidget*>(hit) : form_->EdtEingabe);
    // The tab stop is the selected item, from either side.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    if (!hit) {
        press(Qt::Key_Tab, Qt::ShiftModifier);
    }
    QCOMPARE(QApplication::focusWidget(), selected);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), selected);
}

// Whatever the way, the focus never rests on the item that is not selected: focus and selection
// go together, so a press that gives an item the focus selects it, also where the button is
// released beside it; an item that loses the selection while focused hands the focus to the
// one that has it; Enter converts in the direction of the focused item.
void WindowTest::focusNeverSitsOnAnItemNotSelected() {
    QRadioButton* const celsius = form_->RadCelsiusInFahrenheit;
    QRadioButton* const fahrenheit = form_->RadFahrenheitInCelsius;
    const auto onForm = [this](QWidget* control, QPoint point) {
        return control->mapTo(form_.get(), point);
    };
    form_->EdtEingabe->setText(QStringLiteral("37"));
    form_->EdtEingabe->setFocus(Qt::TabFocusReason);

    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {}, onForm(fahrenheit, {70, 5}));
    QCOMPARE(QApplication::focusWidget(), fahrenheit);
    QVERIFY(fahrenheit->isChecked());
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {},
                        onForm(form_->LblAusgabe, {5, 5}));
    QVERIFY(fahrenheit->isChecked());
    QCOMPARE(QApplication::focusWidget(), fahrenheit);
    press(Qt::Key_Return);
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("2,78"));

    // A click on the other item from the input field.
    form_->EdtEingabe->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, onForm(celsius, {75, 3}));
    QVERIFY(celsius->isChecked());
    QCOMPARE(QApplication::focusWidget(), celsius);
    press(Qt::Key_Return);
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));

    // Selected by a call, the other item takes the focus along; given the focus by a call, an
    // item is selected.
    fahrenheit->setChecked(true);
    QCOMPARE(QApplication::focusWidget(), fahrenheit);
    press(Qt::Key_Return);
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("2,78"));
    celsius->setFocus(Qt::OtherFocusReason);
    QVERIFY(celsius->isChecked());
    QCOMPARE(QApplication::focusWidget(), celsius);
    // Alt+letter presses a button and leaves the focus where it is.
    press(Qt::Key_B, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), celsius);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
        press(key);
        QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget())->isChecked());
    }
}

void WindowTest::boxFrames_data() {
    QTest::addColumn<QKeyCombination>("opening");
    QTest::newRow("information message") << QKeyCombination(Qt::AltModifier, Qt::Key_I);
    QTest::newRow("error box") << QKeyCombination(Qt::Key_Return);
}

// Both boxes have a fixed dialog frame whose title bar holds a close box and nothing else: no
// icon, no sizing border, no minimize, maximize or help box.
void WindowTest::boxFrames() {
    QFETCH(QKeyCombination, opening);
    form_->EdtEingabe->clear();
    const bool seen = whileModal([&] { press(opening.key(), opening.keyboardModifiers()); },
                                 [&](QWidget* box) {
                                     QCOMPARE(box->minimumSize(), box->maximumSize());
                                     QCOMPARE(box->size(), box->minimumSize());
                                     const Qt::WindowFlags flags = box->windowFlags();
                                     QVERIFY(flags & Qt::WindowCloseButtonHint);
                                     QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
                                     QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
#ifdef Q_OS_WIN
                                     // What Windows draws, from the window's own styles.
                                     const auto window = reinterpret_cast<HWND>(box->winId());
                                     const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
                                     const LONG_PTR extended =
                                         GetWindowLongPtrW(window, GWL_EXSTYLE);
                                     QVERIFY(style & WS_CAPTION);
                                     QVERIFY(style & WS_SYSMENU);
                                     QVERIFY(!(style & WS_THICKFRAME));
                                     QVERIFY(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)));
                                     QVERIFY(extended & WS_EX_DLGMODALFRAME);
                                     // No icon of its own: none in the title bar.
                                     QCOMPARE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
                                     QCOMPARE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
#endif
                                     press(Qt::Key_Escape);
                                     QVERIFY(!box->isVisible());
                                 });
    QVERIFY(seen);
}

void WindowTest::informationMessage() {
    form_->EdtEingabe->setText(QStringLiteral("37"));
    form_->EdtAusgabe->setText(QStringLiteral("98,60"));
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        const bool seen = whileModal(
            [] { press(Qt::Key_I, Qt::AltModifier); },
            [&](QWidget* box) {
                auto* message = qobject_cast<InformationMessage*>(box);
                QVERIFY(message);
                QCOMPARE(message->windowTitle(), QStringLiteral("Informationen"));
                QCOMPARE(message->windowModality(), Qt::ApplicationModal);
                QVERIFY(!(message->windowFlags() & Qt::WindowMaximizeButtonHint));
                QVERIFY(!(message->windowFlags() & Qt::WindowMinimizeButtonHint));
                QCOMPARE(message->minimumSize(), message->maximumSize());
                const QStringList lines = message->textLabel()->text().split(u'\n');
                QCOMPARE(lines.size(), 11);
                QCOMPARE(lines[0], kCaption);
                QVERIFY(lines[3].isEmpty() && lines[5].isEmpty() && lines[9].isEmpty());
                QVERIFY(!message->findChild<QLabel*>(QStringLiteral("icon"))->pixmap().isNull());
                QCOMPARE(QApplication::focusWidget(), message->okButton());
                QVERIFY(message->okButton()->isDefault());
                const QRect screen = QGuiApplication::primaryScreen()->geometry();
                QVERIFY(qAbs(outerGeometry(message).center().x() - screen.center().x()) <= 1);
                QVERIFY(qAbs(outerGeometry(message).center().y() - screen.center().y()) <= 1);
                press(closing);
                QVERIFY(!message->isVisible());
            });
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::focusWidget(), form_->RadCelsiusInFahrenheit);
    }
    QCOMPARE(form_->EdtEingabe->text(), QStringLiteral("37"));
    QCOMPARE(form_->EdtAusgabe->text(), QStringLiteral("98,60"));
    QVERIFY(form_->RadCelsiusInFahrenheit->isChecked());
}

void WindowTest::informationText() {
    const QString text = QString::fromUtf8(kInformationText);
    QVERIFY(!text.contains(u'\n'));
    QVERIFY(!text.endsWith(u'\r'));
    const QStringList lines = text.split(u'\r');
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0], kCaption);
    QCOMPARE(lines[1], QStringLiteral("Programm zur Temperaturumrechnung von Grad Celsius"));
    QCOMPARE(lines[2], QStringLiteral("in Grad Fahrenheit und umgekehrt."));
    QVERIFY(!lines[4].isEmpty());
    QVERIFY(lines[7].contains(QString::fromUtf8("ü")));
    QVERIFY(lines[8].contains(QString::fromUtf8("ä")));
    QVERIFY(lines[10].startsWith(QStringLiteral("Kontakt: ")));
    QVERIFY(lines[10].endsWith(QStringLiteral("@example.org")));
}

// On an 800-pixel screen (offscreen's) the text block may be 400 wide at most. The
// message box font is the system's, so the rules are checked, not its pixels.
void WindowTest::informationTextWrapsAtHalfTheScreen() {
    const int limit = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QString longLine = QStringLiteral("Eine Zeile, die viel breiter ist als die Hälfte des "
                                            "Bildschirms, wird an ihren Leerzeichen umbrochen, "
                                            "auf einem schmalen wie auf einem breiten.");
    const auto height = [](const QString& text) {
        return InformationMessage(text).textLabel()->height();
    };
    const InformationMessage wide(QStringLiteral("kurz\r") + longLine);
    const QLabel& label = *wide.textLabel();
    QVERIFY(QFontMetrics(label.font()).horizontalAdvance(longLine) > limit);
    QVERIFY(label.width() <= limit);
    QVERIFY(label.width() > limit * 3 / 4);
    // Broken, not cut off: the text needs no more than the label's height at the label's width,
    // and more than it would in a single line.
    QVERIFY(label.heightForWidth(label.width()) <= label.height());
    QVERIFY(label.height() > height(QStringLiteral("kurz\rkurz")));

    const InformationMessage narrow(QStringLiteral("kurz\r\rlänger als kurz"));
    QCOMPARE(narrow.textLabel()->font(), label.font());
    QVERIFY(qAbs(narrow.textLabel()->width() -
                 QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("länger als kurz"))) <=
            1);
    // An empty line is as high as one with text.
    QCOMPARE(narrow.textLabel()->height(), height(QStringLiteral("kurz\rx\rlänger als kurz")));
    QVERIFY(narrow.textLabel()->height() > height(QStringLiteral("kurz\rlänger als kurz")));
}

void WindowTest::outerSizeAndPlace() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(outerGeometry(form_.get()),
             QRect((screen.width() - 327) / 2, (screen.height() - 220) / 2, 327, 220));
}

void WindowTest::scrollBarsWhenTooSmall() {
    const auto* clientArea = form_->findChild<QScrollArea*>(QStringLiteral("clientArea"));
    QVERIFY(clientArea);
    const auto scrollBars = [clientArea] {
        return QPair<bool, bool>(clientArea->horizontalScrollBar()->isVisible(),
                                 clientArea->verticalScrollBar()->isVisible());
    };
    form_->resize(303, 174);
    QTRY_COMPARE(scrollBars(), (QPair<bool, bool>(false, false)));
    form_->resize(250, 174);
    QTRY_COMPARE(scrollBars().first, true);
    form_->resize(200, 100);
    QTRY_COMPARE(scrollBars(), (QPair<bool, bool>(true, true)));
    // The keys scroll nothing; moving the focus brings its control into view.
    form_->BitBtnInformation->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), form_->BitBtnSchliessen);
    const int scrolled = clientArea->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_Home}) {
        press(key);
        QCOMPARE(clientArea->verticalScrollBar()->value(), scrolled);
    }
    form_->showMaximized();
    QTRY_COMPARE(scrollBars(), (QPair<bool, bool>(false, false)));
    QCOMPARE(form_->EdtEingabe->mapTo(form_.get(), QPoint()), QPoint(112, 95));
    QCOMPARE(form_->BitBtnSchliessen->mapTo(form_.get(), QPoint()), QPoint(208, 146));
}

void WindowTest::closeEndsTheWindow() {
    QVERIFY(QApplication::quitOnLastWindowClosed());
    form_->EdtEingabe->setFocus();
    press(Qt::Key_S, Qt::AltModifier);
    QVERIFY(!form_->isVisible());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
