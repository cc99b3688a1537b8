// A seeded monkey on the real window: ten thousand random key presses, with pastes of random
// texts and random mouse clicks between them, each box and menu that opens closed again. After
// every step the window still answers, its output field holds nothing or the result of its
// input, and an error box says what the conversion of the input says. At the end Alt+S still
// ends the program.
//   KALORIX_MONKEY_SEED=<n>  repeats the run that printed that seed
//   KALORIX_MONKEY_KEYS=<n>  presses that many keys instead of 10000
#include "boxes/error_display.h"
#include "boxes/information_message.h"
#include "context_menu.h"
#include "frame/application_title.h"
#include "kalorix/conversion.h"
#include "kalorix/decimal_separator.h"
#include "kalorix/errors.h"
#include "seeded_random.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

using namespace kalorix;
using namespace kalorix::test;

namespace {

struct Counts {
    int steps = 0;
    int keys = 0;
    int altLetters = 0;
    int pastesByKey = 0;
    int pastesByMenu = 0;
    int longPastes = 0;
    int clicks = 0;
    int menus = 0;
    int errorBoxes = 0;
    int informationMessages = 0;
    int conversions = 0;
    int closes = 0;
};

// Ends the process when one step runs longer than a minute, a hang, after naming the step and
// the seed that repeats it.
class Watchdog {
public:
    explicit Watchdog(quint64 seed) : seed_(seed), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void startStep(int index, const QString& what) {
        const std::lock_guard lock(mutex_);
        step_ = index;
        what_ = what.toStdString();
        started_ = std::chrono::steady_clock::now();
    }

private:
    static constexpr std::chrono::seconds kLimit{60};

    void watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stopped_; })) {
            if (step_ >= 0 && std::chrono::steady_clock::now() - started_ > kLimit) {
                std::fprintf(stderr, "monkey: step %d (%s) hangs; KALORIX_MONKEY_SEED=%llu\n",
                             step_, what_.c_str(), static_cast<unsigned long long>(seed_));
                std::abort();
            }
        }
    }

    const quint64 seed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    int step_ = -1;
    std::string what_;
    std::chrono::steady_clock::time_point started_;
    std::thread thread_;
};

// The conversion's error message for `input`, nothing if the input converts.
std::optional<QString> conversionError(const QString& input, Umrechnungsrichtung richtung) {
    try {
        Umrechnen(input.toStdString(), richtung);
        return std::nullopt;
    } catch (const Exception& error) {
        return QString::fromUtf8(error.message().data(),
                                 static_cast<qsizetype>(error.message().size()));
    }
}

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return QKeySequence(QKeyCombination(modifiers, key)).toString(QKeySequence::PortableText);
}

class Monkey {
public:
    Monkey(TForm1& form, quint64 seed) : form_(form), seed_(seed), random_(seed), watchdog_(seed) {
        closer_.setInterval(0);
        QObject::connect(&closer_, &QTimer::timeout, [this] { closeWhatIsOpen(); });
    }

    // Runs until `keyPresses` keys are pressed or a check fails; returns the first failure.
    QString run(int keyPresses) {
        closer_.start();
        output_ = form_.EdtAusgabe->text();
        while (counts_.keys < keyPresses && failure_.isEmpty()) {
            const int choice = random_.below(100);
            if (choice < 82) {
                pressKey();
            } else if (choice < 92) {
                paste();
            } else {
                click();
            }
            check();
            ++counts_.steps;
        }
        closer_.stop();
        return failure_;
    }

    const Counts& counts() const { return counts_; }

private:
    QWindow* window() const { return form_.windowHandle(); }

    Umrechnungsrichtung richtung() const {
        return form_.RadFahrenheitInCelsius->isChecked() ? Umrechnungsrichtung::FahrenheitInCelsius
                                                         : Umrechnungsrichtung::CelsiusInFahrenheit;
    }

    void startStep(const QString& what) {
        step_ = what;
        watchdog_.startStep(counts_.steps, what);
    }

    void fail(const QString& what) {
        if (failure_.isEmpty()) {
            failure_ = QStringLiteral("step %1 (").arg(counts_.steps) + step_ +
                       QStringLiteral("): ") + what +
                       QStringLiteral("; KALORIX_MONKEY_SEED=%1").arg(seed_);
        }
    }

