#include "evolay/window/window_main.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <memory>

#include "corelib/channels.h"
#include "corelib/program_dir.h"
#include "corelib/terminal.h"
#include "evolay/window/form1.h"
#include "formlib/qt/qt_canvas.h"
#include "formlib/qt/qt_memo.h"
#include "formlib/qt/qt_prompts.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_state.h"

namespace {

std::atomic<bool> gCloseRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnCloseSignal(int) { gCloseRequested.store(true); }

// Says on standard error that the window is open when it is first shown,
// before the window asks its first question (the offer of the newest
// snapshot): from then on a signal closes it.
class TOpenNote : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !mNoted) {
            mNoted = true;
            TerminalPrintf(stderr,
                           "Evolay: the window is open (closing it, Ctrl+C or SIGTERM saves the "
                           "run)\n");
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool mNoted = false;
};

}  // namespace

bool CloseOnRequest(TQtPrompts& prompts, QWidget& window) {
    prompts.CloseDialogs();
    // A dialog's own event loop is still unwinding: the command that opened
    // it has not had its answer yet.
    if (prompts.InDialog() || QApplication::activeModalWidget()) return false;
    window.close();
    return true;
}

int RunWindow(int argc, char** argv, const std::string& snapshotDir) {
    // Ctrl+C or SIGTERM closes the window the way the user would, so the run
    // is saved; the handler only sets a flag that a timer looks at, also
    // while a dialog waits for an answer. It is installed before anything
    // else, so that a signal that comes while the window is being made
    // closes it as soon as it is up.
    struct sigaction sa = {};
    sa.sa_handler = OnCloseSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Evolay");
    InstallTranslations(QStringLiteral("evolay"));
    InstallQtCanvas();
    InstallQtMessageBox();

    // The driver is as big as a population; it lives as long as the window.
    auto driver = std::make_unique<CWindowDriver>();
    if (!snapshotDir.empty()) driver->SetSnapshotFolder(snapshotDir);
    TQtPrompts prompts;
    TForm1 form(*driver, prompts);
    prompts.SetParent(&form);

    QTimer signalWatch;
    QObject::connect(&signalWatch, &QTimer::timeout, &form, [&form, &prompts] {
        if (gCloseRequested.load() && CloseOnRequest(prompts, form)) gCloseRequested.store(false);
    });
    signalWatch.start(100);

    TOpenNote openNote;
    form.installEventFilter(&openNote);
    RestoreWindowSize(&form, QStringLiteral("evolay"));
    form.RecentFiles().KeepIn(WindowSettings(QStringLiteral("evolay")));
    form.RestoreOptions(*WindowSettings(QStringLiteral("evolay")));
    form.show();
    form.removeEventFilter(&openNote);
    // After show: the memo is bound and names what the settings lacked.
    mprintf("%s\n", WorkingFolderNote("Evolay").c_str());
    const int code = QApplication::exec();
    SaveWindowSize(&form, QStringLiteral("evolay"));
    form.SaveOptions(*WindowSettings(QStringLiteral("evolay")));
    SetCanvasFactory(nullptr);
    return code;
}
