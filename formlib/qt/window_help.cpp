/*
 * Builds a main window's Help menu. KeyListText walks the menu bar's menus and lists each command
 * that has a shortcut as "Menu > Command<TAB>key", with mnemonics removed by Plain. KeyTable turns
 * these lines into an HTML table. AddHelpMenu appends the Help menu with the shared Keys command
 * and an About item. Each of them shows a modal message box over the window.
 */
#include "formlib/qt/window_help.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>

#include "formlib/qt/window_keys.h"

namespace {

QString Plain(QString caption) {
    // "開く(&O)..." -> "開く...", "&Next" -> "Next"
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    caption.remove(mnemonic);
    // "&&" is a literal ampersand. It is parked as \x01 while single '&' marks are removed, then
    // restored, so "Save && &Quit" becomes "Save & Quit".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

void ListMenu(QMenu* menu, QStringList& lines) {
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            // A submenu's commands are listed under the submenu's own title, not under its
            // parent's title.
            ListMenu(a->menu(), lines);
        } else if (!a->shortcut().isEmpty()) {
            lines << Plain(menu->title()) + QStringLiteral(" > ") + Plain(a->text()) +
                         QStringLiteral("\t") + a->shortcut().toString(QKeySequence::NativeText);
        }
    }
}

// The key list as a table of two columns, the keys aligned.
QString KeyTable(QMainWindow* window) {
    QString html = QStringLiteral("<table cellspacing=\"2\">");
    for (const QString& line : KeyListText(window).split(QLatin1Char('\n'))) {
        // Every line from ListMenu has a tab. An empty key list still gives one empty row, since
        // splitting an empty string yields one element.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Captions may hold '&' or '<', so both cells are escaped before they go into the rich
        // text.
        html += QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;&nbsp;</td><td><b>%2</b></td></tr>")
                    .arg(line.left(tab).toHtmlEscaped(), line.mid(tab + 1).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

QString KeyListText(QMainWindow* window) {
    QStringList lines;
    for (QAction* a : window->menuBar()->actions())
        if (a->menu()) ListMenu(a->menu(), lines);
    return lines.join(QLatin1Char('\n'));
}

QString ProgramVersion() { return QStringLiteral(WB_VERSION_TEXT); }

QMenu* AddHelpMenu(QMainWindow* window, const QString& program, const QString& about) {
    QMenu* help =
        window->menuBar()->addMenu(QCoreApplication::translate("WindowHelp", "ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("Help1"));
    QAction* keys = AddSharedCommand(help, TSharedCommand::Keys);
    QObject::connect(keys, &QAction::triggered, window, [window, program] {
        QMessageBox box(QMessageBox::Information,
                        QCoreApplication::translate("WindowHelp", "%1 のキー操作").arg(program),
                        KeyTable(window), QMessageBox::Ok, window);
        // Rich text, so the table from KeyTable is laid out instead of being shown as markup.
        box.setTextFormat(Qt::RichText);
        box.setObjectName(QStringLiteral("HelpKeysBox"));
        box.exec();
    });
    QAction* aboutItem = help->addAction(
        QCoreApplication::translate("WindowHelp", "%1 について(&A)...").arg(program));
    aboutItem->setObjectName(QStringLiteral("About1"));
    QObject::connect(aboutItem, &QAction::triggered, window, [window, program, about] {
        const QString text = about + QStringLiteral("\n\n") +
                             QCoreApplication::translate("WindowHelp", "%1 バージョン %2")
                                 .arg(program, ProgramVersion());
        QMessageBox box(QMessageBox::Information,
                        QCoreApplication::translate("WindowHelp", "%1 について").arg(program), text,
                        QMessageBox::Ok, window);
        box.setObjectName(QStringLiteral("AboutBox"));
        box.exec();
    });
    return help;
}
