/*
 * Turns the bytes of a text file into lines of words, each word a sequence of one-character UTF-8
 * kana that the given typer can type. It also builds practice lines and a frequency order from
 * them. TextWords decodes the bytes, maps each code point to hiragana, joins a following voicing
 * mark onto its kana and splits words at anything untypable. PracticeLines packs those words into
 * lines of bounded length and records where each later word starts, so that Shown can space the
 * words apart.
 */
#include "kanadojo/practice_text.h"

#include <algorithm>
#include <map>

#include "corelib/terminal.h"
#include "corelib/text_encoding.h"

namespace {

// Half-width katakana U+FF61..U+FF9F as hiragana and full-width marks.
const char32_t HALF_WIDTH[] =
    U"。「」、・をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    U"まみむめもやゆよらりるれろわん゛゜";

}  // namespace

char32_t HiraganaOf(char32_t c) {
    if (c >= 0x3041 && c <= 0x3096) return c;         // hiragana
    // Katakana sit 0x60 above the matching hiragana; for example, カ U+30AB gives か U+304B.
    if (c >= 0x30A1 && c <= 0x30F6) return c - 0x60;  // katakana
    if (c >= 0xFF61 && c <= 0xFF9F) return HALF_WIDTH[c - 0xFF61];
    if (c == 0x3099) return U'゛';  // combining marks
    if (c == 0x309A) return U'゜';
    switch (c) {
        case U'ー':
        case U'。':
        case U'「':
        case U'」':
        case U'、':
        case U'・':
        case U'゛':
        case U'゜':
            return c;
        default:
            return 0;
    }
}

std::vector<std::vector<TKanaSeq>> TextWords(const str& bytes, const TKanaTyper& typer) {
    std::u32string text;
    // The bytes count as UTF-8 only when they decode and hold at least one non-ASCII character;
    // anything else goes to the EUC-JP or Shift-JIS decoding.
    const bool utf8 = DecodeUtf8(bytes, text) &&
                      std::any_of(text.begin(), text.end(), [](char32_t c) { return c >= 0x80; });
    // EUC-JP kana read as Shift-JIS would be half-width noise.
    if (!utf8)
        DecodeUtf8(GuessTextEncoding(bytes) == TTextEncoding::EucJp ? ToUtf8(bytes, "EUC-JP")
                                                                    : Cp932ToUtf8(bytes),
                   text);

    std::map<str, bool> typable;
    // Caches the KeysOf result for each kana, since the same few kana repeat throughout a text.
    const auto canType = [&](const str& kana) {
        const auto it = typable.find(kana);
        if (it != typable.end()) return it->second;
        return typable[kana] = !typer.KeysOf(kana).empty();
    };

    std::vector<std::vector<TKanaSeq>> lines(1);
    TKanaSeq word;
    // Moves the finished word into the current line; clear() leaves word empty and usable after
    // the move.
    const auto endWord = [&] {
        if (!word.empty()) lines.back().push_back(std::move(word));
        word.clear();
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            endWord();
            // A new line is opened only when the current one holds words, so blank lines, or lines
            // without a typable kana, leave no empty entries.
            if (!lines.back().empty()) lines.emplace_back();
            continue;
        }
        const char32_t h = HiraganaOf(c);
        str kana = h != 0 ? EncodeUtf8(h) : str();
        // A mark after a kana with that form joins it, as typing it would.
        if ((h == U'゛' || h == U'゜') && !word.empty()) {
            const str marked = MarkedForm(word.back(), h == U'゜');
            if (!marked.empty() && canType(marked)) {
                word.back() = marked;
                continue;
            }
        }
        if (kana.empty() || !canType(kana)) {
            endWord();
            continue;
        }
        word.push_back(kana);
    }
    endWord();
    // The line opened after the final newline holds nothing and is dropped.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::vector<TPracticeLine> PracticeLines(const std::vector<std::vector<TKanaSeq>>& text,
                                         size_t lineKana) {
    std::vector<TPracticeLine> out;
    for (const std::vector<TKanaSeq>& words : text) {
        TPracticeLine line;
        const auto endLine = [&] {
            out.push_back(std::move(line));
            line = TPracticeLine();
        };
        for (const TKanaSeq& word : words) {
            // A word that no longer fits starts a new line, and a word longer than lineKana is
            // then cut by the inner check. For example, with lineKana 4, かい, はな and かなかなかな give
            // "かい はな", "かなかな" and "かな".
            if (!line.kana.empty() && line.kana.size() + word.size() > lineKana) endLine();
            // A start is recorded only when the word joins kana already in the line, so 0 never
            // appears, and the continuation of a cut word gets none.
            if (!line.kana.empty()) line.wordStarts.push_back(line.kana.size());
            for (const str& kana : word) {
                if (line.kana.size() == lineKana) endLine();
                line.kana.push_back(kana);
            }
        }
        if (!line.kana.empty()) out.push_back(std::move(line));
    }
    return out;
}

str TPracticeLine::Shown() const {
    str out;
    size_t next = 0;
    for (size_t i = 0; i < kana.size(); ++i) {
        // wordStarts is ascending, so one cursor walks it alongside the kana.
        if (next < wordStarts.size() && wordStarts[next] == i) {
            out += ' ';
            ++next;
        }
        out += kana[i];
    }
    return out;
}

std::vector<str> KanaByFrequency(const std::vector<std::vector<TKanaSeq>>& text) {
    std::map<str, size_t> count;
    for (const auto& words : text)
        for (const TKanaSeq& word : words)
            for (const str& kana : word) ++count[kana];
    std::vector<std::pair<str, size_t>> order(count.begin(), count.end());
    // Ties stay in the map's key order, which for UTF-8 strings is code point order.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<str> out;
    for (const auto& [kana, n] : order) out.push_back(kana);
    return out;
}

str Joined(const TKanaSeq& kana) {
    str out;
    for (const str& k : kana) out += k;
    return out;
}