    // Letters (with Alt the buttons' letters among them), digits twice as often, what a
    // number is typed with, the editing keys and the window's own keys.
    void pressKey() {
        static const QList<Qt::Key> keys = [] {
            QList<Qt::Key> list;
            const auto add = [&list](std::initializer_list<Qt::Key> some, int times) {
                for (const Qt::Key key : some) {
                    list.insert(list.size(), times, key);
                }
            };
            for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
                add({static_cast<Qt::Key>(key)}, 1);
            }
            for (int key = Qt::Key_0; key <= Qt::Key_9; ++key) {
                add({static_cast<Qt::Key>(key)}, 2);
            }
            add({Qt::Key_Return, Qt::Key_Tab}, 3);
            add({Qt::Key_Minus, Qt::Key_Comma, Qt::Key_Backspace, Qt::Key_Escape, Qt::Key_Left,
                 Qt::Key_Right, Qt::Key_Up, Qt::Key_Down},
                2);
            add({Qt::Key_Period, Qt::Key_Plus, Qt::Key_Space, Qt::Key_Delete, Qt::Key_Home,
                 Qt::Key_End, Qt::Key_Insert, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Enter,
                 Qt::Key_Backtab, Qt::Key_Menu, Qt::Key_F1, Qt::Key_F4, Qt::Key_F10},
                1);
            return list;
        }();
        const Qt::Key key = random_.pick(keys);
        const Qt::KeyboardModifiers held = randomModifiers();
        startStep(QStringLiteral("key ") + keyName(key, held));
        ++counts_.keys;
        if ((held & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z) {
            ++counts_.altLetters;
        }
        QTest::keyClick(window(), key, held);
    }

    Qt::KeyboardModifiers randomModifiers() {
        const int roll = random_.below(100);
        if (roll < 45) {
            return Qt::NoModifier;
        }
        if (roll < 60) {
            return Qt::ShiftModifier;
        }
        if (roll < 70) {
            return Qt::ControlModifier;
        }
        if (roll < 85) {
            return Qt::AltModifier;
        }
        if (roll < 90) {
            return Qt::ControlModifier | Qt::ShiftModifier;
        }
        if (roll < 95) {
            return Qt::AltModifier | Qt::ShiftModifier;
        }
        return roll < 98 ? Qt::ControlModifier | Qt::AltModifier : Qt::MetaModifier;
    }

    // A number as the field reads it: blanks, a sign, digits with the separator, an exponent;
    // now and then with one character changed.
    QString randomNumber() {
        const auto digits = [this](int most) {
            QString part;
            for (int count = random_.below(most + 1); count > 0; --count) {
                part += QChar(u'0' + random_.below(10));
            }
            return part;
        };
        QString text;
        if (random_.chance(10)) {
            text += u' ';
        }
        if (random_.chance(30)) {
            text += random_.chance(80) ? u'-' : u'+';
        }
        text += digits(8);
        if (random_.chance(50)) {
            text += u',' + digits(5);
        }
        if (random_.chance(15)) {
            text += random_.chance(50) ? u'e' : u'E';
            if (random_.chance(40)) {
                text += random_.chance(50) ? u'-' : u'+';
            }
            text += digits(4);
        }
        if (!text.isEmpty() && random_.chance(15)) {
            static const QString others = QStringLiteral(".,-+eE x");
            text[random_.below(static_cast<int>(text.size()))] =
                others[random_.below(static_cast<int>(others.size()))];
        }
        return text;
    }

