/*
 * Measures a window including its frame, in Qt's device-independent pixels on Windows as
 * elsewhere.
 */
#include "window_fixture.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kalorix::test {

QRect outerGeometry(const QWidget* window) {
#ifdef Q_OS_WIN
    RECT outer{};
    GetWindowRect(reinterpret_cast<HWND>(window->winId()), &outer);
    const qreal ratio = window->devicePixelRatio();
    // Rounding loses fractions: at ratio 1.5, 490 screen pixels become 327, which scales back to
    // 491.
    return QRect(qRound(outer.left / ratio), qRound(outer.top / ratio),
                 qRound((outer.right - outer.left) / ratio),
                 qRound((outer.bottom - outer.top) / ratio));
#else
    return window->frameGeometry();
#endif
}

} // namespace kalorix::test
