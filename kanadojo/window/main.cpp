// Kanadojo: practice a layout on your own text; the key-pair times go into
// practice.log in the working folder.
#include <QApplication>
#include <cstdio>
#include <ctime>

#include "formlib/qt/translation.h"
#include "formlib/qt/window_state.h"
#include "kanadojo/dojo.h"
#include "kanadojo/window/form.h"

int main(int argc, char** argv) {
    TDojoArgs args;
    if (const int code = ParseDojoArgs(argc, argv, args, stdout, stderr); code >= 0) return code;
    CDojo dojo;
    str problem;
    if (!dojo.Load(args.layout, args.text, args.keyTime, problem)) {
        std::fprintf(stderr, "Kanadojo: %s\n", problem.c_str());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kanadojo"));
    InstallTranslations(QStringLiteral("kanadojo"));
    TDojoForm form(dojo);
    RestoreWindowSize(&form, QStringLiteral("kanadojo"));
    form.show();
    const int code = app.exec();
    SaveWindowSize(&form, QStringLiteral("kanadojo"));
    return code;
}
