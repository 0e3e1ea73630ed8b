// Cold start and resident memory of the whole program, beside a bare Qt window
// started the same way: process start to the first frame on screen, seen from
// outside through the X server, as a player would see it. It runs on an Xvfb
// of its own.
#include "BenchTable.h"
#include "support/BuildFolder.h"
#include "support/ProcessMemory.h"
#include "support/TitleScene.h"
#include "support/XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "support/X11Client.h" // last: Xlib's macros (None, Bool, Status) break Qt's headers

namespace {

// Guards against regressions, set a margin above what the program reaches:
// the title's first frame needs about twice the bare window's CPU time (its
// pictures, fonts and libraries), so the start's ratio moves between 1.35x
// and 1.67x from run to run, even on an idle machine; its memory is mostly the
// pages of the libraries the title and the start-up checks load
// (bench/README.md).
constexpr double kStartBudget = 1.8;
constexpr double kMemoryBudgetMB = 58.0;

struct Launch {
    double Milliseconds = -1; // to the first frame; -1 when it never showed
    double ResidentMB = -1;   // one second after it showed
};

double ResidentMB(qint64 pid)
{
    const qint64 kilobytes = StatusKilobytes("VmRSS:", pid);
    return kilobytes < 0 ? -1 : double(kilobytes) / 1024.0;
}

// Starts the program and polls the screen until `shown` says its first frame
// is there; then waits a second and reads its resident memory.
template <class Shown>
Launch Measure(const QString& program, const QString& title, Shown shown)
{
    X11Client x;
    Launch result;
    QProcess process;
    // Only the figures are printed: what the program says is not.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000)) return result;
    while (clock.elapsed() < 30000) {
        if (::Window w = x.FindWindow(title); w && shown(x.Grab(w))) {
            result.Milliseconds = double(clock.nsecsElapsed()) / 1e6;
            QThread::msleep(1000);
            result.ResidentMB = ResidentMB(process.processId());
            x.PressCloseBox(w);
            break;
        }
        QThread::msleep(2);
    }
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The programs measured and the probe itself use the server's display.
    const XvfbServer server;
    if (!server.Ready()) {
        std::fprintf(stderr, "startup probe: no X server: %s\n", qPrintable(server.Error()));
        return 2;
    }
    qputenv("DISPLAY", server.Display().toLocal8Bit());
    if (!X11Client().Connected()) {
        std::fprintf(stderr, "startup probe: the X server on %s refuses connections\n", qPrintable(server.Display()));
        return 2;
    }
    const int runs = std::max(9, qEnvironmentVariableIntValue("QM_BENCH_RUNS"));
    const QImage title(BuildFolder() + QStringLiteral("/Resources/Scenes/imgSceneID2.png"));
    const QString game = BuildFolder() + QStringLiteral("/QuillmereII");
    const QString bare = BuildFolder() + QStringLiteral("/bench/bench_bare_window");
    auto gameShown = [&](const QImage& seen) { return TitleSceneOffset(seen, title) >= 0; };
    auto bareShown = [](const QImage& seen) {
        return !seen.isNull() && seen.pixelColor(seen.width() / 2, seen.height() / 2) == QColor(0x20, 0x40, 0x60);
    };

    // One start of each first, so both find the files they read in the cache.
    Measure(game, QStringLiteral("Quillmere II"), gameShown);
    Measure(bare, QStringLiteral("Bare Window"), bareShown);
    std::vector<double> gameTimes, bareTimes, gameMemory, bareMemory;
    for (int i = 0; i < runs; ++i) {
        const Launch g = Measure(game, QStringLiteral("Quillmere II"), gameShown);
        const Launch b = Measure(bare, QStringLiteral("Bare Window"), bareShown);
        gameTimes.push_back(g.Milliseconds);
        gameMemory.push_back(g.ResidentMB);
        bareTimes.push_back(b.Milliseconds);
        bareMemory.push_back(b.ResidentMB);
    }

    // A start that never showed its window has no figure: say so rather than
    // print a median of the others.
    int failed = 0;
    for (const auto& [times, name] :
         {std::pair{&gameTimes, "Quillmere II"}, std::pair{&bareTimes, "the bare window"}}) {
        const auto missing = std::count(times->begin(), times->end(), -1.0);
        if (missing == 0) continue;
        std::fprintf(stderr, "startup probe: %s never showed its first frame in %d of %d starts\n", name, int(missing),
                     runs);
        ++failed;
    }
    if (failed) return 1;

    PrintBenchHeader();
    bool met = PrintBenchFigure({QStringLiteral("cold start to the title scene (median of %1)").arg(runs),
                                 Median(gameTimes), QStringLiteral("ms"), Median(bareTimes), kStartBudget,
                                 std::nullopt});
    met = PrintBenchFigure({QStringLiteral("resident memory 1 s after the title shows"), Median(gameMemory),
                            QStringLiteral("MB"), Median(bareMemory), std::nullopt, kMemoryBudgetMB})
          && met;
    return ReportBudgets(met);
}
