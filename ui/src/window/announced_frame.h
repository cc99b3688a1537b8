// The frame that the system will put around a top-level window, learnt before the window is
// shown.
#pragma once

#include <QMargins>
#include <chrono>
#include <optional>

class QWindow;

namespace kalorix {

// Asks the window manager for the frame of the unmapped `window` (_NET_REQUEST_FRAME_EXTENTS on
// X11) and waits up to `patience` for the answer; on Windows, reads the frame Windows gave the
// window it created. std::nullopt where the platform has no such request, the window manager
// does not offer it, or the answer does not come in time.
std::optional<QMargins> announcedFrame(QWindow* window, std::chrono::milliseconds patience);

} // namespace kalorix
