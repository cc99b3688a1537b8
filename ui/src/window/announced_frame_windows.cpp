#include "window/announced_frame.h"

#include <QWindow>
#include <windows.h>

namespace kalorix {
namespace {

// Windows has framed the window when it created it: the frame is what lies between the window's
// rectangle and its client area, in device pixels.
std::optional<QMargins> frameOf(QWindow* window) {
    const auto handle = reinterpret_cast<HWND>(window->winId());
    RECT outer{};
    RECT client{};
    POINT origin{};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) ||
        !ClientToScreen(handle, &origin)) {
        return std::nullopt;
    }
    const qreal ratio = window->devicePixelRatio();
    const auto logical = [ratio](LONG pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
                    logical(outer.right - (origin.x + client.right)),
                    logical(outer.bottom - (origin.y + client.bottom)));
}

} // namespace

std::optional<QMargins> announcedFrame(QWindow* window, std::chrono::milliseconds /*patience*/) {
    return frameOf(window);
}

// The frame Windows gave the window at its creation is the one it keeps; Qt's frame margins leave
// out the sizing borders until the window is shown.
FrameWord frameWord(QWindow* window) {
    return {.given = true, .frame = frameOf(window)};
}

bool bringsFrameWord(const QByteArray& /*eventType*/, const void* /*message*/,
                     const QWindow* /*window*/) {
    return false;
}

} // namespace kalorix
