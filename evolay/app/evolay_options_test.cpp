/*
 * Tests ParseEvolayArgs and EvolayUsage with tables of argument lists. Each case checks the return
 * code (-1 to go on, 0 for help, 1 for an error), the fields it fills and the message. Accepted
 * lines must leave the message empty; rejected ones must carry the error text and the usage text.
 * Some tests reuse one options object across parses, so the parser must start each parse from the
 * default fields instead of merging with the last result.
 */
#include "evolay/app/evolay_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Prepends a program name because the parser reads only argv[1..argc-1]. args is taken by value,
// so the insert leaves the caller's list alone, and its data() serves as argv.
int Parse(std::vector<const char*> args, TEvolayOptions& opt, std::string& message) {
    args.insert(args.begin(), "Evolay");
    return ParseEvolayArgs(static_cast<int>(args.size()), args.data(), opt, message);
}

TEST(EvolayOptions, AcceptedCommandLines) {
    struct Case {
        std::vector<const char*> args;
        bool hasSeed;
        uint32_t seed;
        bool hasGenerations;
        uint32_t generations;
        const char* load;
        const char* save;
        const char* snapshots;
    };
    // --seed may stand before --batch. Both the "--name value" and "--name=value" forms work.
    // 4294967295 is the largest seed a uint32_t holds. A repeated option keeps its last value, and
    // the word after --save is the file name even when it looks like an option.
    const Case cases[] = {
        {{"--batch"}, false, 0, false, 0, "", "", ""},
        {{"--batch", "--seed", "1", "--generations", "2", "--save", "out.vy1"},
         true,
         1,
         true,
         2,
         "",
         "out.vy1",
         ""},
        {{"--seed=4294967295", "--batch", "--generations=0"},
         true,
         4294967295u,
         true,
         0,
         "",
         "",
         ""},
        {{"--batch", "--load", "a.vy1", "--snapshot-dir", "snaps"},
         false,
         0,
         false,
         0,
         "a.vy1",
         "",
         "snaps"},
        {{"--batch", "--seed", "5", "--seed", "6"}, true, 6, false, 0, "", "", ""},  // the last one
                                                                                     // wins
        {{"--batch", "--save", "--odd-name"}, false, 0, false, 0, "", "--odd-name", ""},
    };
    for (const Case& c : cases) {
        TEvolayOptions opt;
        std::string message;
        EXPECT_EQ(Parse(c.args, opt, message), -1) << message;
        EXPECT_TRUE(opt.batch);
        EXPECT_FALSE(opt.window);
        EXPECT_EQ(opt.hasSeed, c.hasSeed);
        EXPECT_EQ(opt.seed, c.seed);
        EXPECT_EQ(opt.hasGenerations, c.hasGenerations);
        EXPECT_EQ(opt.generations, c.generations);
        EXPECT_EQ(opt.loadFile, c.load);
        EXPECT_EQ(opt.saveFile, c.save);
        EXPECT_EQ(opt.snapshotDir, c.snapshots);
        EXPECT_EQ(message, "");
    }
}

TEST(EvolayOptions, RejectedCommandLinesExplainAndShowTheUsage) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The first two cases show that batch options without --batch are refused. 4294967296 is one
    // past the uint32_t range, and -1, 2x and the empty string are refused as numbers; the error
    // quotes each one back.
    const Case cases[] = {
        {{"--seed", "3"}, "start it with --batch"},
        {{"--load", "a.vy1"}, "start it with --batch"},
        {{"--batch", "--seed"}, "--seed needs a number"},
        {{"--batch", "--seed", "-1"}, "not \"-1\""},
        {{"--batch", "--seed", "4294967296"}, "not \"4294967296\""},
        {{"--batch", "--generations", "2x"}, "not \"2x\""},
        {{"--batch", "--generations", ""}, "not \"\""},
        {{"--batch", "--load"}, "--load needs a file name"},
        {{"--batch", "--save="}, "--save needs a non-empty name"},
        {{"--batch", "--fast"}, "unknown argument \"--fast\""},
        {{"--batch", "extra"}, "unknown argument \"extra\""},
        {{"--batch=1"}, "--batch takes no value"},
    };
    for (const Case& c : cases) {
        TEvolayOptions opt;
        std::string message;
        EXPECT_EQ(Parse(c.args, opt, message), 1) << c.error;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
        EXPECT_NE(message.find("Evolay --batch [--seed N]"), std::string::npos);
    }
}

