// The frame of both boxes, as the system's message boxes have it.
#pragma once

#include <Qt>

namespace kalorix {

// A fixed dialog frame with a caption and a close box only: no system menu, and with it no
// icon in the title bar (on Windows WS_EX_DLGMODALFRAME), no sizing border, no minimize or
// maximize box.
inline constexpr Qt::WindowFlags kBoxFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::MSWindowsFixedSizeDialogHint;

} // namespace kalorix
