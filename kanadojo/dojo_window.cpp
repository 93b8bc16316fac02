/*
 * Carries out the window's commands on the practice (saving, the next line, the mode, closing and
 * opening another layout and text) and routes questions and errors through TWindowPrompts. Each
 * command that can write files catches EFileStreamError and shows the message SaveProblem builds.
 * Closing and both open commands first ask about unsaved practice through MayDropUnsaved. Opening
 * loads into a fresh CDojo and hands it to Replace only after the load succeeded, so a cancelled
 * dialog or a failed load leaves the current practice as it was.
 */
#include "kanadojo/dojo_window.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "layout/read_layout.h"

namespace {

// Translates in the context "CDojoWindow" and fills %1.. from args, so every window text shares
// one translation context.
TUiText WindowText(const char* source, std::initializer_list<TUiText> args = {}) {
    return TUiText("CDojoWindow", source, args);
}

// The dialogs' titles and the names of the file kinds, Shift-JIS; the
// window lists them for translation (kanadojo/window/prompt_texts.cpp).
const char LAYOUT_TITLE[] = "練習する配列を開く";
const char LAYOUT_FILTER[] = "配列ファイル|*.vy1;*.txt|すべてのファイル|*.*";
const char TEXT_TITLE[] = "練習するテキストを開く";
const char TEXT_FILTER[] = "テキスト|*.txt|すべてのファイル|*.*";

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFile(const str& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path.c_str(), ec);
}

}  // namespace

// On error the path comes back unchanged; lexically_normal drops "." and ".." textually, without
// touching the disk.
str AbsolutePath(const str& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path.c_str(), ec);
    return ec ? path : str(full.lexically_normal().string());
}

TPracticeDialogs::TPracticeDialogs(const str& folder) {
    layout.title = LAYOUT_TITLE;
    layout.filter = LAYOUT_FILTER;
    text.title = TEXT_TITLE;
    text.filter = TEXT_FILTER;
    layout.initialDir = text.initialDir = folder;
}

void TPracticeDialogs::Show(const str& layoutPath, const str& textPath) {
    // A path whose file is gone clears the name, so that dialog opens in its initialDir instead.
    layout.fileName = IsFile(layoutPath) ? AbsolutePath(layoutPath) : str();
    text.fileName = IsFile(textPath) ? AbsolutePath(textPath) : str();
}

bool ChoosePractice(CDojo& dojo, TWindowPrompts& prompts, TPracticeDialogs& dialogs,
                    const str& keyTime) {
    // Each failed load shows its problem and asks both dialogs again from the layout; the only way
    // out without a load is a cancelled dialog.
    for (;;) {
        if (!prompts.Execute(dialogs.layout, false)) return false;
        if (!prompts.Execute(dialogs.text, false)) return false;
        str problem;
        if (dojo.Load(dialogs.layout.fileName, dialogs.text.fileName, keyTime, problem))
            return true;
        prompts.ShowError(TUiText::Verbatim(problem));
    }
}

CDojoWindow::CDojoWindow(CDojo& dojo, TWindowPrompts& prompts)
    : mDojo(dojo), mPrompts(prompts), mDialogs(AbsolutePath(".")) {}

// errno set gives "Cannot write" with the system's message; no errno but a file name gives
// "changed on disk"; neither gives the exception's own text. Each is then wrapped in the sentence
// that nothing was saved.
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
    // When the window closes on its own, a failed Save shows its error but the window still
    // closes.
    if (mPrompts.Closing()) {
        if (mDojo.Unsaved()) Save();
        return true;
    }
    return MayDropUnsaved();
}

bool CDojoWindow::MayDropUnsaved() {
    if (!mDojo.Unsaved()) return true;
    const TUiText question = WindowText(
        WB_TRANSLATE_NOOP("CDojoWindow",
                          "The practice since the last save is not yet in %1 and %2. Save it "
                          "first?"),
        {TUiText::Verbatim(PRACTICE_LOG_FILE), TUiText::Verbatim(SESSIONS_FILE)});
    // Save passes on Save's result, so a failed save keeps the window open; Cancel leaves the
    // switch and returns false.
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

void CDojoWindow::Replace(CDojo&& fresh, std::time_t now) {
    // Read before the move, since mDojo takes fresh's mode once assigned; the mode is set after
    // Start.
    const TPracticeMode mode = mDojo.Mode();
    mDojo = std::move(fresh);
    mDojo.Start(now);
    if (mode != TPracticeMode::Free) mDojo.SetMode(mode);  // nothing typed: nothing saved
}

bool CDojoWindow::OpenCommand(std::time_t now) {
    if (!MayDropUnsaved()) return false;
    mDialogs.Show(mDojo.LayoutPath(), mDojo.TextPath());
    CDojo fresh;
    // The new practice keeps the key-time file in use.
    if (!ChoosePractice(fresh, mPrompts, mDialogs, mDojo.KeyTimePath())) return false;
    Replace(std::move(fresh), now);
    return true;
}

bool CDojoWindow::OpenRecent(const str& path, std::time_t now) {
    if (!MayDropUnsaved()) return false;
    // Whether the path reads as a layout decides its role: "best.txt" becomes the layout with the
    // current text, while "latin.txt" is loaded as the text with the current layout and fails,
    // showing the error.
    const bool layout = ReadLayout(path, TLayoutPolicy::Keys).Good();
    str problem;
    CDojo fresh;
    if (!fresh.Load(layout ? path : mDojo.LayoutPath(), layout ? mDojo.TextPath() : path,
                    mDojo.KeyTimePath(), problem)) {
        mPrompts.ShowError(TUiText::Verbatim(problem));
        return false;
    }
    Replace(std::move(fresh), now);
    return true;
}
