/*
 * Wraps single drawing calls so that one canvas setting is changed only for their duration.
 * FillRectColor and FrameRectColor swap the brush colour around FillRect and FrameRect.
 * CanvasPrintLines formats with vstrfmt and draws each line under a temporary background mode.
 */
#include "corelib/canvas_helpers.h"

#include <cstdarg>
#include <cstdlib>

#include "corelib/str.h"

void FillRectColor(TCanvas* canvas, const TRect& rect, TColor color) {
    TColor old = canvas->Brush->Color;
    canvas->Brush->Color = color;
    canvas->FillRect(rect);
    canvas->Brush->Color = old;
}

void FrameRectColor(TCanvas* canvas, const TRect& rect, TColor color) {
    TColor old = canvas->Brush->Color;
    canvas->Brush->Color = color;
    canvas->FrameRect(rect);
    canvas->Brush->Color = old;
}

void CanvasPrintLines(TCanvas* canvas, int bkMode, int x, int y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    str text = vstrfmt(format, args);
    va_end(args);

    int oldMode = canvas->SetBkMode(bkMode);
    // The absolute value makes a negative font height such as -12 give the same 12-pixel line step
    // as 12.
    const int step = std::abs(canvas->Font->Height);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        std::size_t end = lf == str::npos ? text.size() : lf;
        std::size_t lineEnd = end;
        // Only a CR directly before an LF is dropped; a CR at the end of text that has no LF is
        // drawn.
        if (lf != str::npos && lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
        canvas->TextOut(x, y, AnsiString(text.substr(start, lineEnd - start)));
        y += step;
        // Text without a further LF ends here. After a final LF, start equals the size and the
        // loop stops, so a b text ending in CR LF draws two lines and no empty third.
        if (lf == str::npos) break;
        start = lf + 1;
    }
    canvas->SetBkMode(oldMode);
}
