#include "kanatype/layout_picture.h"

#include "corelib/terminal.h"
#include "evolay/engine/layout_text.h"

namespace {

constexpr int MARGIN = 20;
constexpr int KEY = 68;          // key cell, square
constexpr int PITCH = KEY + 4;   // distance between neighbouring keys
constexpr int ROW_INDENT = 18;   // each physical row starts this much further right
constexpr int COLUMNS = 11;      // keys per physical row
constexpr int DRAWING_ROWS = 6;  // lines of LayoutText before the summary

// Tints by finger number (index, middle, ring, little), the same on both hands.
const char* const FINGER_TINT[4] = {"#cfe3fb", "#d6f0cc", "#fbefc0", "#f6d5e2"};
const char* const FINGER_NAME[4] = {"index", "middle", "ring", "little"};
const char* const FIXED_COLOUR = "#1f57c3";
const char* const SHIFT_COLOUR = "#c62828";
const char* const LIT_FIRST = "#ffb300";
const char* const LIT_LATER = "#ffe082";

str Xml(const str& text) {
    str out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

str Text(int x, int y, int size, const char* fill, const str& text, const char* anchor = "start") {
    return strfmt("<text x=\"%d\" y=\"%d\" font-size=\"%d\" fill=\"%s\" text-anchor=\"%s\">", x, y,
                  size, fill, anchor) +
           Xml(text) + "</text>\n";
}

// The kana of a key position in UTF-8; empty for the blank.
str KanaOf(const Gene& gene, int pos) {
    const unsigned part = gene.pos2part[pos];
    return part == PART_BLANK ? str() : Cp932ToUtf8(PartText(part));
}

// The key cells of both layers, the keys of lit lit.
str Keys(const Gene& gene, const str& lit) {
    str svg;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < COLUMNS; ++col) {
            const int shifted = 22 * row + col;  // drawing rows 2k and 2k + 1 of the model
            const int plain = shifted + COLUMNS;
            const char keyChar = dvorak.all[plain];
            const int finger = dvorak.fingerOf[static_cast<unsigned char>(keyChar)];
            const int x = MARGIN + row * ROW_INDENT + col * PITCH;
            const int y = MARGIN + row * PITCH;
            const bool shiftKey =
                gene.pos2part[plain] == PART_SHIFT_A || gene.pos2part[plain] == PART_SHIFT_B;
            const size_t order = lit.find(keyChar);
            const char* fill = order == str::npos ? FINGER_TINT[finger / 2]
                               : order == 0       ? LIT_FIRST
                                                  : LIT_LATER;
            svg += strfmt(
                "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" rx=\"7\" fill=\"%s\" "
                "stroke=\"%s\" stroke-width=\"%d\"/>\n",
                x, y, KEY, KEY, fill, shiftKey ? SHIFT_COLOUR : "#8a8a8a", shiftKey ? 3 : 1);
            if (order != str::npos)
                svg += Text(x + KEY - 6, y + 18, 15, SHIFT_COLOUR, strfmt("%d", int(order) + 1),
                            "end");
            svg += Text(x + KEY - 6, y + KEY - 6, 11, "#6b6b6b", str(keyChar), "end");
            const auto colour = [&](int pos) {
                const unsigned part = gene.pos2part[pos];
                if (part == PART_SHIFT_A || part == PART_SHIFT_B) return SHIFT_COLOUR;
                return fixedKey[part] != NO_KEY ? FIXED_COLOUR : "#111111";
            };
            svg += Text(x + 8, y + 24, 19, colour(shifted), KanaOf(gene, shifted));
            svg += Text(x + KEY / 2 - 4, y + KEY - 12, 27, colour(plain), KanaOf(gene, plain),
                        "middle");
        }
    }

    return svg;
}

}  // namespace

str LayoutSvg(const Gene& gene) {
    BuildFixedTable();
    str svg = strfmt(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
        "width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
        "font-family=\"IPAGothic, IPAPGothic, sans-serif\">\n"
        "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n",
        PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_WIDTH,
        PICTURE_HEIGHT);

    svg += Keys(gene, str());

    int y = MARGIN + 3 * PITCH + 22;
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
    y += 24;
    svg += Text(MARGIN, y, 14, "#111111",
                "upper kana: shifted, typed as prefix + key; "
                "t (\xE2\x98\x86) for the left hand, e (\xE2\x98\x85) for the right");
    y += 30;

    const strs lines = LayoutText(gene);
    for (size_t i = DRAWING_ROWS; i < lines.size(); ++i) {
        svg += strfmt(
                   "<text xml:space=\"preserve\" x=\"%d\" y=\"%d\" font-size=\"16\" "
                   "fill=\"#111111\">",
                   MARGIN, y) +
               Xml(Cp932ToUtf8(lines[i])) + "</text>\n";
        y += 24;
    }
    svg += "</svg>\n";
    return svg;
}

str KeyboardSvg(const Gene& gene, const str& lit) {
    BuildFixedTable();
    return strfmt(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
               "width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
               "font-family=\"IPAGothic, IPAPGothic, sans-serif\">\n"
               "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#ffffff\"/>\n",
               KEYBOARD_WIDTH, KEYBOARD_HEIGHT, KEYBOARD_WIDTH, KEYBOARD_HEIGHT, KEYBOARD_WIDTH,
               KEYBOARD_HEIGHT) +
           Keys(gene, lit) + "</svg>\n";
}
