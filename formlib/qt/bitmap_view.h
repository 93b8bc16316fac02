// TBitmapView: a widget that shows a form-library bitmap with its top-left
// corner at the widget's (0, 0), as a window copies its off-screen bitmap in
// its paint event. The bitmap is not owned and must outlive the view (or be
// replaced by SetBitmap(nullptr) first). The view reads the pixels on every
// paint: after drawing into the bitmap, call update() to have it repainted.
// Where the widget is larger than the bitmap the parent's background shows;
// where it is smaller the bitmap is cut. Without a bitmap nothing is painted.
#pragma once

#include <QWidget>

#include "formlib/canvas.h"

class TBitmapView : public QWidget {
public:
    explicit TBitmapView(QWidget* parent = nullptr) : QWidget(parent) {}
    explicit TBitmapView(const TBitmap* bitmap, QWidget* parent = nullptr);

    // Shows another bitmap (nullptr: none) and schedules a repaint.
    void SetBitmap(const TBitmap* bitmap);
    const TBitmap* Bitmap() const { return mBitmap; }

    // The bitmap's size (an empty size without a bitmap).
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TBitmap* mBitmap = nullptr;
};
