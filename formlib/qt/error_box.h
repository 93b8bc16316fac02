// The window programs' error box: an exception raised by a command (a file
// that cannot be written, a failed check) is shown to the user in a modal
// message box with an error icon, titled with the application's name, and
// the program goes on. Exception messages are Shift-JIS bytes (as the
// form library and corelib raise them) and are decoded through sjis.h.
//
// The box goes through a replaceable handler, so that window tests can see
// what would be shown without a modal loop.
#pragma once

#include <exception>
#include <functional>

#include "formlib/ansistring.h"

// Shows the Shift-JIS message in the error box (through the handler).
void ShowErrorBox(const AnsiString& message);
// Shows e.what().
void ShowErrorBox(const std::exception& e);

// Runs action; an exception it raises is caught and shown in the error box
// (one that is not a std::exception as "Unknown error"). Returns true when
// action ended normally, false when an error was shown. Use it around every
// command and redraw of a window, since an exception must not leave a Qt
// event handler.
bool RunOrShowError(const std::function<void()>& action);

// Who shows the boxes: nullptr (the default) is the real Qt message box,
// parented to the active window. Returns the previous handler.
using TErrorBoxHandler = std::function<void(const AnsiString& message)>;
TErrorBoxHandler SetErrorBoxHandler(TErrorBoxHandler handler);
