#include "evolay/app/evolay_form.h"

#include <climits>
#include <cstdio>

#include "corelib/channels.h"
#include "corelib/terminal.h"
#include "evolay/app/analysis.h"
#include "evolay/engine/settings.h"
#include "evolay/engine/text_sample.h"
#include "evolay/search/rng.h"
#include "evolay/search/run_file.h"
#include "formlib/clock.h"
#include "formlib/fcreate_error.h"
#include "keytime/keyboard_layout.h"
#include "sub/sub.h"

namespace {

// The file filters of the dialogs.
const char OPEN_FILTER[] = "vy1|*.vy1;*.key|text|*.txt;*.log|all|*.*";
const char SAVE_FILTER[] = "vy1|*.vy1";
const char IMPORT_TITLE[] = "配列ファイル";
const char TEXT_TITLE[] = "評価に使うテキスト";
constexpr int TEXT_FILTER_INDEX = 2;  // text and log files
constexpr uint32_t TRIANGULAR_DRAWS = 0x100000;

void FillWhite(TBitmap& bitmap) {
    TCanvas* canvas = bitmap.Canvas();
    const TColor old = canvas->Brush->Color;
    canvas->Brush->Color = clWhite;
    canvas->FillRect(TRect(0, 0, bitmap.Width(), bitmap.Height()));
    canvas->Brush->Color = old;
}

}  // namespace

uint32_t DisplayNumberAfterKey(uint32_t number, TViewKey key) {
    switch (key) {
        case TViewKey::PageUp:
            return number + 10 > DISPLAY_MAX ? DISPLAY_MAX : number + 10;
        case TViewKey::PageDown:
            return number < 10 ? 0 : number - 10;
        case TViewKey::Home:
            return 0;
        case TViewKey::End:
            return DISPLAY_MAX;
        case TViewKey::Other:
            break;
    }
    return number;
}

bool SeedFromText(const str& text, uint32_t tick, uint32_t& seed) {
    // A whole decimal integer of 32 bits with an optional sign; anything else is 0.
    long long value = 0;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool valid = i < text.size();
    for (; valid && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            valid = false;
            break;
        }
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) valid = false;
    }
    if (valid && !negative && value > INT_MAX) valid = false;
    int32_t number = valid ? static_cast<int32_t>(negative ? -value : value) : 0;
    seed = number != 0 ? static_cast<uint32_t>(number) : tick;
    return seed != 0;
}

str FileNameOnly(const str& path) {
    const size_t slash = path.find_last_of('/');
    return slash == str::npos ? path : str(path.substr(slash + 1));
}

Gene ImportedLayout(const strs& layoutLines) {
    Gene g;
    g.Clear();
    g.Parse(layoutLines);
    g.alive = 1;
    g.Score(NO_CUTOFF);
    return g;
}

TEvolayForm::TEvolayForm(CWindowDriver& driver, TWindowPrompts& prompts)
    : mDriver(driver), mPrompts(prompts), mRun(driver, [this] { RefreshView(); }) {
    mOldSettingsSink =
        SetSettingsSink([](const str& problem) { mprintf("%s\n", problem.c_str()); });
    mRun.mMayRun = [this] {
        if (!textSample.empty()) return true;
        mprintf("%s\n", NO_EVALUATION_ENTRY);
        mPrompts.ShowError(NO_EVALUATION_ENTRY);
        return false;
    };
    mView.SetSize(VIEW_WIDTH, VIEW_HEIGHT);
    mView.Canvas()->Font->Name = "ＭＳ 明朝";
    mView.Canvas()->Font->Height = 12;
    mOpenDialog.filter = OPEN_FILTER;
    mOpenDialog.defaultExt = "vy1";
    mSaveDialog.filter = SAVE_FILTER;
    mSaveDialog.defaultExt = "vy1";
}

TEvolayForm::~TEvolayForm() { SetSettingsSink(std::move(mOldSettingsSink)); }

void TEvolayForm::ViewChanged() {
    if (mOnViewChanged) mOnViewChanged();
}

void TEvolayForm::ClearMemo() {
    if (mClearMemo) mClearMemo();
}

void TEvolayForm::Show(uint32_t seed) {
    mView.SetSize(VIEW_WIDTH, VIEW_HEIGHT);
    mOpenDialog.initialDir = mSaveDialog.initialDir = str(AppDir());
    mDriver.Start(seed);
    RefreshView();
}

