// The program's taskbar button on Windows, inside the real application frame: the main window and
// the window that owns it and has the button run on Qt's own window procedure, that of their
// window classes; closed by a message to the window with the button, as other programs close a
// program's window, the main window closes.
#include "inside_the_frame.h"
#include "window/form1.h"

#include <QTest>

#include <windows.h>

using namespace kalorix;
using kalorix::test::theWindow;

namespace {

HWND mainWindow() {
    TForm1* form = theWindow();
    return form ? reinterpret_cast<HWND>(form->winId()) : nullptr;
}

} // namespace

class TaskbarButtonTest : public QObject {
    Q_OBJECT

private slots:
    void qtsOwnWindowProcedure_data();
    void qtsOwnWindowProcedure();
    // Last: it ends the frame.
    void closedThroughTheButtonsWindow();
};

void TaskbarButtonTest::qtsOwnWindowProcedure_data() {
    QTest::addColumn<bool>("owner");
    QTest::newRow("the main window") << false;
    QTest::newRow("the window with the button") << true;
}

void TaskbarButtonTest::qtsOwnWindowProcedure() {
    QFETCH(bool, owner);
    QVERIFY(QTest::qWaitForWindowExposed(theWindow()));
    const HWND window = owner ? GetWindow(mainWindow(), GW_OWNER) : mainWindow();
    QVERIFY(window);
    const LONG_PTR procedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
    QVERIFY(procedure);
    QCOMPARE(static_cast<ULONG_PTR>(procedure), GetClassLongPtrW(window, GCLP_WNDPROC));
}

void TaskbarButtonTest::closedThroughTheButtonsWindow() {
    TForm1* form = theWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    const HWND owner = GetWindow(mainWindow(), GW_OWNER);
    QVERIFY(owner);
    SendMessageW(owner, WM_CLOSE, 0, 0);
    QVERIFY(!form->isVisible());
}

KALORIX_TEST_INSIDE_THE_FRAME(TaskbarButtonTest)

#include "taskbar_button_test.moc"
