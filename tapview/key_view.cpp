/*
 * Holds the state of a key-timing viewer and draws it as rows of cells, each pair of rows shifted
 * right. For the selected key as first key, each cell shows the time, sample count or score of the
 * pair with that cell's key. Start creates the pair table and calls Reload, which reloads the
 * rows, the key sets and the pair times, fits the model and recomputes the mean and deviation that
 * Score uses. Move, Select and KeyAt change or find the selected index into the key list;
 * CellInfo, HomeTime and Draw read this state.
 */
#include "tapview/key_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "corelib/canvas_helpers.h"

namespace {

const char MINCHO[] = "ＭＳ 明朝";
const char GOTHIC[] = "ＭＳ ゴシック";
// The narrowest a number is drawn, in percent of its font's width.
constexpr int MIN_STRETCH = 50;

}  // namespace

CKeyView::CKeyView(str folder) : mFolder(std::move(folder)) {}

str CKeyView::PathOf(const char* name) const {
    return mFolder.empty() ? str(name) : mFolder + "/" + name;
}

str CKeyView::ReadKeySet(const char* name) {
    strs lines;  // a fresh list: a failed load must not leave older lines
    // A file that fails to load is added to mMissing and gives an empty set. A loaded file's lines
    // are joined into one string of keys.
    if (lines.load(PathOf(name)) != 0) mMissing.push_back(name);
    str joined;
    for (const str& line : lines) joined += line;
    return joined;
}

void CKeyView::Start() {
    mTable.NewTable(PathOf(KEY_LIST_FILE), 0);  // the viewer never shuffles
    Reload();
}

void CKeyView::Reload() {
    mMissing.clear();
    strs rows;
    if (rows.load(PathOf(KEY_LIST_FILE)) != 0) mMissing.push_back(KEY_LIST_FILE);
    mRows = std::move(rows);
    // Only an empty key list is built again: the user who started in a
    // folder without "AllKey.txt" and put it there expects F5 to show it.
    if (mTable.KeyList().empty() && !mRows.empty()) {
        mTable.NewTable(PathOf(KEY_LIST_FILE), 0);
        mSelected = 0;
    }
    mHomeLeft = ReadKeySet(LEFT_HOME_FILE);
    mHomeRight = ReadKeySet(RIGHT_HOME_FILE);
    mLeft = ReadKeySet(LEFT_KEYS_FILE);
    mRight = ReadKeySet(RIGHT_KEYS_FILE);
    // The model is fitted and the statistics computed after the pair times load, so both see the
    // new table.
    if (LoadPairTableFile(mTable, PathOf(KEY_TIME_FILE)) != 0) mMissing.push_back(KEY_TIME_FILE);
    mModel.Fit(mTable.Table());
    ComputeStatistics();
}

