/*
 * Parses ini text once into a vector of sections, each holding its key and value pairs in file
 * order. Every read does a linear search for the first section and key whose names match without
 * regard to ASCII case. The typed reads go through Find and fall back to the caller's default when
 * the entry is missing or does not convert.
 */
#include "formlib/inifile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

#include "formlib/tstrings.h"

namespace {

bool SameName(const AnsiString& a, const AnsiString& b) { return SameUpperCase(a.Std(), b.Std()); }

}  // namespace

TMemIniFile::TMemIniFile(const std::string& fileName) : mFileName(fileName) {
    std::ifstream in(fileName, std::ios::binary);
    // An unreadable file leaves no sections, yet the name is kept for FileName.
    if (!in) return;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SetText(bytes);
}

void TMemIniFile::SetText(std::string_view text) {
    mSections.clear();
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        AnsiString line = AnsiString(text.substr(pos, end - pos)).Trim();
        pos = end;
        // A CR followed by LF counts as one line break; a lone CR or LF also ends a line.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        // AnsiString indexes from 1. The empty check comes first so that line[1] exists.
        if (line.IsEmpty() || line[1] == ';') continue;
        if (line[1] == '[' && line[line.Length()] == ']') {
            // "[ Main ]" has length 8. The 6 bytes from index 2 are " Main ", which trims to
            // "Main".
            AnsiString name = line.SubString(2, line.Length() - 2).Trim();
            mSections.push_back(Section{name, {}});
            // A repeated section is pushed again, and FindSection returns the first one. current
            // is taken afresh after push_back, which may move the sections.
            current = &mSections.back();
            continue;
        }
        if (!current) continue;
        int eq = line.Pos("=");
        if (eq == 0) continue;
        current->entries.push_back(
            Entry{line.SubString(1, eq - 1).Trim(), line.SubString(eq + 1, line.Length()).Trim()});
    }
}

const TMemIniFile::Section* TMemIniFile::FindSection(const AnsiString& name) const {
    for (const Section& s : mSections)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

const TMemIniFile::Entry* TMemIniFile::Find(const AnsiString& section,
                                            const AnsiString& ident) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Entry& e : s->entries)
        if (SameName(e.key, ident)) return &e;
    return nullptr;
}

bool TMemIniFile::SectionExists(const AnsiString& section) const {
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const AnsiString& section, const AnsiString& ident) const {
    return Find(section, ident) != nullptr;
}

AnsiString TMemIniFile::ReadString(const AnsiString& section, const AnsiString& ident,
                                   const AnsiString& defaultValue) const {
    const Entry* e = Find(section, ident);
    return e ? e->value : defaultValue;
}

int TMemIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident,
                             int defaultValue) const {
    const Entry* e = Find(section, ident);
    return e ? e->value.ToIntDef(defaultValue) : defaultValue;
}

bool TMemIniFile::ReadBool(const AnsiString& section, const AnsiString& ident,
                           bool defaultValue) const {
    // A value that is not an integer, such as "yes", falls back to the default as 1 or 0.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

double TMemIniFile::ReadFloat(const AnsiString& section, const AnsiString& ident,
                              double defaultValue) const {
    const Entry* e = Find(section, ident);
    if (!e || e->value.IsEmpty()) return defaultValue;
    // Read with the classic locale so that a user's locale never changes the separator.
    std::istringstream in(e->value.Std());
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail()) return defaultValue;
    in >> std::ws;
    // The whole value must be a number. "1.5" reads, but "1,5" stops at the comma, which is not
    // the end, so it gives the default.
    return in.eof() ? value : defaultValue;
}

void TMemIniFile::ReadSections(TStrings& sections) const {
    sections.Clear();
    for (const Section& s : mSections) sections.Add(s.name);
}

void TMemIniFile::ReadSection(const AnsiString& section, TStrings& keys) const {
    keys.Clear();
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries) keys.Add(e.key);
}

void TMemIniFile::ReadSectionValues(const AnsiString& section, TStrings& values) const {
    values.Clear();
    // The line is rebuilt from the trimmed parts, so " a = b " comes back as "a=b".
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries) values.Add(e.key + "=" + e.value);
}
