// For tests of drawing code: a canvas that notes every text it is asked to
// draw (where, what, in which font, colour and background mode) and then
// draws it as its base canvas does, so that a test reads the texts of a
// picture without recognising glyphs. Base is TSoftwareCanvas or a canvas
// derived from it (formlib/qt's TQtCanvas). The notes of all recording
// canvases go to one list, RecordedTexts(); clear it before drawing.
//
//     TCanvasFactory old = SetCanvasFactory(&NewRecordingCanvas<TSoftwareCanvas>);
//     ... draw into a bitmap made after this ...
//     SetCanvasFactory(old);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "formlib/canvas.h"

struct TTextCall {
    int x = 0, y = 0;
    std::string text;
    std::string fontName;
    int fontHeight = 0;
    TColor color = clBlack;
    int bkMode = OPAQUE;
};

inline std::vector<TTextCall>& RecordedTexts() {
    static std::vector<TTextCall> calls;
    return calls;
}

template <class Base>
class TRecordingCanvas : public Base {
public:
    using Base::Base;
    void TextOut(int x, int y, const AnsiString& text) override {
        RecordedTexts().push_back({x, y, text.Std(), this->Font->Name.Std(), this->Font->Height,
                                   this->Font->Color, this->GetBkMode()});
        Base::TextOut(x, y, text);
    }
};

template <class Base>
std::unique_ptr<TCanvas> NewRecordingCanvas(TBitmap& bitmap) {
    return std::make_unique<TRecordingCanvas<Base>>(bitmap);
}
