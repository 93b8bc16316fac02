#include "tapclock/session.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "corelib/channels.h"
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
        if (mTable.LoadTable(KEY_TIME_FILE) != 0)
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

void CTapclockSession::Open() {
    errno = 0;
    if (mTable.LoadTable(KEY_TIME_FILE) != 0) ReportUnreadable(KEY_TIME_FILE, "the table is empty");
    mSavedAt = mDrill.SamplesStored();
    dprintf("load\n");
}

bool CTapclockSession::Save() {
    const uint64_t measured = mDrill.SamplesStored();
    try {
        mTable.SaveTable(KEY_TIME_FILE);
    } catch (const EFileStreamError& e) {
        mShowError(e);
        return false;
    }
    mSavedAt = measured;
    mprintf("save\n");
    return true;
}

void CTapclockSession::Test() {
    const int n = 80;
    double exponent = 0;
    for (int k = n; k >= 2; --k) exponent += std::log10(static_cast<double>(k));
    dprintf("%d! = 10^%.0f\n", n, exponent);
}
