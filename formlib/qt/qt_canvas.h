// The real canvas of a TBitmap: the bitmap's pixels are used in place as an
// off-screen QImage (32-bit RGB), text is drawn and measured with QPainter
// and the mapped Qt font. Rectangles, lines and pixels are drawn exactly by
// the software canvas it derives from, on the same pixels.
//
// InstallQtCanvas makes every bitmap whose canvas is made from then on use
// this canvas; text needs a QGuiApplication (without one, text falls back to
// the software canvas's fixed cell). ToQImage gives a view of a bitmap for
// painting it on a widget; it is valid until the bitmap is resized.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <optional>
#include <string>
#include <unordered_map>

#include "formlib/software_canvas.h"

class TQtCanvas : public TSoftwareCanvas {
public:
    explicit TQtCanvas(TBitmap& bitmap) : TSoftwareCanvas(bitmap) {}
    void TextOut(int x, int y, const AnsiString& text) override;
    TSize TextExtent(const AnsiString& text) override;

private:
    // The Qt font of Font and its metrics, made again only when the name,
    // height or style changed (making them is far slower than drawing a
    // short text, and views draw hundreds of texts in one font).
    const QFontMetrics& Metrics();
    // A text laid out in the current font: its advance and its glyphs, kept
    // so that a text drawn again (key labels, digits) is not shaped again.
    struct TShaped {
        int width = 0;
        qreal ascent = 0;
        QList<QGlyphRun> runs;
    };
    const TShaped& Shaped(const AnsiString& text);

    AnsiString mFontName;
    int mFontHeight = 0;
    TFontStyles mFontStyle = 0;
    QFont mQFont;
    std::optional<QFontMetrics> mMetrics;
    std::unordered_map<std::string, TShaped> mShaped;  // for the current font
};

void InstallQtCanvas();
QImage ToQImage(const TBitmap& bitmap);
