/*
 * Implements every derived TStrings operation through the seven storage methods a list supplies,
 * so a derived list sees each change as a Get, Insert, Delete, PutObject or Clear. Text is joined
 * with CR LF and split at any line break; files are read whole and written through
 * SaveBytesToFile.
 */
#include "formlib/tstrings.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "formlib/fcreate_error.h"
#include "formlib/savefile.h"

int TMemoryStream::Write(const void* buffer, int count) {
    // A zero or negative count appends nothing and reports zero bytes.
    if (count <= 0) return 0;
    mBytes.append(static_cast<const char*>(buffer), static_cast<size_t>(count));
    return count;
}

int TStrings::Add(const AnsiString& s) {
    // The index is the count before inserting, so the new line goes at the end; on an empty list
    // it is 0.
    int index = GetCount();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const AnsiString& s, TObject* object) {
    int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& other) {
    // Copy first: other may be this list.
    int n = other.GetCount();
    std::vector<std::pair<AnsiString, TObject*>> items;
    items.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) items.emplace_back(other.Get(i), other.GetObject(i));
    // Each object travels with its line; with n fixed beforehand, adding a list to itself doubles
    // it once.
    for (auto& [s, o] : items) AddObject(s, o);
}

void TStrings::Put(int index, const AnsiString& s) {
    // Read before Delete, which drops the line's object; a derived list sees a delete then an
    // insert, not a replacement.
    TObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, s, object);
}

void TStrings::InsertObject(int index, const AnsiString& s, TObject* object) {
    Insert(index, s);
    PutObject(index, object);
}

namespace {

bool SameText(const AnsiString& a, const AnsiString& b) {
    // Unequal lengths fail at once; otherwise the two upper-cased forms are compared.
    if (a.Length() != b.Length()) return false;
    return a.UpperCase() == b.UpperCase();
}

}  // namespace

int TStrings::IndexOf(const AnsiString& s) const {
    int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (SameText(Get(i), s)) return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* object) const {
    int n = GetCount();
    for (int i = 0; i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::Exchange(int index1, int index2) {
    if (index1 == index2) return;
    // Line index1 is saved first because the next Put overwrites it; Put keeps the old object, so
    // each object is then set explicitly.
    AnsiString s1 = Get(index1);
    TObject* o1 = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, s1);
    PutObject(index2, o1);
}

void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    AnsiString s = Get(curIndex);
    TObject* object = GetObject(curIndex);
    // newIndex counts after the deletion: Move(0, 2) on [TWO, one, zero] gives [one, zero], then
    // inserts at 2, giving [one, zero, TWO].
    Delete(curIndex);
    InsertObject(newIndex, s, object);
}

AnsiString TStrings::GetText() const {
    std::string out;
    int n = GetCount();
    for (int i = 0; i < n; ++i) {
        AnsiString line = Get(i);
        out.append(line.data(), static_cast<size_t>(line.Length()));
        // The last line gets CR LF too; an empty list gives empty text.
        out += "\r\n";
    }
    return AnsiString(std::move(out));
}

void TStrings::SetText(const AnsiString& text) {
    Clear();
    // Clear runs first, so any previous lines are gone even when the text is empty.
    const char* p = text.c_str();  // a NUL ends the text
    while (*p) {
        const char* start = p;
        while (*p && *p != '\r' && *p != '\n') ++p;
        Add(AnsiString(start, static_cast<int>(p - start)));
        // CR then LF is one break, so "a\n\r\nb" gives a, empty, b; a final break ends the loop at
        // the NUL, adding no empty line.
        if (*p == '\r') ++p;
        if (*p == '\n') ++p;
    }
}

void TStrings::LoadFromFile(const std::string& fileName) {
    // Binary mode keeps CR bytes, so SetText sees the file's own line breaks.
    std::ifstream in(fileName, std::ios::binary);
    // Thrown before SetText's Clear, so a file that cannot be opened leaves the list unchanged.
    if (!in) throw EFOpenError(fileName, errno);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EFOpenError(fileName, errno, "read error");
    SetText(AnsiString(std::move(bytes)));
}

void TStrings::SaveToFile(const std::string& fileName) const {
    AnsiString text = GetText();
    SaveBytesToFile(fileName, text.Std());
}

void TStrings::SaveToStream(TStream& stream) const {
    AnsiString text = GetText();
    stream.Write(text.data(), text.Length());
}
