// TViewForm: the viewer's main window. It owns the view logic (CKeyView) and
// its 640 x 640 bitmap, shows the bitmap scaled to the window, and forwards the menu
// "表示(&V)" (Next/Prev/Up/Down on the arrow keys, Reload on F5, View on F2)
// to the logic; every command redraws the whole bitmap. Errors raised while
// reloading or drawing are shown in the error box and the window goes on. A
// file that could not be read is named, with the folder, in a line above the
// keyboard, wrapped to the window's width. In a window wider than the
// keyboard at its scale, the keyboard is in the middle.
#pragma once

#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <functional>

class QSettings;
class TWrappingLabel;

#include "formlib/canvas.h"
#include "formlib/qt/bitmap_view.h"
#include "tapview/key_view.h"

class TViewForm : public QMainWindow {
    Q_OBJECT
public:
    // folder: where the files are read; "" is the working directory.
    explicit TViewForm(const str& folder = "", QWidget* parent = nullptr);

    CKeyView& View() { return mView; }
    // The view (Time, DataCnt, StdDev) a user keeps between runs, in the
    // program's settings (WindowSettings); restored before the first show
    // or after it.
    void SaveOptions(QSettings& settings) const;
    void RestoreOptions(const QSettings& settings);
    const TBitmap& Bitmap() const { return mBitmap; }

protected:
    // The first show builds the table and loads everything (FormShow).
    void showEvent(QShowEvent* event) override;
    // The tip over a cell: its pair, measured or estimated, and how uncertain
    // the model's time of it is.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Command(const std::function<void()>& action);
    void UpdateStatus();

    CKeyView mView;
    TBitmap mBitmap;
    TBitmapView* mBitmapView;
    TWrappingLabel* mStatus;
    QLabel* mLegend;
    QActionGroup* mViewGroup;
    bool mStarted = false;
    int mRestoredView = -1;  // taken up at the first show
};

// "cannot read AllKey.txt, save.log in /the/folder (to view another folder,
// start tapview there: cd FOLDER && tapview)", then "3 lines of save.log could
// not be read" when some were not, or "" when all was read.
QString MissingFilesText(const CKeyView& view);

// The tip of a cell: "a o: 212 ms, 3 samples (model 220 ms ±9.0 %)" for a
// measured pair, "a o: not measured; estimated 231 ms ±18.0 %" for an
// estimated one; "" for no key.
QString CellTip(const CKeyView::TCellInfo& cell);
