#include "narrowconv/narrowconv.h"

#include <array>
#include <cstdint>

#include "corelib/input_file.h"
#include "corelib/strutil.h"
#include "corelib/terminal.h"
#include "corelib/text_encoding.h"

namespace {

// The full-width characters that have a half-width form.
struct NarrowPair {
    const char* wide;
    const char* narrow;
};
const NarrowPair NARROW_PAIRS[] = {
    {"ぁ", "ｧ"},  {"あ", "ｱ"},  {"ぃ", "ｨ"},  {"い", "ｲ"},  {"ぅ", "ｩ"},  {"う", "ｳ"},
    {"ぇ", "ｪ"},  {"え", "ｴ"},  {"ぉ", "ｫ"},  {"お", "ｵ"},  {"か", "ｶ"},  {"が", "ｶﾞ"},
    {"き", "ｷ"},  {"ぎ", "ｷﾞ"}, {"く", "ｸ"},  {"ぐ", "ｸﾞ"}, {"け", "ｹ"},  {"げ", "ｹﾞ"},
    {"こ", "ｺ"},  {"ご", "ｺﾞ"}, {"さ", "ｻ"},  {"ざ", "ｻﾞ"}, {"し", "ｼ"},  {"じ", "ｼﾞ"},
    {"す", "ｽ"},  {"ず", "ｽﾞ"}, {"せ", "ｾ"},  {"ぜ", "ｾﾞ"}, {"そ", "ｿ"},  {"ぞ", "ｿﾞ"},
    {"た", "ﾀ"},  {"だ", "ﾀﾞ"}, {"ち", "ﾁ"},  {"ぢ", "ﾁﾞ"}, {"っ", "ｯ"},  {"つ", "ﾂ"},
    {"づ", "ﾂﾞ"}, {"て", "ﾃ"},  {"で", "ﾃﾞ"}, {"と", "ﾄ"},  {"ど", "ﾄﾞ"}, {"な", "ﾅ"},
    {"に", "ﾆ"},  {"ぬ", "ﾇ"},  {"ね", "ﾈ"},  {"の", "ﾉ"},  {"は", "ﾊ"},  {"ば", "ﾊﾞ"},
    {"ぱ", "ﾊﾟ"}, {"ひ", "ﾋ"},  {"び", "ﾋﾞ"}, {"ぴ", "ﾋﾟ"}, {"ふ", "ﾌ"},  {"ぶ", "ﾌﾞ"},
    {"ぷ", "ﾌﾟ"}, {"へ", "ﾍ"},  {"べ", "ﾍﾞ"}, {"ぺ", "ﾍﾟ"}, {"ほ", "ﾎ"},  {"ぼ", "ﾎﾞ"},
    {"ぽ", "ﾎﾟ"}, {"ま", "ﾏ"},  {"み", "ﾐ"},  {"む", "ﾑ"},  {"め", "ﾒ"},  {"も", "ﾓ"},
    {"ゃ", "ｬ"},  {"や", "ﾔ"},  {"ゅ", "ｭ"},  {"ゆ", "ﾕ"},  {"ょ", "ｮ"},  {"よ", "ﾖ"},
    {"ら", "ﾗ"},  {"り", "ﾘ"},  {"る", "ﾙ"},  {"れ", "ﾚ"},  {"ろ", "ﾛ"},  {"ゎ", "ﾜ"},
    {"わ", "ﾜ"},  {"ゐ", "ｳｨ"}, {"ゑ", "ｳｪ"}, {"を", "ｦ"},  {"ん", "ﾝ"},  {"゛", "ﾞ"},
    {"゜", "ﾟ"},  {"・", "･"},  {"ー", "ｰ"},  {"「", "｢"},  {"」", "｣"},  {"、", "､"},
    {"。", "｡"},
};

// Half-width text of a double-byte character, indexed by lead << 8 | trail;
// len 0 means the character has none.
struct Narrow {
    std::uint8_t len = 0;
    char bytes[2] = {};
};

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

unsigned Code(const char* two) {
    return static_cast<unsigned char>(two[0]) << 8 | static_cast<unsigned char>(two[1]);
}

void Set(Narrow& slot, const str& text) {
    slot.len = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size() && i < 2; ++i) slot.bytes[i] = text[i];
}

// Built once: the hiragana and punctuation of NARROW_PAIRS directly; every
// full-width katakana through its hiragana (the library's katakana to
// hiragana conversion, ヴ included as う゛), so that both kana share one table
// and the walk over a line needs one lookup per character.
std::array<Narrow, 65536> BuildTable() {
    std::array<Narrow, 65536> table{};
    for (const NarrowPair& p : NARROW_PAIRS) Set(table[Code(p.wide)], p.narrow);
    for (unsigned code = 0x8340; code <= 0x8396; ++code) {
        char kana[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        str hira = KataToHira(str(kana, 2), true);
        str narrow;
        for (std::size_t i = 0; i + 1 < hira.size(); i += 2) {
            const Narrow& n = table[Code(hira.c_str() + i)];
            if (n.len == 0) {
                narrow.clear();
                break;
            }
            narrow.append(n.bytes, n.len);
        }
        if (hira != str(kana, 2) && !narrow.empty()) Set(table[code], narrow);
    }
    return table;
}

const std::array<Narrow, 65536>& Table() {
    static const std::array<Narrow, 65536> table = BuildTable();
    return table;
}

}  // namespace

