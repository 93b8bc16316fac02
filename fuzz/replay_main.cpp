// Replays every kept input of fuzz/corpus/<target>/ through the target's
// LLVMFuzzerTestOneInput, so that the normal and sanitizer builds re-run
// every input the fuzzer found or that was kept as a regression case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace {

TEST(FuzzReplay, KeptInputsHold) {
    const std::filesystem::path folder =
        testsupport::SourcePath(std::string("fuzz/corpus/") + FUZZ_NAME);
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no kept inputs in " << folder;

    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        fuzz::gReplaying = file.string();
        const std::string bytes = testsupport::ReadFile(file.string());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size()),
                  0);
    }
    fuzz::gReplaying.clear();
}

}  // namespace
