// Time from a conversion error to its box on the screen, laid out and painted, for the message
// of an everyday input and for the longest input the field holds, one of digits only and one
// of letters and digits. On the offscreen platform unless QT_QPA_PLATFORM names another.
#include "boxes/error_display.h"
#include "kalorix/errors.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString messageFor(const QString& input) {
    return QString::fromStdString(kalorix::invalidNumberMessage(input.toStdString()));
}

QString longestInput(bool digitsOnly) {
    QString input(32767, u'7');
    if (!digitsOnly) {
        for (qsizetype i = 0; i < input.size(); ++i) {
            input[i] = QChar(static_cast<char16_t>(u'a' + i % 26));
        }
    }
    return input;
}

// Opens the box and closes it as soon as its own loop runs, after painting it once.
void BM_ShowErrorBox(benchmark::State& state) {
    const QString message = state.range(0) == 0 ? messageFor(QStringLiteral("1,2,3"))
                                                : messageFor(longestInput(state.range(0) == 1));
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->repaint();
            box->close();
        }
    });
    closer.start();
    for (auto _ : state) {
        kalorix::showErrorBox(QStringLiteral("Kalorix"), message);
    }
}

} // namespace

BENCHMARK(BM_ShowErrorBox)
    ->ArgName("input")
    ->Arg(0) // 1,2,3
    ->Arg(1) // 32767 digits
    ->Arg(2) // 32767 letters and digits
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
