#include "kanadojo/dojo_window.h"

#include <cstring>
#include <initializer_list>

namespace {

TUiText WindowText(const char* source, std::initializer_list<TUiText> args = {}) {
    return TUiText("CDojoWindow", source, args);
}

}  // namespace

TUiText CDojoWindow::SaveProblem(const EFileStreamError& e) const {
    const TUiText file = TUiText::Verbatim(e.FileName());
    TUiText why;
    if (e.ErrorNumber() != 0)
        why = WindowText(WB_TRANSLATE_NOOP("CDojoWindow", "Cannot write \"%1\": %2."),
                         {file, TUiText::Verbatim(std::strerror(e.ErrorNumber()))});
    else if (!e.FileName().empty())
        why = WindowText(WB_TRANSLATE_NOOP("CDojoWindow",
                                           "\"%1\" changed on disk since Kanadojo read it, so "
                                           "it is left as it is."),
                         {file});
    else
        why = TUiText::Verbatim(e.what());
    return WindowText(WB_TRANSLATE_NOOP("CDojoWindow",
                                        "%1\nThe practice is not saved; the files are as they "
                                        "were and the practice stays open."),
                      {why});
}

bool CDojoWindow::Save() {
    try {
        mDojo.Save();
        return true;
    } catch (const EFileStreamError& e) {
        mPrompts.ShowError(SaveProblem(e));
        return false;
    }
}

void CDojoWindow::Advance() {
    try {
        mDojo.Advance();
    } catch (const EFileStreamError& e) {
        mPrompts.ShowError(SaveProblem(e));
    }
}

void CDojoWindow::SetMode(TPracticeMode mode) {
    try {
        mDojo.SetMode(mode);
    } catch (const EFileStreamError& e) {
        mPrompts.ShowError(SaveProblem(e));
    }
}

bool CDojoWindow::MayClose() {
    if (!mDojo.Unsaved()) return true;
    if (mPrompts.Closing()) {
        Save();
        return true;
    }
    const TUiText question = WindowText(
        WB_TRANSLATE_NOOP("CDojoWindow",
                          "The practice since the last save is not yet in %1 and %2. Save it "
                          "first?"),
        {TUiText::Verbatim(PRACTICE_LOG_FILE), TUiText::Verbatim(SESSIONS_FILE)});
    switch (mPrompts.AskSaveChanges(question)) {
        case TSaveChoice::Save:
            return Save();
        case TSaveChoice::Discard:
            return true;
        case TSaveChoice::Cancel:
            break;
    }
    return false;
}