    // Short texts a user might paste, many of them numbers, others any bytes as Latin-1 (a null
    // character among them) or as UTF-8; now and then one of Qt's default length limit for a
    // field, 32767 characters, or longer, which the field takes whole as well. The field takes
    // time to lay out a long text at every key, so a long one is rare.
    QString randomText() {
        const int kind = random_.below(200);
        QString text;
        if (kind < 90) {
            text = randomNumber();
        } else if (kind < 198) {
            QByteArray bytes(random_.below(40), '\0');
            for (char& byte : bytes) {
                byte = static_cast<char>(random_.below(256));
            }
            text = kind < 150 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
        } else if (kind < 199) {
            const int length = 1000 + random_.below(40000);
            for (int i = 0; i < length; ++i) {
                text += QChar(0x20 + random_.below(0xE0));
            }
        } else {
            text = QString(random_.chance(50) ? 32767 : 40000, u'0');
            for (QChar& c : text) {
                c = QChar(u'0' + random_.below(10));
            }
        }
        return text;
    }

    // Mostly over the whole input, as a user clicks into the field and selects its text
    // first; else wherever the focus is.
    void paste() {
        const QString text = randomText();
        if (text.size() > 1000) {
            ++counts_.longPastes;
        }
        QApplication::clipboard()->setText(text);
        const bool over = random_.chance(70);
        const bool byKey = random_.chance(60);
        QLineEdit* field = over || random_.chance(85) ? form_.EdtEingabe : form_.EdtAusgabe;
        startStep(QStringLiteral("paste %1 characters %2 by %3")
                      .arg(text.size())
                      .arg(over    ? QStringLiteral("over the input")
                           : byKey ? QStringLiteral("at the focus")
                                   : QStringLiteral("into ") + field->objectName(),
                           byKey ? QStringLiteral("Shift+Insert") : QStringLiteral("the menu")));
        if (over) {
            QTest::mouseClick(window(), Qt::LeftButton, {},
                              field->mapTo(&form_, field->rect().center()));
            QTest::keyClick(window(), Qt::Key_End);
            QTest::keyClick(window(), Qt::Key_Home, Qt::ShiftModifier);
        }
        if (byKey) {
            ++counts_.pastesByKey;
            QTest::keyClick(window(), Qt::Key_Insert, Qt::ShiftModifier);
            return;
        }
        // The field's context menu, opened by the right mouse button, and its Paste entry.
        ++counts_.pastesByMenu;
        pastingByMenu_ = true;
        QMenu* menu = openContextMenu(field);
        if (!menu) {
            pastingByMenu_ = false;
            fail(QStringLiteral("the right mouse button opened no menu"));
            return;
        }
        ++counts_.menus;
        QAction* entry = entryOf(*menu, "&Paste");
        if (!entry) {
            // The output field is read-only and offers none.
            pastingByMenu_ = false;
            if (!field->isReadOnly()) {
                fail(QStringLiteral("the field's menu has no Paste"));
            }
            return;
        }
        const bool enabled = entry->isEnabled();
        choose(*menu, entry);
        pastingByMenu_ = false;
        if (enabled && QApplication::activePopupWidget() == menu) {
            fail(QStringLiteral("the menu stayed open after Paste"));
        }
    }

    void click() {
        static const QList<Qt::MouseButton> buttons = {
            Qt::LeftButton, Qt::LeftButton,  Qt::LeftButton,  Qt::LeftButton,  Qt::LeftButton,
            Qt::LeftButton, Qt::RightButton, Qt::RightButton, Qt::MiddleButton};
        const QPoint at(random_.below(form_.width()), random_.below(form_.height()));
        const Qt::MouseButton button = random_.pick(buttons);
        const Qt::KeyboardModifiers held =
            random_.chance(90) ? Qt::NoModifier : Qt::KeyboardModifiers(Qt::ShiftModifier);
        // Not with the right button: its second press would close the menu of the first before
        // it is shown (see waitUntilShown).
        const bool twice = button == Qt::LeftButton && random_.chance(10);
        const QWidget* under = form_.childAt(at);
        const char* name = button == Qt::LeftButton    ? "left"
                           : button == Qt::RightButton ? "right"
                                                       : "middle";
        startStep(QStringLiteral("%1%2 click at (%3, %4) on %5")
                      .arg(twice ? QStringLiteral("double ") : QString())
                      .arg(QLatin1String(name))
                      .arg(at.x())
                      .arg(at.y())
                      .arg(under ? under->objectName() : QStringLiteral("the window")));
        ++counts_.clicks;
        if (twice) {
            QTest::mouseDClick(window(), button, held, at);
        } else {
            QTest::mouseClick(window(), button, held, at);
        }
    }

