// The driver's view: a header with the generation, the state and its words,
// the status line, and below it the best layout, the layout under work, or
// the layouts from a rank or a population index on, as many as fit.
#include <cstdint>

#include "evolay/search/driver.h"
#include "formlib/canvas.h"
#include "sub/sub.h"

namespace {

constexpr int GAP = 8;  // pixels between the drawings

}  // namespace

int CMain::Draw(TBitmap* bitmap, uint32_t number, bool byIndex,
                const TSummaryLabels& labels) const {
    TCanvas* canvas = bitmap->Canvas();
    int y = CanvasPrintf(canvas, 0, 0, "Year%04d State%02d Data:%08X %08X %08X %08X\n",
                         static_cast<int>(mYear), static_cast<int>(mState), Cursor(), Pivot(),
                         PartnerOffset(), BestPartner());
    y = CanvasPrintf(canvas, 0, y, "%s\n", mStatus.c_str());
    // A layout with the labels of its summary lines where the view has room.
    const auto drawLayout = [&](const Gene& gene, int top) {
        const int bottom = gene.Draw(bitmap, 0, top);
        if (labels.width > 0) gene.DrawSummaryLabels(bitmap, 0, bottom, labels.width, labels.texts);
        return bottom;
    };
    if (number == VIEW_BEST) {
        y = CanvasPrintf(canvas, 0, y, "現時点の最高記録") + GAP;
        return drawLayout(mBest, y);
    }
    if (number == VIEW_FOLLOW) {
        y = CanvasPrintf(canvas, 0, y, "自動追尾") + GAP;
        const uint32_t g = Cursor() < GENE_MAX ? Cursor() : 0;
        if (mState == ST_IMPROVE) mGene[g].DrawMarks(bitmap, 0, y, mMark);
        return drawLayout(mGene[g], y);
    }
    y += GAP;
    // Stop before a layout that would not fit if it were as tall as the last.
    int last = 0;
    for (uint32_t k = number;
         static_cast<uint32_t>(bitmap->Height() - last) > static_cast<uint32_t>(y) && k < GENE_MAX;
         ++k) {
        const uint32_t i = byIndex ? k : mDispRank[k].index % GENE_MAX;
        if (mState == ST_IMPROVE && i == Cursor()) mGene[i].DrawMarks(bitmap, 0, y, mMark);
        const int top = y;
        y = drawLayout(mGene[i], y) + GAP;
        last = y - top;
    }
    return y;
}
