#include "tapclock/session.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "corelib/channels.h"
#include "formlib/clock.h"
#include "formlib/dialogs.h"
#include "formlib/fcreate_error.h"

CTapclockSession::CTapclockSession(TDrillView& view)
    : mDrill(mTable, view, [this] { Save(); }),
      mShowError([](const std::exception& e) { ShowMessage(AnsiString(e.what())); }) {}

void CTapclockSession::ReportUnreadable(const char* file, const char* consequence) const {
    const int error = errno;
    std::error_code ec;
    const std::string folder = std::filesystem::current_path(ec).string();
    const char* reason = error != 0 ? std::strerror(error) : "cannot be read";
    mprintf("cannot read %s in %s: %s (%s)\n", file, folder.c_str(), reason, consequence);
}

void CTapclockSession::Show() {
    errno = 0;
    if (mTable.NewTable() != 0) ReportUnreadable(KEY_LIST_FILE, "no keys to drill");
    // A first start has no key-time file yet: keep the unmeasured table of
    // the key list rather than an empty one, so that the drill can begin.
    errno = 0;
    if (std::filesystem::exists(KEY_TIME_FILE)) {
        if (LoadPairTableFile(mTable, KEY_TIME_FILE) != 0)
            ReportUnreadable(KEY_TIME_FILE, "the table is empty");
    } else {
        ReportUnreadable(KEY_TIME_FILE, "starting from an unmeasured table");
    }
    mSavedAt = mDrill.SamplesStored();
}

void CTapclockSession::New() {
    errno = 0;
    if (mTable.NewTable() != 0) ReportUnreadable(KEY_LIST_FILE, "no keys to drill");
    mSavedAt = mDrill.SamplesStored();
    dprintf("new\n");
}

void CTapclockSession::Open() { Open(mTableFile); }

void CTapclockSession::Open(const str& path) {
    mTableFile = path;
    errno = 0;
    if (LoadPairTableFile(mTable, path) != 0) ReportUnreadable(path.c_str(), "the table is empty");
    mSavedAt = mDrill.SamplesStored();
    dprintf("load\n");
}

bool CTapclockSession::Save() { return SaveTo(mTableFile); }

bool CTapclockSession::SaveAs(const str& path) {
    if (!SaveTo(path)) return false;
    mTableFile = path;
    return true;
}

bool CTapclockSession::SaveTo(const str& path) {
    const uint64_t measured = mDrill.SamplesStored();
    try {
        SavePairTableFile(mTable, path);
    } catch (const EFileStreamError& e) {
        mShowError(e);
        return false;
    }
    mSavedAt = measured;
    mprintf("save\n");
    std::error_code ec;
    const std::filesystem::path written = std::filesystem::absolute(path.c_str(), ec);
    mprintf("  %s\n", ec ? path.c_str() : written.string().c_str());
    return true;
}

TProgress CTapclockSession::Progress() {
    const TCoverage c = mTable.Coverage();
    uint64_t samples = 0;
    for (const auto& [key, second] : mTable.Table()) samples += second.count;
    // The pace: the time from the first sample of this session to now, per
    // sample measured since; one sample more measures one more pair.
    const uint64_t stored = mDrill.SamplesStored();
    const uint32_t now = timeGetTime();
    if (!mPaceStarted && stored > 0) {
        mPaceStarted = true;
        mPaceStart = now;
        mPaceSamples = stored;
    }
    double msPerPair = -1;
    if (mPaceStarted && stored > mPaceSamples)
        msPerPair =
            static_cast<double>(now - mPaceStart) / static_cast<double>(stored - mPaceSamples);
    TProgress p;
    p.measured = c.filled;
    p.pairs = c.entries;
    p.samples = samples;
    if (msPerPair >= 0)
        p.minutesLeft = std::lround(msPerPair * std::max(0, c.entries - c.filled) / 60000.0);
    return p;
}

void CTapclockSession::Test() {
    const int n = 80;
    double exponent = 0;
    for (int k = n; k >= 2; --k) exponent += std::log10(static_cast<double>(k));
    dprintf("%d! = 10^%.0f\n", n, exponent);
}
