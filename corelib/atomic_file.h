// Writing a whole file so that it is either replaced completely or not at
// all: the bytes go to a temporary file in the same folder, are flushed to
// disk and renamed over the target. On any failure the temporary file is
// removed, an existing file is intact, and EFCreateError names the file and
// the reason. (The form library's file saving uses the same routine.)
#pragma once

#include <string_view>

#include "corelib/str.h"
#include "formlib/fcreate_error.h"
#include "formlib/savefile.h"

inline void WriteFileAtomic(const str& path, std::string_view bytes) {
    SaveBytesToFile(path, bytes);
}
