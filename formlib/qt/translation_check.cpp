/*
 * Helps the windows' tests find texts that bypass translation or lack one. The constructor
 * installs a TRecorder and then the real translations, so the recorder sees only texts the real
 * ones leave untranslated. It records each as "context: text", or with marking on wraps it in
 * MARK_OPEN and MARK_CLOSE. WindowTexts, ControlsWithoutToolTip and UnmarkedTexts walk a window's
 * descendant widgets. ModalTexts reads a modal dialog through a zero-delay timer.
 */
#include "formlib/qt/translation_check.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>

#include "formlib/qt/translation.h"

class TTranslationCheck::TRecorder : public QTranslator {
public:
    explicit TRecorder(bool mark) : mMark(mark) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // Contexts that start with 'Q' count as Qt's own classes and get no answer, so Qt's texts
        // keep their own translation.
        if (!context || !sourceText || context[0] == 'Q') return QString();
        const QString text = QString::fromUtf8(sourceText);
        // Marking records nothing: a text "開く" comes back as "⟦開く⟧".
        if (mMark) return QString(QChar(MARK_OPEN)) + text + QChar(MARK_CLOSE);
        QMutexLocker lock(&mMutex);
        const QString entry = QString::fromUtf8(context) + QStringLiteral(": ") + text;
        // Each entry is kept once, however often it is asked for. The empty result lets Qt fall
        // back to the source text.
        if (!mMissing.contains(entry)) mMissing << entry;
        return QString();
    }
    QStringList Missing() const {
        QMutexLocker lock(&mMutex);
        return mMissing;
    }

private:
    bool mMark;
    mutable QMutex mMutex;
    mutable QStringList mMissing;
};

TTranslationCheck::TTranslationCheck(const QString& program, const QString& language, bool mark)
    : mRecorder(std::make_unique<TRecorder>(mark)) {
    // Installed first, the recorder is asked last.
    QCoreApplication::installTranslator(mRecorder.get());
    if (!language.isEmpty()) InstallTranslations(program, language);
}

TTranslationCheck::~TTranslationCheck() {
    // RemoveTranslations drops every translation InstallTranslations installed, and this happens
    // before the recorder itself is removed.
    RemoveTranslations();
    QCoreApplication::removeTranslator(mRecorder.get());
}

QStringList TTranslationCheck::Missing() const { return mRecorder->Missing(); }

namespace {

bool IsContent(const QObject* o) {
    // A widget counts as content when it or any of its ancestors has the property "content" set
    // true.
    for (; o; o = o->parent())
        if (o->property("content").toBool()) return true;
    return false;
}

void AddMenu(const QMenu* menu, QStringList& out) {
    if (!menu->title().isEmpty()) out << menu->objectName() + QStringLiteral(": ") + menu->title();
    for (const QAction* a : menu->actions()) {
        // Separators, actions that open a submenu and empty captions are left out. Menus are not
        // tested for the content property.
        if (!a->menu() && !a->isSeparator() && !a->text().isEmpty()) {
            out << a->objectName() + QStringLiteral(": ") + a->text();
        }
    }
}

}  // namespace

QStringList WindowTexts(QWidget* window) {
    QStringList out;
    auto add = [&](const QObject* o, const QString& text) {
        if (!text.isEmpty() && !IsContent(o)) out << o->objectName() + QStringLiteral(": ") + text;
    };
    for (const QMenu* menu : window->findChildren<QMenu*>()) AddMenu(menu, out);
    // The standard buttons of a dialog carry Qt's own texts, translated by Qt.
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!qobject_cast<QDialogButtonBox*>(b->parentWidget())) add(b, b->text());
    for (const QLabel* l : window->findChildren<QLabel*>()) add(l, l->text());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>()) add(g, g->title());
    // Two widgets with the same object name and the same text give one entry.
    out.removeDuplicates();
    return out;
}

QStringList ControlsWithoutToolTip(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // The line edit inside a spin box is not counted on its own; the spin box is. Buttons of a
        // dialog button box are left out, as in WindowTexts.
        const bool control =
            (qobject_cast<QAbstractButton*>(w) &&
             !qobject_cast<QDialogButtonBox*>(w->parentWidget())) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parentWidget())) ||
            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QSlider*>(w) ||
            qobject_cast<QPlainTextEdit*>(w);
        // Qt's own parts (the menu bar's extension button) are named "qt_...".
        if (control && w->toolTip().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_")))
            out << w->objectName();
    }
    return out;
}

QStringList UnmarkedTexts(QWidget* window) {
    QStringList out;
    for (const QString& entry : WindowTexts(window)) {
        // The text starts after the first ": ". So an entry with an empty object name, ": Open",
        // gives "Open".
        const QString text = entry.mid(entry.indexOf(QStringLiteral(": ")) + 2);
        if (!text.contains(QChar(MARK_OPEN))) out << entry;
    }
    return out;
}

QStringList ModalTexts(const std::function<void()>& open) {
    QStringList texts;
    // The zero timer fires once an event loop runs, which here is the dialog's own loop started by
    // open. Rejecting the dialog ends that loop, so open returns.
    QTimer::singleShot(0, [&texts] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            texts = WindowTexts(modal);
            texts.prepend(QStringLiteral("title: ") + modal->windowTitle());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        }
    });
    open();
    return texts;
}
