/*
 * A Qt-backed canvas: text is drawn with QPainter straight onto a TBitmap's pixels, while fills
 * and pixels stay with the software canvas. Metrics caches the QFont and metrics of the current
 * Font, and Shaped caches laid-out glyph runs per text; changing the font clears that cache. Each
 * fill, pixel and text is also recorded into a picture that DrawPicture replays at any scale. A
 * whole-bitmap fill restarts the picture, while a bitmap copy, a resize or too many operations
 * makes it incomplete.
 */
#include "formlib/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include "formlib/qt/fonts.h"
#include "formlib/qt/shown_text.h"
#include "formlib/qt/sjis.h"

namespace {

std::unique_ptr<TCanvas> NewQtCanvas(TBitmap& bitmap) {
    return std::make_unique<TQtCanvas>(bitmap);
}

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

void InstallQtCanvas() { SetCanvasFactory(&NewQtCanvas); }

QImage ToQImage(const TBitmap& bitmap) {
    // An empty bitmap gives a null QImage instead of an image over no pixels.
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return QImage();
    // Wraps the pixels without copying. The stride is width*4 bytes, so a bitmap 200 px wide has
    // 800-byte rows with no padding.
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32);
}

TQtCanvas::TQtCanvas(TBitmap& bitmap)
    : TSoftwareCanvas(bitmap), mPictureWidth(bitmap.Width()), mPictureHeight(bitmap.Height()) {}

const QFontMetrics& TQtCanvas::Metrics() {
    // The key is the four Font fields ToQFont reads; colour is applied at draw time, so changing
    // it keeps the cache.
    if (!mMetrics || mFontName != Font->Name || mFontHeight != Font->Height ||
        mFontStyle != Font->Style || mFontStretch != Font->Stretch) {
        mFontName = Font->Name;
        mFontHeight = Font->Height;
        mFontStyle = Font->Style;
        mFontStretch = Font->Stretch;
        mQFont = ToQFont(*Font);
        mMetrics.emplace(mQFont);
        // The shaped runs were laid out in the old font, so they are dropped with it.
        mShaped.clear();
    }
    return *mMetrics;
}

const TQtCanvas::TShaped& TQtCanvas::Shaped(const AnsiString& text) {
    // Metrics is called first so that a font change clears mShaped before the lookup below.
    const QFontMetrics& m = Metrics();
    auto found = mShaped.find(text.Std());
    if (found != mShaped.end()) return found->second;
    constexpr size_t MAX_SHAPED = 8192;  // a view's texts; the numbers change
    // At 8192 entries the whole cache is emptied rather than evicting single entries.
    if (mShaped.size() >= MAX_SHAPED) mShaped.clear();
    // Drawn in the window's language (a view's labels and status lines).
    const QString q = TranslateShown(ToQString(text));
    TShaped shaped;
    shaped.width = m.horizontalAdvance(q);
    if (!q.isEmpty()) {
        QTextLayout layout(q, mQFont);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        shaped.ascent = line.ascent();
        shaped.runs = layout.glyphRuns();
    }
    // The key is the raw bytes, not the translated text, so a repeated text skips translation and
    // shaping.
    return mShaped.emplace(text.Std(), std::move(shaped)).first->second;
}

TSize TQtCanvas::TextExtent(const AnsiString& text) {
    // Without a QGuiApplication there are no Qt fonts, so measuring falls back to the software
    // canvas's fixed cell.
    if (!qGuiApp) return TSoftwareCanvas::TextExtent(text);
    const int width = Shaped(text).width;
    return TSize{width, Metrics().height()};
}

