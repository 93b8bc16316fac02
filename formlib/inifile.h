// TMemIniFile: the form library's in-memory reader of Windows ini files.
// The whole file is read once; a missing or unreadable file reads as empty,
// so every key takes its default. Bytes are kept as they are (Shift-JIS).
//
// Format: "[Section]" lines open sections; "Key=Value" lines inside a
// section; blanks around section names, keys and values are trimmed; lines
// whose first non-blank byte is ';' and lines before the first section are
// ignored; a line without '=' is not a key. Lines end with CR LF, LF or CR.
// Section and key names compare without regard to the case of ASCII letters
// (double-byte characters compare exactly). When a section or a key occurs
// twice, the first one is used. Quotes around values are kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formlib/ansistring.h"

class TStrings;

class TMemIniFile {
public:
    explicit TMemIniFile(const std::string& fileName);
    // An empty reader; fill it with SetText.
    TMemIniFile() = default;

    const std::string& FileName() const { return mFileName; }
    // Replaces the contents by the ini text.
    void SetText(std::string_view text);

    bool SectionExists(const AnsiString& section) const;
    bool ValueExists(const AnsiString& section, const AnsiString& ident) const;
    AnsiString ReadString(const AnsiString& section, const AnsiString& ident,
                          const AnsiString& defaultValue) const;
    // Decimal, or hexadecimal with "0x" or "$"; a missing key or a value that
    // is not a whole 32-bit number gives the default.
    int ReadInteger(const AnsiString& section, const AnsiString& ident, int defaultValue) const;
    // The integer value is not 0; a missing key or a non-number gives the default.
    bool ReadBool(const AnsiString& section, const AnsiString& ident, bool defaultValue) const;
    // A decimal floating-point number ('.' as the separator); otherwise the default.
    double ReadFloat(const AnsiString& section, const AnsiString& ident, double defaultValue) const;

    // Clears the list and adds the names, in file order.
    void ReadSections(TStrings& sections) const;
    void ReadSection(const AnsiString& section, TStrings& keys) const;
    // Clears the list and adds "Key=Value" lines of the section.
    void ReadSectionValues(const AnsiString& section, TStrings& values) const;

private:
    struct Entry {
        AnsiString key, value;
    };
    struct Section {
        AnsiString name;
        std::vector<Entry> entries;
    };
    const Section* FindSection(const AnsiString& name) const;
    const Entry* Find(const AnsiString& section, const AnsiString& ident) const;

    std::string mFileName;
    std::vector<Section> mSections;
};
