#include "formlib/qt/bitmap_view.h"

#include <gtest/gtest.h>

#include <QImage>

#include "corelib/canvas_helpers.h"
#include "formlib/qt/qt_test_app.h"

namespace {

QRgb Rgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The widget as it paints itself, over a known parent background.
QImage Shot(QWidget& parent) {
    return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class BitmapViewTest : public ::testing::Test {
protected:
    BitmapViewTest() {
        parent.resize(60, 40);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::green);
        parent.setPalette(pal);
        parent.setAutoFillBackground(true);
        bmp.SetSize(30, 20);
        FillRectColor(bmp.Canvas(), GraphicRect(bmp), clBlue);
        FillRectColor(bmp.Canvas(), Bounds(0, 0, 1, 1), clRed);
        FillRectColor(bmp.Canvas(), Bounds(29, 19, 1, 1), clYellow);
    }
    QWidget parent;
    TBitmap bmp;
};

TEST_F(BitmapViewTest, PaintsTheBitmapAtTheTopLeftAndLeavesTheRestToTheParent) {
    TBitmapView view(&bmp, &parent);
    view.setGeometry(0, 0, 60, 40);
    EXPECT_EQ(view.sizeHint(), QSize(30, 20));
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixel(0, 0), Rgb(clRed));
    EXPECT_EQ(shot.pixel(1, 0), Rgb(clBlue));
    EXPECT_EQ(shot.pixel(29, 19), Rgb(clYellow));
    EXPECT_EQ(shot.pixel(30, 19), qRgb(0, 255, 0));
    EXPECT_EQ(shot.pixel(29, 20), qRgb(0, 255, 0));
}

TEST_F(BitmapViewTest, ShowsTheBitmapAsItIsNowAndNothingWithoutOne) {
    TBitmapView view(&bmp, &parent);
    view.setGeometry(0, 0, 60, 40);
    // Drawn again and grown after the view was made: the view follows.
    bmp.SetSize(50, 20);
    FillRectColor(bmp.Canvas(), Bounds(40, 5, 1, 1), clFuchsia);
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixel(40, 5), Rgb(clFuchsia));
    EXPECT_EQ(shot.pixel(0, 0), Rgb(clRed));
    EXPECT_EQ(view.sizeHint(), QSize(50, 20));

    view.SetBitmap(nullptr);
    EXPECT_EQ(Shot(parent).pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_FALSE(view.sizeHint().isValid());
}

}  // namespace