    // As a user sees the menu before choosing from it. A menu closed before the platform has
    // taken in its showing would take the activation with it, at least on the offscreen
    // platform, which activates menus.
    void waitUntilShown(QMenu& menu) {
        if (!QTest::qWaitForWindowExposed(&menu)) {
            fail(QStringLiteral("the menu did not appear"));
        }
    }

    // Runs whenever the event loop is idle, the boxes' own loops included.
    void closeWhatIsOpen() {
        if (closing_) {
            return;
        }
        closing_ = true;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (!pastingByMenu_) {
                closeMenu(menu);
            }
        } else if (QWidget* box = QApplication::activeModalWidget()) {
            closeBox(box);
        }
        closing_ = false;
    }

    void closeMenu(QMenu* menu) {
        ++counts_.menus;
        waitUntilShown(*menu);
        const QList<QAction*> actions = menu->actions();
        if (!actions.isEmpty() && random_.chance(50)) {
            choose(*menu, random_.pick(actions));
        }
        // A disabled entry, a separator or a submenu leaves it open.
        for (QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()); open;
             open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QTest::keyClick(open->windowHandle(), Qt::Key_Escape);
            if (QApplication::activePopupWidget() == open) {
                fail(QStringLiteral("Escape does not close the menu"));
                open->close();
            }
        }
    }

    void closeBox(QWidget* box) {
        if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; })) {
            fail(QStringLiteral("the box did not become active"));
        }
        // A box can be active before its window has reached its place: seen under Wine on a
        // busy machine.
        const QRect area = box->screen()->availableGeometry();
        if (!QTest::qWaitFor([&] { return area.contains(box->frameGeometry()); }, 1000)) {
            const QRect frame = box->frameGeometry();
            fail(QStringLiteral("the box (%1x%2 at %3, %4) does not fit on the screen (%5x%6)")
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(area.width())
                     .arg(area.height()));
        }
        QPushButton* ok = nullptr;
        if (auto* messageBox = qobject_cast<QMessageBox*>(box)) {
            ++counts_.errorBoxes;
            ok = qobject_cast<QPushButton*>(messageBox->buttons().value(0));
            const std::optional<QString> error =
                conversionError(form_.EdtEingabe->text(), richtung());
            if (!error) {
                fail(QStringLiteral("an error box, although the input converts"));
            } else if (messageBox->text() != errorBoxText(*error) ||
                       messageBox->windowTitle() != applicationTitle()) {
                fail(QStringLiteral("the error box says \"%1\" instead of \"%2\"")
                         .arg(messageBox->text().left(200), errorBoxText(*error).left(200)));
            }
        } else if (auto* message = qobject_cast<InformationMessage*>(box)) {
            ++counts_.informationMessages;
            ok = message->okButton();
        }
        if (!ok) {
            fail(QStringLiteral("an unknown box: %1").arg(box->metaObject()->className()));
            box->close();
            return;
        }
        const int way = random_.below(5);
        if (way == 4) {
            // As a user who has read the box. QTest's clock stands still while the click that
            // opened the box is handled, so a click at once would come a millisecond after
            // it, the second of a double click where OK lies over that click's spot, and the
            // box rightly ignores that.
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(box, ok->rect().center()),
                              QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1);
        } else {
            static const Qt::Key closing[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                              Qt::Key_Space};
            QTest::keyClick(box->windowHandle(), closing[way]);
        }
        if (QApplication::activeModalWidget() == box) {
            fail(QStringLiteral("the box stayed open (way %1)").arg(way));
            box->close();
        }
    }

    void check() {
        closeWhatIsOpen();
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            fail(QStringLiteral("a box or menu stayed open after the step"));
            return;
        }
        // Schließen closes the window, as it should; it is shown again for the next step.
        if (!form_.isVisible()) {
            ++counts_.closes;
            form_.show();
            form_.activateWindow();
        }
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == &form_; })) {
            fail(QStringLiteral("the window did not become active again"));
            return;
        }
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || !form_.isAncestorOf(focus)) {
            fail(QStringLiteral("no control of the window has the focus"));
        }
        if (form_.RadCelsiusInFahrenheit->isChecked() ==
            form_.RadFahrenheitInCelsius->isChecked()) {
            fail(QStringLiteral("not exactly one direction is selected"));
        }

        static const QRegularExpression result(QStringLiteral("^[-0-9,E]{4,13}$"));
        const QString output = form_.EdtAusgabe->text();
        if (output == output_) {
            return;
        }
        ++counts_.conversions;
        const QString input = form_.EdtEingabe->text();
        if (!result.match(output).hasMatch()) {
            fail(QStringLiteral("the output field holds \"%1\"").arg(output.left(200)));
        } else if (conversionError(input, richtung())) {
            fail(QStringLiteral("the output changed to %1, although \"%2\" does not convert")
                     .arg(output, input.left(200)));
        } else if (output.toStdString() != Umrechnen(input.toStdString(), richtung())) {
            fail(QStringLiteral("the output %1 is not the result of \"%2\"")
                     .arg(output, input.left(200)));
        }
        output_ = output;
    }

    TForm1& form_;
    const quint64 seed_;
    SeededRandom random_;
    Watchdog watchdog_;
    QTimer closer_;
    Counts counts_;
    QString output_;
    QString step_;
    QString failure_;
    bool closing_ = false;
    bool pastingByMenu_ = false;
};

