// For the windows' tests: finds texts of a window that did not go through
// Qt's translation system, or that the shipped translations lack.
//
// TTranslationCheck installs, besides the real translations of a language
// (InstallTranslations), a recorder behind them: a text of our own (a
// context that is not one of Qt's classes) that reaches it had no
// translation. With marking on, the recorder answers every text it sees
// with the text between MARK_OPEN and MARK_CLOSE instead, so that texts set
// without the translation system show up unmarked in UnmarkedTexts.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <functional>
#include <memory>

#include "formlib/qt/shown_text.h"

class QWidget;

inline constexpr char16_t MARK_OPEN = u'\u27E6', MARK_CLOSE = u'\u27E7';

class TTranslationCheck {
public:
    // language "" installs no real translation (for marking).
    TTranslationCheck(const QString& program, const QString& language, bool mark);
    ~TTranslationCheck();

    // "context: text" of every text of ours that had no translation.
    QStringList Missing() const;

private:
    class TRecorder;
    std::unique_ptr<TRecorder> mRecorder;
};

// The user-interface texts of a window: its menus and their commands, its
// buttons, check boxes, labels and group titles. Widgets with the property
// "content" set (they show what the program computed or measured) and empty
// texts are left out. Each text is "objectName: text".
QStringList WindowTexts(QWidget* window);

// The object names of the window's controls (buttons, check boxes, text and
// number boxes, sliders, memos) that have no tooltip.
QStringList ControlsWithoutToolTip(QWidget* window);

// The texts of WindowTexts without the translation marks.
QStringList UnmarkedTexts(QWidget* window);

// Runs open, which shows a modal dialog, and returns the dialog's texts as
// WindowTexts gives them, its title first ("title: ..."); the dialog is
// then closed (rejected). Empty when no dialog came.
QStringList ModalTexts(const std::function<void()>& open);
