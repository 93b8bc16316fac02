// TBitmapView: a widget that shows a form-library bitmap with its top-left
// corner at the widget's top left, scaled to the widget. The picture has a
// natural size (by default the bitmap's): the size of the view at which it
// is shown pixel for pixel, the view's size hint. A larger or smaller view
// scales the picture by the same factor in both directions, the smaller of
// width / natural width and height / natural height, but never so small that
// it takes fewer device pixels than the bitmap has: below that the view
// scrolls. Where the view is wider or taller than the scaled bitmap the
// window's background shows, and the picture sits where SetAlignment puts it
// (top left by default).
//
// Unless the bitmap is shown pixel for pixel (scale times device pixel ratio
// 1), the view draws the bitmap's picture again at the device's resolution
// (TQtCanvas::DrawPicture), so that text and lines stay sharp; a bitmap
// without a complete picture is shown with its pixels scaled smoothly.
//
// The bitmap is not owned and must outlive the view (or be replaced by
// SetBitmap(nullptr) first). The view reads the bitmap on every paint: after
// drawing into it, call update() to have it repainted.
#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "formlib/canvas.h"

class TBitmapView : public QAbstractScrollArea {
public:
    explicit TBitmapView(QWidget* parent = nullptr) : TBitmapView(nullptr, parent) {}
    explicit TBitmapView(const TBitmap* bitmap, QWidget* parent = nullptr);

    // Shows another bitmap (nullptr: none) and schedules a repaint.
    void SetBitmap(const TBitmap* bitmap);
    const TBitmap* Bitmap() const { return mBitmap; }

    // The size at which the picture is shown pixel for pixel; an empty size
    // (the default) is the bitmap's size.
    void SetNaturalSize(const QSize& size);
    QSize NaturalSize() const;
    // Where the picture sits in a view larger than it (Qt::AlignHCenter,
    // Qt::AlignVCenter or both; other flags are the top left). A centred
    // picture shows the natural part of the bitmap only.
    void SetAlignment(Qt::Alignment alignment);
    // Bitmap pixels per view pixel now (1 at the natural size).
    double Scale() const { return mScale; }
    // The bitmap point under a point of the viewport (scale and scroll
    // undone), or false outside the bitmap.
    bool BitmapPoint(const QPoint& viewportPoint, TPoint& point) const;

    // Called with the bitmap point of a left click on the bitmap.
    std::function<void(TPoint)> mOnClick;

    // The natural size (an empty size without a bitmap).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Scale and scroll ranges for the present size.
    void Relayout();
    // The picture's top left in the viewport, before scrolling.
    QPoint Offset() const;

    const TBitmap* mBitmap = nullptr;
    QSize mNaturalSize;
    Qt::Alignment mAlignment = Qt::AlignLeft | Qt::AlignTop;
    QSize mContent;  // the scaled picture's size
    double mScale = 1;
    double mDpr = 1;  // the device pixel ratio mScale was chosen for
};

// The scale of a picture of natural size in a view of room (both in view
// pixels) on a device of pixel ratio dpr: the smaller of the two ratios, at
// least 1 / dpr (one device pixel per bitmap pixel). 1 for an empty picture.
double FitScale(const QSize& natural, const QSize& room, double dpr);
