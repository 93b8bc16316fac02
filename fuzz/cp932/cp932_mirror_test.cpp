// The fuzz build's compiler launcher rewrites Japanese literals into CP932
// byte escapes. This test compiles the same literals twice with GCC: as they
// stand (the build's -fexec-charset=CP932) and as the launcher rewrites them
// (a generated copy compiled with the UTF-8 execution character set), and
// requires the very same bytes, so the fuzzed code sees what the programs see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

std::vector<std::string> MirroredLiterals();

namespace {

std::vector<std::string> OriginalLiterals() {
    return {
#define LITERAL(s) std::string(s, sizeof(s) - 1),
#include "literals.inc"
#undef LITERAL
    };
}

TEST(Cp932Mirror, RewrittenLiteralsHaveTheBytesGccGives) {
    const auto original = OriginalLiterals();
    const auto mirrored = MirroredLiterals();
    ASSERT_EQ(original.size(), mirrored.size());
    for (size_t i = 0; i < original.size(); ++i)
        EXPECT_EQ(mirrored[i], original[i]) << "literal " << i;
    // The table really holds CP932 text: 記 is 0x8B 0x4C.
    EXPECT_EQ(original[0].substr(0, 2), std::string("\x8B\x4C"));
}

}  // namespace
