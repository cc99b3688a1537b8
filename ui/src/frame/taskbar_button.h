// The program's one taskbar button on Windows. Windows gives a button to every visible window
// that no other window owns and that is no tool window, with that window's text and icon, and
// none to an owned one. So a window of the program's own, with no size and never seen itself,
// titled with the application title and showing the application icon, owns the main window,
// which owns the boxes: the one button shows the application title and icon, whichever of the
// program's windows is up. Minimizing the main window minimizes that owner instead, with the
// program's windows hidden, and restoring the owner from its button shows them again.
//
// Both windows hear of the window commands in their nativeEvent, which Qt calls with every
// message their window procedures receive, sent ones too. The application's native event
// filters would not do: Qt hands them no WM_SYSCOMMAND sent to a window, which is how the title
// bar's boxes and other programs give it.
#pragma once

#include "window/form1.h"

#include <QPointer>
#include <QWindow>
#include <QtGlobal>

class QByteArray;

namespace kalorix {

class TaskbarButton;

// The window that owns the main window and has the button. A window of Qt's own, so that Qt
// keeps it as the main window's owner whenever it shows that window (Qt sets a window's owner
// from its transient parent each time).
class ButtonWindow : public QWindow {
public:
    explicit ButtonWindow(TaskbarButton& button) : button_(button) {}

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    TaskbarButton& button_;
};

class TaskbarButton {
public:
    TaskbarButton();

    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // Makes `mainWindow`, created but not yet shown, the owner's, and shows the owner's button.
    void own(QWidget& mainWindow);

    // What the button does with a message (MSG) of its own window and of the main window, before
    // Qt sees it; true where it has answered it with `result`.
    bool buttonWindowMessage(const void* message, qintptr* result);
    bool mainWindowMessage(const void* message);

private:
    void minimizeProgram();
    void restoreProgram();

    ButtonWindow owner_{*this};
    // The handles (HWND) of the owner and of the main window.
    void* ownerHandle_ = nullptr;
    void* mainHandle_ = nullptr;
    QPointer<QWidget> mainWindow_;
    bool minimized_ = false;
};

// The program's window TForm1 as the main window of the button: its window commands reach the
// button first.
class ButtonForm1 : public TForm1 {
public:
    // Made, the window is owned by the button's window (TaskbarButton::own).
    explicit ButtonForm1(TaskbarButton& button);

protected:
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    TaskbarButton& button_;
};

} // namespace kalorix
