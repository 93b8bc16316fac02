#include "keymodel/pair_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>

#include "keymodel/key_time_file.h"
#include "keytime/key_time_line.h"
#include "keytime/keyboard_layout.h"
#include "keytime/pair_key.h"

namespace {

// The parameters, in this order.
constexpr int LEVEL = 0;
constexpr int FIRST = 1;                      // 33 first-key speeds
constexpr int SECOND = FIRST + MODEL_KEYS;    // 33 second-key speeds
constexpr int FINGERS = SECOND + MODEL_KEYS;  // 8 x 8 finger pairs
constexpr int KINDS = FINGERS + FINGER_MAX * FINGER_MAX;
enum TKind { OTHER_HAND, SAME_FINGER, SAME_KEY, ROW_JUMP_1, ROW_JUMP_2, INWARD, OUTWARD, SCISSORS };
constexpr int KIND_COUNT = 8;
constexpr int P = KINDS + KIND_COUNT;

const char* const KIND_NAMES[KIND_COUNT] = {"other hand",   "same finger", "same key",
                                            "row jump 1",   "row jump 2",  "inward roll",
                                            "outward roll", "scissors"};

// The prior (log scale): means and standard deviations. The level is left
// almost free (a typist's overall speed is what the first pairs measure); the
// key speeds and kinds come from the model of fingers described in the header.
constexpr double PRIOR_LEVEL_MS = 200;
constexpr double PRIOR_LEVEL_SD = 0.5;
constexpr double PRIOR_FIRST_SD = 0.10;
constexpr double PRIOR_SECOND_SD = 0.12;
constexpr double PRIOR_FINGER_SD = 0.08;
constexpr double PRIOR_KIND_SD = 0.20;
constexpr double KIND_PRIOR[KIND_COUNT] = {-0.10, 0.35, -0.05, 0.05, 0.15, -0.05, 0.03, 0.15};
// A key's own slowness by finger (index, middle, ring, little) and row (top,
// home, bottom); a stretched column adds STRETCH. The second key carries the
// whole, the first key half.
constexpr double FINGER_SLOW[4] = {0.0, 0.0, 0.06, 0.12};
constexpr double ROW_SLOW[3] = {0.04, 0.0, 0.08};
constexpr double STRETCH = 0.06;

// The pair spread is re-estimated from the residuals only with this many
// measured pairs, and then blended with the prior as if the prior were worth
// PAIR_SD_WEIGHT pairs; it never falls below PAIR_SD_MIN.
constexpr size_t PAIR_SD_MIN_PAIRS = 30;
constexpr double PAIR_SD_WEIGHT = 60;
constexpr double PAIR_SD_MIN = 0.03;

struct TKeyInfo {
    unsigned char key;
    int finger;  // 0..7 as the keyboard model numbers them
    int hand;    // 0 left, 1 right
    int level;   // 1 index .. 4 little
    int row;     // 0 top, 1 home, 2 bottom
    bool stretch;
};

struct TModelKeys {
    str keys;
    std::array<int, 256> pos{};
    std::array<TKeyInfo, MODEL_KEYS> info{};
};

const TModelKeys& ModelKeys() {
    static const TModelKeys k = [] {
        TModelKeys m;
        m.pos.fill(-1);
        for (char c : dvorak.all) {
            const auto u = static_cast<unsigned char>(c);
            if (dvorak.isShifted[u]) continue;
            const int g = dvorak.groupOf[u];
            const int col = static_cast<int>(dvorak.group[g].find(c));
            TKeyInfo ki;
            ki.key = u;
            ki.finger = dvorak.fingerOf[u];
            ki.hand = CKeyboardLayout::GroupHand(g);
            ki.level = ki.finger / 2 + 1;
            ki.row = CKeyboardLayout::GroupRow(g);
            // Left groups run little .. index (the index stretches to column
            // 4), right groups index .. little (index stretch 0, little 5).
            ki.stretch = ki.hand == 0 ? col == 4 : (col == 0 || col == 5);
            m.pos[u] = static_cast<int>(m.keys.size());
            m.info[m.keys.size()] = ki;
            m.keys += c;
        }
        return m;
    }();
    return k;
}

// The parameters of pair (a, b) (positions in the model's keys): all of them
// enter with weight 1. Returns how many were written to out.
int Features(int a, int b, int* out) {
    const TKeyInfo& x = ModelKeys().info[a];
    const TKeyInfo& y = ModelKeys().info[b];
    int n = 0;
    out[n++] = LEVEL;
    out[n++] = FIRST + a;
    out[n++] = SECOND + b;
    out[n++] = FINGERS + x.finger * FINGER_MAX + y.finger;
    if (x.hand != y.hand) {
        out[n++] = KINDS + OTHER_HAND;
        return n;
    }
    if (a == b) {
        out[n++] = KINDS + SAME_KEY;
        return n;
    }
    const int rows = std::abs(x.row - y.row);
    if (x.finger == y.finger) out[n++] = KINDS + SAME_FINGER;
    if (rows == 1) out[n++] = KINDS + ROW_JUMP_1;
    if (rows == 2) out[n++] = KINDS + ROW_JUMP_2;
    if (x.finger != y.finger) out[n++] = KINDS + (y.level < x.level ? INWARD : OUTWARD);
    if (std::abs(x.level - y.level) == 1 && rows == 2) out[n++] = KINDS + SCISSORS;
    return n;
}

struct TPrior {
    std::array<double, P> mean{};
    std::array<double, P> precision{};
};

const TPrior& Prior() {
    static const TPrior p = [] {
        TPrior r;
        r.mean[LEVEL] = std::log(PRIOR_LEVEL_MS);
        r.precision[LEVEL] = 1 / (PRIOR_LEVEL_SD * PRIOR_LEVEL_SD);
        for (int k = 0; k < MODEL_KEYS; ++k) {
            const TKeyInfo& ki = ModelKeys().info[k];
            const double slow =
                FINGER_SLOW[ki.level - 1] + ROW_SLOW[ki.row] + (ki.stretch ? STRETCH : 0);
            r.mean[FIRST + k] = slow / 2;
            r.precision[FIRST + k] = 1 / (PRIOR_FIRST_SD * PRIOR_FIRST_SD);
            r.mean[SECOND + k] = slow;
            r.precision[SECOND + k] = 1 / (PRIOR_SECOND_SD * PRIOR_SECOND_SD);
        }
        for (int f = 0; f < FINGER_MAX * FINGER_MAX; ++f)
            r.precision[FINGERS + f] = 1 / (PRIOR_FINGER_SD * PRIOR_FINGER_SD);
        for (int k = 0; k < KIND_COUNT; ++k) {
            r.mean[KINDS + k] = KIND_PRIOR[k];
            r.precision[KINDS + k] = 1 / (PRIOR_KIND_SD * PRIOR_KIND_SD);
        }
        // The prior's level is the mean of its pairs, not of its level alone.
        double sum = 0;
        int f[8];
        for (int a = 0; a < MODEL_KEYS; ++a)
            for (int b = 0; b < MODEL_KEYS; ++b) {
                const int n = Features(a, b, f);
                for (int i = 1; i < n; ++i) sum += r.mean[f[i]];
            }
        r.mean[LEVEL] -= sum / (MODEL_KEYS * MODEL_KEYS);
        return r;
    }();
    return p;
}

// Cholesky factorisation of the symmetric positive definite P x P matrix a in
// place (lower triangle). The prior's precisions keep it positive definite.
void Cholesky(std::vector<double>& a) {
    for (int j = 0; j < P; ++j) {
        double d = a[j * P + j];
        for (int k = 0; k < j; ++k) d -= a[j * P + k] * a[j * P + k];
        d = std::sqrt(std::max(d, 1e-12));
        a[j * P + j] = d;
        for (int i = j + 1; i < P; ++i) {
            double s = a[i * P + j];
            for (int k = 0; k < j; ++k) s -= a[i * P + k] * a[j * P + k];
            a[i * P + j] = s / d;
        }
    }
}

// Solves L L' x = b in place.
void CholeskySolve(const std::vector<double>& l, double* b) {
    for (int i = 0; i < P; ++i) {
        double s = b[i];
        for (int k = 0; k < i; ++k) s -= l[i * P + k] * b[k];
        b[i] = s / l[i * P + i];
    }
    for (int i = P - 1; i >= 0; --i) {
        double s = b[i];
        for (int k = i + 1; k < P; ++k) s -= l[k * P + i] * b[k];
        b[i] = s / l[i * P + i];
    }
}

}  // namespace

