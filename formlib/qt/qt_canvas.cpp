#include "formlib/qt/qt_canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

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
    }
    return *mMetrics;
}

TSize TQtCanvas::TextExtent(const AnsiString& text) {
    if (!qGuiApp) return TSoftwareCanvas::TextExtent(text);
    const QFontMetrics& m = Metrics();
    return TSize{m.horizontalAdvance(ToQString(text)), m.height()};
}

void TQtCanvas::TextOut(int x, int y, const AnsiString& text) {
    if (!qGuiApp) {
        TSoftwareCanvas::TextOut(x, y, text);
        return;
    }
    QString qtext = ToQString(text);
    const QFontMetrics& m = Metrics();
    const QFont& font = mQFont;
    int width = m.horizontalAdvance(qtext);
    if (GetBkMode() == OPAQUE && Brush->Style != bsClear)
        Fill(Bounds(x, y, width, m.height()), Brush->Color);
    TBitmap& bmp = Bitmap();
    if (bmp.Width() > 0 && bmp.Height() > 0 && !qtext.isEmpty()) {
        QImage image(reinterpret_cast<uchar*>(bmp.Bits()), bmp.Width(), bmp.Height(),
                     static_cast<qsizetype>(bmp.Width()) * 4, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(ToQColor(Font->Color));
        painter.drawText(QPoint(x, y + m.ascent()), qtext);
    }
    mPenPos = {x + width, y};
}
