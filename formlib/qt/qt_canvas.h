// The real canvas of a TBitmap: the bitmap's pixels are used in place as an
// off-screen QImage (32-bit RGB), text is drawn and measured with QPainter
// and the mapped Qt font. Rectangles, lines and pixels are drawn exactly by
// the software canvas it derives from, on the same pixels.
//
// Besides the pixels, the canvas keeps what was drawn since the bitmap was
// last covered whole (its picture: fills and laid-out texts, in bitmap
// coordinates), so that a view can draw the same picture again at another
// scale or device pixel ratio, with sharp text and edges instead of blown-up
// pixels. Replaying it at scale 1 gives the bitmap's pixels.
//
// InstallQtCanvas makes every bitmap whose canvas is made from then on use
// this canvas; text needs a QGuiApplication (without one, text falls back to
// the software canvas's fixed cell). Texts are drawn in the window's
// language (TranslateShown, formlib/qt/shown_text.h). ToQImage gives a view of a bitmap for
// painting it on a widget; it is valid until the bitmap is resized.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formlib/software_canvas.h"

class TQtCanvas : public TSoftwareCanvas {
public:
    explicit TQtCanvas(TBitmap& bitmap);
    void TextOut(int x, int y, const AnsiString& text) override;
    TSize TextExtent(const AnsiString& text) override;
    void SetPixel(int x, int y, TColor color) override;
    void Draw(int x, int y, const TBitmap& source) override;

    // True when the picture holds every change of the bitmap's pixels since
    // they were last covered whole (or since the canvas was made, on a white
    // bitmap), all at the bitmap's present size. A copied bitmap (Draw), a
    // change of the bitmap's size with drawing after it, or more drawing
    // than MAX_PICTURE operations without a cover makes it false until the
    // next fill that covers the whole bitmap.
    bool PictureComplete() const;
    // Draws the picture with the painter's transform, in bitmap coordinates,
    // on white and clipped to the bitmap; nothing when it is not complete.
    void DrawPicture(QPainter& painter) const;
    static constexpr size_t MAX_PICTURE = 200000;

protected:
    void Fill(const TRect& rect, TColor color) override;

private:
    // One drawing operation of the picture: a filled rectangle, or a text
    // (its glyph runs at an origin in a colour).
    struct TPictureOp {
        QRect rect;
        QColor color;
        QPointF origin;
        QList<QGlyphRun> runs;  // empty for a fill
    };
    // Notes an operation; first checks that the bitmap kept its size.
    void Record(TPictureOp op);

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
    int mFontStretch = 100;
    QFont mQFont;
    std::optional<QFontMetrics> mMetrics;
    std::unordered_map<std::string, TShaped> mShaped;  // for the current font

    std::vector<TPictureOp> mPicture;
    int mPictureWidth = 0, mPictureHeight = 0;  // the bitmap's size it was drawn at
    bool mPictureComplete = true;
};

void InstallQtCanvas();
QImage ToQImage(const TBitmap& bitmap);
