#include "frame/icon_name.h"

#include "frame/application_title.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace kalorix {
namespace {

// Qt names only _NET_WM_ICON_NAME; WM_ICON_NAME is the older window managers' place for it, in
// Latin-1 where the title allows, as X11 asks, and else in UTF-8 as other programs write it.
void setOlderIconName(QWidget* window, const QString& name) {
    // Qt's offscreen platform answers for X11 as well, without a connection of its own.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const bool latin1 =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() <= 0xff; });
    xcb_atom_t type = XCB_ATOM_STRING;
    if (!latin1) {
        const char utf8[] = "UTF8_STRING";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            x11->connection(), xcb_intern_atom(x11->connection(), 0, sizeof utf8 - 1, utf8),
            nullptr);
        if (!reply) {
            return;
        }
        type = reply->atom;
        std::free(reply);
    }
    const QByteArray bytes = latin1 ? name.toLatin1() : name.toUtf8();
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_ICON_NAME, type, 8,
                        static_cast<uint32_t>(bytes.size()), bytes.constData());
}

} // namespace

IconName::IconName() {
    qApp->installEventFilter(this);
}

bool IconName::eventFilter(QObject* watched, QEvent* event) {
    // A window is told that it is shown before the window system maps it, so that a task bar
    // never lists it under another name, not even for a moment.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->windowIconText() != applicationTitle()) {
            widget->setWindowIconText(applicationTitle());
            setOlderIconName(widget, applicationTitle());
        }
    }
    return false;
}

} // namespace kalorix
