// The lines that Evolay's logic writes into the memo and draws in the layout
// view, as patterns for the window's language (formlib/qt/shown_text.h).
#pragma once

#include "formlib/qt/shown_text.h"

// texts with Evolay's lines and the shared ones.
void AddEvolayShownTexts(TShownTexts& texts);
