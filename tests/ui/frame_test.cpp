// The application frame: the title, the error box and its full-stop rule, the guard around the
// handlers, and the decimal separator taken from the regional settings.
#include "boxes/error_display.h"
#include "boxes/second_click.h"
#include "frame/application_title.h"
#include "frame/decimal_separator_watcher.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

using namespace kalorix;
using namespace kalorix::test;

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromExecutable_data();
    void titleFromExecutable();
    void errorBoxText_data();
    void errorBoxText();
    void escapedErrorIsShownAndFocusComesBack();
    void focusComesBackAfterADoubleClickWithTwoErrors();
    void secondClickOfADoubleClickDoesNotAnswerTheBox_data();
    void secondClickOfADoubleClickDoesNotAnswerTheBox();
    void emptyTitleShowsAnEmptyCaption();
    void messageIsShownWholePastANullCharacter();
    void lineBreaksOfTheMessageBreakItsLines_data();
    void lineBreaksOfTheMessageBreakItsLines();
    void separatorFromLocale_data();
    void separatorFromLocale();
    void separatorIsReadAgainOnLocaleChange();
};

void FrameTest::titleFromExecutable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case") << "C:/Programme/KALORIX.EXE"
                                << "Kalorix";
    QTest::newRow("lower case") << "/usr/bin/kalorix.exe"
                                << "kalorix";
    QTest::newRow("no full stop") << "/opt/Kalorix"
                                  << "Kalorix";
    QTest::newRow("several full stops") << "/opt/Kalo.Rix.exe"
                                        << "Kalo";
    QTest::newRow("nothing before the full stop") << "/opt/.exe"
                                                  << "";
    QTest::newRow("first character kept as it is") << "/opt/kALORIX"
                                                   << "kalorix";
    QTest::newRow("full stop in a folder only") << "/opt/v1.0/KALORIX"
                                                << "Kalorix";
    QTest::newRow("umlauts") << QString::fromUtf8("/opt/ÄRGER.exe") << QString::fromUtf8("Ärger");
}

void FrameTest::titleFromExecutable() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(kalorix::titleFromExecutable(path), title);
}

void FrameTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* name, const char* message, const char* shown) {
        QTest::newRow(name) << QString::fromUtf8(message) << QString::fromUtf8(shown);
    };
    row("ends in ü", "Gleitkommaüberlauf", "Gleitkommaüberlauf.");
    row("ends in a letter", invalidNumberMessage("1,2,3").c_str(),
        (invalidNumberMessage("1,2,3") + '.').c_str());
    row("full stop", "Ende.", "Ende.");
    row("closing quote", "'x'", "'x'");
    row("closing parenthesis", "(x)", "(x)");
    row("comma", "a,", "a,");
    row("minus sign", "a-", "a-");
    row("space", "a ", "a ");
    row("line break", "a\n", "a\n");
    row("slash, just above the full stop", "a/", "a/.");
    row("question mark", "Wie?", "Wie?.");
    row("digit", "42", "42.");
    row("empty", "", "");
}

void FrameTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(kalorix::errorBoxText(message), shown);
}

// A handler that throws, run from a real button click: the box appears with the application
// title and the message, the guard stops the error, and the focus comes back.
void FrameTest::escapedErrorIsShownAndFocusComesBack() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new QPushButton(QStringLiteral("Los"), &window);
    bool unwound = true;
    QObject::connect(button, &QPushButton::clicked, [&] {
        unwound = guarded([] { throw EConvertError(invalidNumberMessage("")); });
    });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    const bool seen = whileModal(
        [&] { button->click(); },
        [&](QWidget* box) {
            auto* messageBox = qobject_cast<QMessageBox*>(box);
            QVERIFY(messageBox);
            QCOMPARE(messageBox->windowTitle(), applicationTitle());
            QCOMPARE(messageBox->text(), QString::fromStdString(invalidNumberMessage("")) + u'.');
            QCOMPARE(messageBox->icon(), QMessageBox::Critical);
            QCOMPARE(messageBox->buttons().size(), 1);
            QCOMPARE(messageBox->windowModality(), Qt::ApplicationModal);
            QVERIFY(!window.isEnabled() || QApplication::activeModalWidget() == box);
            press(Qt::Key_Return);
        });
    QVERIFY(seen);
    QVERIFY(!unwound);
    QCOMPARE(applicationTitle(), QStringLiteral("frame_tests"));
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
}

