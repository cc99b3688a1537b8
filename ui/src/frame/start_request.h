// How the program was started to be shown (`start /max`, `start /min`, a shortcut's "Maximiert"
// or "Minimiert"): the main window is shown that way.
#pragma once

class QWidget;

namespace kalorix {

// Shows `mainWindow` as the program that started this one asked: maximized; or minimized, to be
// shown in its normal state when the user restores it; else in its normal state. A window it
// shows other than minimized it activates, as nobody else does without a window manager.
void showAsStarted(QWidget& mainWindow);

} // namespace kalorix
