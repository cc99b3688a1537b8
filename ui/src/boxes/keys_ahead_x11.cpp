#include "boxes/keys_ahead.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

namespace kalorix {
namespace {

xcb_connection_t* qtConnection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection()
                                                                          : nullptr;
}

// The key press or release in an X event, or none.
const xcb_key_press_event_t* keyIn(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t") {
        return nullptr;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7F;
    // Press and release share their layout.
    return type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE
               ? reinterpret_cast<const xcb_key_press_event_t*>(event)
               : nullptr;
}

bool sentByAClient(const xcb_key_press_event_t* key) {
    return (key->response_type & 0x80) != 0;
}

// The X event that Qt made `event` of: on X11 its native scan code is the key code, its native
// modifiers the X state, its time stamp the X server's time.
xcb_key_press_event_t keyOf(const QKeyEvent& event, xcb_window_t window, xcb_window_t root) {
    xcb_key_press_event_t key{};
    key.response_type = event.type() == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    key.detail = static_cast<xcb_keycode_t>(event.nativeScanCode());
    key.time = static_cast<xcb_timestamp_t>(event.timestamp());
    key.root = root;
    key.event = window;
    key.state = static_cast<std::uint16_t>(event.nativeModifiers());
    key.same_screen = 1;
    return key;
}

// Sends `key` to `window` through the X server, which puts it behind what it holds for the
// program already; with no event mask it goes to the client that made the window, the program.
void resend(xcb_connection_t* connection, xcb_key_press_event_t key, xcb_window_t window) {
    key.event = window;
    key.child = XCB_WINDOW_NONE;
    xcb_send_event(connection, 0, window, 0, reinterpret_cast<const char*>(&key));
    xcb_flush(connection);
}

} // namespace

// Qt reads every event the X server has sent before it hands out any of them, and drops a key
// for a window that a box blocks. So a key typed right after the one that opens the box is
// either Qt's already, for the window below, when the box is made, or reaches the window below
// from the X server until the window manager has given the box the focus. Both kinds are held
// here and sent to the box through the X server, one at a time, once it has the focus: Qt
// hands each to the box as it would have handed it a key typed there. A key that the box does
// not take because one before closed it goes back to the window it was typed in, as it would
// have reached it there.
class KeysAhead::Redirector : public QObject, public QAbstractNativeEventFilter {
public:
    Redirector(QWidget* box, xcb_connection_t* connection)
        : box_(box), id_(static_cast<xcb_window_t>(box->winId())), connection_(connection),
          below_(box->parentWidget()
                     ? static_cast<xcb_window_t>(box->parentWidget()->window()->winId())
                     : xcb_window_t{XCB_WINDOW_NONE}),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        takeWhatQtHasRead();
        box->windowHandle()->installEventFilter(this);
    }
    ~Redirector() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        for (const xcb_key_press_event_t& key : waiting_) {
            const xcb_window_t typedIn = key.event == id_ ? below_ : key.event;
            if (typedIn != XCB_WINDOW_NONE) {
                resend(connection_, key, typedIn);
            }
        }
    }
    Redirector(const Redirector&) = delete;
    Redirector& operator=(const Redirector&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        followFocus(eventType, message);
        const xcb_key_press_event_t* key = keyIn(eventType, message);
        if (!key) {
            return false;
        }
        if (sentByAClient(key) && key->event == id_ && sent_) {
            sent_ = false;
            handing_ = true;
            return false;
        }
        // Typed in the box, a key goes straight to it unless keys typed before it are held.
        if (key->event == id_ && waiting_.empty() && !sent_) {
            return false;
        }
        waiting_.push_back(*key);
        sendNext();
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (draining_) {
            return holdBeforeTheBox(watched, event);
        }
        const QEvent::Type type = event->type();
        if (handing_ && watched == box_->windowHandle() &&
            (type == QEvent::ShortcutOverride || type == QEvent::KeyPress ||
             type == QEvent::KeyRelease)) {
            // The next one once the box has dealt with this one (a shortcut takes the press
            // after its override), and if the box is still open.
            handing_ = false;
            QMetaObject::invokeMethod(this, &Redirector::sendNext, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Hands out what Qt has read already while the window below still takes it, and keeps the
    // keys among it back for the box; the rest of the input the box will block. Keys Qt reads
    // from here on come through the native filter.
    void takeWhatQtHasRead() {
        draining_ = true;
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(this);
        draining_ = false;
    }

    bool holdBeforeTheBox(QObject* watched, QEvent* event) {
        if (!event->spontaneous() || !event->isInputEvent() || !watched->isWindowType()) {
            return false;
        }
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken, so that no shortcut of the window below acts on it.
            event->accept();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* window = static_cast<QWindow*>(watched);
            // Before those the X server delivers from here on.
            waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(readByQt_++),
                            keyOf(*static_cast<QKeyEvent*>(event),
                                  static_cast<xcb_window_t>(window->winId()), root_));
            break;
        }
        default:
            break;
        }
        return true;
    }

    // The X server's word that the box has the keyboard focus, not Qt's: Qt may count the box
    // as focused before, and a key sent to it then would go to the window that still has the
    // focus. Sent after the focus event, the keys reach Qt after it too.
    void followFocus(const QByteArray& eventType, void* message) {
        if (eventType != "xcb_generic_event_t") {
            return;
        }
        const auto* event = static_cast<const xcb_focus_in_event_t*>(message);
        const auto type = event->response_type & 0x7F;
        if ((type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) || event->event != id_ ||
            event->detail == XCB_NOTIFY_DETAIL_POINTER) {
            return;
        }
        focused_ = type == XCB_FOCUS_IN;
        if (focused_) {
            // A key handed out while the box had lost the focus went elsewhere.
            handing_ = false;
            sendNext();
        }
    }

    void sendNext() {
        if (!box_ || !box_->isVisible() || !focused_ || sent_ || handing_ || waiting_.empty()) {
            return;
        }
        resend(connection_, waiting_.front(), id_);
        waiting_.erase(waiting_.begin());
        sent_ = true;
    }

    QPointer<QWidget> box_;
    xcb_window_t id_;
    xcb_connection_t* connection_;
    // The window below the box, where a key typed in the box that it did not take goes back.
    xcb_window_t below_;
    xcb_window_t root_;
    // In the order they were typed, each with the window it was typed in.
    std::vector<xcb_key_press_event_t> waiting_;
    // How many at the front of `waiting_` Qt had read before the box was made.
    std::size_t readByQt_ = 0;
    bool draining_ = false;
    bool focused_ = false;
    // Sent to the box and not yet back from the X server.
    bool sent_ = false;
    // Back from the X server and not yet handed to the box.
    bool handing_ = false;
};

KeysAhead::KeysAhead(QWidget* box) {
    if (xcb_connection_t* connection = qtConnection()) {
        redirector_ = std::make_unique<Redirector>(box, connection);
    }
}

KeysAhead::~KeysAhead() = default;

} // namespace kalorix
