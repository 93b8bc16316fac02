// The one place where Shift-JIS (code page 932) text meets Qt's Unicode
// strings. Decoding follows the code page's own table (0x81 0x5F is the
// full-width reverse solidus, 0x81 0x60 the wave dash shown as U+FF5E,
// 0xB1 a half-width katakana letter, 0x5C stays '\'); a byte sequence that is
// not Shift-JIS becomes U+FFFD and decoding goes on. Encoding maps the
// Unicode variants of code page 932 characters (U+301C wave dash, U+2212
// minus) to their code and a character outside the code page to '?'.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "formlib/ansistring.h"

QString SjisToQString(std::string_view bytes);
std::string QStringToSjis(const QString& text);

inline QString ToQString(const AnsiString& text) { return SjisToQString(text.Std()); }
inline AnsiString ToAnsiString(const QString& text) { return AnsiString(QStringToSjis(text)); }
