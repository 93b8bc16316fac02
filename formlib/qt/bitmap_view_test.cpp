#include "formlib/qt/bitmap_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include "corelib/canvas_helpers.h"
#include "formlib/qt/qt_test_app.h"

namespace {

QRgb Rgb(TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
const QRgb kGreen = qRgb(0, 255, 0);

// The widget as it paints itself, over a known parent background, once the
// scroll bars followed the size (they do that in a posted event).
QImage Shot(QWidget& parent) {
    QCoreApplication::processEvents();
    return parent.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(FitScale, TheSmallerRatioButNotBelowOneDevicePixelPerBitmapPixel) {
    const QSize natural(392, 480);
    struct Case {
        QSize room;
        double dpr;
        double scale;
    };
    for (Case c : {Case{{392, 480}, 1, 1}, Case{{784, 960}, 1, 2}, Case{{784, 480}, 1, 1},
                   Case{{392, 960}, 1, 1}, Case{{588, 1000}, 1, 1.5}, Case{{300, 480}, 1, 1},
                   Case{{196, 240}, 2, 0.5}, Case{{294, 480}, 2, 0.75}, Case{{100, 100}, 2, 0.5}}) {
        EXPECT_DOUBLE_EQ(FitScale(natural, c.room, c.dpr), c.scale)
            << c.room.width() << "x" << c.room.height() << " dpr " << c.dpr;
    }
    EXPECT_EQ(FitScale(QSize(), QSize(100, 100), 1), 1);
}

class BitmapViewTest : public ::testing::Test {
protected:
    BitmapViewTest() {
        parent.resize(60, 40);
        QPalette pal = parent.palette();
        pal.setColor(QPalette::Window, Qt::green);
        parent.setPalette(pal);
        parent.setAutoFillBackground(true);
        parent.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
        bmp.SetSize(30, 20);
        FillRectColor(bmp.Canvas(), GraphicRect(bmp), clBlue);
        FillRectColor(bmp.Canvas(), Bounds(0, 0, 1, 1), clRed);
        FillRectColor(bmp.Canvas(), Bounds(29, 19, 1, 1), clYellow);
    }
    QWidget parent;
    TBitmap bmp;
};

TEST_F(BitmapViewTest, AtItsNaturalSizeShowsTheBitmapPixelForPixel) {
    TBitmapView view(&bmp, &parent);
    EXPECT_EQ(view.sizeHint(), QSize(30, 20));
    view.setGeometry(0, 0, 30, 20);
    view.show();
    EXPECT_EQ(view.Scale(), 1);
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixel(0, 0), Rgb(clRed));
    EXPECT_EQ(shot.pixel(1, 0), Rgb(clBlue));
    EXPECT_EQ(shot.pixel(29, 19), Rgb(clYellow));
    EXPECT_EQ(shot.pixel(30, 19), kGreen);
    EXPECT_EQ(shot.pixel(29, 20), kGreen);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
}

TEST_F(BitmapViewTest, ShowsTheBitmapAsItIsNowAndNothingWithoutOne) {
    TBitmapView view(&bmp, &parent);
    view.SetNaturalSize(QSize(60, 40));
    view.setGeometry(0, 0, 60, 40);
    view.show();
    // Drawn again and grown after the view was made: the view follows.
    bmp.SetSize(50, 20);
    FillRectColor(bmp.Canvas(), Bounds(40, 5, 1, 1), clFuchsia);
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixel(40, 5), Rgb(clFuchsia));
    EXPECT_EQ(shot.pixel(0, 0), Rgb(clRed));
    EXPECT_EQ(shot.pixel(55, 5), kGreen);

    view.SetBitmap(nullptr);
    EXPECT_EQ(Shot(parent).pixel(0, 0), kGreen);
}

// Twice the natural size: every bitmap pixel covers 2 x 2 pixels, drawn
// from the picture (the red corner pixel stays one sharp 2 x 2 block).
TEST_F(BitmapViewTest, ALargerViewScalesThePictureAndClicksMapBack) {
    TBitmapView view(&bmp, &parent);
    view.setGeometry(0, 0, 60, 40);
    view.show();
    EXPECT_EQ(view.Scale(), 2);
    QImage shot = Shot(parent);
    for (QPoint p : {QPoint(0, 0), QPoint(1, 1)}) EXPECT_EQ(shot.pixel(p), Rgb(clRed));
    for (QPoint p : {QPoint(2, 0), QPoint(0, 2), QPoint(57, 37)})
        EXPECT_EQ(shot.pixel(p), Rgb(clBlue));
    for (QPoint p : {QPoint(58, 38), QPoint(59, 39)}) EXPECT_EQ(shot.pixel(p), Rgb(clYellow));

    std::vector<TPoint> clicks;
    view.mOnClick = [&](TPoint p) { clicks.push_back(p); };
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(59, 39));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(3, 2));
    QTest::mouseClick(view.viewport(), Qt::RightButton, {}, QPoint(3, 2));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0], (TPoint{29, 19}));
    EXPECT_EQ(clicks[1], (TPoint{1, 1}));
}

// Centred in a view wider than the scaled picture: the background shows on
// both sides, and clicks map back from where the picture is.
TEST_F(BitmapViewTest, ACentredPictureSitsInTheMiddleOfAWideView) {
    TBitmapView view(&bmp, &parent);
    view.SetAlignment(Qt::AlignHCenter);
    view.setGeometry(0, 0, 60, 20);  // scale 1: 15 pixels of room on each side
    view.show();
    EXPECT_EQ(view.Scale(), 1);
    QImage shot = Shot(parent);
    EXPECT_EQ(shot.pixel(14, 0), kGreen);
    EXPECT_EQ(shot.pixel(15, 0), Rgb(clRed));
    EXPECT_EQ(shot.pixel(44, 19), Rgb(clYellow));
    EXPECT_EQ(shot.pixel(45, 19), kGreen);
    TPoint p;
    ASSERT_TRUE(view.BitmapPoint(QPoint(15, 0), p));
    EXPECT_EQ(p, (TPoint{0, 0}));
    EXPECT_FALSE(view.BitmapPoint(QPoint(14, 0), p));
}

// Smaller than the natural size on a screen of pixel ratio 1: the picture
// keeps its pixels and the view scrolls; the scrolled picture maps back.
TEST_F(BitmapViewTest, ASmallerViewScrollsInsteadOfShrinkingBelowOnePixel) {
    TBitmapView view(&bmp, &parent);
    view.setGeometry(0, 0, 20, 40);
    view.show();
    ASSERT_EQ(view.devicePixelRatioF(), 1);
    EXPECT_EQ(view.Scale(), 1);
    QScrollBar* bar = view.horizontalScrollBar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_EQ(bar->maximum(), 10);
    bar->setValue(10);
    TPoint p;
    ASSERT_TRUE(view.BitmapPoint(QPoint(19, 19), p));
    EXPECT_EQ(p, (TPoint{29, 19}));
    EXPECT_EQ(Shot(parent).pixel(19, 19), Rgb(clYellow));
    EXPECT_FALSE(view.BitmapPoint(QPoint(19, 21), p));
}

}  // namespace
