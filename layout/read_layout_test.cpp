/*
 * Tests ReadLayout under each policy on files written to a scratch folder: bare layout sections, a
 * whole run, and a run cut after its BEST section, plus a missing path, the folder itself, and
 * files without usable KEY lines. Body, Section and WholeRun build the file bytes with CR LF line
 * ends. A table of cases then checks the problem kind and its text, and for each good read the
 * alive flag, the score and the keys.
 */
#include "layout/read_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "layout/test_layout.h"
#include "testsupport/files.h"
#include "testsupport/scratch_dir.h"

namespace {

// The layout section body of g as a file holds it (CR LF lines).
std::string Body(const Gene& g) {
    strs lines;
    g.Write(lines);
    std::string bytes;
    for (const str& line : lines) bytes += std::string(line) + "\r\n";
    return bytes;
}

std::string Section(const std::string& name, const std::string& body) {
    return "<" + name + ">\r\n" + body + "</" + name + ">\r\n";
}

// A whole run: MAIN with seed 7 and generation 3, BEST, and every gene section.
std::string WholeRun(const std::string& best, const std::string& gene) {
    std::string bytes = Section("MAIN", "mSeed = 7\r\nmYear = 3\r\nmState = 2\r\n");
    bytes += Section("BEST", best);
    // Every gene section gets the same body; cut.vy1 below stops just before the second one,
    // GENE00000001.
    for (unsigned j = 0; j < GENE_MAX; ++j) bytes += Section(GeneSectionName(j), gene);
    return bytes;
}

// Every policy on the same files: which files give a layout, why the others
// give none, and what the layout holds.
TEST(ReadLayout, EachPolicyTakesItsFilesAndNamesWhyNot) {
    testsupport::TScratchDir dir("read_layout");
    const Gene home = HomeLayout();
    Gene dead = home;
    dead.alive = 0;
    Gene stored = home;
    stored.score = 17;
    Gene twice = home;  // the part of one free key on another free key too
    unsigned freeKeys[2], n = 0;
    for (unsigned k = 0; k < unsigned(KEY_MAX) && n < 2; ++k)
        if (fixedKey[home.pos2part[k]] == NO_KEY) freeKeys[n++] = k;
    // Copies the part of the first free key onto the second free key, so that part sits on two
    // keys and the second key's part on none.
    twice.pos2part[freeKeys[1]] = twice.pos2part[freeKeys[0]];
    // BEST holds the copy with score 17 and the gene sections hold home, so a read of the run
    // reports score 17.
    const std::string whole = WholeRun(Body(stored), Body(home));

    testsupport::WriteFile(dir / "alive.txt", Body(home));
    testsupport::WriteFile(dir / "dead.txt", Body(dead));
    testsupport::WriteFile(dir / "scored.txt", Body(stored));
    testsupport::WriteFile(dir / "twice.txt", Body(twice));
    // One file has fields but no KEY line; the other has a KEY line of two bytes that are not part
    // codes.
    testsupport::WriteFile(dir / "nokeys.txt", "alive = 1\r\nscore = 5\r\n");
    testsupport::WriteFile(dir / "badkey.txt", "alive = 1\r\nKEY = AB\r\n");
    testsupport::WriteFile(dir / "run.vy1", whole);
    testsupport::WriteFile(dir / "cut.vy1", whole.substr(0, whole.find("<GENE00000001>")));

    using P = TLayoutPolicy;
    using W = TLayoutProblem;
    // The key to the labels that the Keys policy appends to Validate's text.
    const std::string consistency =
        " (Multi: parts on several keys, No: parts on no key, Fix: fixed parts on a wrong key)";
    // Keys reports only "cannot be read" for a missing path or a folder, while Stored and Shown
    // pass on the run-file reader's own text. Keys and Shown take a dead layout as alive. Stored
    // refuses a dead or inconsistent layout and a run missing a gene section, while Keys still
    // reads that cut run's whole BEST section.
    struct Case {
        const char* file;
        P policy;
        W why;
        std::string problem;
        uint8_t alive;
        uint64_t score;
    } cases[] = {
        {"missing.vy1", P::Keys, W::File, "cannot be read", 0, 0},
        {"missing.vy1", P::Stored, W::File, "cannot be read: No such file or directory", 0, 0},
        {"missing.vy1", P::Shown, W::File, "cannot be read: No such file or directory", 0, 0},
        {"", P::Keys, W::File, "cannot be read", 0, 0},  // the folder itself
        {"", P::Stored, W::File, "is a folder", 0, 0},
        {"alive.txt", P::Keys, W::None, "", 1, 0},
        {"alive.txt", P::Stored, W::None, "", 1, 0},  // stored without a score: not scored
        {"alive.txt", P::Shown, W::None, "", 1, 0},
        {"scored.txt", P::Stored, W::None, "", 1, 17},
        {"dead.txt", P::Keys, W::None, "", 1, 0},
        {"dead.txt", P::Stored, W::NotAlive, "holds no alive, consistent layout", 0, 0},
        {"dead.txt", P::Shown, W::None, "", 1, 0},
        {"twice.txt", P::Keys, W::Inconsistent,
         "not a consistent layout: Multi" + std::string(1, CodeOfPart(home.pos2part[freeKeys[0]])) +
             " No" + std::string(1, CodeOfPart(home.pos2part[freeKeys[1]])) + " part2pos" +
             std::to_string(home.pos2part[freeKeys[1]]) + " " + consistency,
         1, 0},
        {"twice.txt", P::Stored, W::NotAlive, "holds no alive, consistent layout", 0, 0},
        {"twice.txt", P::Shown, W::None, "", 1, 0},  // shown as it stands
        {"nokeys.txt", P::Keys, W::NoKeys, "holds no layout (no KEY lines)", 0, 0},
        {"nokeys.txt", P::Stored, W::File, "is not a run file", 0, 0},
        {"badkey.txt", P::Keys, W::BadKeyLine,
         "a KEY line holds more than one byte that is no part code", 0, 0},
        {"run.vy1", P::Keys, W::None, "", 1, 17},
        {"run.vy1", P::Stored, W::None, "", 1, 17},
        {"cut.vy1", P::Keys, W::None, "", 1, 17},  // its BEST is whole
        {"cut.vy1", P::Stored, W::File, "is incomplete: the GENE00000001 section is missing", 0, 0},
    };
    for (const Case& c : cases) {
        // An empty name stands for the scratch folder itself.
        const std::string path = *c.file ? dir / c.file : dir.Path();
        const std::string what =
            std::string(c.file) + " policy " + std::to_string(static_cast<int>(c.policy));
        const TLayoutRead r = ReadLayout(path, c.policy);
        EXPECT_EQ(static_cast<int>(r.why), static_cast<int>(c.why)) << what;
        EXPECT_EQ(r.Good(), c.why == W::None) << what;
        EXPECT_EQ(std::string(r.problem), c.problem) << what;
        // The layout is checked only when the read succeeded.
        if (c.why != W::None) continue;
        EXPECT_EQ(r.gene.alive, c.alive) << what;
        EXPECT_EQ(r.gene.score, c.score) << what;
        // Shown keeps twice.txt as it stands, so its keys are compared with twice and all the
        // others with home.
        EXPECT_EQ(0, std::memcmp(r.gene.pos2part,
                                 (c.file == std::string("twice.txt") ? twice : home).pos2part,
                                 sizeof home.pos2part))
            << what;
    }
    // A whole run's header comes with its layout.
    const TLayoutRead run = ReadLayout(dir / "run.vy1", TLayoutPolicy::Stored);
    // The reader's TRunFile comes back with the layout, so the seed and generation from the MAIN
    // header are there too.
    EXPECT_TRUE(run.file.IsRun());
    EXPECT_EQ(run.file.seed, 7u);
    EXPECT_EQ(run.file.year, 3u);
}

}  // namespace
