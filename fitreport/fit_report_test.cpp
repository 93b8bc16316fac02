#include "fitreport/fit_report.h"

#include <gtest/gtest.h>

#include "corelib/channels.h"
#include "engine/settings.h"
#include "fitreport/report_command.h"
#include "fitreport/report_format.h"
#include "formlib/memo.h"
#include "layout/read_layout.h"
#include "layout/test_layout.h"
#include "testsupport/files.h"
#include "testsupport/streams.h"
#include "testsupport/workspace.h"

namespace {

// Moves the free part of code onto the free key, exchanging what was there.
void Place(Gene& g, char key, unsigned char code) {
    SwapKeys(g, dvorak.Pos(key), g.part2pos[PartOfCode(code)]);
}

// ｶ on a, ｲ on o, ｳ on u, ｴ on i (u and i: the left index finger), ﾊ on h,
// ﾇ on P (shifted, left hand: typed t p). Fixed: ﾞ n, ﾟ z, ｧ on the double
// quote (shifted: t '), ｰ on -.
Gene TinyLayout() {
    Gene g = HomeLayout();
    Place(g, 'a', 0xB6);
    Place(g, 'o', 0xB2);
    Place(g, 'u', 0xB3);
    Place(g, 'i', 0xB4);
    Place(g, 'h', 0xCA);
    Place(g, 'P', 0xC7);
    return g;
}

// Every pair of unshifted keys 100 ms, but a -> o 150: the start time of o
// is then (150 + 100 + 100 + 100) / 4 = 112, of every other key 100.
CKeyStringTable TinyTable() {
    strs lines;
    for (char a : str(",.pyfgcrl/'aoeuidhtns-;qjkxbmwvz\\"))
        for (char b : str(",.pyfgcrl/'aoeuidhtns-;qjkxbmwvz\\"))
            lines.push_back(strfmt("%c%c 2 200", a, b));
    lines.push_back("ao 2 300");
    CKeyStringTable t;
    t.Load(lines);
    return t;
}

TEST(TextFigures, CountsAndPricesEveryKanaOfATinyText) {
    struct Case {
        const char* name;
        const char* text;  // half-width kana (CP932 bytes)
        uint64_t kana, strokes, time, shifted, voiced, small, pairs, alternation, sameFinger,
            homeRow;
    };
    const Case cases[] = {
        {"one kana: its start time", "\xB6", 1, 1, 100, 0, 0, 0, 0, 0, 0, 1},
        {"the pair a o costs 150", "\xB6\xB2", 2, 2, 250, 0, 0, 0, 1, 0, 0, 2},
        {"o first: its start time 112", "\xB2\xB6", 2, 2, 212, 0, 0, 0, 1, 0, 0, 2},
        {"semi-voiced ﾊﾟ: h z", "\xCA\xDF", 1, 2, 200, 0, 1, 0, 1, 0, 0, 1},
        {"voiced ｶﾞ: a n, two hands", "\xB6\xDE", 1, 2, 200, 0, 1, 0, 1, 1, 0, 2},
        {"ｳﾞ is voiced too", "\xB3\xDE", 1, 2, 200, 0, 1, 0, 1, 1, 0, 2},
        {"ｲ takes no mark: two kana", "\xB2\xDE", 2, 2, 212, 0, 0, 0, 1, 1, 0, 2},
        {"ﾟ after ｶ stands alone", "\xB6\xDF", 2, 2, 200, 0, 0, 0, 1, 1, 0, 1},
        {"shifted ﾇ: t p", "\xC7", 1, 2, 200, 1, 0, 0, 1, 1, 0, 1},
        {"small ｧ on a shifted key: t '", "\xA7", 1, 2, 200, 1, 0, 1, 1, 1, 0, 1},
        {"u i: one finger, two keys", "\xB3\xB4", 2, 2, 200, 0, 0, 0, 1, 0, 1, 2},
        {"a repeated key is no same-finger pair", "\xB6\xB6", 2, 2, 200, 0, 0, 0, 1, 0, 0, 2},
        {"a blank types nothing; the pair spans it", "\xB6 \xB6", 2, 2, 200, 0, 0, 0, 1, 0, 0, 2},
        {"lines start afresh (CR LF)", "\xB6\r\n\xB6", 2, 2, 200, 0, 0, 0, 0, 0, 0, 2},
        {"lines start afresh (LF, empty line)", "\xB6\n\n\xB2\n", 2, 2, 212, 0, 0, 0, 0, 0, 0, 2},
        {"ASCII and the shift and blank codes type nothing", "$*_ab 1", 0, 0, 0, 0, 0, 0, 0, 0, 0,
         0},
        {"empty text", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    const Gene g = TinyLayout();
    const CKeyStringTable table = TinyTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFitFigures f = TextFigures(g, table, c.text, "tiny");
        EXPECT_EQ(f.corpus, "tiny");
        EXPECT_FALSE(f.samples);
        EXPECT_EQ(f.group[KANA_ALL].kana, c.kana);
        EXPECT_EQ(f.group[KANA_ALL].strokes, c.strokes);
        EXPECT_EQ(f.group[KANA_ALL].time, c.time);
        EXPECT_EQ(f.group[KANA_SHIFTED].kana, c.shifted);
        EXPECT_EQ(f.group[KANA_VOICED].kana, c.voiced);
        EXPECT_EQ(f.group[KANA_SMALL].kana, c.small);
        EXPECT_EQ(f.pairs, c.pairs);
        EXPECT_EQ(f.alternation, c.alternation);
        EXPECT_EQ(f.sameFinger, c.sameFinger);
        EXPECT_EQ(f.homeRow, c.homeRow);
        EXPECT_EQ(f.fingerBase, c.strokes);
    }
}

TEST(TextFigures, GroupsSplitTimeAndStrokesByKanaAndCostliestPairsAreRanked) {
    const Gene g = TinyLayout();
    const CKeyStringTable table = TinyTable();
    // ｶﾞ ﾇ ｶﾞ ﾇ ｶ ｲ on one line: a n t p a n t p a o.
    const TFitFigures f = TextFigures(g, table, "\xB6\xDE\xC7\xB6\xDE\xC7\xB6\xB2", "mixed");
    EXPECT_EQ(f.group[KANA_ALL].kana, 6u);
    EXPECT_EQ(f.group[KANA_ALL].strokes, 10u);
    EXPECT_EQ(f.group[KANA_ALL].time, 100u + 9 * 100 + 50);
    EXPECT_EQ(f.group[KANA_VOICED].kana, 2u);
    EXPECT_EQ(f.group[KANA_VOICED].strokes, 4u);
    EXPECT_EQ(f.group[KANA_VOICED].time, 400u);
    EXPECT_EQ(f.group[KANA_SHIFTED].kana, 2u);
    EXPECT_EQ(f.group[KANA_SHIFTED].time, 400u);
    // Strokes per finger: a L4 x3, n R3 x2, t R2 x2, p L1 x2, o L3.
    EXPECT_EQ(f.finger[6], 3u);
    EXPECT_EQ(f.finger[5], 2u);
    EXPECT_EQ(f.finger[3], 2u);
    EXPECT_EQ(f.finger[0], 2u);
    EXPECT_EQ(f.finger[4], 1u);
    EXPECT_EQ(f.keyStrokes[dvorak.Pos('a')], 3u);
    EXPECT_EQ(f.keyStrokes[dvorak.Pos('t')], 2u);
    // Kana pairs: ｶﾞﾇ twice (a n t p, 400 ms alone), ﾇｶﾞ once, ﾇｶ once, ｶｲ once.
    ASSERT_EQ(f.costliest.size(), 4u);
    EXPECT_EQ(f.costliest[0].text, "\xB6\xDE\xC7");
    EXPECT_EQ(f.costliest[0].keys, "antp");
    EXPECT_EQ(f.costliest[0].count, 2u);
    EXPECT_EQ(f.costliest[0].each, 400u);
    EXPECT_EQ(f.costliest[0].total, 800u);
    EXPECT_EQ(f.costliest[1].text, "\xC7\xB6\xDE");  // 400, before ｶｲ and ﾇｶ
    EXPECT_EQ(f.costliest[1].each, 400u);
    EXPECT_EQ(f.costliest[2].each, 300u);  // ﾇｶ: t p a
    EXPECT_EQ(f.costliest[3].text, "\xB6\xB2");
    EXPECT_EQ(f.costliest[3].each, 250u);
    EXPECT_EQ(TextKeys(g, "\xB6\xDE\xC7 x\xB6\xB2"), "antpao");
}

TEST(ReportFigures, SharesAgainstTargetsAndZeroBases) {
    TFitFigures f;
    f.group[KANA_ALL] = {4, 6, 800};
    f.group[KANA_SHIFTED] = {1, 2, 300};
    f.finger[6] = 1;  // L4
    f.finger[1] = 3;  // R1
    f.fingerBase = 4;
    f.homeRow = 3;
    f.pairs = 5;
    f.alternation = 2;
    f.sameFinger = 1;
    const int32_t target[8] = {256, 256, 128, 128, 64, 64, 64, 64};
    const std::vector<TFigure> fig = ReportFigures(f, target);
    const auto value = [&](const std::string& name) {
        for (const TFigure& x : fig)
            if (x.name == name) return x.value;
        ADD_FAILURE() << "no figure " << name;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(value("all.ms_per_kana"), 200.0);
    EXPECT_DOUBLE_EQ(value("all.strokes_per_kana"), 1.5);
    EXPECT_DOUBLE_EQ(value("shifted.share_pct"), 25.0);
    EXPECT_DOUBLE_EQ(value("shifted.ms_per_kana"), 300.0);
    EXPECT_DOUBLE_EQ(value("voiced.ms_per_kana"), 0.0);  // no voiced kana: 0, not a division by 0
    EXPECT_DOUBLE_EQ(value("finger.L4_pct"), 25.0);
    EXPECT_DOUBLE_EQ(value("finger.R1_pct"), 75.0);
    EXPECT_DOUBLE_EQ(value("target.L1_pct"), 25.0);
    EXPECT_DOUBLE_EQ(value("target.L4_pct"), 6.25);
    EXPECT_DOUBLE_EQ(value("hand.left_pct"), 25.0);
    EXPECT_DOUBLE_EQ(value("target.right_pct"), 50.0);
    EXPECT_DOUBLE_EQ(value("alternation_pct"), 40.0);
    EXPECT_DOUBLE_EQ(value("same_finger_pct"), 20.0);
    EXPECT_DOUBLE_EQ(value("home_row_pct"), 75.0);
    EXPECT_DOUBLE_EQ(value("time_ms"), 800.0);
    EXPECT_DOUBLE_EQ(PenaltyShare(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(PenaltyShare(400, 100), 25.0);
}

// On the demo workspace the samples' figures add up to what the score sums.
TEST(SampleReport, TimeIsTheScoresRawTimeAndFingersAreThePenaltys) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("demo"));
    TNullMemo discard;
    TMemoBinding binding(&discard);
    ASSERT_TRUE(LoadSettings().empty());
    const TLayoutRead read = ReadLayout(
        testsupport::SourcePath("kanaexport/testdata/demo_best.vy1"), TLayoutPolicy::Stored);
    ASSERT_TRUE(read.Good()) << read.problem;
    const Gene& layout = read.gene;
    const TFitReport r = SampleReport("best", layout, textSample);
    Gene scored = layout;
    scored.score = 0;
    const uint64_t score = scored.Score(NO_CUTOFF);
    EXPECT_EQ(r.score, score);
    EXPECT_EQ(r.penalty, scored.penalty);
    ASSERT_EQ(r.corpora.size(), 1u);
    const TFitFigures& f = r.corpora[0];
    EXPECT_TRUE(f.samples);
    EXPECT_EQ(f.group[KANA_ALL].time, score - scored.penalty);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f.finger[i], scored.finger[i]) << i;
    ASSERT_EQ(f.costliest.size(), COSTLIEST_MAX);
    for (size_t i = 1; i < f.costliest.size(); ++i)
        EXPECT_GE(f.costliest[i - 1].total, f.costliest[i].total);
    for (const TSequenceCost& s : f.costliest) EXPECT_EQ(s.total, s.count * s.each);

    // The report's text names the score as --rank prints it.
    const strs text = ReportText(r);
    ASSERT_GE(text.size(), 2u);
    EXPECT_NE(text[1].find(strfmt("(%.2f%% of the score)", PenaltyShare(score, scored.penalty))),
              str::npos)
        << text[1];
}

// The command as Evolay --rank --report runs it, on the demo workspace.
TEST(RunFitReport, ReportsComparesAndNamesFilesWithoutALayout) {
    testsupport::TScratchWorkspace ws(testsupport::SourcePath("demo"));
    const std::string best = testsupport::SourcePath("kanaexport/testdata/demo_best.vy1");
    const std::string gojuon = testsupport::SourcePath("layouts/gojuon.vy1");
    testsupport::WriteFile("text.txt", "\xB6\xDE\xC7 \xB6\xB2\r\n");
    const auto run = [](const TReportRequest& request, int& code, std::string& err) {
        testsupport::TStreamCapture out, errors;
        code = RunFitReport(request, out.File(), errors.File());
        err = errors.Text();
        return out.Text();
    };
    int code = 0;
    std::string err;

    TReportRequest request;
    request.texts = {"text.txt"};
    request.layouts = {best, "missing.vy1", gojuon};
    std::string out = run(request, code, err);
    EXPECT_EQ(code, 1);  // one file holds no layout; the others are reported
    EXPECT_NE(err.find("missing.vy1: cannot be read"), std::string::npos) << err;
    EXPECT_NE(out.find("Fit report: " + best), std::string::npos);
    EXPECT_NE(out.find("Fit report: " + gojuon), std::string::npos);
    EXPECT_NE(out.find("On the text text.txt"), std::string::npos) << out;

    request.compare = true;
    request.layouts = {gojuon, best};
    out = run(request, code, err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_NE(out.find("B - A"), std::string::npos) << out;
    EXPECT_NE(out.find("  all.ms_per_kana "), std::string::npos) << out;
    // The score line: both scores and the difference (the 50-sound layout
    // is the worse one).
    const size_t score = out.find("  score ");
    ASSERT_NE(score, std::string::npos) << out;
    EXPECT_NE(out.substr(score, out.find('\n', score) - score).find(" -"), std::string::npos);

    request.compare = false;
    request.format = TReportFormat::Json;
    out = run(request, code, err);
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(out.rfind("{\"layouts\": [", 0), 0u) << out.substr(0, 80);
    EXPECT_NE(out.find("\"corpus\": \"text.txt\""), std::string::npos);
    // Kana reach JSON as UTF-8: ｶﾞﾇ, one of the three kana pairs of the text.
    EXPECT_NE(out.find("\"kana\": \"\xEF\xBD\xB6\xEF\xBE\x9E\xEF\xBE\x87\""), std::string::npos);

    request.format = TReportFormat::Text;
    request.texts = {"nothing.txt"};
    out = run(request, code, err);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("nothing.txt: cannot read"), std::string::npos) << err;
}

TEST(ReadReportText, NamesWhyAFileHoldsNoText) {
    testsupport::TScratchDir dir("fitreport");
    std::string problem;
    std::string text;
    EXPECT_FALSE(ReadReportText(dir / "missing.txt", text, problem));
    EXPECT_NE(problem.find("cannot read"), std::string::npos);
    EXPECT_FALSE(ReadReportText(dir.Path(), text, problem));  // a folder
    EXPECT_NE(problem.find("cannot read"), std::string::npos) << problem;
    // Half-width kana and ASCII are a text; a full-width kana (Shift-JIS or
    // UTF-8) is not, even where its bytes look like half-width kana.
    testsupport::WriteFile(dir / "hw.txt", "\xB6\xDE abc\r\n");
    EXPECT_TRUE(ReadReportText(dir / "hw.txt", text, problem)) << problem;
    EXPECT_EQ(text, "\xB6\xDE abc\r\n");
    for (const char* bytes : {"\xB1\x82\xA0", "\xE3\x81\x82"}) {  // あ in Shift-JIS, UTF-8
        testsupport::WriteFile(dir / "fw.txt", bytes);
        EXPECT_FALSE(ReadReportText(dir / "fw.txt", text, problem));
        EXPECT_NE(problem.find("narrowconv"), std::string::npos) << problem;
    }
}

}  // namespace
