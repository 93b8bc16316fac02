/*
 * Builds the messages of the two file errors, then passes the message, file name and errno on to
 * EFileStreamError.
 */
#include "formlib/fcreate_error.h"

#include <cstring>

namespace {

std::string Describe(const char* what, const std::string& fileName, int errorNumber,
                     const std::string& reason) {
    std::string message = std::string(what) + " \"" + fileName + "\"";
    std::string why = reason;
    // A given reason wins over errno's text. With no reason and errno 0 the message is just, for
    // example, Cannot open file "a.ini".
    if (why.empty() && errorNumber != 0) why = std::strerror(errorNumber);
    if (!why.empty()) message += ": " + why;
    return message;
}

}  // namespace

EFCreateError::EFCreateError(const std::string& fileName, int errorNumber,
                             const std::string& reason)
    : EFileStreamError(Describe("Cannot create file", fileName, errorNumber, reason), fileName,
                       errorNumber) {}

EFOpenError::EFOpenError(const std::string& fileName, int errorNumber, const std::string& reason)
    : EFileStreamError(Describe("Cannot open file", fileName, errorNumber, reason), fileName,
                       errorNumber) {}
