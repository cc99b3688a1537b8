// The name that stands for the program where a window is shown small: a task bar's entry, a
// window list, an iconified window. On Windows that is the application title on the program's one
// taskbar button; X11 gives every window an icon name of its own (WM_ICON_NAME, _NET_WM_ICON_NAME)
// beside its caption, and there each of the program's windows carries the application title.
#pragma once

#include <QObject>

namespace kalorix {

class IconName : public QObject {
public:
    // From now on every window of the program, the main window and the boxes, is given the
    // application title as its icon name before it is first shown. Its caption is left as it is.
    IconName();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace kalorix
