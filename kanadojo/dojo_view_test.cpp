#include "kanadojo/dojo_view.h"

#include <gtest/gtest.h>

#include "kanadojo/dojo_test_files.h"
#include "testsupport/files.h"
#include "testsupport/memo_capture.h"
#include "testsupport/scratch_dir.h"

namespace {

// The practice on the test layout (か a, い o, ゛ n) and the text ｶｲ ｶﾞｲ (two
// words).
using DojoViewTest = StartedDojoTest;

TEST_F(DojoViewTest, TheLineShowsItsWordsApartAndWhereTheTypingIs) {
    EXPECT_EQ(DojoView(mDojo).line,
              "<span style=\"background:#ffe082;text-decoration:underline\">か</span>い "
              "がい");
    mDojo.Key('a', 1000);
    mDojo.Key('q', 1100);  // wrong: い is missed
    mDojo.Key('o', 1200);
    const TDojoView view = DojoView(mDojo);
    EXPECT_EQ(view.line,
              "<span style=\"color:#9e9e9e\">か</span><span style=\"color:#c62828\">い</span> "
              "<span style=\"background:#ffe082;text-decoration:underline\">が</span>い");
    EXPECT_EQ(view.typed, "Typed: かい");
    EXPECT_EQ(view.mode, "Free practice: line 1 of 1 of the whole text");
    mDojo.Key('a', 1300);
    mDojo.Key('n', 1400);
    mDojo.Key('o', 1500);
    EXPECT_NE(DojoView(mDojo).line.find("&#x23CE;"), str::npos);  // the end of the line
    EXPECT_NE(DojoView(mDojo).typed.find("Space or Enter"), str::npos);
}

// The slowest pairs show each key in a cap of its own; every text goes
// through the translation; the chart gets the session once it has keys.
TEST_F(DojoViewTest, FiguresAreTranslatedAndPairsShowTheirKeysApart) {
    EXPECT_TRUE(DojoView(mDojo).sessions.empty());
    const char* keys = "aoano";
    for (int i = 0; keys[i] != 0; ++i) mDojo.Key(keys[i], 1000 + 100 * i + (i >= 3 ? 400 : 0));
    ASSERT_TRUE(mDojo.Advance());
    const TDojoView view = DojoView(mDojo, [](const char*, const char* source) {
        return "@" + str(source);  // marks every translated text
    });
    const str cap = "<span style=\"background:#e0e0e0;font-family:monospace\">&nbsp;";
    // a-n took 500 ms, the others 100 ms; the pair a-n reads as two keys.
    EXPECT_NE(view.figures.find("@Slowest key pairs: " + cap + "a&nbsp;</span>" + cap +
                                "n&nbsp;</span> 500 ms"),
              str::npos)
        << view.figures;
    for (const char* t :
         {"@Last line", "@This session", "@300 keys/min", "@accuracy 100.0 %", "@Slowest kana: "})
        EXPECT_NE(view.figures.find(t), str::npos) << t << "\n" << view.figures;
    EXPECT_EQ(view.mode.substr(0, 1), "@");
    EXPECT_EQ(view.typed.substr(0, 1), "@");
    ASSERT_EQ(view.sessions.size(), 1u);
    EXPECT_EQ(view.sessions[0].keys, 5u);
}

// The next drill's pairs show under the figures, those among the session's
// slowest marked; a settled plan says so.
TEST_F(DojoViewTest, TheNextDrillsPairsAreShownWithTheSlowOnesMarked) {
    const char* keys = "aoano";
    for (int i = 0; keys[i] != 0; ++i) mDojo.Key(keys[i], 1000 + 100 * i + (i >= 3 ? 400 : 0));
    EXPECT_EQ(DojoView(mDojo).figures.find("next drill"), str::npos);  // no plan: nothing
    TNextDrills next;
    next.planned = true;
    next.drills = {"qx", "an"};
    const str figures = DojoView(mDojo, nullptr, next).figures;
    const str cap = "<span style=\"background:#e0e0e0;font-family:monospace\">&nbsp;";
    EXPECT_NE(figures.find("The next drill takes: " + cap + "q&nbsp;</span>" + cap +
                           "x&nbsp;</span>&nbsp; <b style=\"color:#c62828\">" + cap + "a"),
              str::npos)
        << figures;
    EXPECT_NE(figures.find("(red: slow in this session)"), str::npos);
    next.enough = true;
    EXPECT_NE(DojoView(mDojo, nullptr, next).figures.find("would not change the layout"),
              str::npos);
}

}  // namespace
