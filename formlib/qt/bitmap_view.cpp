/*
 * Sizes, places and paints a bitmap in a scroll area and maps clicks back to bitmap points.
 * Relayout derives mScale through FitScale, mContent as the scaled size and the scroll ranges; it
 * runs when the bitmap, the natural size or the widget size changes, and at paint when the device
 * pixel ratio differs from mDpr. Offset places the content by mAlignment, and painting and
 * BitmapPoint both subtract the scroll values from it, so what is drawn and what a click hits
 * agree.
 */
#include "formlib/qt/bitmap_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "formlib/qt/qt_canvas.h"

// Natural 392x480 in room 588x1000 gives min(1.5, 2.08) = 1.5; in room 100x100 at dpr 2 the fit
// 0.21 is raised to 0.5. An empty picture returns 1 without dividing by a zero size.
double FitScale(const QSize& natural, const QSize& room, double dpr) {
    if (natural.isEmpty()) return 1;
    const double fit =
        std::min(double(room.width()) / natural.width(), double(room.height()) / natural.height());
    // A ratio of zero or below counts as 1, so the floor is then a scale of 1.
    return std::max(fit, dpr > 0 ? 1 / dpr : 1.0);
}

TBitmapView::TBitmapView(const TBitmap* bitmap, QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // As a plain picture: the window's keys stay the window's.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Beside the picture the window's background shows.
    viewport()->setAutoFillBackground(false);
    SetBitmap(bitmap);
}

void TBitmapView::SetBitmap(const TBitmap* bitmap) {
    mBitmap = bitmap;
    updateGeometry();
    Relayout();
    viewport()->update();
}

void TBitmapView::SetNaturalSize(const QSize& size) {
    mNaturalSize = size;
    updateGeometry();
    Relayout();
    viewport()->update();
}

void TBitmapView::SetAlignment(Qt::Alignment alignment) {
    mAlignment = alignment;
    viewport()->update();
}

// Centring splits the spare room: room 60 and content 30 give 15. Content larger than the room
// gives 0, leaving scrolling to show the rest.
QPoint TBitmapView::Offset() const {
    const QSize room = viewport()->size();
    return QPoint(
        mAlignment & Qt::AlignHCenter ? std::max(0, room.width() - mContent.width()) / 2 : 0,
        mAlignment & Qt::AlignVCenter ? std::max(0, room.height() - mContent.height()) / 2 : 0);
}

QSize TBitmapView::NaturalSize() const {
    // A set natural size is used only when both sides are positive; otherwise the bitmap's size.
    if (mNaturalSize.isValid() && !mNaturalSize.isEmpty()) return mNaturalSize;
    if (!mBitmap) return QSize();
    return QSize(mBitmap->Width(), mBitmap->Height());
}

QSize TBitmapView::sizeHint() const { return NaturalSize(); }

QSize TBitmapView::minimumSizeHint() const {
    // Room for the scroll bars and a little of the picture.
    return QAbstractScrollArea::minimumSizeHint().expandedTo(QSize(64, 48));
}

void TBitmapView::Relayout() {
    const QSize natural = NaturalSize();
    mDpr = devicePixelRatioF();
    mScale = FitScale(natural, maximumViewportSize(), mDpr);
    // The tiny subtraction stops a product just above a whole number from rounding error from
    // growing the content by a pixel, while 30 * 2 stays 60.
    mContent = QSize(static_cast<int>(std::ceil(natural.width() * mScale - 1e-9)),
                     static_cast<int>(std::ceil(natural.height() * mScale - 1e-9)));
    const QSize content = mContent;
    // The room the scroll bars leave: a bar only where the content is larger
    // (the viewport itself may still be sized for the bars of another scale).
    QSize room = maximumViewportSize();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    // A bar on one axis takes room from the other, so each axis without a bar is checked again
    // against the room less the other bar.
    bool across = content.width() > room.width(), down = content.height() > room.height();
    if (across && !down) down = content.height() > room.height() - barHeight;
    if (down && !across) across = content.width() > room.width() - barWidth;
    if (across) room.rheight() -= barHeight;
    if (down) room.rwidth() -= barWidth;
    // The range is the overflow: content 30 wide in room 20 gives a maximum of 10.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - room.width()));
    horizontalScrollBar()->setPageStep(room.width());
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - room.height()));
    verticalScrollBar()->setPageStep(room.height());
    verticalScrollBar()->setSingleStep(16);
}

void TBitmapView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

bool TBitmapView::BitmapPoint(const QPoint& viewportPoint, TPoint& point) const {
    if (!mBitmap) return false;
    const QPoint offset = Offset();
    // Undoes offset and scroll, then the scale; flooring keeps points just left of or above the
    // picture negative and outside. At scale 2, (59, 39) gives (29.5, 19.5), which is bitmap point
    // (29, 19).
    const double x = (viewportPoint.x() - offset.x() + horizontalScrollBar()->value()) / mScale;
    const double y = (viewportPoint.y() - offset.y() + verticalScrollBar()->value()) / mScale;
    point = TPoint{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    return point.x >= 0 && point.y >= 0 && point.x < mBitmap->Width() &&
           point.y < mBitmap->Height();
}

void TBitmapView::mousePressEvent(QMouseEvent* event) {
    TPoint point;
    // Only a left click that lands on the bitmap reaches mOnClick; the base class still gets every
    // press.
    if (event->button() == Qt::LeftButton && mOnClick &&
        BitmapPoint(event->position().toPoint(), point))
        mOnClick(point);
    QAbstractScrollArea::mousePressEvent(event);
}

void TBitmapView::paintEvent(QPaintEvent* event) {
    // A window moved to another screen may have another pixel ratio.
    if (devicePixelRatioF() != mDpr) Relayout();
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    // With no bitmap or an empty one nothing is drawn, so only the background shows.
    if (!mBitmap || mBitmap->Width() == 0 || mBitmap->Height() == 0) return;
    const QPoint origin =
        Offset() - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A placed picture is its natural part of the bitmap alone, with the
    // window's background around it.
    if (mAlignment & (Qt::AlignHCenter | Qt::AlignVCenter))
        painter.setClipRect(QRect(origin, mContent), Qt::IntersectClip);
    painter.translate(origin);
    painter.scale(mScale, mScale);
    // Device pixels per bitmap pixel; at exactly 1 the plain image draw is exact and needs no
    // smoothing.
    const double devicePixels = mScale * devicePixelRatioF();
    // The cast gives nullptr unless the bitmap was drawn through a TQtCanvas, and then the scaled
    // pixels are drawn instead.
    const auto* canvas = dynamic_cast<const TQtCanvas*>(mBitmap->MadeCanvas());
    if (devicePixels != 1 && canvas && canvas->PictureComplete()) {
        canvas->DrawPicture(painter);
        return;
    }
    if (devicePixels != 1) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, ToQImage(*mBitmap));
}
