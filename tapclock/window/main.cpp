// Tapclock: the timing drill that measures a typist's key-pair times into
// save.log in the working folder.
#include <QApplication>

#include "formlib/qt/translation.h"
#include "tapclock/window/form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tapclock"));
    InstallTranslations(QStringLiteral("tapclock"));
    TForm1 form;
    form.show();
    return app.exec();
}
