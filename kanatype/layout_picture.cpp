#include "kanatype/layout_picture.h"

#include <algorithm>
#include <functional>

#include "corelib/strutil.h"
#include "corelib/terminal.h"
#include "layout/layout_text.h"

namespace {

constexpr int MARGIN = 20;
constexpr int KEY = 68;            // key cell, square
constexpr int PITCH = KEY + 4;     // distance between neighbouring keys
constexpr int ROW_INDENT = 18;     // each physical row starts this much further right
constexpr int COLUMNS = 11;        // keys per physical row
constexpr int DRAWING_ROWS = 6;    // lines of LayoutText before the summary
constexpr int SUMMARY_PITCH = 38;  // a summary line and its label under it
constexpr int SUMMARY_HEIGHT = 3 * SUMMARY_PITCH;

// Tints by finger number (index, middle, ring, little), the same on both hands.
const char* const FINGER_TINT[4] = {"#cfe3fb", "#d6f0cc", "#fbefc0", "#f6d5e2"};
const char* const FINGER_NAME[4] = {"index", "middle", "ring", "little"};
const char* const FIXED_COLOUR = "#1f57c3";
const char* const SHIFT_COLOUR = "#c62828";
const char* const MOVED_COLOUR = "#e66100";
const char* const LIT_FIRST = "#ffb300";
const char* const LIT_LATER = "#ffe082";

str Text(int x, int y, int size, const char* fill, const str& text, const char* anchor = "start") {
    return strfmt("<text x=\"%d\" y=\"%d\" font-size=\"%d\" fill=\"%s\" text-anchor=\"%s\">", x, y,
                  size, fill, anchor) +
           XmlEscaped(text) + "</text>\n";
}

// The kana of a key position in UTF-8; empty for the blank.
str KanaOf(const Gene& gene, int pos) {
    const unsigned part = gene.pos2part[pos];
    return part == PART_BLANK ? str() : Cp932ToUtf8(PartText(part));
}

// How one keyboard of a picture is drawn: the fill of each physical key (by
// its unshifted key position), the kana to mark as moved, and a small label
// in the top right corner of a key.
struct TKeyboardStyle {
    std::function<str(int plain)> fill;
    std::function<bool(int pos)> moved;
    std::function<str(int plain)> label;
};

str SvgHead(int width, int height) {
    return strfmt(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
        "width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
        "font-family=\"IPAGothic, IPAPGothic, sans-serif\">\n"
        "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n",
        width, height, width, height, width, height);
}

str FingerFill(int plain) {
    const int finger = dvorak.fingerOf[static_cast<unsigned char>(dvorak.all[plain])];
    return FINGER_TINT[finger / 2];
}

// The keyboard with its top edge at top.
str Keyboard(const Gene& gene, int top, const TKeyboardStyle& style) {
    str svg;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            const int shifted = 22 * row + col;  // drawing rows 2k and 2k + 1 of the model
            const int plain = shifted + COLUMNS;
            const char keyChar = dvorak.all[plain];
            const int x = MARGIN + row * ROW_INDENT + col * PITCH;
            const int y = top + row * PITCH;
            const bool shiftKey =
                gene.pos2part[plain] == PART_SHIFT_A || gene.pos2part[plain] == PART_SHIFT_B;
            svg += strfmt(
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"7\" fill=\"%s\" "
                "stroke=\"%s\" stroke-width=\"%d\"/>\n",
                x, y, KEY, KEY, style.fill(plain).c_str(), shiftKey ? SHIFT_COLOUR : "#8a8a8a",
                shiftKey ? 3 : 1);
            svg += Text(x + KEY - 6, y + KEY - 6, 11, "#6b6b6b", str(keyChar), "end");
            const str label = style.label ? style.label(plain) : str();
            if (!label.empty()) svg += Text(x + KEY - 5, y + 13, 10, "#111111", label, "end");
            const auto colour = [&](int pos) {
                const unsigned part = gene.pos2part[pos];
                if (part == PART_SHIFT_A || part == PART_SHIFT_B) return SHIFT_COLOUR;
                if (fixedKey[part] != NO_KEY) return FIXED_COLOUR;
                return style.moved && style.moved(pos) ? MOVED_COLOUR : "#111111";
            };
            const auto kana = [&](int pos, int tx, int ty, int size, const char* anchor) {
                const bool moved =
                    style.moved && style.moved(pos) && fixedKey[gene.pos2part[pos]] == NO_KEY;
                if (moved) {
                    // A ring under the kana, so that a moved kana shows without colour too.
                    const int cx = anchor[0] == 'm' ? tx : tx + size / 2;
                    svg += strfmt(
                        "<circle cx=\"%d\" cy=\"%d\" r=\"%d\" fill=\"none\" stroke=\"%s\" "
                        "stroke-width=\"2\"/>\n",
                        cx, ty - size / 3, size * 2 / 3, MOVED_COLOUR);
                }
                svg += Text(tx, ty, size, colour(pos), KanaOf(gene, pos), anchor);
            };
            kana(shifted, x + 8, y + 24, 19, "start");
            kana(plain, x + KEY / 2 - 4, y + KEY - 12, 27, "middle");
        }
    }
    return svg;
}

