#include "frame/taskbar_button.h"

#include "frame/application_title.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>

#include <windows.h>

namespace kalorix {
namespace {

const MSG* windowsMessage(const QByteArray& eventType, void* message) {
    return eventType == "windows_generic_MSG" ? static_cast<const MSG*>(message) : nullptr;
}

} // namespace

bool ButtonWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* windows = windowsMessage(eventType, message);
    return (windows && button_.buttonWindowMessage(windows, result)) ||
           QWindow::nativeEvent(eventType, message, result);
}

ButtonForm1::ButtonForm1(TaskbarButton& button) : button_(button) {
    button_.own(*this);
}

bool ButtonForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* windows = windowsMessage(eventType, message);
    if (windows && button_.mainWindowMessage(windows)) {
        *result = 0;
        return true;
    }
    return TForm1::nativeEvent(eventType, message, result);
}

TaskbarButton::TaskbarButton() {
    owner_.setTitle(applicationTitle());
    owner_.setIcon(QApplication::windowIcon());
    owner_.create();
    const auto owner = reinterpret_cast<HWND>(owner_.winId());
    ownerHandle_ = owner;
    // A frame with a title and a window menu whose entries the button offers, and no size: the
    // window itself never shows, only its button does.
    SetWindowLongPtrW(owner, GWL_STYLE,
                      WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX);
    SetWindowLongPtrW(owner, GWL_EXSTYLE,
                      GetWindowLongPtrW(owner, GWL_EXSTYLE) &
                          ~(WS_EX_TOOLWINDOW | WS_EX_APPWINDOW));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetWindowPos(owner, nullptr, (work.left + work.right) / 2, (work.top + work.bottom) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TaskbarButton::own(QWidget& mainWindow) {
    // Known only once it exists: asked for its handle while Qt creates it, from a message that
    // its creation sends, the window would be created a second time.
    const auto main = reinterpret_cast<HWND>(mainWindow.winId());
    mainWindow_ = &mainWindow;
    mainHandle_ = main;
    mainWindow.windowHandle()->setTransientParent(&owner_);
    // Qt ends the program when its last window without a transient parent closes, which the
    // main window no longer is: closed, it ends the program itself. Minimized, the main window
    // is hidden past Qt, which still counts it as shown.
    QObject::connect(mainWindow.windowHandle(), &QWindow::visibleChanged, qApp, [](bool visible) {
        if (!visible) {
            QCoreApplication::quit();
        }
    });
    // The process's first ShowWindow, with a command that Windows does not replace by the
    // start-up show request: that request is for the main window.
    ShowWindow(static_cast<HWND>(ownerHandle_), SW_SHOWNOACTIVATE);
}

bool TaskbarButton::buttonWindowMessage(const void* message, qintptr* result) {
    const auto* msg = static_cast<const MSG*>(message);
    if (!mainWindow_) {
        return false;
    }
    switch (msg->message) {
    case WM_SYSCOMMAND:
        // Answered here: Qt disables the owner while a box is modal, and Windows carries out no
        // window command of a disabled window.
        switch (msg->wParam & 0xfff0) {
        case SC_MINIMIZE:
            minimizeProgram();
            break;
        case SC_RESTORE:
            ShowWindow(msg->hwnd, SW_RESTORE);
            break;
        case SC_CLOSE:
            mainWindow_->close();
            break;
        default:
            return false;
        }
        *result = 0;
        return true;
    case WM_SIZE:
        // Restored, from its button or by anyone's SW_RESTORE; the windows show once the restore
        // has gone through, as Wine maps no window whose owner is still iconic.
        if (msg->wParam != SIZE_MINIMIZED && minimized_) {
            const auto restore = [this] { restoreProgram(); };
            QMetaObject::invokeMethod(&owner_, restore, Qt::QueuedConnection);
        }
        return false;
    case WM_SETFOCUS:
        // The button activates its window, which hands the focus on to the window the user
        // works in.
        if (!minimized_) {
            const HWND lastActive = GetLastActivePopup(static_cast<HWND>(mainHandle_));
            if (IsWindowVisible(lastActive)) {
                SetFocus(lastActive);
            }
        }
        *result = 0;
        return true;
    case WM_CLOSE:
        // The button's close entry closes the main window, which ends the program.
        mainWindow_->close();
        *result = 0;
        return true;
    default:
        return false;
    }
}

bool TaskbarButton::mainWindowMessage(const void* message) {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xfff0) == SC_MINIMIZE) {
        // The title bar's minimize box, the window menu's entry, Win+Down: the program
        // minimizes, not the owned window on its own.
        minimizeProgram();
        return true;
    }
    if (msg->message == WM_SIZE && msg->wParam == SIZE_MINIMIZED) {
        // Minimized some other way (shown minimized at start-up): the same, once Qt has seen the
        // state.
        const auto minimize = [this] { minimizeProgram(); };
        QMetaObject::invokeMethod(&owner_, minimize, Qt::QueuedConnection);
    }
    return false;
}

void TaskbarButton::minimizeProgram() {
    if (minimized_) {
        return;
    }
    minimized_ = true;
    const auto main = static_cast<HWND>(mainHandle_);
    // Windows hides the windows an owner owns as it minimizes it, but not those they own in
    // turn; and where the windows are frames of an X11 window manager (Wine), hidden by the
    // program they are hidden whatever the manager does with a minimized owner.
    ShowOwnedPopups(main, FALSE);
    ShowWindow(main, SW_HIDE);
    ShowWindow(static_cast<HWND>(ownerHandle_), SW_MINIMIZE);
}

void TaskbarButton::restoreProgram() {
    if (!minimized_) {
        return;
    }
    minimized_ = false;
    const auto main = static_cast<HWND>(mainHandle_);
    // A main window shown minimized at start-up comes back in its normal state.
    ShowWindow(main, IsIconic(main) ? SW_RESTORE : SW_SHOW);
    ShowOwnedPopups(main, TRUE);
    // The window the user worked in gets the focus back: the main window, or the box last
    // active above it.
    const HWND lastActive = GetLastActivePopup(main);
    SetForegroundWindow(lastActive);
    SetActiveWindow(lastActive);
}

} // namespace kalorix
