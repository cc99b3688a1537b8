#include "boxes/box_frame.h"

#include <QWidget>

#include <windows.h>

namespace kalorix {

void leaveOutTheIcon(QWidget* box) {
    const auto window = reinterpret_cast<HWND>(box->winId());
    SetWindowLongPtrW(window, GWL_EXSTYLE,
                      GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    // Qt gives every window the application icon; a dialog frame without one shows none.
    SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
    SendMessageW(window, WM_SETICON, ICON_BIG, 0);
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace kalorix
