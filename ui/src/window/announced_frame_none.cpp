#include "window/announced_frame.h"

namespace kalorix {

// Elsewhere than on X11 and Windows the frame is Qt's own, or the compositor's, which Qt knows
// by the time the window is shown.
std::optional<QMargins> announcedFrame(QWindow* /*window*/,
                                       std::chrono::milliseconds /*patience*/) {
    return std::nullopt;
}

FrameWord frameWord(QWindow* /*window*/) {
    return {};
}

bool bringsFrameWord(const QByteArray& /*eventType*/, const void* /*message*/,
                     const QWindow* /*window*/) {
    return false;
}

} // namespace kalorix
