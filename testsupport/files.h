// Whole files as bytes, and the paths of files in the source tree.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// Replaces the file with exactly these bytes (no line-end conversion).
// Throws std::runtime_error naming the file when it cannot be written.
void WriteFile(const std::string& path, std::string_view bytes);

// All bytes of the file; "" when it is missing or cannot be read.
std::string ReadFile(const std::string& path);

// The root of the source tree: $WB_SOURCE_DIR (which CTest sets for every
// test), else the folder the build was configured from.
std::string SourceDir();
// SourceDir() + "/" + relative.
std::string SourcePath(const std::string& relative);

}  // namespace testsupport
