#include "frame/start_request.h"

#include <QWidget>

namespace kalorix {

void showAsStarted(QWidget& mainWindow) {
    // X11 and Wayland hand a program no show request of its own.
    mainWindow.show();
    mainWindow.activateWindow();
}

} // namespace kalorix
