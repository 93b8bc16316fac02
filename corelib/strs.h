// strs: a list of lines (a vector of str) with an object table kept by index
// beside it, a loader that reads a whole text file into lines, and an adapter
// through which the list is handed to the form library as a TStrings.
// The objects table is not shifted by inserting or erasing lines; only
// clear() (and the adapter's Clear) empties it. Objects are never owned.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "corelib/str.h"
#include "formlib/tstrings.h"

class strs;

// The TStrings face of a strs. It stores nothing of its own and must not
// outlive its list. Get, Delete and Insert raise std::out_of_range for a
// position outside the list (Insert also takes the count, to append).
class strsAdapter : public TStrings {
public:
    explicit strsAdapter(strs* list) : mList(list) {}

    AnsiString Get(int index) const override;
    int GetCount() const override;
    // Null for an index beyond the end of the objects table.
    TObject* GetObject(int index) const override;
    // Grows the objects table with nulls as needed, then sets entry index.
    void PutObject(int index, TObject* object) override;
    void Clear() override;
    void Delete(int index) override;
    void Insert(int index, const AnsiString& s) override;

private:
    strs* mList;
};

class strs : public std::vector<str> {
public:
    // Progress of load: bytes read so far, file size, the caller's value.
    using TProgress = void (*)(std::int64_t done, std::int64_t size, std::uintptr_t user);

    // Every constructor of the vector; each list gets its own adapter.
    using std::vector<str>::vector;
    strs() = default;
    // Copies take the lines only; the objects table is not copied.
    strs(const strs& other) : std::vector<str>(other) {}
    strs(strs&& other) noexcept : std::vector<str>(std::move(other)) {}
    strs& operator=(const strs& other) {
        if (this != &other) std::vector<str>::operator=(other);
        return *this;
    }
    strs& operator=(strs&& other) noexcept {
        if (this != &other) std::vector<str>::operator=(std::move(other));
        return *this;
    }
    ~strs() = default;

    // Empties the lines and the objects table.
    void clear() {
        std::vector<str>::clear();
        mObjects.clear();
    }

    // Reads the file into lines: CR, LF, CR LF (also split across reads) and
    // NUL each end a line, one optional NUL after a line break is skipped, a
    // final line break gives no empty last line, a last line without one is
    // kept. Returns 0 when read; -1 when the file cannot be opened or read
    // (errno then tells why; EISDIR for a folder), leaving the list unchanged.
    // progress (when given) is called with 0 and the size first, then after
    // every read.
    int load(const str& path, TProgress progress = nullptr, std::uintptr_t user = 0);

    // Writes every line (up to its first NUL) followed by CR LF, replacing the
    // file atomically. Returns 0; throws EFCreateError naming the file and the
    // reason when it cannot be written (an existing file is then intact).
    int save(const str& path) const;

    strsAdapter* adapter() const { return mAdapter.get(); }

    std::vector<TObject*>& objects() { return mObjects; }
    const std::vector<TObject*>& objects() const { return mObjects; }

private:
    std::unique_ptr<strsAdapter> mAdapter = std::make_unique<strsAdapter>(this);
    std::vector<TObject*> mObjects;
};

// The lines of bytes, split exactly as strs::load splits the bytes of a file.
strs SplitLines(std::string_view bytes);