str FingerLegend(int y) {
    str svg;
    int x = MARGIN;
    for (int f = 0; f < 4; ++f) {
        svg += strfmt(
            "<rect x=\"%d\" y=\"%d\" width=\"16\" height=\"16\" fill=\"%s\" stroke=\"#8a8a8a\" "
            "stroke-width=\"1\"/>\n",
            x, y - 13, FINGER_TINT[f]);
        svg += Text(x + 22, y, 14, "#111111", FINGER_NAME[f]);
        x += 90;
    }
    svg += Text(x + 10, y, 14, FIXED_COLOUR, "blue: fixed part");
    return svg;
}

const char* const SHIFT_NOTE =
    "upper kana: shifted, typed as prefix + key; "
    "t (\xE2\x98\x86) for the left hand, e (\xE2\x98\x85) for the right";

// The summary lines of LayoutText (score, finger shares) from y on; y ends
// after them. unscoredNote: a layout without a stored score gets one line
// that says so instead of lines of zeros.
str SummaryLines(const Gene& gene, int& y, bool unscoredNote = false) {
    str svg;
    if (unscoredNote && gene.score == 0) {
        svg += Text(MARGIN, y, 16, "#111111",
                    "(the file stores no score; Evolay --rank --report scores it)");
        y += SUMMARY_HEIGHT;
        return svg;
    }
    const strs lines = LayoutText(gene);
    // Each summary line has what it holds written small under it (the same labels as the
    // terminal's), so that the figures read without the manual.
    const strs& labels = SummaryLineLabels();
    const size_t firstLabelled = lines.size() >= labels.size() ? lines.size() - labels.size() : 0;
    for (size_t i = DRAWING_ROWS; i < lines.size(); ++i) {
        svg += strfmt(
                   "<text xml:space=\"preserve\" x=\"%d\" y=\"%d\" font-size=\"16\" "
                   "fill=\"#111111\">",
                   MARGIN, y) +
               XmlEscaped(Cp932ToUtf8(lines[i])) + "</text>\n";
        if (i >= firstLabelled && lines.size() >= labels.size())
            svg += Text(MARGIN + 8, y + 14, 11, "#666666", labels[i - firstLabelled]);
        y += SUMMARY_PITCH;
    }
    return svg;
}

// White to red by the share of the largest count.
str HeatFill(uint64_t count, uint64_t most) {
    const double t = most == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(most);
    const auto mix = [&](int from, int to) {
        return static_cast<int>(from + (to - from) * t + 0.5);
    };
    return strfmt("#%02x%02x%02x", mix(0xff, 0xd7), mix(0xff, 0x30), mix(0xff, 0x1f));
}

}  // namespace

str LayoutSvg(const Gene& gene) {
    BuildFixedTable();
    str svg = SvgHead(PICTURE_WIDTH, PICTURE_HEIGHT);
    svg += Keyboard(gene, MARGIN, TKeyboardStyle{FingerFill, nullptr, nullptr});
    int y = MARGIN + 3 * PITCH + 22;
    svg += FingerLegend(y);
    y += 24;
    svg += Text(MARGIN, y, 14, "#111111", SHIFT_NOTE);
    y += 30;
    svg += SummaryLines(gene, y);
    svg += "</svg>\n";
    return svg;
}

