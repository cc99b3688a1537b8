#include "frame/session_end.h"

#include <atomic>
#include <cstdlib>
#include <sys/types.h>
#include <unistd.h>

namespace kalorix {
namespace {

// The process in which a SessionEnd lives, 0 while none does. File-scope and lock-free because
// the signal handler and the exit handler can reach nothing else. A forked child inherits both
// handlers and this value, but has a process id of its own.
std::atomic<pid_t> sessionProcess{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

bool inSessionProcess() {
    return sessionProcess.load() == getpid();
}

// Nothing is saved and nothing needs undoing: the process ends without running the message loop
// any further. _Exit, getpid, sigaction and raise are safe in a signal handler.
extern "C" void endAtOnce(int number) {
    if (inSessionProcess()) {
        std::_Exit(0);
    }
    // A forked child: the signal does what it does by default once the handler returns.
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(number, &byDefault, nullptr);
    raise(number);
}

// Runs before the exit handlers registered ahead of it, the libraries' own, and keeps them from
// running: they would tear down Qt while its loop is still on the stack.
extern "C" void exitWithZeroInSessionProcess() {
    if (inSessionProcess()) {
        std::_Exit(0);
    }
}

} // namespace

SessionEnd::SessionEnd() {
    // An exit handler cannot be taken back: one for the life of the process, which does nothing
    // while no SessionEnd lives.
    [[maybe_unused]] static const int registered = std::atexit(&exitWithZeroInSessionProcess);
    sessionProcess.store(getpid());
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        Answered entry{signal, {}};
        sigaction(signal, nullptr, &entry.previous);
        if (!(entry.previous.sa_flags & SA_SIGINFO) && entry.previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action = {};
        action.sa_handler = &endAtOnce;
        sigemptyset(&action.sa_mask);
        if (sigaction(signal, &action, nullptr) == 0) {
            answered_.push_back(entry);
        }
    }
}

SessionEnd::~SessionEnd() {
    for (const Answered& entry : answered_) {
        sigaction(entry.signal, &entry.previous, nullptr);
    }
    sessionProcess.store(0);
}

} // namespace kalorix
