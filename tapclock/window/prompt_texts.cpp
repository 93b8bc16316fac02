// The texts Tapclock's logic asks its dialogs with (titles and the names of
// the file kinds), listed for lupdate in the context the prompts look them
// up in (formlib/qt/qt_prompts.h); the logic passes them in Shift-JIS and
// they are found by their Unicode text.
#include <QtGlobal>

namespace {

[[maybe_unused]] const char* const PROMPT_TEXTS[] = {
    QT_TRANSLATE_NOOP("TQtPrompts", "打鍵時間の表を開く"),
    QT_TRANSLATE_NOOP("TQtPrompts", "名前を付けて保存"),
    QT_TRANSLATE_NOOP("TQtPrompts", "打鍵時間の表"),
    QT_TRANSLATE_NOOP("TQtPrompts", "すべてのファイル"),
};

}  // namespace
