// A main() for QtTest classes that must run inside the program's own application frame: the
// tests run in the frame's message loop once it has shown the window, and close the window when
// they are done, which ends the frame.
#pragma once

#include "kalorix/ui/application_frame.h"
#include "window/form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <optional>

namespace kalorix::test {

// The window the frame has made, found as a user's tools find it: by its name.
inline TForm1* theWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form1")) {
            return qobject_cast<TForm1*>(window);
        }
    }
    return nullptr;
}

template <typename Test> int runInsideTheFrame(int argc, char** argv) {
    static std::optional<int> failures;
    // The frame hands Qt no arguments; QtTest's own (a test function's name, -o ...) come from
    // here.
    static const QStringList arguments = [&] {
        QStringList list;
        for (int i = 0; i < argc; ++i) {
            list.append(QString::fromLocal8Bit(argv[i]));
        }
        return list;
    }();
    // Called when the frame has made the application object, before its loop starts.
    qAddPreRoutine([] {
        QTimer::singleShot(0, [] {
            Test test;
            failures = QTest::qExec(&test, arguments);
            theWindow()->close();
        });
    });
    runApplication(argc, argv);
    return failures.value_or(EXIT_FAILURE);
}

} // namespace kalorix::test

#define KALORIX_TEST_INSIDE_THE_FRAME(Test)                                                        \
    int main(int argc, char** argv) {                                                              \
        return kalorix::test::runInsideTheFrame<Test>(argc, argv);                                 \
    }