const str& CPairModel::Keys() { return ModelKeys().keys; }

bool CPairModel::Covers(unsigned char key) { return ModelKeys().pos[key] >= 0; }

CPairModel::CPairModel(TModelNoise noise) : mNoise(noise) { Fit(TPairSamples()); }

CPairModel::TSolution CPairModel::Solve(const std::vector<TRow>& rows, bool withCov) const {
    const TPrior& prior = Prior();
    const double s2 = mNoise.sampleSd * mNoise.sampleSd;
    TSolution s;
    double tau2 = mNoise.pairSd * mNoise.pairSd;
    std::vector<double> a(P * P), l;
    std::vector<double> b(P);
    int f[8];
    // Two rounds when the pairs can tell their spread: fit, re-estimate the
    // pair spread from the residuals, fit again with it.
    const int rounds = rows.size() >= PAIR_SD_MIN_PAIRS ? 2 : 1;
    for (int round = 0; round < rounds; ++round) {
        std::fill(a.begin(), a.end(), 0.0);
        for (int i = 0; i < P; ++i) {
            a[i * P + i] = prior.precision[i];
            b[i] = prior.precision[i] * prior.mean[i];
        }
        for (const TRow& r : rows) {
            const double w = 1 / (tau2 + s2 / r.count);
            const int n = Features(r.first, r.second, f);
            for (int i = 0; i < n; ++i) {
                b[f[i]] += w * r.y;
                for (int j = 0; j < n; ++j) a[f[i] * P + f[j]] += w;
            }
        }
        l = a;
        Cholesky(l);
        s.beta = b;
        CholeskySolve(l, s.beta.data());
        if (round + 1 < rounds) {
            double sum = 0;
            for (const TRow& r : rows) {
                const double e = r.y - Mean(s, r.first, r.second);
                sum += e * e - s2 / r.count;
            }
            const double n = static_cast<double>(rows.size());
            // The residuals of a fit are smaller than the true deviations by
            // about the parameters' share; P / 2 counts the shrunk ones.
            const double fitted = sum / std::max(n - P / 2.0, n / 2);
            const double blended = (n * fitted + PAIR_SD_WEIGHT * tau2) / (n + PAIR_SD_WEIGHT);
            tau2 = std::max(blended, PAIR_SD_MIN * PAIR_SD_MIN);
        }
    }
    s.pairSd = std::sqrt(tau2);
    if (withCov) {
        s.cov.assign(P * P, 0.0);
        std::vector<double> e(P);
        for (int j = 0; j < P; ++j) {
            std::fill(e.begin(), e.end(), 0.0);
            e[j] = 1;
            CholeskySolve(l, e.data());
            for (int i = 0; i < P; ++i) s.cov[i * P + j] = e[i];
        }
    }
    return s;
}

