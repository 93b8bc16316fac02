// TUiText: a text for people that a window shows in its own language. It is
// a source text in English with %1..%9 where its arguments go, the
// translation context it is looked up in, and the arguments, each a text of
// the same kind or one shown as it is (a file name, a number, a message of
// the system).
//
// Qt-free code writes its source texts as WB_TRANSLATE_NOOP(context, text):
// the macro leaves the literal as it is, and lupdate is told to read it as
// Qt's QT_TRANSLATE_NOOP (-tr-function-alias), so that the text lands in the
// translation files. A window translates the source in its context, then
// fills in the arguments; Plain() is the English text, for terminals, logs
// and tests.
#pragma once

#include <initializer_list>
#include <vector>

#include "corelib/str.h"

#define WB_TRANSLATE_NOOP(context, text) text

class TUiText {
public:
    // The empty text (shown as it is).
    TUiText() = default;
    // A text to translate. context and source must live as long as the
    // text: string literals, marked with WB_TRANSLATE_NOOP.
    TUiText(const char* context, const char* source, std::initializer_list<TUiText> args = {})
        : mContext(context), mSource(source), mArgs(args) {}
    // A text shown as it is, never translated.
    static TUiText Verbatim(str text);

    // True for a text shown as it is; Context() is then null and the text
    // is VerbatimText().
    bool IsVerbatim() const { return mContext == nullptr; }
    const char* Context() const { return mContext; }
    const char* Source() const { return mSource; }
    const std::vector<TUiText>& Args() const { return mArgs; }
    const str& VerbatimText() const { return mVerbatim; }
    bool empty() const { return IsVerbatim() && mVerbatim.empty(); }

    // The source with its arguments filled in (FillArguments), recursively.
    str Plain() const;

private:
    const char* mContext = nullptr;
    const char* mSource = nullptr;
    std::vector<TUiText> mArgs;
    str mVerbatim;
};

// pattern with each %1..%9 replaced by args[0..8], in one pass: a "%n" in an
// argument stays as it is, and so does a "%n" without an argument or a '%'
// followed by anything else.
str FillArguments(const str& pattern, const std::vector<str>& args);
