// tapview: shows the measured key-pair times of "save.log" in the working
// directory over a drawing of the keyboard.
#include <QApplication>

#include "formlib/qt/qt_canvas.h"
#include "tapview/window/view_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tapview"));
    InstallQtCanvas();
    TViewForm form;
    form.show();
    return app.exec();
}
