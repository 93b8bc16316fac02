// Capture of the memo channel: the lines a program writes with mprintf (or
// another memo channel) go to a memory memo for the life of the object.
// Header-only, so that the testsupport library itself needs nothing of ours;
// a test that includes this links corelib.
#pragma once

#include <string>

#include "corelib/channels.h"
#include "formlib/memo.h"

namespace testsupport {

// Binds the channel to a memory memo; the memo the channel had before is
// bound again when the object ends. Captures must end in the reverse order
// of their making (as scopes do).
class TMemoCapture {
public:
    explicit TMemoCapture(Cmprintf& channel = mprintf) : mBinding(&mMemo, channel) {}
    TMemoCapture(const TMemoCapture&) = delete;
    TMemoCapture& operator=(const TMemoCapture&) = delete;

    // The text so far as the memo holds it (each line ends with CR LF).
    std::string RawText() const { return mMemo.GetText().Std(); }
    // The text so far with every CR removed, so that lines end with LF.
    std::string Text() const {
        std::string out;
        for (char c : RawText())
            if (c != '\r') out += c;
        return out;
    }
    void Clear() { mMemo.SetText(""); }

private:
    TMemoryMemo mMemo;  // made before the binding, which points the channel at it
    TMemoBinding mBinding;
};

}  // namespace testsupport
