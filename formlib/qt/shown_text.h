// The window's language for texts that the Qt-free code of a window writes
// into its memo or draws in its views. They are Shift-JIS lines built with
// printf, the same bytes that the console and the batch mode print; only on
// their way to the screen (TQtMemo, TQtCanvas) does each line pass through
// the installed TShownTexts. A line that matches one of its patterns (the
// source text, with %1..%9 standing for the names, figures and kana the line
// holds) is shown as the pattern's translation with the same arguments; any
// other line is shown as it is. Files, the console and the batch mode never
// see a translated line.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

class TShownTexts {
public:
    // Patterns in UTF-8, translated in context (mark them with
    // QT_TRANSLATE_NOOP so that lupdate finds them). A pattern matches a
    // whole line; each %n matches the shortest text that lets the rest match.
    // Earlier patterns win.
    void Add(const char* context, std::initializer_list<const char*> sources);
    // Lines that are data only (a key with its kana, a kana with its count):
    // regular expressions of whole lines, shown as they are.
    void AddData(std::initializer_list<const char*> expressions);

    // The line in the window's language (the installed translators').
    QString Translate(const QString& line) const;

    // The lines with Japanese in them that matched neither a pattern nor a
    // data expression since the last call, for the windows' tests.
    QStringList TakeUnmatched() const;

private:
    struct TPattern {
        const char* context;
        const char* source;
        QString literal;  // its longest piece without arguments, to rule lines out fast
        QRegularExpression expression;
        std::vector<int> numbers;  // the %n of each captured group, in order
    };
    std::vector<TPattern> mPatterns;
    std::vector<QRegularExpression> mData;
    mutable QStringList mUnmatched;
};

// Makes texts the one the memos and canvases translate their lines with from
// now on (null: none, every line is shown as it is). texts must outlive its
// installation.
void InstallShownTexts(const TShownTexts* texts);

// The line through the installed TShownTexts; as it is when none is installed.
QString TranslateShown(const QString& line);

// True when the text holds kana or kanji (full-width forms included).
bool HasJapanese(const QString& text);

// Adds the lines that the shared libraries write into every window's memo
// (the stroke table's build, the key-time table's coverage, the working
// folder), translated in the context "SharedText" of formlib's translations.
void AddSharedShownTexts(TShownTexts& texts);
