// The frame of both boxes, as the system's message boxes have it.
#pragma once

#include <Qt>

class QWidget;

namespace kalorix {

// A fixed dialog frame with a caption and a close box only: no sizing border, no minimize or
// maximize box. Qt adds the system menu to a close box, and Windows shows the window's icon
// with it; `leaveOutTheIcon` takes it away.
inline constexpr Qt::WindowFlags kBoxFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::MSWindowsFixedSizeDialogHint;

// On Windows, gives `box`, whose native window exists, a modal dialog frame
// (WS_EX_DLGMODALFRAME) and no icon of its own, which leaves the icon out of its title bar as the
// system's message boxes do; elsewhere the window manager decides, and nothing is done.
void leaveOutTheIcon(QWidget* box);

} // namespace kalorix
