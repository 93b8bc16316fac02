// Writing a whole file safely. The bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target, so a
// crash or a full disk never leaves a half-written file: on any failure the
// old file is intact, the temporary file is removed and EFCreateError is
// thrown naming the target file and the reason.
#pragma once

#include <string>
#include <string_view>

void SaveBytesToFile(const std::string& fileName, std::string_view bytes);
