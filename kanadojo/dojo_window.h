// What Kanadojo's window does apart from Qt: its commands on the practice
// (kanadojo/dojo.h) with their questions and errors through the window's
// prompts. The Qt form forwards its key presses and menu commands here.
#pragma once

#include <cstdint>

#include "corelib/prompts.h"
#include "corelib/ui_text.h"
#include "formlib/fcreate_error.h"
#include "kanadojo/dojo.h"

class CDojoWindow {
public:
    // dojo is loaded and started; both must outlive this.
    CDojoWindow(CDojo& dojo, TWindowPrompts& prompts) : mDojo(dojo), mPrompts(prompts) {}

    CDojo& Dojo() { return mDojo; }
    const CDojo& Dojo() const { return mDojo; }

    void Key(char key, uint32_t ms) { mDojo.Key(key, ms); }
    // Space or Enter: the next line at the end of one. A failed save is shown
    // (the line is counted and saved with the next try).
    void Advance();
    // The free mode or the lessons; when what was typed cannot be saved the
    // error is shown and the mode stays.
    void SetMode(TPracticeMode mode);
    // File > Save: false, with the error shown, when a file could not be
    // written or was left as it is.
    bool Save();
    // Before the window closes: with practice not yet saved, asks Save /
    // Discard / Cancel. True when the window may close: nothing unsaved,
    // Discard, or Save that wrote both files. A failed save is shown and
    // keeps the window open with every file as it was. While the window
    // closes on its own, the practice is saved without a question.
    bool MayClose();

private:
    // The error of a save, saying that the files are as they were.
    TUiText SaveProblem(const EFileStreamError& e) const;

    CDojo& mDojo;
    TWindowPrompts& mPrompts;
};
