/*
 * Defines the commands every window shares, each with an object name, a caption and a key, and
 * checks windows against them. AddSharedCommand turns a table row into a menu action and also adds
 * that action to the enclosing main window. SharedKeyProblems checks that each expected command
 * exists with the table's key and translated caption. It then looks through the menu bar, its
 * menus, buddy labels and buttons for an Alt mnemonic used twice in one group, and for a shortcut
 * bound to two commands.
 */
#include "formlib/qt/window_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <map>

namespace {

// QT_TRANSLATE_NOOP only marks the Japanese captions for the "WindowKeys" context. They are
// translated where they are used, with that same context.
const TSharedKey TABLE[] = {
    {TSharedCommand::New, "New1", QT_TRANSLATE_NOOP("WindowKeys", "新規作成(&N)"),
     QKeySequence(Qt::CTRL | Qt::Key_N)},
    {TSharedCommand::Open, "Open1", QT_TRANSLATE_NOOP("WindowKeys", "開く(&O)..."),
     QKeySequence(Qt::CTRL | Qt::Key_O)},
    {TSharedCommand::Save, "Save1", QT_TRANSLATE_NOOP("WindowKeys", "上書き保存(&S)"),
     QKeySequence(Qt::CTRL | Qt::Key_S)},
    {TSharedCommand::SaveAs, "SaveAs1", QT_TRANSLATE_NOOP("WindowKeys", "名前を付けて保存(&A)..."),
     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
    {TSharedCommand::Close, "Close1", QT_TRANSLATE_NOOP("WindowKeys", "閉じる(&W)"),
     QKeySequence(Qt::CTRL | Qt::Key_W)},
    {TSharedCommand::Quit, "Exit1", QT_TRANSLATE_NOOP("WindowKeys", "終了(&X)"),
     QKeySequence(Qt::CTRL | Qt::Key_Q)},
    {TSharedCommand::Keys, "HelpKeys1", QT_TRANSLATE_NOOP("WindowKeys", "キー操作(&K)..."),
     QKeySequence(Qt::Key_F1)},
};

// The mnemonic letter of a caption ("開く(&O)..." -> 'O'), 0 without one.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        // A doubled "&&" is a literal ampersand and is stepped over, so "A && &B" gives 'B'. A '&'
        // at the very end gives nothing.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Uppercased so that "&o" and "&O" collide.
        return text[i + 1].toUpper();
    }
    return QChar();
}

// Notes each mnemonic of a group of captions; a second use is a problem.
class TMnemonics {
public:
    TMnemonics(QString where, QStringList& problems)
        : mWhere(std::move(where)), mProblems(problems) {}
    void Add(const QString& owner, const QString& text) {
        const QChar m = Mnemonic(text);
        if (m.isNull()) return;
        // The first owner keeps the letter. A repeat is reported as "where: Alt+O is first and
        // second".
        auto [it, fresh] = mSeen.emplace(m, owner);
        if (!fresh)
            mProblems << QStringLiteral("%1: Alt+%2 is %3 and %4")
                             .arg(mWhere, QString(m), it->second, owner);
    }

private:
    QString mWhere;
    QStringList& mProblems;
    std::map<QChar, QString> mSeen;
};

void CheckMenu(QMenu* menu, QStringList& problems, std::map<QString, QString>& keys) {
    TMnemonics mnemonics(menu->objectName().isEmpty() ? menu->title() : menu->objectName(),
                         problems);
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // A submenu's own caption counts in this menu's group. The submenu then forms its own
        // group but shares keys, so a shortcut repeated anywhere under the menu bar is caught.
        mnemonics.Add(a->objectName(), a->text());
        if (a->menu()) {
            CheckMenu(a->menu(), problems, keys);
            continue;
        }
        for (const QKeySequence& k : a->shortcuts()) {
            const QString key = k.toString(QKeySequence::PortableText);
            auto [it, fresh] = keys.emplace(key, a->objectName());
            // The same object name meeting the same key again is not reported.
            if (!fresh && it->second != a->objectName())
                problems << QStringLiteral("%1 is %2 and %3").arg(key, it->second, a->objectName());
        }
    }
}

}  // namespace

const TSharedKey& SharedKey(TSharedCommand command) {
    for (const TSharedKey& k : TABLE)
        if (k.command == command) return k;
    // A command that is not in the table gets the first row.
    return TABLE[0];
}

QAction* AddSharedCommand(QMenu* menu, TSharedCommand command) {
    const TSharedKey& k = SharedKey(command);
    QAction* action = menu->addAction(QCoreApplication::translate("WindowKeys", k.caption));
    action->setObjectName(QString::fromLatin1(k.objectName));
    action->setShortcut(k.key);
    // The action is also added to the nearest QMainWindow ancestor. A menu with no such ancestor
    // gets nothing more.
    for (QWidget* w = menu->parentWidget(); w; w = w->parentWidget()) {
        if (auto* window = qobject_cast<QMainWindow*>(w)) {
            window->addAction(action);
            break;
        }
    }
    return action;
}

QStringList SharedKeyProblems(QMainWindow* window, std::initializer_list<TSharedCommand> expected) {
    QStringList problems;
    for (TSharedCommand c : expected) {
        const TSharedKey& k = SharedKey(c);
        const auto* a = window->findChild<QAction*>(QString::fromLatin1(k.objectName));
        if (!a) {
            problems << QStringLiteral("%1 is missing").arg(QString::fromLatin1(k.objectName));
            continue;
        }
        if (a->shortcut() != k.key)
            problems << QStringLiteral("%1 has the key %2, not %3")
                            .arg(a->objectName(), a->shortcut().toString(), k.key.toString());
        const QString caption = QCoreApplication::translate("WindowKeys", k.caption);
        if (a->text() != caption)
            problems << QStringLiteral("%1 reads \"%2\", not \"%3\"")
                            .arg(a->objectName(), a->text(), caption);
    }
    // The menu bar's titles and the labels and buttons share the Alt keys.
    TMnemonics alt(window->objectName(), problems);
    std::map<QString, QString> keys;
    for (QAction* a : window->menuBar()->actions()) {
        // In a report, a menu bar entry that opens a menu is named "<menu object name> menu".
        alt.Add(a->menu() ? a->menu()->objectName() + QStringLiteral(" menu") : a->objectName(),
                a->text());
        if (a->menu()) CheckMenu(a->menu(), problems, keys);
    }
    // Only a label with a buddy acts on its mnemonic. Rich-text labels are skipped, since their
    // text is markup.
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (l->buddy() && l->textFormat() != Qt::RichText) alt.Add(l->objectName(), l->text());
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        alt.Add(b->objectName(), b->text());
    return problems;
}
