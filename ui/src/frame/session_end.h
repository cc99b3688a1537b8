// The end of the desktop session ends the program at once with exit code 0, as closing its
// window does: the signals of a logoff, a shutdown or a closed terminal, and the X server going
// away under it, or the Wayland compositor.
#pragma once

namespace kalorix {

class SessionEnd {
public:
    // From here on SIGTERM, SIGHUP and SIGINT end the process at once with exit code 0, except
    // those the program was started to ignore (as nohup ignores SIGHUP). Until the object is
    // destroyed, so does a call of exit() or _exit() with any code: Qt's X11 platform calls
    // exit(1) when the connection to the X server breaks, its Wayland platform _exit(1) when the
    // one to the compositor does, and neither offers a way to be told instead.
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;
};

} // namespace kalorix
