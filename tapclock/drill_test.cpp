#include "tapclock/drill.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "formlib/clock.h"
#include "keymodel/pair_table_file.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// The window as the drill sees it: labels, a typing box that the typist
// appends to and the drill empties, the display timer and the two settings.
class FakeView : public TDrillView {
public:
    void ShowInstruction(const str& text) override { instruction = text; }
    void ShowMeasurement(const str& text) override { measurement = text; }
    void ShowTarget(const str& text) override { target = text; }
    void ShowElapsed(const str& text) override { elapsed = text; }
    void ResetTypingBox() override { box.clear(); }
    void StartDisplayTimer() override { timer = true; }
    void StopDisplayTimer() override { timer = false; }
    str FixedPair() const override { return fixed; }
    bool AutoSaveChecked() const override { return autoSave; }

    str instruction, measurement, target, elapsed, box, fixed;
    bool timer = false, autoSave = false;
};

// One key struck ms after the previous one; event: the key press's time
// stamp, when the window system gave one.
struct Key {
    char c;
    uint32_t ms = 0;
    std::optional<uint32_t> event = std::nullopt;
};

class DrillTest : public ::testing::Test {
protected:
    // A table of exactly the pairs in the key-time file text.
    void LoadPairs(const std::string& lines, uint32_t seed = 5) {
        const str path = mDir / "save.log";
        testsupport::WriteFile(path, lines);
        mTable.NewTable(mDir / "none.txt", seed);
        LoadPairTableFile(mTable, path);
    }
    void Type(const std::vector<Key>& keys) {
        for (const Key& k : keys) {
            mClock.Advance(k.ms);
            mView.box += k.c;
            mDrill->Keystroke(mView.box, k.event);
        }
    }
    void TypeText(const str& keys) {
        for (char c : keys) Type({{c, 10}});
    }
    TPairRecord Record(const char* pair) const { return mTable.PairRecord(pair[0], pair[1]); }

    testsupport::TScratchDir mDir;
    TFakeClock mClock{50000};
    TScopedClock mUseClock{mClock};
    CPairTable mTable;
    FakeView mView;
    int mSaves = 0;
    std::optional<CDrill> mDrill{std::in_place, mTable, mView, [this] { ++mSaves; }};
};

struct RepetitionCase {
    const char* name;
    const char* file;  // the table
    std::vector<Key> keys;
    uint64_t count;  // samples of the drilled pair afterwards
    uint64_t total;
    const char* measurement;  // the last measurement shown
};

TEST_F(DrillTest, RepetitionsGiveOneSampleEachUnlessAKeyWasWrong) {
    const std::vector<RepetitionCase> cases = {
        {"three clean repetitions with pauses",
         "ab 0 0\r\n",
         {{'a', 0}, {'b', 120}, {'a', 900}, {'b', 150}, {'a', 2000}, {'b', 90}},
         3,
         360,
         "dt=90 avr=120"},
        {"a wrong key inside a repetition",
         "ab 0 0\r\n",
         {{'a', 0}, {'x', 40}, {'b', 60}, {'a', 500}, {'b', 130}, {'a', 500}, {'b', 110}},
         2,
         240,
         "dt=110 avr=120"},
        {"a wrong key before the first key",
         "ab 0 0\r\n",
         {{'x', 0}, {'a', 300}, {'b', 100}, {'a', 500}, {'b', 140}, {'a', 500}, {'b', 160}},
         2,
         300,
         "dt=160 avr=150"},
        {"a key with itself",
         "aa 0 0\r\n",
         {{'a', 0}, {'a', 70}, {'a', 400}, {'a', 80}, {'a', 400}, {'a', 90}},
         3,
         240,
         "dt=90 avr=80"},
        {"time stamps of the key presses override a late handler",
         "ab 0 0\r\n",
         {{'a', 0, 1000},
          {'b', 300, 1100},  // handled 300 ms later, pressed 100 ms later
          {'a', 10, 5000},
          {'b', 250, 5200},
          {'a', 10, 0xFFFFFFF0u},  // the server's clock wraps
          {'b', 10, 0x10}},
         3,
         100 + 200 + 0x20,
         "dt=32 avr=111"},
        {"a key without a time stamp falls back to the clock",
         "ab 0 0\r\n",
         {{'a', 0, 1000}, {'b', 140}, {'a', 10}, {'b', 120, 9999}, {'a', 10}, {'b', 130}},
         3,
         390,
         "dt=130 avr=130"},
        {"a previous sample counts in the average",
         "ab 2 400\r\n",
         {{'a', 0}, {'b', 180}, {'q', 10}, {'a', 10}, {'b', 10}, {'a', 10}, {'b', 20}},
         4,
         600,
         "dt=20 avr=150"},
    };
    for (const RepetitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadPairs(c.file);
        mDrill.emplace(mTable, mView, [] {});
        mView.measurement.clear();
        mDrill->Start();
        Type(c.keys);
        const TPairRecord r = Record(c.file);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(mView.measurement, c.measurement);
    }
}

