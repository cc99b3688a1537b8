// Centres a top-level window on a screen by its outer size, the window manager's frame included.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <chrono>
#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace kalorix {

// Places the window when it is first shown, before it is mapped, by the frame that the window
// manager announces for it; and again, as often as it takes, until the window stands on the
// screen in the frame the system gives it, which on X11 the window manager may announce only
// after mapping the window, or, where Qt draws the frame itself, Qt knows as soon as it has shown
// the window. With `outerSize` the window is also sized so that frame and client together take
// that size. Later moves and resizes are the user's.
class WindowPlacement : public QObject, public QAbstractNativeEventFilter {
public:
    WindowPlacement(QWidget* window, std::function<QScreen*()> screen,
                    std::optional<QSize> outerSize = std::nullopt);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBeforeMapping();
    // Places the window again by the frame it stands in now, if that is known and another one.
    void followFrame();
    void place(const QMargins& margins);

    // How long the window manager may take to announce the frame before the window is shown
    // anyway, to be placed again once it is framed.
    static constexpr std::chrono::milliseconds kPatience{250};

    QWidget* window_;
    std::function<QScreen*()> screen_;
    std::optional<QSize> outerSize_;
    bool shown_ = false;
    // Whether the window stands in its final frame, placed for it.
    bool framed_ = false;
    QMargins margins_;
};

} // namespace kalorix
