// Tapclock: the timing drill that measures a typist's key-pair times into
// save.log in the working folder.
#include <QApplication>

#include "corelib/channels.h"
#include "corelib/program_dir.h"
#include "tapclock/window/form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tapclock"));
    TForm1 form;
    form.show();
    // After show: the memo is bound and names the files that were missing.
    mprintf("%s\n", WorkingFolderNote("Tapclock").c_str());
    return app.exec();
}
