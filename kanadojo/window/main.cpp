// Kanadojo: practise a layout on your own text; the key-pair times go into
// practice.log in the working folder.
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <ctime>

#include "formlib/qt/qt_prompts.h"
#include "formlib/qt/translation.h"
#include "formlib/qt/window_state.h"
#include "kanadojo/dojo.h"
#include "kanadojo/dojo_window.h"
#include "kanadojo/window/form.h"

namespace {

// Reads one settings value as text and turns it into a path in the local file-name encoding; a key
// never written gives an empty string.
str Setting(QSettings& settings, const char* key) {
    return str(
        QFile::encodeName(settings.value(QString::fromLatin1(key)).toString()).toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    TDojoArgs args;
    // A code of zero or more from ParseDojoArgs ends the program at once with that code; a
    // negative one lets it go on.
    if (const int code = ParseDojoArgs(argc, argv, args, stdout, stderr); code >= 0) return code;
    CDojo dojo;
    if (!args.layout.empty()) {
        str problem;
        // Files named on the command line are loaded before Qt starts, so a file that fails to
        // load ends the program with its problem on stderr and code 1, before any window is shown.
        if (!dojo.Load(args.layout, args.text, args.keyTime, problem)) {
            std::fprintf(stderr, "Kanadojo: %s\n", problem.c_str());
            return 1;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kanadojo"));
    InstallTranslations(QStringLiteral("kanadojo"));
    const std::unique_ptr<QSettings> settings = WindowSettings(QStringLiteral("kanadojo"));
    if (args.layout.empty()) {
        // Without files on the command line (from the desktop menu): the
        // dialogs ask, showing the pair practised last.
        TQtPrompts prompts;
        TPracticeDialogs dialogs(AbsolutePath("."));
        dialogs.Show(Setting(*settings, "last/layout"), Setting(*settings, "last/text"));
        // If the dialogs end without a choice, the program exits with 0 and no window is shown.
        if (!ChoosePractice(dojo, prompts, dialogs, args.keyTime)) return 0;
    }
    TDojoForm form(dojo);
    // From here on, recent files are kept in a settings object of their own.
    form.RecentFiles().KeepIn(WindowSettings(QStringLiteral("kanadojo")));
    form.RestoreOptions(*settings);
    RestoreWindowSize(&form, QStringLiteral("kanadojo"));
    form.show();
    const int code = app.exec();
    // All of this runs after the event loop has ended. The absolute paths of the pair practised
    // last are stored so that the next start without files shows them in the dialogs.
    SaveWindowSize(&form, QStringLiteral("kanadojo"));
    form.SaveOptions(*settings);
    settings->setValue(QStringLiteral("last/layout"),
                       QFile::decodeName(AbsolutePath(dojo.LayoutPath()).c_str()));
    settings->setValue(QStringLiteral("last/text"),
                       QFile::decodeName(AbsolutePath(dojo.TextPath()).c_str()));
    return code;
}
