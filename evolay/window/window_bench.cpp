// Measures the window's driver against the batch mode on the workspace in
// the working directory (for example a copy of demo/). In rounds, the window
// runs at Power 100% (track bar at BAR_MAX) for a while, then a second driver
// started from the same seed runs as many steps in the batch mode's loop; the
// rounds alternate so that both see the same load of a shared machine. Prints
// the steps per second of both and their ratio (per round and in total), the
// time of one view redraw, and at position 1 the driver's share of the time
// and the process's share of one core. Asserts nothing
// (scripts/bench-window.sh runs it).
//
//   evolay_window_bench [SECONDS_PER_ROUND [ROUNDS]]
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "corelib/channels.h"
#include "evolay/window/form1.h"
#include "formlib/memo.h"
#include "formlib/qt/qt_canvas.h"
#include "formlib/qt/qt_prompts.h"

namespace {

constexpr uint32_t SEED = 1;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double WallSeconds() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.nsecsElapsed() / 1e9;
}

// Lets the window run for the given time.
void RunEvents(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallQtCanvas();

    auto driver = std::make_unique<CWindowDriver>();
    driver->SetSnapshotFolder("bench-snapshots");
    TQtPrompts prompts;
    auto form = std::make_unique<TForm1>(*driver, prompts);
    form->SetFirstSeed(SEED);
    form->show();
    TRunControl& run = form->Logic().Run();
    // Fonts are found and loaded at the first paints; keep that out of the figures.
    RunEvents(0.5);

    // The batch mode's run controller beside it: the progress lines discarded as a
    // terminal would take them.
    auto batch = std::make_unique<CMain>();
    batch->SetSnapshotFolder("bench-snapshots");
    TNullMemo discard;
    TCustomMemo* windowMemo = mprintf.Memo();
    mprintf.SetMemo(&discard);
    batch->Init(SEED);
    mprintf.SetMemo(windowMemo);
    CRunController batchRun(*batch);

    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("load average %.1f on %ld cores; %d rounds of %.1f s\n", load[0],
                sysconf(_SC_NPROCESSORS_ONLN), rounds, seconds);
    std::vector<double> ratios;
    uint64_t totalSteps = 0;
    double windowWall = 0, batchWall = 0;
    const uint64_t fullBusy0 = run.TotalBusyTime();
    for (int r = 0; r < rounds; ++r) {
        const uint64_t before = driver->Steps();
        run.PowerCommand(100);
        const double w0 = WallSeconds();
        RunEvents(seconds);
        run.SetPosition(0);
        const double w = WallSeconds() - w0;
        const uint64_t steps = driver->Steps() - before;

        mprintf.SetMemo(&discard);
        const double b0 = WallSeconds();
        batchRun.RunSteps(steps);
        const double b = WallSeconds() - b0;
        mprintf.SetMemo(windowMemo);

        std::printf("round %d: %llu steps, window %.0f steps/s, batch %.0f steps/s, ratio %.3f\n",
                    r + 1, static_cast<unsigned long long>(steps), steps / w, steps / b, b / w);
        ratios.push_back(b / w);
        totalSteps += steps;
        windowWall += w;
        batchWall += b;
    }
    const double fullBusy = (run.TotalBusyTime() - fullBusy0) / 1000.0;
    std::sort(ratios.begin(), ratios.end());
    std::printf("window at Power 100%%: %.0f steps/s; batch mode: %.0f steps/s\n",
                totalSteps / windowWall, totalSteps / batchWall);
    std::printf("ratio window/batch: %.3f in total, %.3f median of rounds (target at least 0.90)\n",
                batchWall / windowWall, ratios[ratios.size() / 2]);
    std::printf("at Power 100%% the driver's slices and redraws had %.1f%% of the time\n",
                100.0 * fullBusy / windowWall);

    constexpr int REDRAWS = 50;
    double cpu = CpuSeconds();
    for (int i = 0; i < REDRAWS; ++i) form->Logic().RefreshView();
    std::printf("one view redraw: %.2f ms CPU\n", (CpuSeconds() - cpu) * 1000 / REDRAWS);

    run.SetPosition(1);
    RunEvents(0.5);  // settle into the rhythm of position 1
    const uint64_t busy0 = run.TotalBusyTime();
    cpu = CpuSeconds();
    const double w0 = WallSeconds();
    RunEvents(seconds * rounds);
    const double wall = WallSeconds() - w0;
    const double busy = (run.TotalBusyTime() - busy0) / 1000.0;
    cpu = CpuSeconds() - cpu;
    run.SetPosition(0);
    std::printf(
        "window at position 1: the driver had %.1f%% of the time; the process took %.1f%% of "
        "one core (target about 10%%)\n",
        100.0 * busy / wall, 100.0 * cpu / wall);
    form.reset();
    return 0;
}