void TQtCanvas::TextOut(int x, int y, const AnsiString& text) {
    if (!qGuiApp) {
        TSoftwareCanvas::TextOut(x, y, text);
        return;
    }
    const TShaped& shaped = Shaped(text);
    const QFontMetrics& m = Metrics();
    const int width = shaped.width;
    // The background box is the advance width by the font height, the same size TextExtent
    // reports.
    if (GetBkMode() == OPAQUE && Brush->Style != bsClear)
        Fill(Bounds(x, y, width, m.height()), Brush->Color);
    TBitmap& bmp = Bitmap();
    if (bmp.Width() > 0 && bmp.Height() > 0 && !shaped.runs.isEmpty()) {
        QImage image(reinterpret_cast<uchar*>(bmp.Bits()), bmp.Width(), bmp.Height(),
                     static_cast<qsizetype>(bmp.Width()) * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setPen(ToQColor(Font->Color));
        // The baseline at y + ascent, as the text would be drawn in one piece.
        const QPointF origin(x, y + m.ascent() - shaped.ascent);
        for (const QGlyphRun& run : shaped.runs) painter.drawGlyphRun(origin, run);
        // The op keeps an empty rect and the same origin, so a replay puts the runs exactly where
        // they were painted.
        Record({QRect(), ToQColor(Font->Color), origin, shaped.runs});
    }
    // The pen moves by the width even when nothing was painted, such as for an empty bitmap.
    mPenPos = {x + width, y};
}

void TQtCanvas::Fill(const TRect& rect, TColor color) {
    TBitmap& bmp = Bitmap();
    // A fill that reaches past every edge, such as Rect(-1,-1,400,400), counts as covering the
    // whole bitmap and restarts the picture at the current size.
    if (rect.Left <= 0 && rect.Top <= 0 && rect.Right >= bmp.Width() &&
        rect.Bottom >= bmp.Height()) {
        // Covered whole: what was drawn before no longer shows.
        mPicture.clear();
        mPictureWidth = bmp.Width();
        mPictureHeight = bmp.Height();
        mPictureComplete = true;
    }
    TSoftwareCanvas::Fill(rect, color);
    // Empty or inverted rectangles paint nothing, so they are not recorded.
    if (rect.Right > rect.Left && rect.Bottom > rect.Top)
        Record({QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ToQColor(color), {}, {}});
}

void TQtCanvas::SetPixel(int x, int y, TColor color) {
    TSoftwareCanvas::SetPixel(x, y, color);
    Record({QRect(x, y, 1, 1), ToQColor(color), {}, {}});
}

void TQtCanvas::Draw(int x, int y, const TBitmap& source) {
    TSoftwareCanvas::Draw(x, y, source);
    // Another bitmap's pixels have no picture to scale.
    mPictureComplete = false;
    mPicture.clear();
}

void TQtCanvas::Record(TPictureOp op) {
    // Once incomplete, nothing is recorded until a whole-bitmap fill sets the flag again.
    if (!mPictureComplete) return;
    const TBitmap& bmp = Bitmap();
    // A size change or reaching MAX_PICTURE ops drops the picture instead of keeping one that
    // misses changes.
    if (bmp.Width() != mPictureWidth || bmp.Height() != mPictureHeight ||
        mPicture.size() >= MAX_PICTURE) {
        mPictureComplete = false;
        mPicture.clear();
        return;
    }
    mPicture.push_back(std::move(op));
}

bool TQtCanvas::PictureComplete() const {
    const TBitmap& bmp = Bitmap();
    // The size is checked again because the bitmap can be resized after the last op, with no
    // Record call to notice it.
    return mPictureComplete && bmp.Width() == mPictureWidth && bmp.Height() == mPictureHeight;
}

void TQtCanvas::DrawPicture(QPainter& painter) const {
    if (!PictureComplete()) return;
    painter.save();
    const QRect whole(0, 0, mPictureWidth, mPictureHeight);
    painter.setClipRect(whole, Qt::IntersectClip);
    // Starts from white, the colour the picture assumes before its first op.
    painter.fillRect(whole, Qt::white);
    for (const TPictureOp& op : mPicture) {
        // A fill op has no runs; a text op's rect is empty and unused.
        if (op.runs.isEmpty()) {
            painter.fillRect(op.rect, op.color);
            continue;
        }
        painter.setPen(op.color);
        for (const QGlyphRun& run : op.runs) painter.drawGlyphRun(op.origin, run);
    }
    painter.restore();
}
