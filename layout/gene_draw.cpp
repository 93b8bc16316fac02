/*
 * Draws a Gene on a bitmap: a 6 x 11 grid of key cells from KeyRect, each showing its dvorak key
 * character and the kana of its part, then three summary lines under the grid. SummaryLines builds
 * those lines from score, birth, the first four data words, the finger loads and the penalty. Both
 * Draw and DrawSummaryLabels use SummaryLines, so the labels line up with what Draw printed.
 * DrawMarks fills chosen key cells with colours. Each drawing method restores the canvas colour or
 * mode it changed.
 */
#include <algorithm>

#include "corelib/str.h"
#include "formlib/canvas.h"
#include "keytime/stroke_map.h"
#include "layout/gene.h"
#include "sub/sub.h"

namespace {

constexpr int ROWS = 6;      // drawing rows: shifted and unshifted of each physical row
constexpr int COLUMNS = 11;  // keys per drawing row (left group, then right group)

}  // namespace

int Gene::Draw(TBitmap* bitmap, int x, int y) const {
    TCanvas* canvas = bitmap->Canvas();
    const int oldMode = canvas->SetBkMode(TRANSPARENT);
    const TColor oldColor = canvas->Font->Color;
    int bottom = 0;
    for (int r = 0; r < ROWS; ++r) {
        for (int col = 0; col < COLUMNS; ++col) {
            // Position k = 11r + col matches the order of pos2part and dvorak.all, so key 3 is row
            // 0, column 3.
            const int k = r * COLUMNS + col;
            const TRect rect = KeyRect(canvas, col, r);
            // bottom ends as the lowest cell edge, where the summary starts.
            bottom = std::max(bottom, y + rect.Bottom);
            const char c = dvorak.all.data()[k];
            // The kana in black, then the key character over it in silver.
            canvas->Font->Color = clBlack;
            canvas->TextOut(x + rect.Left, y + rect.Top, strfmt("%c %s", c, PartText(pos2part[k])));
            canvas->Font->Color = clSilver;
            canvas->TextOut(x + rect.Left, y + rect.Top, strfmt("%c ", c));
            canvas->Font->Color = clBlack;
        }
    }
    const int cy = canvas->TextHeight("W");
    // A quarter line of space separates the grid from the summary; CanvasPrintf returns the y
    // below each line it prints.
    int line = bottom + cy / 4;
    for (const str& text : SummaryLines()) line = CanvasPrintf(canvas, x, line, "%s", text.c_str());
    canvas->Font->Color = oldColor;
    canvas->SetBkMode(oldMode);
    return line;
}

strs Gene::SummaryLines() const {
    strs lines;
    lines.push_back(strfmt("%16lld %4d : %08X %08X %08X %08X", static_cast<long long>(score),
                           static_cast<int>(birth), DataWord(0), DataWord(1), DataWord(2),
                           DataWord(3)));

    uint32_t total = 0;
    for (uint32_t f : finger) total += f;
    // With no loads, a total of 1 keeps the division defined and every share prints as 0.
    if (total == 0) total = 1;
    // Even finger indices are the left hand and odd ones the right, paired 0/1 for finger 1 up to
    // 6/7 for finger 4. Loads 10, 20, 30, 40 give left 1 = 10 %, right 1 = 20 %, left 2 = 30 % and
    // right 2 = 40 %.
    auto share = [&](int f) { return finger[f] * 100.0 / total; };
    lines.push_back(
        strfmt("指 左 4:%2.0f 3:%2.0f 2:%2.0f 1:%2.0f / 1:%2.0f 2:%2.0f 3:%2.0f 4:%2.0f 右",
               share(6), share(4), share(2), share(0), share(1), share(3), share(5), share(7)));

    // A stored record whose penalty is not below its score has no raw time to
    // relate the penalty to; its share shows as 0.
    const double penaltyShare =
        score == 0 || penalty >= score ? 0.0 : double(penalty * 100) / double(score - penalty);
    lines.push_back(strfmt("   計 1:%2.0f 2:%2.0f 3:%2.0f 4:%2.0f / 左%2.0f 右%2.0f / 罰%.2f%%",
                           share(0) + share(1), share(2) + share(3), share(4) + share(5),
                           share(6) + share(7), share(0) + share(2) + share(4) + share(6),
                           share(1) + share(3) + share(5) + share(7), penaltyShare));
    return lines;
}

void Gene::DrawSummaryLabels(TBitmap* bitmap, int x, int bottom, int width,
                             const strs& labels) const {
    // What each summary line holds, when the window names them in no other language.
    static const char* const LABELS[] = {"← スコア", "← 指ごとの打鍵 %", "← 指の組・左右 %"};
    constexpr int GAP = 6;
    TCanvas* canvas = bitmap->Canvas();
    const TColor oldColor = canvas->Font->Color;
    canvas->Font->Color = clGray;
    const strs lines = SummaryLines();
    const int height = canvas->TextExtent("W").cy;
    // The lines are taken to end at bottom, each one text height tall, so the first starts three
    // heights above it.
    int top = bottom - height * static_cast<int>(lines.size());
    for (size_t i = 0; i < lines.size(); ++i, top += height) {
        const char* label = i < labels.size() ? labels[i].c_str() : LABELS[i];
        const int left = x + canvas->TextWidth(AnsiString(lines[i].c_str())) + GAP;
        // The label is drawn only when its right edge stays within width; the summary line itself
        // is never redrawn.
        if (left + canvas->TextWidth(label) <= width) CanvasPrintf(canvas, left, top, "%s", label);
    }
    canvas->Font->Color = oldColor;
}

int Gene::DrawMarks(TBitmap* bitmap, int x, int y, const uint32_t marks[KEY_MAX]) const {
    TCanvas* canvas = bitmap->Canvas();
    int bottom = y;
    const TColor oldBrush = canvas->Brush->Color;
    for (int r = 0; r < ROWS; ++r) {
        for (int col = 0; col < COLUMNS; ++col) {
            const int k = r * COLUMNS + col;
            TRect rect = KeyRect(canvas, col, r);
            rect = TRect(rect.Left + x, rect.Top + y, rect.Right + x, rect.Bottom + y);
            bottom = std::max(bottom, rect.Bottom);
            if (marks[k] != MARK_NONE) {
                canvas->Brush->Color = static_cast<TColor>(marks[k]);
                canvas->FillRect(rect);
            }
        }
    }
    canvas->Brush->Color = oldBrush;
    return bottom;
}
