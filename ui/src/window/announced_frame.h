// The frame that the system puts around a top-level window, by the system's own word: learnt
// before the window is shown, and once it is on the screen.
#pragma once

#include <QByteArray>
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

// The system's word on the frame of a shown window.
struct FrameWord {
    // Whether the system announces the frames of its windows at all: on X11 a window manager
    // that lists _NET_FRAME_EXTENTS, whose frame window may pass through sizes of no meaning
    // before it is final; on Windows always. Where it does not, Qt's reading is all there is.
    bool given = false;
    // The frame announced for the window so far: on X11 the window manager's answer to the
    // request above, or what it sets when it frames the window, which may come after mapping it.
    std::optional<QMargins> frame;
};

FrameWord frameWord(QWindow* window);

// Whether the native event `message` of type `eventType` may bring another word on the frame of
// `window`: on X11 its _NET_FRAME_EXTENTS set, of which Qt tells the window nothing.
bool bringsFrameWord(const QByteArray& eventType, const void* message, const QWindow* window);

} // namespace kalorix
