// Message boxes of the form library, behind a seam: ShowMessage hands the
// Shift-JIS text to the installed handler. Without one the text goes to
// standard error as it is; formlib/qt installs a real message box.
#pragma once

#include "formlib/ansistring.h"

using TMessageHandler = void (*)(const AnsiString& text);
// nullptr restores the standard-error handler. Returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);
void ShowMessage(const AnsiString& text);