// The second click comes right after the first box has closed, before the window's activation
// has come back; the second box still knows which window to give it back to.
void FrameTest::focusComesBackAfterADoubleClickWithTwoErrors() {
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Los"), &window);
    QObject::connect(button, &QPushButton::clicked,
                     [] { guarded([] { throw EConvertError(invalidNumberMessage("-")); }); });
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int boxes = 0;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box && QTest::qWaitFor([box] { return QApplication::activeWindow() == box; })) {
            ++boxes;
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        }
    });
    closer.start();
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    closer.stop();
    QCOMPARE(boxes, 2);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), button);
}

// A double click on Berechnen with an input that does not convert: the first click opens the
// box under the pointer, where the second one lands on OK. Only a click of its own answers the
// box: one later than the double-click interval, or farther off than the double-click distance.
void FrameTest::secondClickOfADoubleClickDoesNotAnswerTheBox_data() {
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("offset");
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    QTest::newRow("at once, on the spot") << 80 << 0;
    QTest::newRow("just within the interval, a little off") << interval - 20 << distance;
    QTest::newRow("after the interval") << interval + 20 << 0;
    QTest::newRow("farther off than the distance") << 80 << distance + 4;
}

void FrameTest::secondClickOfADoubleClickDoesNotAnswerTheBox() {
    QFETCH(int, delay);
    QFETCH(int, offset);
    // As the application frame records them.
    const PressRecorder presses(QCoreApplication::instance());
    const bool secondOfADoubleClick =
        delay < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        offset <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    setDecimalSeparator(',');
    const std::unique_ptr<TForm1> form = shownForm();
    press(Qt::Key_Tab);
    type("-");
    QWindow* window = form->windowHandle();
    const QPoint pointer =
        form->BitBtnBerechnen->mapToGlobal(form->BitBtnBerechnen->rect().center());
    // QTest keeps its clicks farther apart than any double click; these carry their own times.
    const int start = QTest::lastMouseTimestamp + 10000;
    QTest::lastMouseTimestamp = start + delay + 10000;
    const auto click = [](QWindow* target, QPoint global, int time) {
        const QPointF local = target->mapFromGlobal(QPointF(global));
        qt_handleMouseEvent(target, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, time);
        qt_handleMouseEvent(target, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, time + 30);
    };

    bool answeredBySecondClick = false;
    bool answeredLater = false;
    const bool seen =
        whileModal([&] { click(window, pointer, start); },
                   [&](QWidget* box) {
                       auto* ok = qobject_cast<QMessageBox*>(box)->buttons().value(0);
                       QVERIFY(ok);
                       box->move(box->pos() + pointer - ok->mapToGlobal(ok->rect().center()));
                       QTRY_COMPARE(ok->mapToGlobal(ok->rect().center()), pointer);
                       click(box->windowHandle(), pointer + QPoint(offset, 0), start + delay);
                       answeredBySecondClick = QApplication::activeModalWidget() != box;
                       if (!answeredBySecondClick) {
                           QVERIFY(!ok->isDown());
                           click(box->windowHandle(), pointer, start + delay + 5000);
                           answeredLater = QApplication::activeModalWidget() != box;
                       }
                   });
    QVERIFY(seen);
    QCOMPARE(answeredBySecondClick, !secondOfADoubleClick);
    QCOMPARE(answeredLater, secondOfADoubleClick);
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), form->BitBtnBerechnen);
}

// Qt would put the executable's name into an empty caption.
void FrameTest::emptyTitleShowsAnEmptyCaption() {
    const bool seen =
        whileModal([] { showErrorBox(QString(), QStringLiteral("Ende.")); },
                   [](QWidget* box) {
                       QVERIFY(!box->windowTitle().isEmpty());
                       QVERIFY(box->windowTitle().trimmed().isEmpty());
                       QCOMPARE(qobject_cast<QMessageBox*>(box)->text(), QStringLiteral("Ende."));
                       press(Qt::Key_Escape);
                   });
    QVERIFY(seen);
}

