// The texts Evolay's logic asks its dialogs with (titles, the seed question,
// the names of the file kinds), listed for lupdate in the context the
// prompts look them up in (formlib/qt/qt_prompts.h); the logic passes them
// in Shift-JIS and they are found by their Unicode text.
#include <QtGlobal>

namespace {

[[maybe_unused]] const char* const PROMPT_TEXTS[] = {
    QT_TRANSLATE_NOOP("TQtPrompts", "配列ファイル"),
    QT_TRANSLATE_NOOP("TQtPrompts", "評価に使うテキスト"),
    QT_TRANSLATE_NOOP("TQtPrompts", "Init"),
    QT_TRANSLATE_NOOP("TQtPrompts", "RandomSeed"),
    QT_TRANSLATE_NOOP("TQtPrompts", "vy1"),
    QT_TRANSLATE_NOOP("TQtPrompts", "text"),
    QT_TRANSLATE_NOOP("TQtPrompts", "all"),
};

}  // namespace