void CKeyView::ComputeStatistics() {
    std::vector<double> values;
    const str& keys = mTable.KeyList();
    for (char a : keys)
        for (char b : keys) {
            double x =
                mTable.PairAverage(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
            if (x > 0) values.push_back(x);
        }
    mMean = 0;
    mDeviation = 0;
    if (values.empty()) return;
    if (values.size() == 1) {
        mMean = mDeviation = values[0];
        return;
    }
    double sum = 0;
    for (double x : values) sum += x;
    mMean = sum / static_cast<double>(values.size());
    double squares = 0;
    for (double x : values) squares += (x - mMean) * (x - mMean);
    // The sample deviation divides by n - 1: averages 100 and 200 give mean 150 and sqrt(5000 /
    // 1), about 70.7.
    mDeviation = std::sqrt(squares / static_cast<double>(values.size() - 1));
}

int CKeyView::Score(double t) const {
    // A zero deviation, or NaN, which also fails the comparison, scores every time as 50.
    if (!(mDeviation > 0)) return 50;
    // Clamped before the conversion: a tiny deviation must not overflow int.
    double score = std::clamp((t - mMean) * 10 / mDeviation + 50, -1e9, 1e9);
    // Scaled so that the mean scores 50 and one deviation counts 10 points, then truncated toward
    // zero. With mean 150 and deviation 70.7, 200 ms gives 57.07 and scores 57.
    return static_cast<int>(std::trunc(score));
}

TColor CKeyView::ScoreColor(int score) {
    if (score <= 40) return RGB(0, 255, 255);
    // Above 40, green and blue fall linearly to 0 at 70. Score 55 gives trunc(0.5 * 255) = 127, a
    // light red; 70 and above clamp to pure red.
    double f = std::trunc((1 - (score - 40) / 30.0) * 255);
    int level = static_cast<int>(std::clamp(f, 0.0, 255.0));
    return RGB(255, level, level);
}

TRect CKeyView::CellRect(int row, int position) {
    // Each two rows shift right by a third of a cell, and one cell of margin sits at the left and
    // the top. Rows 2 and 3 start CELL_SIZE / 3 further right than rows 0 and 1.
    int left = (row / 2) * CELL_SIZE / 3 + CELL_SIZE * position + CELL_SIZE;
    int top = CELL_SIZE * row + CELL_SIZE;
    return Bounds(left, top, CELL_SIZE, CELL_SIZE);
}

void CKeyView::Move(TMove move) {
    const int n = static_cast<int>(mTable.KeyList().size());
    if (n == 0) return;
    int step = 0;
    switch (move) {
        case TMove::Next:
            step = 1;
            break;
        case TMove::Prev:
            step = -1;
            break;
        case TMove::Up:
        case TMove::Down:
            if (mRows.empty()) return;
            // Up and Down step through the key-list index by the length of the first row, and
            // Select wraps the result.
            step = static_cast<int>(mRows[0].size());
            if (move == TMove::Up) step = -step;
            break;
    }
    Select(mSelected + step);
}

int CKeyView::KeyAt(int x, int y) const {
    const str& keys = mTable.KeyList();
    for (size_t r = 0; r < mRows.size(); ++r) {
        for (size_t s = 0; s < mRows[r].size(); ++s) {
            const TRect cell = CellRect(static_cast<int>(r), static_cast<int>(s));
            if (x < cell.Left || x >= cell.Right || y < cell.Top || y >= cell.Bottom) continue;
            // The hit cell's key is looked up in the key list; a key that is in the rows but not
            // in the list gives -1.
            const size_t index = keys.find(mRows[r][s]);
            return index == str::npos ? -1 : static_cast<int>(index);
        }
    }
    return -1;
}

void CKeyView::Select(int index) {
    const int n = static_cast<int>(mTable.KeyList().size());
    // C++ % keeps the sign of a negative index, so adding n before the second % wraps it: index -1
    // with 40 keys selects 39.
    if (n > 0) mSelected = (index % n + n) % n;
}

const char* CKeyView::ViewName() const {
    static const char* const kNames[] = {"Time", "DataCnt", "StdDev"};
    return kNames[mViewMode];
}

CKeyView::TCellInfo CKeyView::CellInfo(int index) const {
    TCellInfo info;
    const str& keys = mTable.KeyList();
    if (index < 0 || static_cast<size_t>(index) >= keys.size()) return info;
    info.valid = true;
    // The selected key is the pair's first key and the cell's key its second, the same order Draw
    // uses.
    info.first = keys[mSelected];
    info.second = keys[index];
    const auto a = static_cast<unsigned char>(info.first);
    const auto b = static_cast<unsigned char>(info.second);
    const TPairRecord rec = mTable.PairRecord(a, b);
    info.count = rec.count;
    if (rec.count) info.measuredMs = static_cast<uint32_t>(rec.total / rec.count);
    // Covered keys get the model's estimate, and estimated is set only when no sample exists.
    // sdPercent turns the log-space spread into percent: sdLog 0.1 gives (e^0.1 - 1) * 100, about
    // 10.5.
    if (CPairModel::Covers(a) && CPairModel::Covers(b)) {
        const TPairEstimate e = mModel.Estimate(a, b);
        info.estimated = rec.count == 0;
        info.modelMs = static_cast<uint32_t>(std::lround(e.ms));
        info.sdPercent = (std::exp(e.sdLog) - 1) * 100;
    }
    return info;
}

uint32_t CKeyView::HomeTime() const {
    const str& keys = mTable.KeyList();
    if (keys.empty()) return 0;
    const char k = keys[mSelected];
    const str* home = nullptr;
    // The right set is checked first, so a key in both sets uses the right home row.
    if (mRight.find(k) != str::npos)
        home = &mHomeRight;
    else if (mLeft.find(k) != str::npos)
        home = &mHomeLeft;
    if (!home) return 0;
    uint32_t sum = 0, terms = 0;
    for (char h : *home) {
        if (h == k) continue;
        TPairRecord r =
            mTable.PairRecord(static_cast<unsigned char>(h), static_cast<unsigned char>(k));
        if (r.count == 0) continue;
        // Each term is the integer mean time from a home key to the selected key, taken from
        // measured pairs only. Two terms of 120 and 150 give 135.
        sum += static_cast<uint32_t>(r.total / r.count);
        ++terms;
    }
    return terms ? sum / terms : 0;
}

void CKeyView::DrawNumber(TCanvas* canvas, int x, int y, const str& number) const {
    // At the size of the window's text, in the right half of the cell: the
    // letter of the key (a half-width character of the cell's height) takes
    // the left half, so the number never touches it, its dots included.
    TFont& font = *canvas->Font;
    font.Name = GOTHIC;
    font.Height = -mNumberHeight;
    font.Stretch = 100;
    const AnsiString text(number.c_str());
    const int width = canvas->TextWidth(text);
    if (width > NUMBER_ROOM) {
        // Narrowed in proportion but never below MIN_STRETCH: a width of 60 in a room of 40 gives
        // 66 percent.
        font.Stretch = std::max(MIN_STRETCH, 100 * NUMBER_ROOM / width);
        // Glyph advances are rounded: one more step where that was not enough.
        if (canvas->TextWidth(text) > NUMBER_ROOM)
            font.Stretch = std::max(MIN_STRETCH, font.Stretch - 5);
    }
    CanvasPrintLines(canvas, TRANSPARENT, x, y, "%s", number.c_str());
    font.Stretch = 100;
}

void CKeyView::Draw(TBitmap& bitmap) const {
    bitmap.SetSize(BITMAP_SIZE, BITMAP_SIZE);
    TCanvas* canvas = bitmap.Canvas();
    // Silver is what unmeasured cells keep, because only measured cells are filled below.
    FillRectColor(canvas, GraphicRect(bitmap), clSilver);
    TFont& font = *canvas->Font;
    font.Name = MINCHO;
    font.Height = 32;
    font.Color = clBlack;
    canvas->Brush->Color = clWhite;

    const str& keys = mTable.KeyList();
    if (!keys.empty()) {
        const char selected = keys[mSelected];
        CanvasPrintLines(canvas, OPAQUE, 0, 0, "%c", selected);
        for (size_t r = 0; r < mRows.size(); ++r) {
            const str& row = mRows[r];
            for (size_t s = 0; s < row.size(); ++s) {
                const char k = row[s];
                const TRect cell = CellRect(static_cast<int>(r), static_cast<int>(s));
                TPairRecord rec = mTable.PairRecord(static_cast<unsigned char>(selected),
                                                    static_cast<unsigned char>(k));
                uint32_t t = 0;
                int score = 0;
                bool estimate = false;
                if (rec.count != 0) {
                    t = static_cast<uint32_t>(rec.total / rec.count);
                    score = Score(t);
                    FillRectColor(canvas, cell, ScoreColor(score));
                } else if (CPairModel::Covers(static_cast<unsigned char>(selected)) &&
                           CPairModel::Covers(static_cast<unsigned char>(k))) {
                    // On the unmeasured cell's grey: the model's estimate.
                    estimate = true;
                    t = static_cast<uint32_t>(
                        std::lround(mModel
                                        .Estimate(static_cast<unsigned char>(selected),
                                                  static_cast<unsigned char>(k))
                                        .ms));
                    score = Score(t);
                }
                font.Name = MINCHO;
                font.Height = 32;
                font.Color = k == selected ? clBlue : clBlack;
                CanvasPrintLines(canvas, TRANSPARENT, cell.Left, cell.Top, "%c", k);
                if (k == selected) FrameRectColor(canvas, cell, clBlue);
                // The DataCnt view shows the count, which is 0 for estimates. The third mode shows
                // the score, which is 0 when the pair is neither measured nor covered.
                const str number = mViewMode == VIEW_TIME ? strfmt("%u", t)
                                   : mViewMode == VIEW_DATACNT
                                       ? strfmt("%u", static_cast<uint32_t>(rec.count))
                                       : strfmt("%d", score);
                // A count is never an estimate, so only the time and score views mark estimates in
                // italics.
                const bool asEstimate = estimate && mViewMode != VIEW_DATACNT;
                if (asEstimate) {
                    font.Color = ESTIMATE_COLOR;
                    font.Style = fsItalic;
                }
                DrawNumber(canvas, cell.Left + NUMBER_LEFT, cell.Top, number);
                // Reset for each cell so that an estimate's italics do not carry into the next
                // cell's key letter.
                font.Style = 0;
            }
        }
    }

    // The top line keeps the font name last used and is always black.
    font.Stretch = 100;
    font.Height = 16;
    font.Color = clBlack;
    CanvasPrintLines(canvas, TRANSPARENT, 32, 0, "Avr=%.0f", mMean);
    CanvasPrintLines(canvas, TRANSPARENT, 192, 0, "Home=%u", HomeTime());
    CanvasPrintLines(canvas, TRANSPARENT, 300, 0, "%s", ViewName());
}