TEST(EvolayOptions, RunsQuietLogAndRank) {
    TEvolayOptions opt;
    std::string message;
    ASSERT_EQ(Parse({"--batch", "--runs", "3", "--quiet", "--log=run.log", "--allow-default-times"},
                    opt, message),
              -1)
        << message;
    EXPECT_TRUE(opt.allowDefaultTimes);
    EXPECT_TRUE(opt.hasRuns);
    EXPECT_EQ(opt.runs, 3u);
    EXPECT_TRUE(opt.quiet);
    EXPECT_EQ(opt.logFile, "run.log");
    EXPECT_FALSE(opt.rank);

    // Everything after --rank is a file, also names that look like options
    // after "--".
    ASSERT_EQ(Parse({"--rank", "a.vy1", "b=c.vy1", "--", "--odd.vy1"}, opt, message), -1)
        << message;
    // opt was just filled by a --batch parse, so batch being false here proves nothing carried
    // over. "b=c.vy1" keeps its equals sign, because file names are not split like "--name=value".
    EXPECT_TRUE(opt.rank);
    EXPECT_FALSE(opt.batch);
    EXPECT_EQ(opt.rankFiles, (std::vector<std::string>{"a.vy1", "b=c.vy1", "--odd.vy1"}));

    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // After --rank only the report's options are allowed. --compare wants exactly two files, and
    // --text needs a name after it. Any batch flag before --rank is refused, even
    // --allow-default-times.
    const Case cases[] = {
        {{"--batch", "--runs", "0"}, "--runs needs at least 1"},
        {{"--batch", "--quiet=1"}, "--quiet takes no value"},
        {{"--batch", "--log"}, "--log needs a file name"},
        {{"--rank"}, "--rank needs at least one file"},
        {{"--rank", "a.vy1", "--seed", "1"},
         "--rank takes file names and the report's options, not \"--seed\""},
        {{"--rank", "--report=1", "a.vy1"}, "--report takes no value"},
        {{"--rank", "--json", "--tsv", "a.vy1"}, "--json and --tsv exclude each other"},
        {{"--rank", "a.vy1", "--text"}, "--text needs a file name"},
        {{"--rank", "--compare", "a.vy1"}, "--compare needs exactly two files"},
        {{"--rank", "--compare", "a", "b", "c"}, "--compare needs exactly two files"},
        {{"--batch", "--rank", "a.vy1"}, "--rank takes only file names"},
        {{"--allow-default-times", "--rank", "a.vy1"}, "--rank takes only file names"},
        {{"--batch", "--allow-default-times=1"}, "--allow-default-times takes no value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.args, opt, message), 1) << c.error;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
    }
}

TEST(EvolayOptions, ReportOptionsGoWithRank) {
    TEvolayOptions opt;
    std::string message;
    // Plain --rank ranks; the report's options may stand anywhere among the
    // files, and each --text adds a text.
    ASSERT_EQ(Parse({"--rank", "a.vy1", "b.vy1"}, opt, message), -1) << message;
    EXPECT_FALSE(opt.report);
    ASSERT_EQ(Parse({"--rank", "a.vy1", "--tsv", "--text", "t1.txt", "b.vy1", "--text=t2.txt"}, opt,
                    message),
              -1)
        << message;
    // --tsv alone turns the report on and sets its format. --text values in both forms collect in
    // order, and the file names around them still go to rankFiles.
    EXPECT_TRUE(opt.report);
    EXPECT_FALSE(opt.compare);
    EXPECT_EQ(opt.reportFormat, "tsv");
    EXPECT_EQ(opt.rankFiles, (std::vector<std::string>{"a.vy1", "b.vy1"}));
    EXPECT_EQ(opt.reportTexts, (std::vector<std::string>{"t1.txt", "t2.txt"}));
    // --compare turns the report on but sets no format. The "tsv" from the last parse is gone,
    // which again shows that each parse starts afresh.
    ASSERT_EQ(Parse({"--rank", "--compare", "a.vy1", "b.vy1"}, opt, message), -1) << message;
    EXPECT_TRUE(opt.report);
    EXPECT_TRUE(opt.compare);
    EXPECT_EQ(opt.reportFormat, "");
    // After "--" even the report's options are files.
    ASSERT_EQ(Parse({"--rank", "--report", "--", "--json"}, opt, message), -1) << message;
    // Before "--" the flag --report is still read as an option, so only "--json" lands in
    // rankFiles and no format is set.
    EXPECT_EQ(opt.reportFormat, "");
    EXPECT_EQ(opt.rankFiles, (std::vector<std::string>{"--json"}));
}

TEST(EvolayOptions, NoArgumentsOpenTheWindow) {
    TEvolayOptions opt;
    std::string message;
    // An empty list, where argv holds only the program name, selects the window and prints
    // nothing.
    EXPECT_EQ(Parse({}, opt, message), -1);
    EXPECT_TRUE(opt.window);
    EXPECT_FALSE(opt.batch);
    EXPECT_EQ(message, "");
    // The window takes another snapshot folder, and nothing else of the batch mode.
    EXPECT_EQ(Parse({"--snapshot-dir", "elsewhere"}, opt, message), -1);
    EXPECT_TRUE(opt.window);
    EXPECT_EQ(opt.snapshotDir, "elsewhere");
    // --seed belongs to the batch mode, so adding it to the window's command line gives exit code
    // 1.
    EXPECT_EQ(Parse({"--snapshot-dir", "elsewhere", "--seed", "1"}, opt, message), 1);
}

TEST(EvolayOptions, HelpWinsAndExitsWithZero) {
    for (std::vector<const char*> args : {std::vector<const char*>{"--help"}, {"--batch", "-h"}}) {
        TEvolayOptions opt;
        std::string message;
        // -h works as well as --help, and help wins even after --batch: the code is 0 and the
        // message is exactly the usage text, with no error line.
        EXPECT_EQ(Parse(args, opt, message), 0);
        EXPECT_EQ(message, EvolayUsage());
    }
    EXPECT_NE(EvolayUsage().find("Without arguments Evolay opens its window"), std::string::npos);
    // The usage text must name every option, the settings document and the default log name, so an
    // option left out of the help fails here.
    for (const char* option :
         {"--seed", "--generations", "--runs", "--load", "--save", "--snapshot-dir", "--log",
          "--quiet", "--rank", "--allow-default-times", "docs/evolay-ini.md", BATCH_LOG_NAME})
        EXPECT_NE(EvolayUsage().find(option), std::string::npos) << option;
}

}  // namespace
