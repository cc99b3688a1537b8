// The icon of the program's windows.
#pragma once

#include <QIcon>

namespace kalorix {

// MAINICON (":/icons/mainicon.xpm", 32 pixels, and its twin of 64 pixels for ratio 2) together with
// the drawings of the same icon at 16, 24 and 48 pixels (":/icons/mainicon-16.xpm" ...), so that
// every size a title bar or task bar asks for at ratio 1, 1.5 or 2 is a drawing of its own, and the
// drawing at 128 pixels, the icon theme's. A drawing is read when first asked for; the icon
// names as its sizes those that title bars and task bars on the screen need, and the theme's sizes
// from 48 pixels up, for docks. Call it once the application exists.
QIcon applicationIcon();

} // namespace kalorix