TEST_F(DrillTest, ShowsTheQueueInOrderAndRefillsItForThePreview) {
    const char* file = "ab 0 0\r\ncd 0 0\r\nef 0 0\r\n";
    LoadPairs(file, 77);
    // The same table drawn with the same seed gives the drill's batches.
    CPairTable twin;
    twin.NewTable(mDir / "none.txt", 77);
    LoadPairTableFile(twin, mDir / "save.log");
    const str first = twin.LeastMeasuredPairs();
    ASSERT_EQ(first.size(), 6u);
    auto instruction = [](const str& cur, const str& next) {
        return " " + str(1, cur[0]) + " " + str(1, cur[1]) + " を連打 (次 " + str(1, next[0]) +
               " " + str(1, next[1]) + " )";
    };

    mDrill->Start();
    EXPECT_EQ(mView.instruction, instruction(first.substr(0, 2), first.substr(2, 2)));
    EXPECT_EQ(mView.target, str(first.substr(0, 2)) * 3);
    EXPECT_EQ(mDrill->Queue(), first.substr(2));

    TypeText((str(first.substr(0, 2)) * 3));
    EXPECT_EQ(mView.instruction, instruction(first.substr(2, 2), first.substr(4, 2)));
    TypeText((str(first.substr(2, 2)) * 3));
    // One pair left: it is drilled, and the refill for the preview holds the
    // pairs with the fewest samples, here that pair alone; it comes next.
    const str last = str(first.substr(4, 2));
    EXPECT_EQ(mView.instruction, instruction(last, last));
    EXPECT_EQ(mDrill->Queue(), last);
    TypeText((last * 3));
    const str second = twin.LeastMeasuredPairs();  // all three equal again
    EXPECT_EQ(mView.instruction, instruction(last, second.substr(0, 2)));
    EXPECT_EQ(mDrill->Queue(), second);
    TypeText((last * 3));
    EXPECT_EQ(mView.instruction, instruction(second.substr(0, 2), second.substr(2, 2)));
    EXPECT_EQ(Record(last.c_str()).count, 6u);
    EXPECT_EQ(Record(first.substr(0, 2).c_str()).count, 3u);
    EXPECT_EQ(Record(first.substr(2, 2).c_str()).count, 3u);
}

TEST_F(DrillTest, TheFixedPairIsDrilledWhileTheQueueAdvances) {
    LoadPairs("ab 0 0\r\ncd 0 0\r\nxy 0 0\r\n");
    mView.fixed = "xyz";
    mDrill->Start();
    EXPECT_EQ(mView.instruction, " x y を連打 (次 x y )");
    EXPECT_EQ(mView.target, "xyxyxy");
    EXPECT_EQ(mDrill->Queue().size(), 4u);
    TypeText("xyxyxy");
    EXPECT_EQ(mView.target, "xyxyxy");
    EXPECT_EQ(mDrill->Queue().size(), 2u);
    EXPECT_EQ(Record("xy").count, 3u);

    // A fixed pair the table lacks is drilled, and its samples are dropped.
    mView.fixed = "qr";
    mDrill->Start();
    TypeText("qrqrqr");
    EXPECT_EQ(mView.measurement, "dt=10 avr=0");
    EXPECT_EQ(mTable.Table().size(), 3u);
    EXPECT_EQ(mDrill->SamplesStored(), 3u);
}

