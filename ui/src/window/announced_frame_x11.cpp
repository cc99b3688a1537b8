#include "window/announced_frame.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace kalorix {
namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> reply(T* pointer) {
    return Reply<T>(pointer, &std::free);
}

struct Atoms {
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t extents = XCB_ATOM_NONE;
};

// The atoms, each none while no window manager that offers it has run.
Atoms internAtoms(xcb_connection_t* connection) {
    const std::array<std::string_view, 3> names{"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                                "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, 3> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(connection, 1, static_cast<uint16_t>(names[i].size()), names[i].data());
    }
    std::array<xcb_atom_t, 3> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto answer = reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = answer ? answer->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return Atoms{atoms[0], atoms[1], atoms[2]};
}

// Whether the running window manager lists `atom` among what it supports.
bool offered(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms, xcb_atom_t atom) {
    if (atoms.supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE) {
        return false;
    }
    const auto list = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atoms.supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!list || list->format != 32) {
        return false;
    }
    const std::span supported(static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get())),
                              static_cast<std::size_t>(xcb_get_property_value_length(list.get())) /
                                  sizeof(xcb_atom_t));
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

// Qt's connection, where Qt's X11 platform puts the windows on the X server; the offscreen
// platform may hold a connection of its own, or none.
xcb_connection_t* qtConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return nullptr;
    }
    return x11->connection();
}

std::optional<xcb_window_t> rootOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto tree =
        reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    return tree ? std::optional(tree->root) : std::nullopt;
}

std::optional<QMargins> extentsOf(xcb_connection_t* connection, xcb_window_t window,
                                  const Atoms& atoms) {
    const auto value = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atoms.extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    if (!value || value->format != 32 || xcb_get_property_value_length(value.get()) != 16) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(value.get()));
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                    static_cast<int>(e[3]));
}

// The X server's pixels in Qt's, in which the window is placed (QT_SCALE_FACTOR).
std::optional<QMargins> inQtPixels(const std::optional<QMargins>& frame, const QWindow* window) {
    if (!frame) {
        return std::nullopt;
    }
    const qreal ratio = window->devicePixelRatio();
    const auto logical = [ratio](int pixels) { return qRound(pixels / ratio); };
    return QMargins(logical(frame->left()), logical(frame->top()), logical(frame->right()),
                    logical(frame->bottom()));
}

// Waits on a connection of its own for the window manager to set the extents: Qt's connection
// hands its events to Qt's event queue, where they would be seen only once the window is shown.
std::optional<QMargins> requestAndWait(xcb_connection_t* connection, xcb_window_t window,
                                       xcb_window_t root, const Atoms& atoms,
                                       std::chrono::milliseconds patience) {
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms.request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!xcb_connection_has_error(connection)) {
        while (const auto event = reply(xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
                continue;
            }
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window == window && change->atom == atoms.extents &&
                change->state == XCB_PROPERTY_NEW_VALUE) {
                return extentsOf(connection, window, atoms);
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()) + 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<QMargins> announcedFrame(QWindow* window, std::chrono::milliseconds patience) {
    xcb_connection_t* qt = qtConnection();
    if (!qt || !window) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Atoms atoms = internAtoms(qt);
    const std::optional<xcb_window_t> root = rootOf(qt, id);
    if (!root || atoms.extents == XCB_ATOM_NONE || !offered(qt, *root, atoms, atoms.request)) {
        return std::nullopt;
    }
    // The display Qt is connected to, which is DISPLAY unless Qt was told another one.
    Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    xcb_connection_t* own = xcb_connect(display ? XDisplayString(display) : nullptr, nullptr);
    std::optional<QMargins> frame;
    if (!xcb_connection_has_error(own)) {
        frame = requestAndWait(own, id, *root, atoms, patience);
    }
    xcb_disconnect(own);
    return inQtPixels(frame, window);
}

FrameWord frameWord(QWindow* window) {
    xcb_connection_t* qt = qtConnection();
    if (!qt || !window) {
        return {};
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Atoms atoms = internAtoms(qt);
    const std::optional<xcb_window_t> root = rootOf(qt, id);
    if (!root || !offered(qt, *root, atoms, atoms.extents)) {
        return {};
    }
    return {.given = true, .frame = inQtPixels(extentsOf(qt, id, atoms), window)};
}

bool bringsFrameWord(const QByteArray& eventType, const void* message, const QWindow* window) {
    if (eventType != "xcb_generic_event_t" || !window->handle()) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* qt = qtConnection();
    return change->window == id && qt && change->atom == internAtoms(qt).extents;
}

} // namespace kalorix
