#include "frame/session_end.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace kalorix {
namespace {

std::atomic<bool> running{false};

// Nothing is saved and nothing needs undoing: the process ends without running the message loop
// any further. _Exit is safe in a signal handler and from any thread.
extern "C" void endAtOnce(int /*signal*/) {
    std::_Exit(0);
}

// Runs before the exit handlers registered ahead of it, the libraries' own, and keeps them from
// running: they would tear down Qt while its loop is still on the stack.
extern "C" void exitWithZeroWhileRunning() {
    if (running.load()) {
        std::_Exit(0);
    }
}

} // namespace

// Qt's Wayland platform calls _exit(1) when the connection to the compositor breaks, where no
// exit handler runs. Defined here, in the executable, it takes the place of the C library's for
// every library that calls it; the C library's own exit() does not come through here. _Exit is
// the C library's same function under its other name.
extern "C" void _exit(int code) {
    std::_Exit(running.load() ? 0 : code);
}

namespace {

void endAtOnceOn(int signal) {
    struct sigaction previous = {};
    sigaction(signal, nullptr, &previous);
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) {
        return;
    }
    struct sigaction action = {};
    action.sa_handler = &endAtOnce;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

SessionEnd::SessionEnd() {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        endAtOnceOn(signal);
    }
    static const bool registered = std::atexit(&exitWithZeroWhileRunning) == 0;
    running.store(registered);
}

SessionEnd::~SessionEnd() {
    running.store(false);
}

} // namespace kalorix