void TEvolayForm::RefreshView() {
    FillWhite(mView);
    mDriver.Draw(&mView, mDisplayNumber, mByIndex);
    ViewChanged();
}

void TEvolayForm::SetDisplayNumber(uint32_t number) {
    mDisplayNumber = number;
    RefreshView();
}

void TEvolayForm::SetByIndex(bool byIndex) {
    mByIndex = byIndex;
    RefreshView();
}

void TEvolayForm::NewCommand() {
    ClearMemo();
    str text;
    if (!mPrompts.InputQuery("Init", "RandomSeed", text)) return;
    uint32_t seed = 0;
    if (!SeedFromText(text, GetTickCount(), seed)) return;
    mDriver.Start(seed);
    RefreshView();
}

void TEvolayForm::OpenCommand() {
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    const str path = mOpenDialog.fileName;
    // Only a whole run replaces the current one; anything else is refused
    // before the memo, the run or the view change.
    const TRunFile file = ReadRunFile(path);
    if (!file.IsRun()) {
        mPrompts.ShowError(strfmt("\"%s\" %s", path.c_str(), file.problem.c_str()));
        return;
    }
    if (!CMain::KnownState(file.state)) {
        mPrompts.ShowError(strfmt("\"%s\" holds the unknown driver state %u; the run cannot go on",
                                  path.c_str(), file.state));
        return;
    }
    ClearMemo();
    mDriver.Load(file);
    mSaveDialog.fileName = path;
    RefreshView();
}

void TEvolayForm::SaveCommand() {
    if (!mPrompts.Execute(mSaveDialog, true)) return;
    try {
        mDriver.Save(mSaveDialog.fileName);
    } catch (const EFileStreamError& e) {
        mPrompts.ShowError(e.what());
        return;
    }
    mOpenDialog.fileName = mSaveDialog.fileName;
}

void TEvolayForm::ImportCommand() {
    mRun.SetPosition(0);
    // The dialog's own title and filter come back however the command ends.
    struct Restore {
        TFileDialog& dialog;
        str title;
        int filterIndex;
        ~Restore() {
            dialog.title = title;
            dialog.filterIndex = filterIndex;
        }
    } restore{mOpenDialog, mOpenDialog.title, mOpenDialog.filterIndex};

    mOpenDialog.title = IMPORT_TITLE;
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    const str layoutFile = mOpenDialog.fileName;
    const TRunFile file = ReadRunFile(layoutFile);
    if (!file.HasLayout()) {
        mPrompts.ShowError(strfmt("\"%s\" %s", layoutFile.c_str(), file.problem.c_str()));
        return;
    }
    LoadSettings();
    FillWhite(mView);
    const Gene layout = ImportedLayout(file.layout);
    layout.Draw(&mView, 0, 0);
    ViewChanged();
    mprintf("######## %s ########\n", FileNameOnly(layoutFile).c_str());

    mOpenDialog.title = TEXT_TITLE;
    mOpenDialog.filterIndex = TEXT_FILTER_INDEX;
    if (!mPrompts.Execute(mOpenDialog, false)) return;
    const str textFile = mOpenDialog.fileName;
    strs text;
    text.load(textFile);
    mprintf("## %s ##\n", FileNameOnly(textFile).c_str());
    Analyse(layout, text);
    mprintf("ok\n");
}

void TEvolayForm::TestCommand() {
    FillWhite(mView);
    dvorak.DrawStrokeMap(&mView, 0, 0);
    for (uint32_t i = 0; i < TRIANGULAR_DRAWS; ++i) {
        ++mTriangular[Triangular(PARENT_MAX)];
        ++mTriangular[256];
    }
    for (int j = 0; j < 128; ++j)
        mprintf("%3d %d %.1f\n", j, static_cast<int>(mTriangular[j]),
                mTriangular[j] * 16384.0 / mTriangular[256]);
    ViewChanged();
    mprintf("ok\n");
}

str TEvolayForm::KeyTimeCommand(const str& text) {
    const uint32_t t = dvorak.StrokeTime(std::string_view(text.c_str(), text.size()));
    mprintf("%s = %d\n", text.c_str(), static_cast<int>(t));
    return str();
}

void TEvolayForm::CloseCommand() {
    try {
        const str path = mDriver.SaveSnapshot();
        TerminalPrintf(mReport, "Evolay: the run is saved in %s (open it to go on)\n",
                       path.c_str());
    } catch (const EFileStreamError& e) {
        TerminalPrintf(mReport, "Evolay: the run could not be saved on closing: %s\n", e.what());
    }
}
