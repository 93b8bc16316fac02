// tapview: shows the measured key-pair times of "save.log" in the working
// directory over a drawing of the keyboard.
#include <QApplication>
#include <cstdio>

#include "corelib/tool_help.h"
#include "formlib/qt/qt_canvas.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_state.h"
#include "tapview/window/view_form.h"

namespace {

const char* const HELP =
    "Usage: tapview\n"
    "\n"
    "Opens a window that shows the key-pair times of save.log in the current\n"
    "folder over a drawing of the keyboard: from the selected key to every key,\n"
    "the average time, the number of samples or a score. Reads save.log and the\n"
    "key lists AllKey.txt, AllL.txt, AllR.txt, AllHomeL.txt and AllHomeR.txt;\n"
    "writes no file. Arrow keys move the selection, F2 switches the view, F5\n"
    "reads the files again. Takes no arguments.\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Before any Qt object: --help must work without a display.
    if (AsksForHelp(argc, argv)) return PrintHelp(stdout, HELP);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tapview"));
    InstallTranslations(QStringLiteral("tapview"));
    InstallQtCanvas();
    TViewForm form;
    RestoreWindowSize(&form, QStringLiteral("tapview"));
    form.RestoreOptions(*WindowSettings(QStringLiteral("tapview")));
    form.show();
    const int code = app.exec();
    SaveWindowSize(&form, QStringLiteral("tapview"));
    form.SaveOptions(*WindowSettings(QStringLiteral("tapview")));
    return code;
}
