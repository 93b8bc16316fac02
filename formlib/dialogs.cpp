/*
 * Keeps one message handler and passes ShowMessage text to it, or writes the text and a newline to
 * standard error when none is set.
 */
#include "formlib/dialogs.h"

#include <cstdio>

namespace {

TMessageHandler gHandler = nullptr;

void ToStandardError(const AnsiString& text) {
    std::fwrite(text.data(), 1, static_cast<size_t>(text.Length()), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

TMessageHandler SetMessageHandler(TMessageHandler handler) {
    TMessageHandler old = gHandler;
    gHandler = handler;
    return old;
}

void ShowMessage(const AnsiString& text) { (gHandler ? gHandler : ToStandardError)(text); }
