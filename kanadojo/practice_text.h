// The practice text: a kana text file turned into the words a layout types.
// The file is Shift-JIS (half-width kana as the corpus tools write them, or
// full-width kana) or UTF-8; katakana become hiragana, a kana followed by ゛
// or ゜ becomes its marked form when it has one, and everything the layout
// cannot type (kanji, letters, blanks, kana without a key) separates words.
// Kana are UTF-8 strings of one character each.
#pragma once

#include <vector>

#include "corelib/str.h"
#include "kanatype/kana_typer.h"

using TKanaSeq = std::vector<str>;

// A line to practise: its kana, and where each of its words after the first
// begins, so that a window shows the words apart (nothing is typed between
// them).
struct TPracticeLine {
    TKanaSeq kana;
    std::vector<size_t> wordStarts;  // indices into kana, ascending, each > 0
    // The kana with a space before each word after the first, UTF-8.
    str Shown() const;
};

// The file's lines as sequences of kana: each line of the text a list of
// words. Bytes that are valid UTF-8 with some non-ASCII character read as
// UTF-8, text that looks like EUC-JP (GuessTextEncoding) as EUC-JP, anything
// else as Shift-JIS.
std::vector<std::vector<TKanaSeq>> TextWords(const str& bytes, const TKanaTyper& typer);

// The hiragana of one code point (katakana, half-width katakana, punctuation
// and marks mapped), 0 when it is none.
char32_t HiraganaOf(char32_t c);

// Practice lines: the words of each text line joined up to lineKana kana
// (a longer word is cut), in text order.
std::vector<TPracticeLine> PracticeLines(const std::vector<std::vector<TKanaSeq>>& text,
                                         size_t lineKana);

// The text's kana, most frequent first (ties in code order).
std::vector<str> KanaByFrequency(const std::vector<std::vector<TKanaSeq>>& text);

// The kana joined into one UTF-8 text.
str Joined(const TKanaSeq& kana);
