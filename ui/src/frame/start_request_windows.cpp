#include "frame/start_request.h"

#include <QWidget>

#include <windows.h>

namespace kalorix {

void showAsStarted(QWidget& mainWindow) {
    // Windows puts the start-up request in place of the command of a process's first ShowWindow
    // call only for some commands, and Wine not at all; asked for by the program itself, the
    // state is the same where Windows would have put it in place as well.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const WORD request =
        (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : WORD{SW_SHOWNORMAL};
    switch (request) {
    case SW_SHOWMAXIMIZED:
        mainWindow.showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        mainWindow.showMinimized();
        return;
    default:
        mainWindow.show();
        break;
    }
    mainWindow.activateWindow();
}

} // namespace kalorix
