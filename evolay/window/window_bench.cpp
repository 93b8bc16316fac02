// Measures the window's driver against the batch mode on the workspace in
// the working directory (for example a copy of demo/): the steps per second
// at Power 100% (track bar at BAR_MAX), the same number of steps from the
// same seed run as the batch mode runs them, their ratio, and the share of
// one core the process takes at position 1. Prints the figures; asserts
// nothing (scripts/bench-window.sh runs it).
//
//   evolay_window_bench [SECONDS]
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "corelib/channels.h"
#include "evolay/window/form1.h"
#include "evolay/window/qt_prompts.h"
#include "formlib/memo.h"
#include "formlib/qt/qt_canvas.h"

namespace {

constexpr uint32_t SEED = 1;

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Lets the window run for the given time.
void RunEvents(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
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

    run.PowerCommand(100);
    QElapsedTimer wall;
    double cpu = CpuSeconds();
    wall.start();
    RunEvents(seconds);
    const double windowSeconds = wall.nsecsElapsed() / 1e9;
    const double windowCpu = CpuSeconds() - cpu;
    const uint64_t steps = driver->Steps();
    run.SetPosition(0);

    run.SetPosition(1);
    RunEvents(0.5);  // settle into the rhythm of position 1
    const double cpu0 = CpuSeconds();
    wall.restart();
    RunEvents(seconds);
    const double lowWall = wall.nsecsElapsed() / 1e9;
    const double lowCpu = CpuSeconds() - cpu0;
    run.SetPosition(0);

    // One redraw of the view (three layouts of the rank view).
    constexpr int REDRAWS = 50;
    cpu = CpuSeconds();
    for (int i = 0; i < REDRAWS; ++i) form->Logic().RefreshView();
    const double redrawMs = (CpuSeconds() - cpu) * 1000 / REDRAWS;
    form.reset();

    // The batch mode's loop: the same steps from the same seed, at full speed,
    // the progress lines discarded as a terminal would take them.
    TNullMemo discard;
    TCustomMemo* old = mprintf.Memo();
    mprintf.SetMemo(&discard);
    auto batch = std::make_unique<CMain>();
    batch->SetSnapshotFolder("bench-snapshots");
    batch->Init(SEED);
    cpu = CpuSeconds();
    wall.restart();
    for (uint64_t i = 0; i < steps; ++i) batch->Step();
    const double batchSeconds = wall.nsecsElapsed() / 1e9;
    const double batchCpu = CpuSeconds() - cpu;
    mprintf.SetMemo(old);

    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("load average %.1f on %ld cores (wall-clock figures need an idle machine)\n", load[0],
                sysconf(_SC_NPROCESSORS_ONLN));
    auto line = [&](const char* what, double wallS, double cpuS) {
        std::printf("%-22s %llu steps in %.2f s wall, %.2f s CPU = %.0f steps/s, %.0f per CPU s\n",
                    what, static_cast<unsigned long long>(steps), wallS, cpuS, steps / wallS,
                    steps / cpuS);
    };
    line("window at Power 100%:", windowSeconds, windowCpu);
    line("batch mode:", batchSeconds, batchCpu);
    std::printf("ratio window/batch:    %.3f wall, %.3f per CPU second (target at least 0.90)\n",
                batchSeconds / windowSeconds, batchCpu / windowCpu);
    std::printf("one view redraw:       %.2f ms CPU\n", redrawMs);
    std::printf(
        "window at position 1:  %.2f s CPU in %.2f s wall = %.1f%% of one core (target about "
        "10%%)\n",
        lowCpu, lowWall, 100.0 * lowCpu / lowWall);
    return 0;
}