// The offscreen platform tells at each box and menu what it cannot do (raise a window, grab the
// keyboard); thousands of those would crowd out the test's own output.
QtMessageHandler platformNoiseFilter(QtMessageHandler next) {
    static QtMessageHandler forward = nullptr;
    forward = next;
    return [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtWarningMsg ||
            !text.startsWith(QStringLiteral("This plugin does not support"))) {
            forward(type, context, text);
        }
    };
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomInputLeavesTheWindowSound();
};

void MonkeyTest::randomInputLeavesTheWindowSound() {
    const quint64 seed = qEnvironmentVariableIsSet("KALORIX_MONKEY_SEED")
                             ? qEnvironmentVariable("KALORIX_MONKEY_SEED").toULongLong()
                             : QRandomGenerator::system()->generate64();
    const int keyPresses = qEnvironmentVariableIsSet("KALORIX_MONKEY_KEYS")
                               ? qEnvironmentVariableIntValue("KALORIX_MONKEY_KEYS")
                               : 10000;
    // Printed first, so that a crash leaves it in the log too.
    qInfo("KALORIX_MONKEY_SEED=%llu", static_cast<unsigned long long>(seed));
    const QtMessageHandler testLog = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(platformNoiseFilter(testLog));
    const auto restoreLog = qScopeGuard([testLog] { qInstallMessageHandler(testLog); });
    setDecimalSeparator(',');
    const std::unique_ptr<TForm1> form = shownForm();

    QElapsedTimer clock;
    clock.start();
    Monkey monkey(*form, seed);
    const QString failure = monkey.run(keyPresses);
    const Counts& counts = monkey.counts();
    qInfo("%d steps in %lld ms: %d keys (%d Alt+letter), %d pastes by Shift+Insert and %d by "
          "the menu (%d long), %d clicks; %d menus, %d error boxes, %d information messages, "
          "%d new results, %d times closed",
          counts.steps, clock.elapsed(), counts.keys, counts.altLetters, counts.pastesByKey,
          counts.pastesByMenu, counts.longPastes, counts.clicks, counts.menus, counts.errorBoxes,
          counts.informationMessages, counts.conversions, counts.closes);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    if (keyPresses >= 10000) {
        // Every path was taken.
        QVERIFY(counts.errorBoxes > 0 && counts.informationMessages > 0 && counts.closes > 0);
        QVERIFY(counts.conversions > 0 && counts.menus > 0 && counts.pastesByMenu > 0);
    }

    // Once more with the application's loop running: Alt+S ends it, with the exit code 0. The
    // keys go to the focused control, as the platform's do. QTest's window overload would run
    // the loop after each event, and that inner loop, not the application's, would take in the
    // wake-up that the exit sends: on Windows the application's loop then sleeps until the next
    // message comes.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    QTimer::singleShot(
        0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
