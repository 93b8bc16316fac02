// The fonts the programs name, mapped to the Japanese fonts this system
// installs: "ＭＳ 明朝" -> IPAMincho, "ＭＳ ゴシック" -> IPAGothic,
// "ＭＳ Ｐゴシック" -> IPAPGothic, "ＭＳ Ｐ明朝" -> IPAPMincho, "FixedSys" ->
// IPAGothic (fixed pitch; it also has the kana). Names come as Shift-JIS
// bytes; blanks (half- or full-width) and ASCII case do not matter. Any other
// name is passed on as the family name.
#pragma once

#include <QFont>
#include <QString>

#include "formlib/canvas.h"

QString MapFontFamily(const AnsiString& name);
// A QFont for the form library's font: family mapped, pixel size from Height
// (a positive Height is the cell height, so the em size is scaled down to
// fit it), style bits and stretch applied.
QFont ToQFont(const TFont& font);
// The font a window names for itself or a control: name given as Unicode
// (a window's UTF-8 literal), height as the form library's Height (negative:
// the em size in pixels; positive: the cell height), Shift-JIS charset.
QFont FormFont(const QString& name, int height);
