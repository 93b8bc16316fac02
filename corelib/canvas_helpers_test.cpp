/*
 * Tests the canvas helpers on a software canvas backed by a bitmap, so drawn pixels can be read
 * back. CRecordingCanvas overrides TextOut to log each line's position, text and the background
 * mode in force. This lets the tests check line spacing, CR LF handling and the return of the old
 * mode. The holder tests count live CCounted objects to see when LTemp and LTempNew free what they
 * hold.
 */
#include "corelib/canvas_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formlib/software_canvas.h"

namespace {

// A software canvas that also records its text output and the background
// mode in force for each line.
class CRecordingCanvas : public TSoftwareCanvas {
public:
    using TSoftwareCanvas::TSoftwareCanvas;
    struct Call {
        int x, y;
        std::string text;
        int mode;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    void TextOut(int x, int y, const AnsiString& text) override {
        // GetBkMode is read at the moment of the call, so each record shows the mode
        // CanvasPrintLines set, not the one restored afterwards.
        calls.push_back({x, y, text.Std(), GetBkMode()});
    }
};

TEST(CanvasHelpersTest, RectanglesOfAGraphic) {
    TBitmap bmp;
    bmp.SetSize(30, 20);
    EXPECT_EQ(GraphicRect(bmp), TRect(0, 0, 30, 20));
    // RectHeight is Bottom minus Top: 12 - 5 = 7.
    EXPECT_EQ(RectHeight(TRect(1, 5, 9, 12)), 7);
}

TEST(CanvasHelpersTest, FillAndFrameRestoreTheBrush) {
    TBitmap bmp;
    bmp.SetSize(10, 10);
    CRecordingCanvas canvas(bmp);
    canvas.Brush->Color = clBlue;
    FillRectColor(&canvas, GraphicRect(bmp), clRed);
    EXPECT_EQ(bmp.PixelAt(0, 0), clRed);
    EXPECT_EQ(bmp.PixelAt(9, 9), clRed);
    EXPECT_EQ(canvas.Brush->Color, clBlue);

    // TRect(2, 2, 8, 8) frames pixels 2 through 7, so (7, 5) on the right edge takes the frame
    // colour while (4, 4) inside keeps the red fill.
    FrameRectColor(&canvas, TRect(2, 2, 8, 8), clLime);
    EXPECT_EQ(bmp.PixelAt(2, 2), clLime);
    EXPECT_EQ(bmp.PixelAt(7, 5), clLime);
    EXPECT_EQ(bmp.PixelAt(4, 4), clRed);  // inside the frame untouched
    EXPECT_EQ(canvas.Brush->Color, clBlue);
}

TEST(CanvasHelpersTest, PrintLinesStepsByTheAbsoluteFontHeight) {
    TBitmap bmp;
    bmp.SetSize(50, 50);
    using Call = CRecordingCanvas::Call;
    for (int height : {-12, 12}) {
        CRecordingCanvas canvas(bmp);
        canvas.Font->Height = height;
        canvas.SetBkMode(OPAQUE);
        // Lines land at y = 4, 16 and 28, a step of |height| = 12 for both signs, and the CR
        // before the second LF is dropped. The mode passed differs from the canvas's, so both its
        // use and its restoring are visible.
        CanvasPrintLines(&canvas, TRANSPARENT, 3, 4, "%s\n%d\r\nlast", "one", 2);
        EXPECT_EQ(canvas.calls, (std::vector<Call>{{3, 4, "one", TRANSPARENT},
                                                   {3, 16, "2", TRANSPARENT},
                                                   {3, 28, "last", TRANSPARENT}}))
            << height;
        EXPECT_EQ(canvas.GetBkMode(), OPAQUE);
    }
    CRecordingCanvas canvas(bmp);
    canvas.Font->Height = 10;
    CanvasPrintLines(&canvas, OPAQUE, 0, 0, "a\r\nb\r\n");  // no empty line after the last break
    EXPECT_EQ(canvas.calls, (std::vector<Call>{{0, 0, "a", OPAQUE}, {0, 10, "b", OPAQUE}}));

    CRecordingCanvas quiet(bmp);
    quiet.SetBkMode(TRANSPARENT);
    // An empty text draws nothing, yet the mode is still set and then restored.
    CanvasPrintLines(&quiet, OPAQUE, 0, 0, "%s", "");
    EXPECT_TRUE(quiet.calls.empty());
    EXPECT_EQ(quiet.GetBkMode(), TRANSPARENT);
}

// Counts live instances so that the holders' freeing can be seen.
struct CCounted {
    // Raised by each construction and lowered by each destruction, so it counts the objects alive
    // at that moment.
    static int alive;
    CCounted() { ++alive; }
    ~CCounted() { --alive; }
};
int CCounted::alive = 0;

TEST(CanvasHelpersTest, HoldersFreeWhatTheyHold) {
    {
        LTempNew<CCounted> held;
        EXPECT_NE(held.get(), nullptr);
        EXPECT_EQ(CCounted::alive, 1);
    }
    EXPECT_EQ(CCounted::alive, 0);
    { LTemp<CCounted> empty; }  // holding null frees nothing
    CCounted* kept = new CCounted;
    {
        LTemp<CCounted> temp(kept);
        CCounted* other = new CCounted;
        // Assignment takes other without deleting kept; the destructor then frees only other,
        // leaving 1 alive.
        temp = other;  // replaces without freeing: kept survives
        EXPECT_EQ(CCounted::alive, 2);
    }
    EXPECT_EQ(CCounted::alive, 1);
    delete kept;
    {
        LTempNew<TBitmap> bmp;
        bmp->SetSize(4, 3);
        // The pointer overload of GraphicRect dereferences the bitmap and yields its 4 by 3 size.
        EXPECT_EQ(GraphicRect(bmp.get()), TRect(0, 0, 4, 3));
    }
}

}  // namespace