double CPairModel::Mean(const TSolution& s, int a, int b) const {
    int f[8];
    const int n = Features(a, b, f);
    double m = 0;
    for (int i = 0; i < n; ++i) m += s.beta[f[i]];
    return m;
}

void CPairModel::Fit(const TPairSamples& samples) {
    mSamples = samples;
    mRows.clear();
    mMeasuredSamples = 0;
    const TModelKeys& keys = ModelKeys();
    for (const auto& [key, rec] : samples) {
        if (rec.count == 0) continue;
        const int a = keys.pos[PairFirst(key)], b = keys.pos[PairSecond(key)];
        if (PairFirst(key) == 0 || a < 0 || b < 0) continue;
        const double mean = double(rec.total) / double(rec.count);
        if (!(mean > 0)) continue;  // a 0 ms pair says nothing a log can hold
        mRows.push_back({a, b, std::log(mean), double(rec.count)});
        mMeasuredSamples += rec.count;
    }
    mMeasuredPairs = mRows.size();
    mSolution = Solve(mRows, true);
    mPairSd = mSolution.pairSd;
    mCovFactor = mSolution.cov;
    Cholesky(mCovFactor);

    const double s2 = mNoise.sampleSd * mNoise.sampleSd;
    const double tau2 = mPairSd * mPairSd;
    mEstimate.assign(MODEL_KEYS * MODEL_KEYS, TPairEstimate());
    int f[8];
    for (int a = 0; a < MODEL_KEYS; ++a)
        for (int b = 0; b < MODEL_KEYS; ++b) {
            const int n = Features(a, b, f);
            double m = 0, v = tau2;
            for (int i = 0; i < n; ++i) {
                m += mSolution.beta[f[i]];
                for (int j = 0; j < n; ++j) v += mSolution.cov[f[i] * P + f[j]];
            }
            TPairEstimate& e = mEstimate[a * MODEL_KEYS + b];
            e.ms = std::exp(m);
            e.sdLog = std::sqrt(v);
        }
    for (const TRow& r : mRows) {
        TPairEstimate& e = mEstimate[r.first * MODEL_KEYS + r.second];
        // The model's guess and the pair's own mean, each weighted by its
        // precision: a pair with few samples stays near the model.
        const double vm = e.sdLog * e.sdLog, vd = s2 / r.count;
        const double m = std::log(e.ms);
        const double post = (m / vm + r.y / vd) / (1 / vm + 1 / vd);
        e.ms = std::exp(post);
        e.sdLog = std::sqrt(1 / (1 / vm + 1 / vd));
        e.count = static_cast<uint64_t>(r.count);
        e.measuredMs = std::exp(r.y);
    }
}

