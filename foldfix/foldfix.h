// Folding of the kana n-gram frequency files freq01.txt .. freq06.txt into the
// files the optimizer evaluates against: entries made only of fixed characters
// are dropped, kana + voicing-mark pairs move from the pair list to the single
// list, every list is written sorted, and the 3- to 6-gram lists also as a
// ranked file holding only their most frequent entries.
#pragma once

#include <cstddef>
#include <cstdio>

#include "corelib/str.h"
#include "freqfile/freqfile.h"

// True when every byte of gram is one of the fixed characters
// "ｧｨｩｪｫﾞﾟ｢｣･ｰ､｡" (an empty gram counts as all fixed).
bool IsAllFixed(const str& gram);

// Removes the all-fixed entries; the others keep their order.
void DropFixed(FreqList& list);

// True for a voiceable kana followed by ﾞ, or a semi-voiceable one by ﾟ
// (only the first two bytes are looked at).
bool IsVoicedPair(const str& gram);

// Sizes of the ranked files freq03_fxrk.txt .. freq06_fxrk.txt.
struct FoldLimits {
    std::size_t rank[4];
};
constexpr FoldLimits FOLDFIX_LIMITS = {{256, 128, 64, 32}};
constexpr FoldLimits FOLDFIX2_LIMITS = {{1024, 512, 256, 128}};

// The --help text of the program name with these limits.
str FoldfixHelp(const char* name, const FoldLimits& limits);

// Reads dir + "freq01.txt" .. "freq06.txt" (a file that cannot be read is an
// empty list, and is named on err when err is given) and writes
// freq01_dk.txt, freq02_foldfix.txt, freq0n_fx.txt and freq0n_fxrk.txt
// (n = 3..6) into dir. dir is empty or ends with '/'. A file that cannot be
// created raises EFCreateError.
void RunFoldfix(const FoldLimits& limits, const str& dir = str(), std::FILE* err = nullptr);
