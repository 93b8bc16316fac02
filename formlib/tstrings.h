// TStrings: the form library's abstract string list. A derived class supplies
// the storage through Get, GetCount, GetObject, PutObject, Clear, Delete and
// Insert; every other operation (Add, AddObject, Put, InsertObject, IndexOf,
// Exchange, Move, GetText, SetText, LoadFromFile, SaveToFile, SaveToStream)
// is built only on those, so a derived list sees every change through them.
#pragma once

#include <string>

#include "formlib/ansistring.h"

// Base of the objects a list may carry beside its lines. Lists never own them.
class TObject {
public:
    virtual ~TObject() = default;
};

// A byte sink for SaveToStream.
class TStream {
public:
    virtual ~TStream() = default;
    // Writes count bytes; returns the number written.
    virtual int Write(const void* buffer, int count) = 0;
};

// A TStream that collects the bytes in memory.
class TMemoryStream : public TStream {
public:
    int Write(const void* buffer, int count) override;
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

class TStrings : public TObject {
public:
    ~TStrings() override = default;

    // The storage operations, overridden by every list.
    virtual AnsiString Get(int index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int index) const = 0;
    virtual void PutObject(int index, TObject* object) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Insert(int index, const AnsiString& s) = 0;

    // Built on the storage operations.
    int Count() const { return GetCount(); }
    AnsiString Strings(int index) const { return Get(index); }
    TObject* Objects(int index) const { return GetObject(index); }

    // Appends s; returns its index.
    virtual int Add(const AnsiString& s);
    // Appends s and stores object at the new line's index; returns that index.
    virtual int AddObject(const AnsiString& s, TObject* object);
    void Append(const AnsiString& s) { Add(s); }
    virtual void AddStrings(const TStrings& other);
    // Replaces line index, keeping its object.
    virtual void Put(int index, const AnsiString& s);
    virtual void InsertObject(int index, const AnsiString& s, TObject* object);
    // Index of the first line equal to s ignoring the case of ASCII letters
    // (double-byte characters compared exactly); -1 when absent.
    virtual int IndexOf(const AnsiString& s) const;
    virtual int IndexOfObject(TObject* object) const;
    // Swaps two lines and their objects.
    virtual void Exchange(int index1, int index2);
    // Moves a line with its object from curIndex to newIndex.
    virtual void Move(int curIndex, int newIndex);

    // Every line followed by CR LF.
    virtual AnsiString GetText() const;
    // Clears, then adds the lines of text. CR, LF and CR LF each end a line; a
    // NUL ends the text; a final line break gives no empty last line.
    virtual void SetText(const AnsiString& text);

    // Reads the file's bytes and SetText's them; throws EFOpenError when the
    // file cannot be opened (the list is then unchanged).
    virtual void LoadFromFile(const std::string& fileName);
    // Writes GetText() to the file, replacing it atomically (temporary file in
    // the same folder, flushed, then renamed over it). Throws EFCreateError
    // naming the file and the reason; an existing file is then left intact.
    virtual void SaveToFile(const std::string& fileName) const;
    virtual void SaveToStream(TStream& stream) const;
};