TPairEstimate CPairModel::Estimate(unsigned char first, unsigned char second) const {
    const TModelKeys& keys = ModelKeys();
    const int a = keys.pos[first], b = keys.pos[second];
    if (a >= 0 && b >= 0) return mEstimate[a * MODEL_KEYS + b];
    TPairEstimate e;
    const auto it = mSamples.find(PairKey(first, second));
    if (it != mSamples.end() && it->second.count > 0) {
        e.count = it->second.count;
        e.measuredMs = double(it->second.total) / double(it->second.count);
        e.ms = e.measuredMs;
    }
    return e;
}

std::vector<TModelEffect> CPairModel::Effects() const {
    const TPrior& prior = Prior();
    const str& keys = Keys();
    std::vector<TModelEffect> out;
    auto add = [&](int i, str name) {
        out.push_back({std::move(name), mSolution.beta[i], prior.mean[i],
                       std::sqrt(mSolution.cov[i * P + i])});
    };
    add(LEVEL, "level");
    for (int k = 0; k < MODEL_KEYS; ++k) add(FIRST + k, strfmt("first %c", keys[k]));
    for (int k = 0; k < MODEL_KEYS; ++k) add(SECOND + k, strfmt("second %c", keys[k]));
    static const char* const FINGER_NAMES[FINGER_MAX] = {"L1", "R1", "L2", "R2",
                                                         "L3", "R3", "L4", "R4"};
    for (int x = 0; x < FINGER_MAX; ++x)
        for (int y = 0; y < FINGER_MAX; ++y)
            add(FINGERS + x * FINGER_MAX + y,
                strfmt("fingers %s-%s", FINGER_NAMES[x], FINGER_NAMES[y]));
    for (int k = 0; k < KIND_COUNT; ++k) add(KINDS + k, KIND_NAMES[k]);
    return out;
}

