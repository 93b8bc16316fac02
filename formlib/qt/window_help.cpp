#include "formlib/qt/window_help.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

QString Plain(QString caption) {
    // "開く(&O)..." -> "開く...", "&Next" -> "Next"
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    caption.remove(mnemonic);
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

void ListMenu(QMenu* menu, QStringList& lines) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            ListMenu(a->menu(), lines);
        } else if (!a->shortcut().isEmpty()) {
            lines << Plain(menu->title()) + QStringLiteral(" > ") + Plain(a->text()) +
                         QStringLiteral("\t") + a->shortcut().toString(QKeySequence::NativeText);
        }
    }
}

}  // namespace

QString KeyListText(QMainWindow* window) {
    QStringList lines;
    for (QAction* a : window->menuBar()->actions())
        if (a->menu()) ListMenu(a->menu(), lines);
    return lines.join(QLatin1Char('\n'));
}

QMenu* AddHelpMenu(QMainWindow* window, const QString& program, const QString& about) {
    QMenu* help =
        window->menuBar()->addMenu(QCoreApplication::translate("WindowHelp", "ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    QAction* keys = help->addAction(QCoreApplication::translate("WindowHelp", "キー操作(&K)..."));
    keys->setObjectName(QStringLiteral("HelpKeys1"));
    keys->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(keys, &QAction::triggered, window, [window, program] {
        QMessageBox box(QMessageBox::Information,
                        QCoreApplication::translate("WindowHelp", "%1 のキー操作").arg(program),
                        KeyListText(window), QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("HelpKeysBox"));
        box.exec();
    });
    QAction* aboutItem = help->addAction(
        QCoreApplication::translate("WindowHelp", "%1 について(&A)...").arg(program));
    aboutItem->setObjectName(QStringLiteral("About1"));
    QObject::connect(aboutItem, &QAction::triggered, window, [window, program, about] {
        QMessageBox box(QMessageBox::Information,
                        QCoreApplication::translate("WindowHelp", "%1 について").arg(program),
                        about, QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("AboutBox"));
        box.exec();
    });
    return help;
}
