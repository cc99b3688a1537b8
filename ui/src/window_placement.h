// Centres a top-level window on a screen by its outer size, the window manager's frame included.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>
#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace kalorix {

// Places the window when it is first shown and once more when the window manager has framed it,
// which Qt learns only after the window is on the screen. With `outerSize` the window is also
// sized so that frame and client together take that size. Later moves and resizes are the user's.
class WindowPlacement : public QObject {
public:
    WindowPlacement(QWidget* window, std::function<QScreen*()> screen,
                    std::optional<QSize> outerSize = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* window_;
    std::function<QScreen*()> screen_;
    std::optional<QSize> outerSize_;
    bool shown_ = false;
    bool framed_ = false;
    QMargins margins_;
};

} // namespace kalorix