// Pasting puts what the clipboard holds into the field, a null character too; the message
// quotes the input in full.
void FrameTest::messageIsShownWholePastANullCharacter() {
    const std::string message = invalidNumberMessage(std::string("1\0", 2));
    const std::optional<ShownMessage> shown =
        messageBoxOf([&] { guarded([&] { throw EConvertError(message); }); });
    QVERIFY(shown);
    QCOMPARE(shown->text, QString::fromUtf8(message.data(), qsizetype(message.size())) + u'.');
    QCOMPARE(shown->text.size(), 38);
}

// A pasted input with line breaks: the box shows each CR, LF and CR-LF as the start of a new
// line, as the system's message box does, and keeps the text itself unchanged.
void FrameTest::lineBreaksOfTheMessageBreakItsLines_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("lines");
    const QString rest = QString::fromStdString(invalidNumberMessage("")).mid(1) + u'.';
    QTest::newRow("CR") << "1\r2" << QStringList{"'1", "2" + rest};
    QTest::newRow("LF") << "1\n2" << QStringList{"'1", "2" + rest};
    QTest::newRow("CR-LF, one break") << "1\r\n2" << QStringList{"'1", "2" + rest};
    QTest::newRow("LF-CR, two breaks") << "1\n\r2" << QStringList{"'1", "", "2" + rest};
    QTest::newRow("two CRs") << "1\r\r2" << QStringList{"'1", "", "2" + rest};
    QTest::newRow("all three") << "1\r2\n3\r\n4" << QStringList{"'1", "2", "3", "4" + rest};
    QTest::newRow("at the ends") << "\r\n1\r" << QStringList{"'", "1", rest};
}

void FrameTest::lineBreaksOfTheMessageBreakItsLines() {
    QFETCH(QString, input);
    QFETCH(QStringList, lines);
    setDecimalSeparator(',');
    const std::unique_ptr<TForm1> form = shownForm();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->EdtEingabe);
    QApplication::clipboard()->setText(input);
    press(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form->EdtEingabe->text(), input);

    const QString message =
        QString::fromStdString(invalidNumberMessage(input.toStdString())) + u'.';
    const std::optional<ShownMessage> seen =
        messageBoxOf([] { press(Qt::Key_Return); },
                     [&](QMessageBox* box) {
                         QCOMPARE(box->text(), message);
                         const QList<QLabel*> shown = shownTexts(box);
                         QCOMPARE(shown.size(), 1);
                         const QLabel& label = *shown[0];
                         QCOMPARE(label.text().split(u'\n'), lines);
                         // Every line is on the screen, none drawn over another.
                         const QFontMetrics metrics(label.font());
                         QVERIFY(label.height() >= lines.size() * metrics.lineSpacing());
                         for (const QString& line : lines) {
                             QVERIFY(metrics.horizontalAdvance(line) <= label.width());
                         }
                     });
    QVERIFY(seen);
}

void FrameTest::separatorFromLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char32_t>("separator");
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << U',';
    QTest::newRow("C") << QLocale::c() << U'.';
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << U'.';
    QTest::newRow("Swiss German") << QLocale(QLocale::German, QLocale::Switzerland) << U'.';
    // The Arabic decimal separator, one character of two bytes in UTF-8.
    QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << U'\u066B';
}

void FrameTest::separatorFromLocale() {
    QFETCH(QLocale, locale);
    QFETCH(char32_t, separator);
    QCOMPARE(decimalSeparatorOf(locale), separator);
}

void FrameTest::separatorIsReadAgainOnLocaleChange() {
    QLocale settings(QLocale::German, QLocale::Germany);
    const DecimalSeparatorWatcher watcher([&settings] { return settings; });
    QCOMPARE(decimalSeparator(), U',');

    settings = QLocale::c();
    QCOMPARE(decimalSeparator(), U',');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    QCOMPARE(decimalSeparator(), U'.');
}

QTEST_MAIN(FrameTest)
#include "frame_test.moc"