str HeatSvg(const Gene& gene, const uint64_t strokes[KEY_MAX], const str& textName) {
    BuildFixedTable();
    uint64_t total = 0, most = 0;
    for (int k = 0; k < KEY_MAX; ++k) {
        total += strokes[k];
        most = std::max(most, strokes[k]);
    }
    const auto share = [&](uint64_t n) {
        return total == 0 ? 0.0 : 100.0 * static_cast<double>(n) / static_cast<double>(total);
    };
    str svg = SvgHead(PICTURE_WIDTH, PICTURE_HEIGHT);
    svg += Keyboard(
        gene, MARGIN,
        TKeyboardStyle{[&](int plain) { return HeatFill(strokes[plain], most); }, nullptr,
                       [&](int plain) { return strfmt("%.1f%%", share(strokes[plain])); }});
    int y = MARGIN + 3 * PITCH + 22;
    // The scale: white for no strokes to red for the most struck key.
    constexpr int STEPS = 10;
    for (int i = 0; i < STEPS; ++i) {
        svg += strfmt(
            "<rect x=\"%d\" y=\"%d\" width=\"20\" height=\"16\" fill=\"%s\" "
            "stroke=\"none\"/>\n",
            MARGIN + 20 * i, y - 13,
            HeatFill(static_cast<uint64_t>(i) * 1000 / (STEPS - 1), 1000).c_str());
    }
    svg += strfmt(
        "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"16\" fill=\"none\" "
        "stroke=\"#8a8a8a\" stroke-width=\"1\"/>\n",
        MARGIN, y - 13, 20 * STEPS);
    svg += Text(
        MARGIN + 20 * STEPS + 10, y, 14, "#111111",
        strfmt("0%% .. %.1f%% of the strokes on one key (the share is on each key)", share(most)));
    y += 24;
    svg += Text(MARGIN, y, 14, "#111111",
                "strokes on " + Cp932ToUtf8(textName) +
                    strfmt(": %llu in all; ", static_cast<unsigned long long>(total)) +
                    "a shifted kana strikes its prefix key and its key");
    y += 30;
    svg += SummaryLines(gene, y);
    svg += "</svg>\n";
    return svg;
}

str CompareSvg(const Gene& a, const str& nameA, const Gene& b, const str& nameB) {
    BuildFixedTable();
    constexpr int BLOCK = 3 * PITCH + 30 + SUMMARY_HEIGHT + 10;  // title, keyboard, summary
    const int height = MARGIN + 2 * BLOCK + 72;
    str svg = SvgHead(PICTURE_WIDTH, height);
    int y = MARGIN;
    for (int i = 0; i < 2; ++i) {
        const Gene& g = i == 0 ? a : b;
        const Gene& other = i == 0 ? b : a;
        svg += Text(MARGIN, y + 16, 16, "#111111",
                    str(i == 0 ? "A: " : "B: ") + Cp932ToUtf8(i == 0 ? nameA : nameB));
        y += 26;
        svg += Keyboard(g, y,
                        TKeyboardStyle{FingerFill,
                                       [&](int pos) {
                                           const unsigned part = g.pos2part[pos];
                                           return g.part2pos[part] != other.part2pos[part];
                                       },
                                       nullptr});
        y += 3 * PITCH + 22;
        svg += SummaryLines(g, y, true);
        y += 10;
    }
    int moved = 0;
    for (unsigned p = 0; p < PART_SHIFT_A; ++p) moved += a.part2pos[p] != b.part2pos[p];
    svg += FingerLegend(y);
    y += 24;
    svg += Text(MARGIN, y, 14, MOVED_COLOUR,
                strfmt("ringed: on another key than in the other layout (%d kana)", moved));
    svg += "</svg>\n";
    return svg;
}

str KeyboardSvg(const Gene& gene, const str& lit) {
    BuildFixedTable();
    // The keys of lit in a strong colour (the first) or a lighter one, each
    // with its place in the order.
    const auto order = [&](int plain) { return lit.find(dvorak.all[plain]); };
    str svg = SvgHead(KEYBOARD_WIDTH, KEYBOARD_HEIGHT);
    svg += Keyboard(gene, MARGIN,
                    TKeyboardStyle{[&](int plain) {
                                       const size_t n = order(plain);
                                       return n == str::npos ? FingerFill(plain)
                                              : n == 0       ? str(LIT_FIRST)
                                                             : str(LIT_LATER);
                                   },
                                   nullptr,
                                   [&](int plain) {
                                       const size_t n = order(plain);
                                       return n == str::npos ? str() : strfmt("%d", int(n) + 1);
                                   }});
    svg += "</svg>\n";
    return svg;
}
