// What Kanadojo's window shows of the practice, built apart from Qt: the
// mode line, the line to type and the text as typed, the keyboard picture,
// the figures of the line and the session, and the sessions for the chart.
// The texts are built in the window's language through a translation
// function (the form passes Qt's; tests pass none, for the English sources).
#pragma once

#include <functional>
#include <vector>

#include "corelib/str.h"
#include "kanadojo/dojo.h"
#include "kanadojo/next_drills.h"

// The translation of a source text in its context, UTF-8 with %1..%9 kept.
using TTranslate = std::function<str(const char* context, const char* source)>;

struct TDojoView {
    str mode;      // plain text
    str line;      // HTML: the kana typed grey (red when missed), the next one marked
    str typed;     // HTML
    str keyboard;  // SVG: the layout with the next keys lit
    str figures;   // HTML
    std::vector<CFigures> sessions;  // the sessions before and this one, oldest first
};

// translate null: the source texts as they are. next: the pairs the next
// drill will take, shown under the figures (the pairs among this session's
// slowest marked) once planned.
TDojoView DojoView(const CDojo& dojo, const TTranslate& translate = nullptr,
                   const TNextDrills& next = TNextDrills());
