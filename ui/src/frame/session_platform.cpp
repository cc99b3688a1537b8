#include "frame/session_platform.h"

#include <cstdlib>
#include <cstring>

namespace kalorix {
namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

void chooseSessionPlatform() {
    if (isSet("QT_QPA_PLATFORM")) {
        return;
    }
    // What makes Qt try Wayland first: a compositor's socket, or a session that says it is one.
    const char* sessionType = std::getenv("XDG_SESSION_TYPE");
    const bool waylandSession =
        isSet("WAYLAND_DISPLAY") || (sessionType && std::strcmp(sessionType, "wayland") == 0);
    if (!waylandSession) {
        return;
    }
    // Left to itself, Qt would try Wayland even with an X server at hand, and warn on every start
    // where its Wayland platform is not installed.
    setenv("QT_QPA_PLATFORM", isSet("DISPLAY") ? "xcb" : "wayland", 1);
}

} // namespace kalorix
