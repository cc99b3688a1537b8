#include "boxes/keys_ahead.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstring>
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
xcb_key_press_event_t* keyIn(const QByteArray& eventType, void* message) {
    if (eventType != "xcb_generic_event_t") {
        return nullptr;
    }
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto type = event->response_type & 0x7F;
    // Press and release share their layout.
    return type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE
               ? reinterpret_cast<xcb_key_press_event_t*>(event)
               : nullptr;
}

bool sentByAClient(const xcb_key_press_event_t* key) {
    return (key->response_type & 0x80) != 0;
}

// Marks a key that the one-key-at-a-time filter below sent back through the X server; the server
// passes the event's bytes on as they were sent.
constexpr std::uint8_t kSentBackMark = 0x4B;
// Keys so marked and not yet read again.
int keysSentBack = 0;

bool sentBack(const xcb_key_press_event_t* key) {
    return (key->response_type & 0x80) != 0 && key->pad0 == kSentBackMark;
}

// Sends `key` to `window` through the X server, which puts it behind what it holds for the
// program already; with no event mask it goes to the client that made the window, the program.
void resend(xcb_connection_t* connection, xcb_key_press_event_t key, xcb_window_t window,
            std::uint8_t mark = 0) {
    key.event = window;
    key.child = XCB_WINDOW_NONE;
    key.pad0 = mark;
    xcb_send_event(connection, 0, window, 0, reinterpret_cast<const char*>(&key));
    xcb_flush(connection);
}

// Qt reads every event the X server has sent before it handles any of them: a key typed right
// after the key that opens a box would already be Qt's, for the window that had the focus,
// when the box opens, and Qt drops input for a window that a box blocks. So one key goes to Qt
// at a time, as the system's queue hands them out elsewhere: the next one read before Qt has
// handed this one to a widget goes back through the X server and is read again.
class OneKeyAtATime : public QObject, public QAbstractNativeEventFilter {
public:
    explicit OneKeyAtATime(QCoreApplication* application) : QObject(application) {
        application->installEventFilter(this);
        application->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        xcb_key_press_event_t* key = keyIn(eventType, message);
        xcb_connection_t* connection = key ? qtConnection() : nullptr;
        if (!connection) {
            return false;
        }
        const bool back = sentBack(key);
        if (back) {
            --keysSentBack;
        }
        // A key typed after those sent back goes behind them, so that keys keep their order.
        if (handling_ > 0 || (keysSentBack > 0 && !back)) {
            resend(connection, *key, key->event, kSentBackMark);
            ++keysSentBack;
            return true;
        }
        // Until a widget has it, or Qt has had some rounds of its loop to hand it out: a key for
        // a window that is gone, or taken by an input method, reaches no widget.
        handling_ = kRounds;
        QMetaObject::invokeMethod(this, &OneKeyAtATime::roundDone, Qt::QueuedConnection);
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (event->spontaneous() && (type == QEvent::ShortcutOverride || type == QEvent::KeyPress ||
                                     type == QEvent::KeyRelease)) {
            handling_ = 0;
        }
        return false;
    }

private:
    void roundDone() {
        if (handling_ > 0 && --handling_ > 0) {
            QMetaObject::invokeMethod(this, &OneKeyAtATime::roundDone, Qt::QueuedConnection);
        }
    }

    static constexpr int kRounds = 4;
    // Rounds of the loop left before the key counts as handed out.
    int handling_ = 0;
};

void handOutOneKeyAtATime() {
    // Lives as long as the application object.
    new OneKeyAtATime(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(handOutOneKeyAtATime)

// Holds back every key the X server delivered to another of the program's windows, and every one
// after it, and sends them to the box once the box has the focus: there Qt delivers them to it.
class KeysAhead::Redirector : public QObject, public QAbstractNativeEventFilter {
public:
    Redirector(QWidget* box, xcb_connection_t* connection)
        : box_(box), id_(static_cast<xcb_window_t>(box->winId())), connection_(connection) {
        // Installed after the one above, it sees every key first.
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Redirector() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Redirector(const Redirector&) = delete;
    Redirector& operator=(const Redirector&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        followFocus(eventType, message);
        const xcb_key_press_event_t* key = keyIn(eventType, message);
        if (!key) {
            return false;
        }
        if (sentByAClient(key) && key->event == id_ && inFlight_ > 0) {
            --inFlight_;
            return false;
        }
        if (key->event == id_ && waiting_.empty() && inFlight_ == 0) {
            return false;
        }
        // Held here, a key sent back is read again no more.
        if (sentBack(key)) {
            --keysSentBack;
        }
        waiting_.push_back(*key);
        sendWaiting();
        return true;
    }

private:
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
        sendWaiting();
    }

    void sendWaiting() {
        if (!box_ || !focused_) {
            return;
        }
        for (const xcb_key_press_event_t& key : waiting_) {
            resend(connection_, key, id_);
            ++inFlight_;
        }
        waiting_.clear();
    }

    QPointer<QWidget> box_;
    xcb_window_t id_;
    xcb_connection_t* connection_;
    std::vector<xcb_key_press_event_t> waiting_;
    bool focused_ = false;
    // Sent to the box and not yet come back.
    int inFlight_ = 0;
};

KeysAhead::KeysAhead(QWidget* box) {
    if (xcb_connection_t* connection = qtConnection()) {
        redirector_ = std::make_unique<Redirector>(box, connection);
    }
}

KeysAhead::~KeysAhead() = default;

} // namespace kalorix
