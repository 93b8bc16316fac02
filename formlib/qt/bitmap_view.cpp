#include "formlib/qt/bitmap_view.h"

#include <QPaintEvent>
#include <QPainter>

#include "formlib/qt/qt_canvas.h"

TBitmapView::TBitmapView(const TBitmap* bitmap, QWidget* parent) : QWidget(parent) {
    SetBitmap(bitmap);
}

void TBitmapView::SetBitmap(const TBitmap* bitmap) {
    mBitmap = bitmap;
    updateGeometry();
    update();
}

QSize TBitmapView::sizeHint() const {
    if (!mBitmap) return QSize();
    return QSize(mBitmap->Width(), mBitmap->Height());
}

void TBitmapView::paintEvent(QPaintEvent* event) {
    if (!mBitmap) return;
    QImage image = ToQImage(*mBitmap);
    if (image.isNull()) return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, image);
}
