#include "layout/layout_text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "corelib/terminal.h"
#include "formlib/canvas.h"

namespace {

// A canvas whose unit is one character cell: text extents are the byte
// count by one line, text is written into a grid of lines, and everything
// else (fills, frames, pixels) draws nothing. Colours are ignored, so text
// drawn over text at the same place simply replaces it.
class TTextGridCanvas : public TCanvas {
public:
    void FillRect(const TRect&) override {}
    void FrameRect(const TRect&) override {}
    void Rectangle(int, int, int, int) override {}
    void LineTo(int x, int y) override { mPenPos = {x, y}; }
    void TextOut(int x, int y, const AnsiString& text) override {
        if (x < 0 || y < 0) return;
        if (static_cast<size_t>(y) >= mLines.size()) mLines.resize(y + 1);
        std::string& line = mLines[y];
        const std::string& s = text.Std();
        if (line.size() < x + s.size()) line.resize(x + s.size(), ' ');
        line.replace(x, s.size(), s);
    }
    TSize TextExtent(const AnsiString& text) override { return {text.Length(), 1}; }
    void Draw(int, int, const TBitmap&) override {}
    TColor GetPixel(int, int) const override { return clWhite; }
    void SetPixel(int, int, TColor) override {}

    const std::vector<std::string>& Lines() const { return mLines; }

private:
    std::vector<std::string> mLines;
};

}  // namespace

strs LayoutText(const Gene& gene) {
    auto grid = std::make_unique<TTextGridCanvas>();
    const TTextGridCanvas& canvas = *grid;
    TBitmap bitmap(std::move(grid));
    gene.Draw(&bitmap, 0, 0);
    strs out;
    for (std::string line : canvas.Lines()) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

str ScoreLine(const Gene& gene) {
    const double share =
        gene.score ? 100.0 * static_cast<double>(gene.penalty) / static_cast<double>(gene.score)
                   : 0.0;
    return strfmt("  %s: %llu, finger penalty %.2f%% of it", SCORE_UNIT,
                  static_cast<unsigned long long>(gene.score), share);
}

void PrintLayoutText(std::FILE* out, const Gene& gene) {
    strs lines = LayoutText(gene);
    // The summary lines end the text; each gets what it holds beside it, in one column (a
    // Shift-JIS line is as wide on the terminal as it has bytes).
    static const char* const LABELS[] = {
        "<- score, generation of birth : fixed-key flags of the first 16 keys (hex)",
        "<- share of strokes per finger, left hand 4..1 / right hand 1..4, %",
        "<- both hands' fingers 1..4 / left, right / finger penalty of the score, %"};
    constexpr size_t LABEL_COUNT = sizeof LABELS / sizeof *LABELS;
    if (lines.size() >= LABEL_COUNT) {
        const size_t first = lines.size() - LABEL_COUNT;
        size_t width = 0;
        for (size_t i = first; i < lines.size(); ++i) width = std::max(width, lines[i].size());
        for (size_t i = first; i < lines.size(); ++i) {
            lines[i].resize(width + 2, ' ');
            lines[i] += LABELS[i - first];
        }
    }
    for (const str& line : lines) TerminalPrint(out, ("  " + line + "\n").c_str());
}
