/*
 * Folds raw kana n-gram counts into the files the evaluation reads. Entries made only of fixed
 * bytes are removed, and voiced kana pairs are moved from the pair list into the single list. The
 * 3- to 6-gram lists are each written whole and again cut to the rank sizes in FoldLimits.
 * Membership tests compare single bytes against small half-width kana byte sets.
 */
#include "foldfix/foldfix.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte sets, looked up with memchr; none contains NUL.
const char FIXED_SET[] = "ｧｨｩｪｫﾞﾟ｢｣･ｰ､｡";
const char VOICEABLE_SET[] = "ｳｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾊﾋﾌﾍﾎ";
const char SEMI_VOICEABLE_SET[] = "ﾊﾋﾌﾍﾎ";
const unsigned char VOICED_MARK = 0xDE;       // ﾞ
const unsigned char SEMI_VOICED_MARK = 0xDF;  // ﾟ

// memchr compares the byte as unsigned char, so the high half-width kana bytes match even where
// char is signed.
bool InSet(const char* set, char c) {
    return c != '\0' && std::memchr(set, c, std::strlen(set)) != nullptr;
}

}  // namespace

bool IsAllFixed(const str& gram) {
    return std::all_of(gram.begin(), gram.end(), [](char c) { return InSet(FIXED_SET, c); });
}

void DropFixed(FreqList& list) {
    std::erase_if(list, [](const FreqEntry& e) { return IsAllFixed(e.gram); });
}

// Only the first two bytes decide; the semi-voiceable set is a subset of the voiceable one, so the
// mark byte is what selects the set that is checked.
bool IsVoicedPair(const str& gram) {
    if (gram.size() < 2) return false;
    unsigned char mark = static_cast<unsigned char>(gram[1]);
    return (mark == VOICED_MARK && InSet(VOICEABLE_SET, gram[0])) ||
           (mark == SEMI_VOICED_MARK && InSet(SEMI_VOICEABLE_SET, gram[0]));
}

str FoldfixHelp(const char* name, const FoldLimits& limits) {
    return strfmt(
        "Usage: %s\n"
        "\n"
        "Folds the n-gram counts freq01.txt .. freq06.txt of the current folder (as\n"
        "gramcount writes them) into the files Evolay evaluates: drops the entries\n"
        "made only of fixed characters (small kana, voicing marks, punctuation, the\n"
        "long vowel), moves kana + voicing mark pairs to the single kana, and writes\n"
        "freq01_dk.txt, freq02_foldfix.txt, freq03_fx.txt .. freq06_fx.txt and the\n"
        "ranked files freq03_fxrk.txt .. freq06_fxrk.txt (the %zu, %zu, %zu and %zu\n"
        "most frequent entries) there, replacing them. Takes no arguments; a missing\n"
        "input counts as empty and is named on standard error. Exit code 0.\n",
        name, limits.rank[0], limits.rank[1], limits.rank[2], limits.rank[3]);
}

// The singles are read before the pairs are split so that voiced pairs are appended to them. Fixed
// entries are dropped from pairs and longer grams but never from the singles. Every input is read
// before its first write, and freq01_dk.txt is the first file created, so an uncreatable folder
// fails there.
void RunFoldfix(const FoldLimits& limits, const str& dir, std::FILE* err) {
    FreqList single;
    ReadFreqFile(dir + "freq01.txt", single, err);

    FreqList pairs;
    ReadFreqFile(dir + "freq02.txt", pairs, err);
    DropFixed(pairs);
    FreqList rest;
    for (FreqEntry& e : pairs) {
        (IsVoicedPair(e.gram) ? single : rest).push_back(std::move(e));
    }
    WriteFreqFile(dir + "freq01_dk.txt", single);
    WriteFreqFile(dir + "freq02_foldfix.txt", rest);

    for (int n = 3; n <= 6; ++n) {
        FreqList list;
        ReadFreqFile(dir + strfmt("freq%02d.txt", n), list, err);
        DropFixed(list);
        WriteFreqFile(dir + strfmt("freq%02d_fx.txt", n), list);
        // rank[n - 3] maps 3-grams to rank[0] up to 6-grams to rank[3]; with FOLDFIX_LIMITS a
        // 3-gram file keeps 256 entries.
        WriteFreqFile(dir + strfmt("freq%02d_fxrk.txt", n), list, limits.rank[n - 3]);
    }
}
