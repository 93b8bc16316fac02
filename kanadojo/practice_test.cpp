#include "kanadojo/practice.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kanadojo/lesson.h"
#include "kanadojo/practice_text.h"
#include "kanatype/kana_test_layout.h"

namespace {

// か a, は h, い o, な ",", ぬ tp, ゛ n, ゜ z (kana_test_layout.h).
const TKanaTyper& Typer() {
    static const TKanaTyper typer(KanaRules(ExportTestLayout()));
    return typer;
}

TKanaSeq Kana(const str& utf8) {
    TKanaSeq out;
    for (size_t i = 0; i < utf8.size(); i += 3) out.push_back(utf8.substr(i, 3));
    return out;
}

TEST(PracticeText, KanaOfEitherEncodingBecomeTypableHiragana) {
    struct Case {
        const char* bytes;
        std::vector<const char*> words;  // of the first line
    };
    const Case cases[] = {
        // Half-width katakana as narrowconv writes them, voicing marks joined.
        {"\xB6\xDE\xCA\xDF \xB2\xC5", {"がぱ", "いな"}},
        // Full-width Shift-JIS katakana and hiragana; a kanji splits words.
        {"\x83\x4A\x83\x69\x8A\xBF\x82\xCD", {"かな", "は"}},
        // UTF-8, a combining mark, a mark after a kana without that form
        // stays a mark of its own, and ゐ has no key: it splits.
        {"か\xE3\x82\x99い゛ゐな", {"がい゛", "な"}},
        // EUC-JP hiragana, whose bytes would also pass for half-width kana.
        {"\xA4\xAB\xA4\xCA \xA4\xCF", {"かな", "は"}},
    };
    for (const Case& c : cases) {
        const auto text = TextWords(c.bytes, Typer());
        ASSERT_EQ(text.size(), 1u) << c.bytes;
        ASSERT_EQ(text[0].size(), c.words.size()) << c.bytes;
        for (size_t i = 0; i < c.words.size(); ++i) EXPECT_EQ(Joined(text[0][i]), c.words[i]);
    }
    // Bytes that hold no kana (Latin text, or UTF-16) give no words.
    EXPECT_TRUE(TextWords("plain text\n", Typer()).empty());
    EXPECT_TRUE(TextWords(str("\xFF\xFE\x4B\x30\x6A\x30", 6), Typer()).empty());
}

// Words keep their space inside a line; a word cut at a line's end goes on
// at the next line's start without one.
TEST(PracticeText, LinesJoinWordsUpToTheirLength) {
    const auto text = TextWords("かい はな かなかなかな\nいか\n", Typer());
    const auto lines = PracticeLines(text, 4);
    std::vector<str> shown;
    for (const TPracticeLine& l : lines) shown.push_back(l.Shown());
    EXPECT_EQ(shown, (std::vector<str>{"かい はな", "かなかな", "かな", "いか"}));
    CLineTyping typing(Typer(), lines[0]);
    EXPECT_EQ(Joined(typing.Target()), "かいはな");  // nothing is typed between the words
    EXPECT_TRUE(typing.StartsWord(2));
    EXPECT_FALSE(typing.StartsWord(0) || typing.StartsWord(1) || typing.StartsWord(3));
    EXPECT_EQ(KanaByFrequency(text), (std::vector<str>{"か", "な", "い", "は"}));
}

TEST(LineTyping, WrongKeysMarkTheKanaAndChangeNothing) {
    CLineTyping line(Typer(), Kana("かがいぬ"));
    const struct {
        char key;
        TKeyOutcome outcome;
        const char* typed;
        size_t position;
        const char* next;
    } steps[] = {
        {'a', TKeyOutcome::Right, "か", 1, "an"},  // か waits for a mark, but is done
        {'a', TKeyOutcome::Right, "かか", 1, "n"},
        {'o', TKeyOutcome::Wrong, "かか", 1, "n"},  // が must still be typed right
        {'n', TKeyOutcome::Right, "かが", 2, "o"},
        {'o', TKeyOutcome::Right, "かがい", 3, "tp"},
        {'t', TKeyOutcome::Right, "かがい", 3, "p"},  // the shift prefix first
        {'q', TKeyOutcome::Wrong, "かがい", 3, "p"},
        {'p', TKeyOutcome::Right, "かがいぬ", 4, ""},
        {'p', TKeyOutcome::Ignored, "かがいぬ", 4, ""},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(line.Key(s.key, 0), s.outcome) << s.key;
        EXPECT_EQ(line.Typed(), s.typed) << s.key;
        EXPECT_EQ(line.Position(), s.position) << s.key;
        EXPECT_EQ(line.NextKeys(), s.next) << s.key;
    }
    EXPECT_TRUE(line.Finished());
    EXPECT_EQ((std::vector<bool>{line.Missed(0), line.Missed(1), line.Missed(2), line.Missed(3)}),
              (std::vector<bool>{false, true, false, true}));
}

TEST(LineTyping, AWrongKeyShowsWhatItWouldHaveTyped) {
    CLineTyping line(Typer(), Kana("かい"));
    line.Key('a', 0);
    line.Key('n', 0);  // が instead of い
    EXPECT_EQ(line.LastWrong(), "が");
    line.Key('h', 0);  // は, not the waiting か it would commit
    EXPECT_EQ(line.LastWrong(), "は");
    line.Key('t', 0);  // a shift prefix alone
    EXPECT_EQ(line.LastWrong(), "t");
    EXPECT_EQ(line.Typed(), "か");
}

// A scripted line: か a@1000, が a@1200 n@1300, a wrong q@1500, い o@1700.
TEST(Figures, OfAScriptedLine) {
    CLineTyping line(Typer(), Kana("かがい"));
    for (auto [key, ms] :
         {std::pair{'a', 1000u}, {'a', 1200u}, {'n', 1300u}, {'q', 1500u}, {'o', 1700u}})
        line.Key(key, ms);
    CFigures f;
    f.AddLine(line);
    EXPECT_EQ(f.kana, 3u);
    EXPECT_EQ(f.kanaMissed, 1u);
    EXPECT_EQ(f.kanaTimed, 2u);
    EXPECT_EQ(f.kanaMs, 700u);
    EXPECT_NEAR(f.KanaPerMinute(), 2 * 60000.0 / 700, 1e-9);
    EXPECT_EQ(f.keys, 5u);
    EXPECT_EQ(f.wrongKeys, 1u);
    EXPECT_NEAR(f.KeysPerMinute(), 4 * 60000.0 / 700, 1e-9);
    EXPECT_NEAR(f.Accuracy(), 2.0 / 3.0, 1e-12);
    // Pairs only between successive right keys: aa and an, not n-q or q-o.
    EXPECT_EQ(f.SlowestPairs(5),
              (std::vector<std::pair<TKeyPair, double>>{{{'a', 'a'}, 200.0}, {{'a', 'n'}, 100.0}}));
    EXPECT_EQ(f.SlowestKana(1), (std::vector<std::pair<str, double>>{{"い", 400.0}}));

    // A second line: a pause is no pair time, and the session adds up.
    CLineTyping again(Typer(), Kana("かか"));
    again.Key('a', 5000);
    again.Key('a', 5000 + PAUSE_MS + 1);
    CFigures session = f;
    CFigures second;
    second.AddLine(again);
    session.Add(second);
    EXPECT_EQ(session.lines, 2);
    EXPECT_EQ(session.kana, 5u);
    EXPECT_EQ(session.pairTimes.at({'a', 'a'}).count, 1u);
    EXPECT_NEAR(session.kanaTimes.at("か").Average(), PAUSE_MS + 1.0, 1e-9);
}

// Types a lesson line with a fake clock: one key every stepMs, a wrong key
// before the kana whose index is in wrongAt.
CFigures TypeLine(const TKanaSeq& target, uint32_t stepMs, std::vector<size_t> wrongAt = {}) {
    CLineTyping line(Typer(), target);
    uint32_t clock = 100000;
    for (size_t i = 0; i < target.size(); ++i) {
        if (std::find(wrongAt.begin(), wrongAt.end(), i) != wrongAt.end())
            line.Key('q', clock += stepMs);
        for (char k : line.NextKeys()) line.Key(k, clock += stepMs);
    }
    EXPECT_TRUE(line.Finished());
    CFigures f;
    f.AddLine(line);
    return f;
}

TEST(Lesson, UnlocksTheNextKanaWhenSpeedAndAccuracyPass) {
    // か 3, い 2, な 2, は 1: unlocked at first か and い.
    const auto text = TextWords("かい いか はな かな\n", Typer());
    CLesson lesson(text, KanaByFrequency(text), 2);
    EXPECT_EQ(lesson.UnlockedKana(), (std::vector<str>{"か", "い"}));
    EXPECT_EQ(lesson.NextKana(), "な");
    const TPracticeLine practice = lesson.NextLine();
    const TKanaSeq& line = practice.kana;
    EXPECT_GE(line.size(), LESSON_LINE_KANA);
    EXPECT_EQ(practice.Shown().substr(0, 13), "かい いか");  // fragments as words
    for (const str& k : line) EXPECT_TRUE(k == "か" || k == "い") << k;

    const double step = 60000.0 / LESSON_SPEED;  // ms per kana at the threshold
    // Too slow, or too many wrong keys (2 of 20 kana): nothing unlocks.
    EXPECT_FALSE(lesson.LineDone(TypeLine(line, uint32_t(step) + 1)));
    EXPECT_FALSE(lesson.LineDone(TypeLine(line, uint32_t(step / 4), {3, 7})));
    EXPECT_EQ(lesson.Unlocked(), 2u);
    // At the speed with one wrong key (95 %): な is unlocked, and lines now
    // start with the fragments that hold it.
    EXPECT_TRUE(lesson.LineDone(TypeLine(line, uint32_t(step / 2), {5})));
    EXPECT_EQ(lesson.Unlocked(), 3u);
    EXPECT_EQ(Joined(lesson.NextLine().kana).substr(0, 6), "かな");
    // At the end nothing more unlocks.
    EXPECT_TRUE(lesson.LineDone(TypeLine(lesson.NextLine().kana, 100)));
    EXPECT_FALSE(lesson.LineDone(TypeLine(lesson.NextLine().kana, 100)));
    EXPECT_EQ(lesson.NextKana(), "");
}

}  // namespace
