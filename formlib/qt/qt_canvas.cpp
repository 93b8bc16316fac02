#include "formlib/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include "formlib/qt/fonts.h"
#include "formlib/qt/sjis.h"

namespace {

std::unique_ptr<TCanvas> NewQtCanvas(TBitmap& bitmap) {
    return std::make_unique<TQtCanvas>(bitmap);
}

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

void InstallQtCanvas() { SetCanvasFactory(&NewQtCanvas); }

QImage ToQImage(const TBitmap& bitmap) {
    if (bitmap.Width() == 0 || bitmap.Height() == 0) return QImage();
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Width()) * 4, QImage::Format_RGB32);
}

const QFontMetrics& TQtCanvas::Metrics() {
    if (!mMetrics || mFontName != Font->Name || mFontHeight != Font->Height ||
        mFontStyle != Font->Style) {
        mFontName = Font->Name;
        mFontHeight = Font->Height;
        mFontStyle = Font->Style;
        mQFont = ToQFont(*Font);
        mMetrics.emplace(mQFont);
        mShaped.clear();
    }
    return *mMetrics;
}

const TQtCanvas::TShaped& TQtCanvas::Shaped(const AnsiString& text) {
    const QFontMetrics& m = Metrics();
    auto found = mShaped.find(text.Std());
    if (found != mShaped.end()) return found->second;
    constexpr size_t MAX_SHAPED = 8192;  // a view's texts; the numbers change
    if (mShaped.size() >= MAX_SHAPED) mShaped.clear();
    const QString q = ToQString(text);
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
    return mShaped.emplace(text.Std(), std::move(shaped)).first->second;
}

TSize TQtCanvas::TextExtent(const AnsiString& text) {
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
    }
    mPenPos = {x + width, y};
}
