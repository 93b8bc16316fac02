// The file errors of the form library. EFCreateError is raised when a file
// cannot be created or written; EFOpenError when an existing file cannot be
// opened. The message names the file and the reason, e.g.
//   Cannot create file "/x/save.log": Permission denied
#pragma once

#include <stdexcept>
#include <string>

class EFileStreamError : public std::runtime_error {
public:
    EFileStreamError(const std::string& message, std::string fileName, int errorNumber)
        : std::runtime_error(message), mFileName(std::move(fileName)), mErrno(errorNumber) {}
    const std::string& FileName() const { return mFileName; }
    // The errno value behind the failure, 0 when none applies.
    int ErrorNumber() const { return mErrno; }

private:
    std::string mFileName;
    int mErrno;
};

class EFCreateError : public EFileStreamError {
public:
    // reason: a short text; errno's text is used when it is empty.
    EFCreateError(const std::string& fileName, int errorNumber, const std::string& reason = "");
};

class EFOpenError : public EFileStreamError {
public:
    EFOpenError(const std::string& fileName, int errorNumber, const std::string& reason = "");
};
