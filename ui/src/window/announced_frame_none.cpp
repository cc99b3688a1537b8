#include "window/announced_frame.h"

namespace kalorix {

// Elsewhere than on X11 the frame is known by the time the window is shown.
std::optional<QMargins> announcedFrame(QWindow* /*window*/,
                                       std::chrono::milliseconds /*patience*/) {
    return std::nullopt;
}

} // namespace kalorix
