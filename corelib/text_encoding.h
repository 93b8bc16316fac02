// The corpus tools read Shift-JIS (CP932). Text in UTF-8 or EUC-JP read as
// Shift-JIS turns into plausible-looking noise (half-width kana and stray
// punctuation), so the tools look at the start of their input first and
// refuse text that is clearly in another encoding, naming the command that
// converts it. The guess looks at the bytes only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "corelib/str.h"

enum class TTextEncoding { ShiftJis, Utf8, EucJp };

// Guesses the encoding of the first bytes of a text; a character cut off at
// the end of bytes is ignored.
// - Utf8: the bytes are valid UTF-8 and hold at least one character of three
//   or four bytes (every kana and kanji in UTF-8 is such a character).
// - EucJp: no byte lies in 0x80..0x8D or 0x90..0xA0 (full-width Shift-JIS
//   kana and punctuation start with such bytes), every byte from 0x80 on
//   belongs to an EUC-JP character, and either one byte is 0xE0 or above
//   (half-width kana, the other text without such bytes, never are) or most
//   of at least two two-byte characters start with 0xA4 or 0xA5 (the kana
//   rows; as half-width text every second character would be ､ or ･).
// - ShiftJis otherwise, also for plain ASCII and half-width kana.
TTextEncoding GuessTextEncoding(std::string_view bytes);

// "UTF-8", "EUC-JP" or "Shift-JIS", the names iconv knows them by (but CP932
// for Shift-JIS).
const char* EncodingName(TTextEncoding encoding);

// The word as a shell reads it back: unchanged when it holds only letters,
// digits and "-_./+,:=@%", otherwise in single quotes.
str ShellQuoted(const str& word);

// The lines that refuse a file in a foreign encoding, each ending in a line
// feed: what was found and the command that writes a Shift-JIS copy, e.g.
//   a.txt is UTF-8 text, not Shift-JIS (CP932); convert it first:
//     iconv -c -f UTF-8 -t CP932 a.txt > a-sjis.txt
str ForeignEncodingText(const str& path, TTextEncoding encoding);

// The UTF-8 bytes of one code point (one to four bytes).
str EncodeUtf8(char32_t c);
// The code points of UTF-8 bytes; false when they are not valid UTF-8 (a
// stray or missing continuation byte, a lead byte that starts no character,
// a character cut off at the end).
bool DecodeUtf8(const str& bytes, std::u32string& out);

// How many bytes the tools look at before they decide.
inline constexpr std::size_t ENCODING_SAMPLE_BYTES = 1 << 20;

class strs;
// For the lines a reader loaded from path: ForeignEncodingText when their first
// ENCODING_SAMPLE_BYTES are clearly not Shift-JIS, empty otherwise.
str ForeignEncodingOfLines(const str& path, const strs& lines);
