// CKeyView: the viewer's state and drawing, without any window. It owns the
// pair table, reads the key lists and "save.log" from its folder, keeps the
// selected key and the view mode, and draws the whole 640 x 640 picture into
// a form-library bitmap: every key of the keyboard rows shows the pair from
// the selected key to it (average time, sample count or score) on a colour
// that tells its speed, under a top line with the overall mean, the selected
// key's time from its home keys and the view's name. A pair of the 33 keys of
// the key-time model that was never measured shows the model's estimate
// instead, in italics of another colour on the cell of an unmeasured pair.
#pragma once

#include <cstdint>
#include <vector>

#include "corelib/str.h"
#include "corelib/strs.h"
#include "formlib/canvas.h"
#include "keymodel/key_time_file.h"
#include "keymodel/pair_model.h"
#include "keymodel/pair_table_file.h"
#include "pairtable/pair_table.h"

enum class TMove { Next, Prev, Up, Down };

class CKeyView {
public:
    // The data files, read from the view's folder (besides KEY_LIST_FILE and
    // KEY_TIME_FILE of the pair table).
    static constexpr char LEFT_HOME_FILE[] = "AllHomeL.txt";
    static constexpr char RIGHT_HOME_FILE[] = "AllHomeR.txt";
    static constexpr char LEFT_KEYS_FILE[] = "AllL.txt";
    static constexpr char RIGHT_KEYS_FILE[] = "AllR.txt";
    static constexpr int BITMAP_SIZE = 640;
    static constexpr int CELL_SIZE = 32;
    // The smallest character height of the numbers in the cells, in pixels
    // (the windows' text size). A number takes the right half of its cell,
    // beside the letter and one pixel clear of the next cell; one too wide
    // for it is drawn narrower.
    static constexpr int NUMBER_HEIGHT = 12;
    static constexpr int NUMBER_LEFT = CELL_SIZE / 2;
    static constexpr int NUMBER_ROOM = CELL_SIZE / 2 - 1;
    enum TViewMode { VIEW_TIME = 0, VIEW_DATACNT = 1, VIEW_STDDEV = 2 };

    // folder: where the files are read; "" is the working directory.
    explicit CKeyView(str folder = "");

    // What the window does when it is first shown: builds the key list and
    // the empty table from "AllKey.txt", then Reload.
    void Start();

    // Reads the rows ("AllKey.txt", line by line), the home and hand key sets
    // and the table from "save.log", and computes the statistics. A file that
    // cannot be read counts as empty (never as what an earlier load read) and
    // is listed in MissingFiles. The key list and the selection are kept;
    // only an empty key list (no "AllKey.txt" at start) is built anew.
    void Reload();

    // Moves the selection by one key, or by the length of row 0 for Up and
    // Down, and wraps it into the key list. With an empty key list, or for
    // Up and Down without rows, the selection is left alone.
    void Move(TMove move);
    // Time -> DataCnt -> StdDev -> Time.
    void NextView() { mViewMode = (mViewMode + 1) % 3; }
    // One of the TViewMode values; others are left alone.
    void SetViewMode(int mode) {
        if (mode >= VIEW_TIME && mode <= VIEW_STDDEV) mViewMode = mode;
    }
    // The index in the key list of the key whose cell holds the bitmap point
    // (x, y), or -1 where no key is drawn (a click there selects nothing).
    int KeyAt(int x, int y) const;

    // Draws the picture into bitmap (sized 640 x 640 first). With an empty
    // key list only the top line is drawn.
    void Draw(TBitmap& bitmap) const;
    // The character height of the numbers in pixels: the window's text size,
    // at least NUMBER_HEIGHT.
    void SetNumberHeight(int pixels) {
        mNumberHeight = pixels > NUMBER_HEIGHT ? pixels : NUMBER_HEIGHT;
    }
    int NumberHeight() const { return mNumberHeight; }

    // The standard score of an average t in ms: mean 50, 10 per deviation,
    // truncated toward zero. 50 when the deviation is 0 (no or equal
    // averages).
    int Score(double t) const;
    // Cyan for 40 or less; above it from white toward red, pure red at 70.
    static TColor ScoreColor(int score);
    // The cell of key s of row r: each pair of rows is set a third of a key
    // further right.
    static TRect CellRect(int row, int position);
    // The colour of an estimate's number (an unmeasured pair's cell).
    static constexpr TColor ESTIMATE_COLOR = RGB(128, 0, 128);

    // What the cell of the key at index (in the key list) says: the pair
    // from the selected key to it, measured or estimated, with how uncertain
    // the model's time of it is.
    struct TCellInfo {
        bool valid = false;  // a key of the list
        char first = 0, second = 0;
        uint64_t count = 0;       // samples measured
        uint32_t measuredMs = 0;  // their mean, when measured
        bool estimated = false;   // not measured, a pair the model estimates
        uint32_t modelMs = 0;     // the model's time (shrunk mean when measured)
        double sdPercent = 0;     // its uncertainty: one sd, in % of the time
    };
    TCellInfo CellInfo(int index) const;

    // The mean of the selected key's times from the home keys of its hand
    // (the pair of the key with itself and unmeasured pairs left out); 0
    // without a selected key or measured home pair.
    uint32_t HomeTime() const;

    const str& Folder() const { return mFolder; }
    // The files the last Start/Reload could not read, in reading order.
    const std::vector<str>& MissingFiles() const { return mMissing; }
    const CPairTable& Table() const { return mTable; }
    const strs& Rows() const { return mRows; }
    const str& LeftKeys() const { return mLeft; }
    const str& RightKeys() const { return mRight; }
    const str& LeftHomeKeys() const { return mHomeLeft; }
    const str& RightHomeKeys() const { return mHomeRight; }
    int Selected() const { return mSelected; }
    // Selects the key at index, wrapped into the key list (left alone when
    // the list is empty).
    void Select(int index);
    int ViewMode() const { return mViewMode; }
    const char* ViewName() const;
    double Mean() const { return mMean; }
    double Deviation() const { return mDeviation; }

private:
    str PathOf(const char* name) const;
    // Draws a cell's number with its top left at (x, y).
    void DrawNumber(TCanvas* canvas, int x, int y, const str& number) const;
    // Reads one file as its lines joined ("" when it cannot be read).
    str ReadKeySet(const char* name);
    void ComputeStatistics();

    str mFolder;
    CPairTable mTable;
    strs mRows;
    str mLeft, mRight, mHomeLeft, mHomeRight;
    int mSelected = 0;
    int mViewMode = VIEW_TIME;
    int mNumberHeight = NUMBER_HEIGHT;
    double mMean = 0;
    double mDeviation = 0;
    std::vector<str> mMissing;
    CPairModel mModel;  // fitted to the table at every load
};
