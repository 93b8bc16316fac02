/*
 * Registers the texts the window shows for Evolay in the given TShownTexts, each group under its
 * own context. These are the logic's settings and snapshot-lock messages, the headings, statuses
 * and memo lines of the search view, and the import and fit-report lines. The texts from
 * AddSharedShownTexts and a set of regular expressions follow. Each QT_TRANSLATE_NOOP marks its
 * text for lupdate under the named context and yields the text itself, so the lists hold the
 * source-language strings.
 */
#include "evolay/window/shown_texts.h"

#include <QCoreApplication>

// The string given to Add matches the context inside each of its macros. If one of them is changed
// alone, the text lupdate extracts and the text registered end up under different contexts.
void AddEvolayShownTexts(TShownTexts& texts) {
    // The questions and errors of the logic, also written into the memo.
    texts.Add("TSettings",
              {
                  QT_TRANSLATE_NOOP("TSettings",
                                    "no evaluation entry was loaded from the sample "
                                    "files: there is nothing to optimise"),
                  QT_TRANSLATE_NOOP(
                      "TSettings",
                      "no key times were loaded: every key pair would cost the same default "
                      "time, so the search would find nothing about your typing. Measure your "
                      "key times with Tapclock (it writes save.log) and name that file in "
                      "Evolay.ini (Tapclock=save.log)"),
              });
    // Two of these differ only in whether the holding process is named as %2. The other two report
    // a failure to use or to lock the folder, with the folder as %1 and the reason as %2.
    texts.Add("TSnapshotLock",
              {
                  QT_TRANSLATE_NOOP("TSnapshotLock", "cannot use the snapshot folder %1: %2"),
                  QT_TRANSLATE_NOOP("TSnapshotLock",
                                    "the snapshot folder %1 is in use by another Evolay process "
                                    "(process %2); one run writes a snapshot folder at a time: "
                                    "start this one in another workspace folder or choose "
                                    "another folder with --snapshot-dir DIR"),
                  QT_TRANSLATE_NOOP("TSnapshotLock",
                                    "the snapshot folder %1 is in use by another Evolay process; "
                                    "one run writes a snapshot folder at a time: start this one "
                                    "in another workspace folder or choose another folder with "
                                    "--snapshot-dir DIR"),
                  QT_TRANSLATE_NOOP("TSnapshotLock", "cannot lock the snapshot folder %1: %2"),
              });
    // A % right after a placeholder, as in %4% of the score or %1% and same finger, is a literal
    // percent sign; %1, %2 and so on are the values filled in. Two pairs of lines differ only in
    // the remark on one-kana entries, and each line of a pair is a separate entry.
    texts.Add(
        "ShownText",
        {
            // The view: its headings, the status of the step, the summary
            // lines under each layout.
            QT_TRANSLATE_NOOP("ShownText", "現時点の最高記録"),
            QT_TRANSLATE_NOOP("ShownText", "自動追尾"),
            QT_TRANSLATE_NOOP("ShownText", "%1 を初期化"),
            QT_TRANSLATE_NOOP("ShownText", "%1 を改良"),
            QT_TRANSLATE_NOOP("ShownText", "%1 を重複チェック"),
            QT_TRANSLATE_NOOP("ShownText", "%1 [%2] に子作り (%3, %4)"),
            QT_TRANSLATE_NOOP("ShownText", "指 左 4:%1 3:%2 2:%3 1:%4 / 1:%5 2:%6 3:%7 4:%8 右"),
            QT_TRANSLATE_NOOP("ShownText", "   計 1:%1 2:%2 3:%3 4:%4 / 左%5 右%6 / 罰%7%"),
            QT_TRANSLATE_NOOP("ShownText", "← スコア"),
            QT_TRANSLATE_NOOP("ShownText", "← 指ごとの打鍵 %"),
            QT_TRANSLATE_NOOP("ShownText", "← 指の組・左右 %"),
            // The memo: the settings, the samples, the search.
            QT_TRANSLATE_NOOP("ShownText", "cannot open %1: %2 (every setting takes its default)"),
            QT_TRANSLATE_NOOP("ShownText", "%1 names no key-time file (key Tapclock)"),
            QT_TRANSLATE_NOOP("ShownText", "cannot open %1: %2 (the key-time file named in %3)"),
            QT_TRANSLATE_NOOP("ShownText", "the key-time file %1 holds no valid line"),
            QT_TRANSLATE_NOOP("ShownText", "cannot open %1: %2 (a sample file named in %3)"),
            QT_TRANSLATE_NOOP("ShownText", "文字列サンプル"),
            QT_TRANSLATE_NOOP("ShownText", "文字列サンプル内のカナ使用数"),
            QT_TRANSLATE_NOOP("ShownText", "未使用の部品がある!!"),
            QT_TRANSLATE_NOOP("ShownText", "%1: seed %2, generation %3"),
            QT_TRANSLATE_NOOP("ShownText", "子 突然変異 %1"),
            QT_TRANSLATE_NOOP("ShownText", "記録更新!! [%1]"),
            QT_TRANSLATE_NOOP("ShownText", "%1 [%2] 突然変異 %3"),
            QT_TRANSLATE_NOOP("ShownText", "%1世代で終了、%2に保存"),
            QT_TRANSLATE_NOOP("ShownText", "%1世代で終了、保存できません: %2"),
            QT_TRANSLATE_NOOP("ShownText", "%1 スナップショットを保存できません: %2"),
            // Import: the analysis and the fit report.
            QT_TRANSLATE_NOOP("ShownText", "打鍵数 %1 , time %2"),
            QT_TRANSLATE_NOOP("ShownText", "左%1 [人%2 中%3 薬%4 小%5]"),
            QT_TRANSLATE_NOOP("ShownText", "右%1 [人%2 中%3 薬%4 小%5]"),
            QT_TRANSLATE_NOOP("ShownText", "上段%1 中段%2 下段%3 (良%4)"),
            QT_TRANSLATE_NOOP("ShownText", "交互%1 同指%2 跳躍%3 (良%4) 和音%5"),
            QT_TRANSLATE_NOOP("ShownText", "Fit report: %1"),
            QT_TRANSLATE_NOOP("ShownText",
                              "  score %1 = raw time %2 + finger penalty %3 (%4% of the score), "
                              "as Evolay --rank prints it"),
            QT_TRANSLATE_NOOP("ShownText",
                              "On the workspace's samples (each entry typed as often as its "
                              "count; priced as the score prices it):"),
            QT_TRANSLATE_NOOP(
                "ShownText",
                "On the text %1 (priced as strokecost prices its lines' key strings):"),
            QT_TRANSLATE_NOOP("ShownText",
                              "  kana                count    share   ms/kana  strokes/kana"),
            QT_TRANSLATE_NOOP("ShownText", "  time %1 ms for %2 strokes"),
            QT_TRANSLATE_NOOP("ShownText",
                              "  strokes per finger (one-kana entries, as the finger penalty "
                              "counts them), % of strokes:"),
            QT_TRANSLATE_NOOP("ShownText", "  strokes per finger, % of strokes:"),
            QT_TRANSLATE_NOOP("ShownText",
                              "              L4    L3    L2    L1  |    R1    R2  "
                              "  R3    R4    left  right"),
            QT_TRANSLATE_NOOP("ShownText", "  share   %1"),
            QT_TRANSLATE_NOOP("ShownText", "  target  %1"),
            QT_TRANSLATE_NOOP("ShownText",
                              "  hand alternation %1% and same finger %2% (two keys of one "
                              "finger) of %3 stroke pairs; home row %4% of strokes (one-kana "
                              "entries)"),
            QT_TRANSLATE_NOOP("ShownText",
                              "  hand alternation %1% and same finger %2% (two keys of one "
                              "finger) of %3 stroke pairs; home row %4% of strokes"),
            QT_TRANSLATE_NOOP("ShownText",
                              "  costliest sample entries (keys priced alone x count):"),
            QT_TRANSLATE_NOOP("ShownText", "  costliest kana pairs (keys priced alone x count):"),
            QT_TRANSLATE_NOOP("ShownText",
                              "    kana       keys                  count  ms each  "
                              "      ms in all"),
        });
    // The shared texts go into the same object after Evolay's own. The data patterns are raw
    // strings, so backslashes reach the regular expression as written. Lines they match: "a x" for
    // the first, where [\x21-\x7e] is any printable ASCII character but the space; "word -12" for
    // the second; "x 3 rest" for the third; "    kk ab 1,234 5 6,170" for the fourth, whose counts
    // may carry commas; and "## notes.txt ##" for the fifth.
    AddSharedShownTexts(texts);
    // A key with its kana; a sample entry or a kana with its count; a row of
    // the costliest entries; a file's name between marks.
    texts.AddData({
        R"([\x21-\x7e] \S*)",
        R"(\S+ +-?\d+)",
        R"(\S -?\d+( .*)?)",
        R"(    \S+ +\S+ +[\d,]+ +\d+ +[\d,]+)",
        R"(#+ .* #+)",
    });
}