TEST_F(DrillTest, AmpersandsAreDoubledInTheInstructionAndTheTarget) {
    LoadPairs("&a 0 0\r\n");
    mDrill->Start();
    EXPECT_EQ(mView.instruction, " && a を連打 (次 && a )");
    EXPECT_EQ(mView.target, "&&a&&a&&a");
    TypeText("&a&");
    EXPECT_EQ(mView.target, "a&&a");
    EXPECT_EQ(Record("&a").count, 1u);
}

TEST_F(DrillTest, TheDisplayRunsDuringARepetitionAndEscStopsOnlyTheDisplay) {
    LoadPairs("ab 0 0\r\n");
    mDrill->Start();
    EXPECT_EQ(mView.elapsed, "0");
    EXPECT_FALSE(mView.timer);
    Type({{'a', 5}});
    EXPECT_TRUE(mView.timer);
    mClock.Advance(66);
    mDrill->Tick();
    EXPECT_EQ(mView.elapsed, "66");
    Type({{'b', 30}});
    EXPECT_FALSE(mView.timer);

    // Esc during a timed repetition: the second key still records, the pause
    // included, and the stop mark stays until the next first key.
    Type({{'a', 200}});
    mDrill->Esc();
    EXPECT_FALSE(mView.timer);
    EXPECT_EQ(mView.elapsed, "中止");
    Type({{'b', 4000}});
    EXPECT_EQ(Record("ab").total, 96u + 4000u);
    EXPECT_EQ(mView.elapsed, "中止");
    Type({{'a', 100}});
    EXPECT_TRUE(mView.timer);
    mDrill->Tick();
    EXPECT_EQ(mView.elapsed, "0");
}

TEST_F(DrillTest, AutoSaveRunsAfterEveryFifthDrillOnlyWhenTicked) {
    LoadPairs("ab 0 0\r\n");
    for (bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "AutoSave on" : "AutoSave off");
        mView.autoSave = ticked;
        mSaves = 0;
        std::vector<int> savedAfter;
        mDrill->Start();
        for (int drill = 1; drill <= 15; ++drill) {
            TypeText("ababab");
            if (mSaves != static_cast<int>(savedAfter.size())) savedAfter.push_back(drill);
        }
        EXPECT_EQ(savedAfter, ticked ? std::vector<int>({5, 10, 15}) : std::vector<int>());
    }
}

TEST_F(DrillTest, AnEmptyTableLeavesTheDrillIdle) {
    LoadPairs("");
    mView.box = "stale";
    mDrill->Start();
    EXPECT_FALSE(mDrill->Drilling());
    EXPECT_EQ(mView.instruction, CDrill::IdleInstruction());
    EXPECT_EQ(mView.target, "");
    EXPECT_EQ(mView.box, "");
    TypeText("ab ab");
    EXPECT_FALSE(mView.timer);
    EXPECT_EQ(mDrill->SamplesStored(), 0u);

    // A pair queued before the table was emptied is still drilled, without
    // a preview.
    LoadPairs("ab 0 0\r\ncd 0 0\r\n");
    mDrill->Start();
    LoadPairs("");
    TypeText(str(mView.target));
    EXPECT_TRUE(mDrill->Drilling());
    EXPECT_EQ(mView.instruction.find("次"), str::npos);
    TypeText(str(mView.target));
    EXPECT_FALSE(mDrill->Drilling());
    EXPECT_EQ(mView.instruction, CDrill::IdleInstruction());
}

TEST_F(DrillTest, TheLastCharacterOfTheBoxIsTheKey) {
    // A wrong key stays in the box; the next key is judged by the last
    // character, and a double-byte character by its first byte.
    LoadPairs("ab 0 0\r\n");
    mDrill->Start();
    Type({{'a', 0}});
    mView.box = "あ";
    mDrill->Keystroke(mView.box);
    EXPECT_EQ(mView.box, "あ");
    Type({{'b', 10}});
    EXPECT_EQ(mView.box, "");
    EXPECT_EQ(mView.target, "abab");
    EXPECT_EQ(Record("ab").count, 0u);
    mDrill->Keystroke("");  // the box emptied by the user: nothing happens
    EXPECT_EQ(mView.target, "abab");
}

}  // namespace
