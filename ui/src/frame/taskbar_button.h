// The program's one taskbar button on Windows. Windows gives a button to every visible window
// that no other window owns and that is no tool window, with that window's text and icon, and
// none to an owned one. So a window of the program's own, with no size and never seen itself,
// titled with the application title and showing the application icon, owns the main window,
// which owns the boxes: the one button shows the application title and icon, whichever of the
// program's windows is up. Minimizing the main window minimizes that owner instead, with the
// program's windows hidden, and restoring the owner from its button shows them again.
#pragma once

#include <QWindow>
#include <QtGlobal>

class QWidget;

namespace kalorix {

class TaskbarButton {
public:
    TaskbarButton();
    ~TaskbarButton();

    TaskbarButton(const TaskbarButton&) = delete;
    TaskbarButton& operator=(const TaskbarButton&) = delete;

    // Makes `mainWindow`, not yet shown, the owner's, and shows the owner's button.
    void own(QWidget& mainWindow);

private:
    // The window procedures of the owner and of the main window (WNDPROC), each in front of
    // Qt's.
    static qintptr __stdcall ownerProcedure(void* window, unsigned message, quintptr wParam,
                                            qintptr lParam);
    static qintptr __stdcall mainProcedure(void* window, unsigned message, quintptr wParam,
                                           qintptr lParam);
    void minimizeProgram();
    void restoreProgram();

    // A window of Qt's own, so that Qt keeps it as the main window's owner whenever it shows
    // that window (Qt sets a window's owner from its transient parent each time).
    QWindow owner_;
    // The handles (HWND) of the owner and of the main window.
    void* ownerHandle_ = nullptr;
    void* mainHandle_ = nullptr;
    QWidget* mainWindow_ = nullptr;
    bool minimized_ = false;
};

} // namespace kalorix
