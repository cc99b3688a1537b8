// Centres a top-level window on a screen by its outer size, the window manager's frame included.
#pragma once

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
// manager announces for it; and once more when the window manager has framed it with another
// frame, or announced none, which Qt learns only after the window is on the screen, or, where Qt
// draws the frame itself, as soon as it has shown the window. With
// `outerSize` the window is also sized so that frame and client together take that size. Later
// moves and resizes are the user's.
class WindowPlacement : public QObject {
public:
    WindowPlacement(QWidget* window, std::function<QScreen*()> screen,
                    std::optional<QSize> outerSize = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBeforeMapping();
    // Places the window again by the frame Qt knows now, if it is another one.
    void followFrame();
    void place(const QMargins& margins);

    // How long the window manager may take to announce the frame before the window is shown
    // anyway, to be placed again once it is framed.
    static constexpr std::chrono::milliseconds kPatience{250};

    QWidget* window_;
    std::function<QScreen*()> screen_;
    std::optional<QSize> outerSize_;
    bool shown_ = false;
    bool framed_ = false;
    QMargins margins_;
};

} // namespace kalorix
