#include "corelib/strs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// A bad position from the form library side raises instead of touching
// memory outside the list; valid positions are 0 .. count - 1.
void CheckListIndex(int index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

AnsiString strsAdapter::Get(int index) const {
    CheckListIndex(index, mList->size());
    return AnsiString((*mList)[index].c_str());
}

int strsAdapter::GetCount() const { return static_cast<int>(mList->size()); }

TObject* strsAdapter::GetObject(int index) const {
    const auto& objects = mList->objects();
    if (index < 0 || static_cast<size_t>(index) >= objects.size()) return nullptr;
    return objects[index];
}

void strsAdapter::PutObject(int index, TObject* object) {
    if (index < 0) return;
    auto& objects = mList->objects();
    if (static_cast<size_t>(index) >= objects.size()) objects.resize(index + 1, nullptr);
    objects[index] = object;
}

void strsAdapter::Clear() { mList->clear(); }

void strsAdapter::Delete(int index) {
    CheckListIndex(index, mList->size());
    mList->erase(mList->begin() + index);
}

void strsAdapter::Insert(int index, const AnsiString& s) {
    CheckListIndex(index, mList->size() + 1);  // the count itself appends
    mList->insert(mList->begin() + index, str(s));
}

namespace {

constexpr size_t kChunk = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Splits a byte stream into lines, chunk by chunk. A line ends at CR, LF or
// NUL; after CR one LF may follow, and after CR or LF (with its LF) one NUL,
// all as the same break. The state survives chunk boundaries, so a CR LF
// split between two reads is still one break.
class LineSplitter {
public:
    explicit LineSplitter(std::vector<str>& out) : mOut(out) {}

    void Feed(const char* p, size_t n) {
        const char* end = p + n;
        while (p < end) {
            if (mSkip != kNone) {
                if (mSkip == kAfterCr && *p == '\n') {
                    mSkip = kAfterLf;
                    ++p;
                    continue;
                }
                if (*p == '\0') {
                    mSkip = kNone;
                    ++p;
                    continue;
                }
                mSkip = kNone;
            }
            const char* stop = p;
            while (stop < end && *stop != '\r' && *stop != '\n' && *stop != '\0') ++stop;
            if (stop == end) {
                mCarry.append(p, stop - p);
                return;
            }
            if (mCarry.empty()) {
                mOut.emplace_back(p, static_cast<size_t>(stop - p));
            } else {
                mCarry.append(p, stop - p);
                mOut.push_back(std::move(mCarry));
                mCarry = str();
            }
            mSkip = *stop == '\r' ? kAfterCr : *stop == '\n' ? kAfterLf : kNone;
            p = stop + 1;
        }
    }

    void Finish() {
        if (!mCarry.empty()) mOut.push_back(std::move(mCarry));
        mCarry = str();
    }

private:
    enum Skip { kNone, kAfterCr, kAfterLf };
    std::vector<str>& mOut;
    str mCarry;
    Skip mSkip = kNone;
};

}  // namespace

int strs::load(const str& path, TProgress progress, std::uintptr_t user) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return -1;
    // Closing must not change errno, which tells the caller why the load failed.
    auto fail = [&file](int error) {
        file.reset();
        errno = error;
        return -1;
    };
    struct stat st {};
    if (fstat(fileno(file.get()), &st) != 0) return fail(errno);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    std::int64_t size = S_ISREG(st.st_mode) ? static_cast<std::int64_t>(st.st_size) : 0;
    if (progress) progress(0, size, user);

    // Build into a fresh list so that a read error leaves the old lines.
    std::vector<str> lines;
    LineSplitter splitter(lines);
    std::unique_ptr<char[]> buf(new char[kChunk]);
    std::int64_t done = 0;
    errno = 0;
    for (;;) {
        size_t got = std::fread(buf.get(), 1, kChunk, file.get());
        if (got == 0) break;
        done += static_cast<std::int64_t>(got);
        if (progress) progress(done, size, user);
        splitter.Feed(buf.get(), got);
    }
    if (std::ferror(file.get())) return fail(errno != 0 ? errno : EIO);
    splitter.Finish();
    clear();
    std::vector<str>::operator=(std::move(lines));
    return 0;
}

strs SplitLines(std::string_view bytes) {
    std::vector<str> lines;
    LineSplitter splitter(lines);
    splitter.Feed(bytes.data(), bytes.size());
    splitter.Finish();
    strs out;
    out.std::vector<str>::operator=(std::move(lines));
    return out;
}

int strs::save(const str& path) const {
    mAdapter->SaveToFile(path);
    return 0;
}
