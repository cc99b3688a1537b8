// Inside the real application frame, which ends its own process with exit code 0 when the session
// ends: a child that the process forks meanwhile, as a library may (QProcess, D-Bus's autolaunch,
// GLib's spawn), ends as it says, with its own exit code or by its own signal.
#include "inside_the_frame.h"

#include <QTest>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using kalorix::test::theWindow;

namespace {

enum class ChildEnd { QuickExit, Exit, Signal };

// How the child ended, as its parent reads it: its exit code, or the signal that ended it.
struct Ending {
    bool exited;
    int value;
};

// Forks a child that ends at once in the way given; waits for it, without blocking the loop.
std::optional<Ending> endingOfAChild(ChildEnd end, int value) {
    const pid_t child = fork();
    if (child == 0) {
        switch (end) {
        case ChildEnd::QuickExit:
            _exit(value);
        case ChildEnd::Exit:
            std::exit(value);
        case ChildEnd::Signal:
            raise(value);
            _exit(100);
        }
    }
    if (child < 0) {
        return std::nullopt;
    }
    int status = 0;
    const bool ended =
        QTest::qWaitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 20000);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return std::nullopt;
    }
    if (WIFEXITED(status)) {
        return Ending{true, WEXITSTATUS(status)};
    }
    if (WIFSIGNALED(status)) {
        return Ending{false, WTERMSIG(status)};
    }
    return std::nullopt;
}

} // namespace

class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void theFrameRuns();
    void forkedChildEndsAsItSays_data();
    void forkedChildEndsAsItSays();
};

void SessionEndTest::theFrameRuns() {
    QVERIFY(theWindow());
    QTRY_VERIFY(theWindow()->isVisible());
}

void SessionEndTest::forkedChildEndsAsItSays_data() {
    QTest::addColumn<ChildEnd>("end");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("exited");
    QTest::newRow("_exit(7)") << ChildEnd::QuickExit << 7 << true;
    QTest::newRow("exit(7)") << ChildEnd::Exit << 7 << true;
    QTest::newRow("exit(1)") << ChildEnd::Exit << 1 << true;
    QTest::newRow("SIGTERM") << ChildEnd::Signal << int(SIGTERM) << false;
    QTest::newRow("SIGHUP") << ChildEnd::Signal << int(SIGHUP) << false;
    QTest::newRow("SIGINT") << ChildEnd::Signal << int(SIGINT) << false;
}

void SessionEndTest::forkedChildEndsAsItSays() {
    QFETCH(ChildEnd, end);
    QFETCH(int, value);
    QFETCH(bool, exited);
    const std::optional<Ending> ending = endingOfAChild(end, value);
    QVERIFY2(ending, "the child did not end");
    QCOMPARE(ending->exited, exited);
    QCOMPARE(ending->value, value);
}

// Without QtTest's own handler of fatal signals, which would stand between the child and the
// handlers it inherits from the program.
int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char noCrashHandler[] = "-nocrashhandler";
    arguments.push_back(noCrashHandler);
    const int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return kalorix::test::runInsideTheFrame<SessionEndTest>(count, arguments.data());
}
#include "session_end_test.moc"