TCrossValidation CPairModel::CrossValidate(int folds, uint32_t seed) const {
    TCrossValidation cv;
    if (mRows.size() < 10 || folds < 2) return cv;
    folds = std::min<int>(folds, static_cast<int>(mRows.size()));
    std::vector<size_t> order(mRows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::mt19937 rng(seed);
    std::shuffle(order.begin(), order.end(), rng);
    const double s2 = mNoise.sampleSd * mNoise.sampleSd;
    double sq = 0, absPercent = 0, noise = 0;
    std::vector<TRow> train, test;
    for (int fold = 0; fold < folds; ++fold) {
        train.clear();
        test.clear();
        for (size_t i = 0; i < order.size(); ++i)
            (static_cast<int>(i % folds) == fold ? test : train).push_back(mRows[order[i]]);
        const TSolution s = Solve(train, false);
        for (const TRow& r : test) {
            const double m = Mean(s, r.first, r.second);
            sq += (m - r.y) * (m - r.y);
            absPercent += std::abs(std::exp(m - r.y) - 1) * 100;
            noise += s2 / r.count;
        }
    }
    const double n = static_cast<double>(mRows.size());
    cv.pairs = mRows.size();
    cv.folds = folds;
    cv.rmsLog = std::sqrt(sq / n);
    cv.meanAbsPercent = absPercent / n;
    cv.noiseLog = std::sqrt(noise / n);
    return cv;
}

double CPairModel::MeanSdLog() const {
    double sum = 0;
    for (const TPairEstimate& e : mEstimate) sum += e.sdLog;
    return sum / static_cast<double>(mEstimate.size());
}

strs CPairModel::PricingLines() const {
    strs lines;
    const str& keys = Keys();
    for (const auto& [key, rec] : mSamples) {
        if (Covers(PairFirst(key)) && Covers(PairSecond(key))) continue;
        lines.push_back(MeasuredLine(PairFirst(key), PairSecond(key), rec.count, rec.total));
    }
    for (int a = 0; a < MODEL_KEYS; ++a)
        for (int b = 0; b < MODEL_KEYS; ++b) {
            const double ms = mEstimate[a * MODEL_KEYS + b].ms;
            lines.push_back(MeasuredLine(static_cast<unsigned char>(keys[a]),
                                         static_cast<unsigned char>(keys[b]), 1,
                                         static_cast<uint64_t>(std::lround(ms))));
        }
    return lines;
}

strs CPairModel::FillLines() const {
    TPairSamples all = mSamples;
    const str& keys = Keys();
    for (char a : keys)
        for (char b : keys)
            all.try_emplace(PairKey(static_cast<unsigned char>(a), static_cast<unsigned char>(b)));
    strs lines;
    for (const auto& [key, rec] : all) {
        const unsigned char a = PairFirst(key), b = PairSecond(key);
        if (rec.count > 0 || !Covers(a) || !Covers(b)) {
            lines.push_back(MeasuredLine(a, b, rec.count, rec.total));
        } else {
            const double ms = Estimate(a, b).ms;
            lines.push_back(EstimateLine(a, b, static_cast<uint32_t>(std::lround(ms))));
        }
    }
    return lines;
}

std::vector<double> CPairModel::Draw(uint64_t seed) const {
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> normal;
    // beta + L z, with L the Cholesky factor of the parameters' covariance.
    const std::vector<double>& l = mCovFactor;
    std::vector<double> z(P), beta = mSolution.beta;
    for (double& v : z) v = normal(rng);
    for (int i = 0; i < P; ++i)
        for (int k = 0; k <= i; ++k) beta[i] += l[i * P + k] * z[k];
    TSolution drawn;
    drawn.beta = std::move(beta);
    std::vector<double> out(MODEL_KEYS * MODEL_KEYS);
    const double s2 = mNoise.sampleSd * mNoise.sampleSd;
    const double tau2 = mPairSd * mPairSd;
    for (int a = 0; a < MODEL_KEYS; ++a)
        for (int b = 0; b < MODEL_KEYS; ++b) {
            const double m = Mean(drawn, a, b) + normal(rng) * mPairSd;
            out[a * MODEL_KEYS + b] = std::exp(m);
        }
    // A measured pair's own deviation is known in part: its draw is pulled
    // toward the measured mean as its estimate is.
    for (const TRow& r : mRows) {
        const double vm = tau2, vd = s2 / r.count;
        double& t = out[r.first * MODEL_KEYS + r.second];
        const double m = std::log(t);
        const double k = vm / (vm + vd);
        t = std::exp(m + k * (r.y - m));
    }
    return out;
}

TPairSamples ReadPairSamples(const strs& lines) {
    TPairSamples table;
    for (const str& line : lines) {
        TPairLine64 f;
        if (!ScanPairLine64(line, f)) continue;
        if (IsEstimateLine(line)) f.count = f.total = 0;
        table.try_emplace(PairKey(f.first, f.second), TSecond{f.count, f.total});
    }
    return table;
}
