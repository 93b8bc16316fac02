/*
 * Checks KeyRect's geometry against the "W" extent on a software canvas. It then draws the stroke
 * map through a recording canvas and checks each key's pair of text calls: the black character
 * with its time, then the gray character over it, the time being StrokeTime of the key's strokes.
 * The draw test reloads the global pairTime and swaps the canvas factory, restoring it afterwards.
 */
#include "keytime/stroke_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "formlib/recording_canvas.h"
#include "formlib/software_canvas.h"
#include "keytime/pair_time.h"
#include "keytime/stroke_time.h"

namespace {

// The reference is bound once to the recorded list, which the draw test clears just before
// drawing.
const std::vector<TTextCall>& gCalls = RecordedTexts();

TEST(StrokeMap, KeyRectIndentsRowsAndSeparatesPhysicalRows) {
    TBitmap bitmap;
    bitmap.SetSize(200, 200);
    TCanvas* canvas = bitmap.Canvas();
    const TSize w = canvas->TextExtent("W");
    ASSERT_GT(w.cx, 0);
    EXPECT_EQ(KeyRect(canvas, 0, 0), TRect(0, 0, 4 * w.cx, w.cy));
    EXPECT_EQ(KeyRect(canvas, 1, 1), TRect(5 * w.cx, w.cy, 9 * w.cx, 2 * w.cy));
    // Row 3 lies in physical row 1: indented by one width, 2 pixels lower.
    EXPECT_EQ(KeyRect(canvas, 2, 3), TRect(11 * w.cx, 3 * w.cy + 2, 15 * w.cx, 4 * w.cy + 2));
    // Column 10 in row 5 starts at 5 * 10 + 2 = 52 widths and lies 2 * 2 pixels lower.
    EXPECT_EQ(KeyRect(canvas, 10, 5), TRect(52 * w.cx, 5 * w.cy + 4, 56 * w.cx, 6 * w.cy + 4));
    EXPECT_EQ(dvorak.KeyRect(canvas, 2, 3), KeyRect(canvas, 2, 3));
}

TEST(StrokeMap, DrawsEachKeyWithTheTimeOfItsStrokes) {
    pairTime.clear();
    // The load also fills every unmeasured key pair and start time, so every key has a price.
    LoadPairTime(pairTime, strs{"tp 1 120", "ht 1 90", "ed 1 70", "ae 1 40"});
    const TCanvasFactory previous = SetCanvasFactory(NewRecordingCanvas<TSoftwareCanvas>);
    RecordedTexts().clear();
    TBitmap bitmap;
    bitmap.SetSize(400, 200);
    const int bottom = dvorak.DrawStrokeMap(&bitmap, 7, 9);
    SetCanvasFactory(previous);

    TCanvas* canvas = bitmap.Canvas();
    // Drawing row 5 is the lowest, and all cells in a row share their height, so column 0 gives
    // the bottom.
    EXPECT_EQ(bottom, 9 + KeyRect(canvas, 0, 5).Bottom);
    // Two text calls per key: 132 in all.
    ASSERT_EQ(gCalls.size(), size_t(2 * KEY_MAX));
    EXPECT_EQ(canvas->Font->Color, clBlack);

    // Every second call is the gray one-character label, so a key is found by that text, and the
    // black label is the call before it.
    auto find = [](char key) -> std::pair<TTextCall, TTextCall> {
        for (size_t i = 0; i + 1 < gCalls.size(); i += 2)
            if (gCalls[i + 1].text == std::string(1, key)) return {gCalls[i], gCalls[i + 1]};
        ADD_FAILURE() << "no key " << key;
        return {};
    };
    // P (drawing row 0, column 3) shows the price of t p; D that of e d.
    const auto [pTime, pKey] = find('P');
    EXPECT_EQ(pTime.text, "P" + std::to_string(StrokeTime("tp")));
    EXPECT_EQ(pTime.color, clBlack);
    EXPECT_EQ(pKey.color, clGray);
    EXPECT_EQ(pTime.bkMode, TRANSPARENT);
    const TRect r = KeyRect(canvas, 3, 0);
    EXPECT_EQ(pTime.x, 7 + r.Left);
    EXPECT_EQ(pTime.y, 9 + r.Top);
    EXPECT_EQ(pKey.x, pTime.x);
    EXPECT_EQ(find('D').first.text, "D" + std::to_string(StrokeTime("ed")));
    EXPECT_EQ(find('o').first.text, "o" + std::to_string(StrokeTime("o")));
    // The map must show the price of the shift prefix plus the twin, not the twin's price alone.
    EXPECT_NE(StrokeTime("tp"), StrokeTime("p"));
}

}  // namespace
