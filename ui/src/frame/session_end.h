// The end of the desktop session ends the program at once with exit code 0, as closing its
// window does: the signals of a logoff, a shutdown or a closed terminal, and the X server going
// away under it.
#pragma once

#include <signal.h>
#include <vector>

namespace kalorix {

class SessionEnd {
public:
    // While the object lives, SIGTERM, SIGHUP and SIGINT end the process at once with exit code
    // 0, except those the program was started to ignore (as nohup ignores SIGHUP), and so does a
    // call of exit() with any code: Qt's X11 platform calls exit(1) when the connection to the X
    // server breaks, and offers no way to be told instead. Both hold for the program's own
    // process only: a child forked meanwhile, by the program or by any library, ends with the
    // exit code it gives, and a signal does to it what it does by default.
    //
    // Qt's Wayland platform ends the process with _exit() when the connection to the compositor
    // breaks, which runs no exit handler: there the process ends with Qt's exit code.
    SessionEnd();
    ~SessionEnd();
    SessionEnd(const SessionEnd&) = delete;
    SessionEnd& operator=(const SessionEnd&) = delete;

private:
    // Each signal the object answers, with what it did before.
    struct Answered {
        int signal;
        struct sigaction previous;
    };
    std::vector<Answered> answered_;
};

} // namespace kalorix
