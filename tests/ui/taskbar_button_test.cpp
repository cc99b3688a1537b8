// The program's taskbar button on Windows, inside the real application frame: the main window and
// the window that owns it and has the button run on Qt's own window procedure, that of their
// window classes; minimized from its minimize box, the main window is hidden and the window with
// the button minimized, without the main window ever being minimized on its own; activated, as
// the taskbar activates it, the window with the button hands the keyboard focus on to the main
// window; closed by a message to it, as other programs close a program's window, the main window
// closes.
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
    void minimizedAsAWhole();
    void focusHandedOnByTheButtonsWindow();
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

void TaskbarButtonTest::minimizedAsAWhole() {
    TForm1* form = theWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    const HWND main = mainWindow();
    const HWND owner = GetWindow(main, GW_OWNER);
    QVERIFY(owner);
    SendMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    QTRY_VERIFY(IsIconic(owner) && !IsWindowVisible(main));
    QVERIFY(!IsIconic(main));
    SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
    QTRY_VERIFY(!IsIconic(owner) && IsWindowVisible(main));
    QTRY_VERIFY(form->isActiveWindow());
}

void TaskbarButtonTest::focusHandedOnByTheButtonsWindow() {
    TForm1* form = theWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    const HWND owner = GetWindow(mainWindow(), GW_OWNER);
    QVERIFY(owner);
    // Answered with the window it was active before: activated.
    QCOMPARE(SetActiveWindow(owner), mainWindow());
    QTRY_COMPARE(GetFocus(), mainWindow());
    QTRY_VERIFY(form->isActiveWindow());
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