void NarrowLineInPlace(str& line) {
    const std::array<Narrow, 65536>& table = Table();
    // Every character gives at most as many bytes as it has, so the result
    // is written over the line itself, behind the bytes still to be read.
    char* base = line.data();
    char* w = base;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(base);
    const unsigned char* end = p + line.size();
    // True while the previous character gave nothing. Starting true drops
    // blanks at the start; the one at the end is dropped below, so the line
    // comes out as TrimWhite would leave it (only blanks can be at its ends).
    bool gap = true;
    while (p < end) {
        unsigned char c = *p;
        if (IsLeadByte(c) && p + 1 < end) {
            const Narrow& n = table[c << 8 | p[1]];
            p += 2;
            if (n.len != 0) {
                // Both bytes of the character are read; w is at most at its
                // first byte, so the two writes stay within it.
                w[0] = n.bytes[0];
                w[1] = n.bytes[1];  // with len 1 overwritten later or cut off
                w += n.len;
                gap = false;
                continue;
            }
        } else {
            ++p;
            if (IsHalfKana(c)) {
                *w++ = static_cast<char>(c);
                gap = false;
                continue;
            }
        }
        if (!gap) *w++ = ' ';
        gap = true;
    }
    if (w != base && w[-1] == ' ') --w;
    line.resize(static_cast<std::size_t>(w - base));
}

str NarrowLine(const str& line) {
    str out = line;
    NarrowLineInPlace(out);
    return out;
}

void NarrowLines(strs& lines, strs& out, std::FILE* progress) {
    const int total = static_cast<int>(lines.size());
    out.reserve(out.size() + lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (progress && i % 256 == 0)
            std::fprintf(progress, "%8d/%8d\r", static_cast<int>(i), total);
        NarrowLineInPlace(lines[i]);
        if (!lines[i].empty()) out.push_back(std::move(lines[i]));
    }
}

const char* const NARROWCONV_HELP =
    "Usage: narrowconv infile.txt outfile.txt\n"
    "\n"
    "Reads infile.txt, Japanese text in Shift-JIS (CP932), and writes outfile.txt\n"
    "(replaced) as half-width kana, one byte per kana, for gramcount: katakana and\n"
    "hiragana become half-width kana (a voiced kana is the kana and its voicing\n"
    "mark), the kana punctuation its half-width form, every run of anything else\n"
    "(kanji, latin letters, digits) one blank; empty lines are dropped. Turn kanji\n"
    "into readings first (kakasi -isjis -osjis -JH), or they are lost.\n"
    "Text in UTF-8 or EUC-JP is refused with the command that converts it.\n"
    "On a terminal it shows its progress on standard error.\n"
    "Exit code 0; 1 without both files, when infile cannot be read (nothing is\n"
    "written), for text in another encoding, or when outfile cannot be written.\n";

std::string EncodingSample(const strs& lines) {
    std::string sample;
    for (std::size_t i = 0; i < lines.size() && sample.size() < ENCODING_SAMPLE_BYTES; ++i) {
        if (i > 0) sample += '\n';
        sample += lines[i];
    }
    return sample;
}

int RunNarrowconv(int argc, char** argv, std::FILE* err, std::FILE* progress) {
    if (argc < 3) {
        TerminalPrint(err, "narrowconv infile.txt outfile.txt\n");
        return 1;
    }
    // An input that cannot be read is named and no output file is made. The
    // input is read once, so that a pipe (narrowconv <(...) out.txt) works too.
    strs in;
    if (!LoadInput(in, argv[1], err)) return 1;
    // Text in another encoding would come out as plausible half-width noise.
    const TTextEncoding encoding = GuessTextEncoding(EncodingSample(in));
    if (encoding != TTextEncoding::ShiftJis) {
        // File names are printed as the file system holds them.
        const str text =
            "narrowconv: " + ForeignEncodingText(argv[1], encoding) + "  nothing was written\n";
        std::fputs(text.c_str(), err);
        return 1;
    }
    strs out;
    NarrowLines(in, out, progress);
    in.clear();  // only moved-from lines are left; free them before the save
    try {
        out.save(argv[2]);
    } catch (...) {
        if (progress) std::fputc('\n', progress);  // the error then starts on a line of its own
        throw;
    }
    if (progress) std::fputc('\n', progress);
    return 0;
}
