#include "engine/pair_pricing.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "keymodel/key_time_file.h"
#include "keymodel/pair_model.h"
#include "keytime/key_time_line.h"
#include "keytime/pair_key.h"
#include "keytime/pair_time.h"
#include "keytime/stroke_time.h"
#include "layout/gene.h"

namespace {

TPairPricing gPricing;
strs gPricingLines;
std::unique_ptr<CPairModel> gModel;

// Below this many measured pairs the model prices mostly with its prior.
constexpr size_t FEW_PAIRS = 100;

}  // namespace

namespace {

size_t LoadPairTimes(const strs& keyTimeLines, bool model);

}  // namespace

size_t LoadPairPricing(const strs& keyTimeLines, bool model) {
    // The stroke table of strings of one to three keys is built once from
    // the pair times; when a later load changes them (new key times, another
    // pricing) it must be built again, or those strings keep the old prices.
    const str before = PairTimeDigest(pairTime);
    const size_t taken = LoadPairTimes(keyTimeLines, model);
    if (strokeTable.Built() && PairTimeDigest(pairTime) != before) strokeTable = CStrokeTable();
    return taken;
}

namespace {

size_t LoadPairTimes(const strs& keyTimeLines, bool model) {
    gPricing = TPairPricing();
    gPricing.model = model;
    gPricing.modelPairs = MODEL_KEYS * MODEL_KEYS;
    const TPairSamples samples = ReadPairSamples(keyTimeLines);
    for (const auto& [key, rec] : samples)
        if (rec.count > 0 && CPairModel::Covers(PairFirst(key)) &&
            CPairModel::Covers(PairSecond(key)))
            ++gPricing.measuredPairs;
    if (!model) {
        gModel.reset();
        gPricingLines = keyTimeLines;
        gPricing.keyTimeLines = LoadPairTime(pairTime, keyTimeLines);
        return gPricing.keyTimeLines;
    }
    for (const str& line : keyTimeLines) {
        TWordLine fields;
        if (ScanWordLine(line, fields)) ++gPricing.keyTimeLines;
    }
    gModel = std::make_unique<CPairModel>();
    gModel->Fit(samples);
    gPricing.meanSdLog = gModel->MeanSdLog();
    gPricingLines = gModel->PricingLines();
    LoadPairTime(pairTime, gPricingLines);
    return gPricing.keyTimeLines;
}

}  // namespace

const TPairPricing& PairPricing() { return gPricing; }

const strs& PricingLines() { return gPricingLines; }

str PricingText() {
    const TPairPricing& p = gPricing;
    if (!p.model)
        return strfmt(
            "pricing: measured key times with the fill-in (%zu of %zu key pairs measured)",
            p.measuredPairs, p.modelPairs);
    str text = strfmt("pricing: key-time model (PairEstimate=model), %zu of %zu key pairs measured",
                      p.measuredPairs, p.modelPairs);
    if (p.measuredPairs < p.modelPairs) text += ", the rest estimated";
    text +=
        strfmt("; a pair time is known to +-%.0f %% on average", (std::exp(p.meanSdLog) - 1) * 100);
    if (p.measuredPairs == 0) {
        text +=
            "; no pair is measured: the search runs on the model's prior alone, not on your "
            "typing (drill with Tapclock)";
    } else if (p.measuredPairs < FEW_PAIRS) {
        text +=
            "; few pairs are measured: the search runs mostly on the model's prior (drill "
            "with Tapclock)";
    }
    return text;
}

double ScoreUncertaintyPercent(Gene& layout, int draws) {
    if (!gModel || draws < 2) return 0;
    // The stroke table keeps the prices of the pair times it was first built
    // with: each draw prices with a table of its own, and the search's comes
    // back afterwards.
    const TPairTime saved = pairTime;
    CStrokeTable savedStrokes = std::move(strokeTable);
    const str& keys = CPairModel::Keys();
    double sum = 0, sq = 0;
    for (int d = 0; d < draws; ++d) {
        const std::vector<double> times = gModel->Draw(static_cast<uint64_t>(d) + 1);
        strs lines = gPricingLines;
        for (int a = 0; a < MODEL_KEYS; ++a)
            for (int b = 0; b < MODEL_KEYS; ++b)
                lines.push_back(MeasuredLine(static_cast<unsigned char>(keys[a]),
                                             static_cast<unsigned char>(keys[b]), 1,
                                             std::llround(times[a * MODEL_KEYS + b])));
        LoadPairTime(pairTime, lines);  // the drawn lines come last and win
        strokeTable = CStrokeTable();
        layout.score = 0;
        const double s = static_cast<double>(layout.Score(NO_CUTOFF));
        sum += s;
        sq += s * s;
    }
    pairTime = saved;
    strokeTable = std::move(savedStrokes);
    NotePairTimeChanged();
    layout.score = 0;
    layout.Score(NO_CUTOFF);
    const double mean = sum / draws;
    if (mean <= 0) return 0;
    const double var = std::max(0.0, (sq - sum * sum / draws) / (draws - 1));
    return 100 * std::sqrt(var) / mean;
}
