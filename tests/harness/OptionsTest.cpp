/*
 * Checks how command-line words become an Options and how one line of a driver script is split
 * into words. parseOptions fills the Options it is given, or returns false with a reason in error.
 * The accepted lists check the values read and the settings that other flags imply; the refused
 * ones check that a reason is given, not its wording. Each parse starts from a fresh Options, so
 * no case leans on another.
 */
#include "harness/Options.h"
#include "harness/Driver.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, GoodFlags) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--script", "a.txt", "--seed", "-3", "--data-dir", "d", "--assets", "r",
                              "--clock", "2026-12-24 20:15", "--frames", "12", "--stage", "41"},
                             o, error))
        << error;
    // No --headless is among the flags: the others turn it on.
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "a.txt");
    // A value may start with a minus sign without being taken for a flag.
    EXPECT_EQ(o.seed, -3);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.assets, "r");
    EXPECT_EQ(o.clock, "2026-12-24 20:15");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.stage, 41);
    EXPECT_FALSE(o.autoplay);
    EXPECT_FALSE(o.moves);
}

TEST(Options, AutoplayIsHeadlessAndTakesMoves) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--autoplay", "--moves", "25", "--stage", "20", "--skill", "2"}, o, error))
        << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.moves, 25);
    EXPECT_EQ(o.stage, 20);
    EXPECT_EQ(o.skill, 2);
}

TEST(Options, StageReportIsHeadlessWithThreeSeedsUnlessGiven) {
    Options o;
    std::string error;
    ASSERT_TRUE(parseOptions({"--stage-report", "out.md"}, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.stageReport, "out.md");
    EXPECT_EQ(o.seeds, 3);
    Options given;
    // --seeds comes before the flag it depends on, so the pair can only be judged once all the
    // words are read, and the default of 3 must not replace the 1.
    ASSERT_TRUE(parseOptions({"--seeds", "1", "--stage-report", "r.md"}, given, error)) << error;
    EXPECT_EQ(given.seeds, 1);
}

TEST(Options, ReplaysAndKillRuns) {
    Options record, replay, kill;
    std::string error;
    ASSERT_TRUE(
        parseOptions({"--record", "r.jsonl", "--seed", "5", "--headless", "--stage", "3"}, record, error))
        << error;
    EXPECT_EQ(record.record, "r.jsonl");
    ASSERT_TRUE(parseOptions({"--replay", "r.jsonl", "--headless", "--assets", "a"}, replay, error)) << error;
    EXPECT_EQ(replay.replay, "r.jsonl");
    // --script is enough to allow --kill-at-frame, which is refused when it stands alone.
    ASSERT_TRUE(parseOptions({"--script", "s", "--kill-at-frame", "1200"}, kill, error)) << error;
    EXPECT_EQ(kill.killAtFrame, 1200ul);
}

TEST(Options, BadFlagsSayWhy) {
    // The rows cover missing, malformed and out-of-range values, flags without the one they need,
    // and flags that exclude each other. Some sit just past a limit: --skill 3 fails where 2 is
    // accepted above.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seed"},
        {"--seed", "x1"},
        {"--frames", "-1"},
        {"--clock", "2026-13-01 10:00"},
        {"--clock", "tomorrow"},
        {"--script"},
        {"--stage", "-1"},
        {"--stage", "two"},
        {"--autoplay", "--moves"},
        {"--autoplay", "--moves", "0"},
        {"--autoplay", "--moves", "ten"},
        {"--moves", "5"},
        {"--autoplay", "--skill", "3"},
        {"--autoplay", "--skill", "clear"},
        {"--skill", "1"},
        {"--autoplay", "--script", "a.txt"},
        {"--stage-report"},
        {"--stage-report", "r.md", "--seeds", "0"},
        {"--stage-report", "r.md", "--seeds", "two"},
        {"--seeds", "2"},
        {"--stage-report", "r.md", "--autoplay"},
        {"--stage-report", "r.md", "--stage", "3"},
        {"--record"},
        {"--replay"},
        {"--replay", "r.jsonl", "--seed", "3"},
        {"--replay", "r.jsonl", "--data-dir", "d"},
        {"--replay", "r.jsonl", "--record", "s.jsonl"},
        {"--replay", "r.jsonl", "--headless", "--stage", "2"},
        {"--record", "r.jsonl", "--stage-report", "r.md"},
        {"--record", "r.jsonl", "--autoplay"},
        {"--kill-at-frame", "100"},
        {"--headless", "--kill-at-frame", "0"},
        {"--headless", "--kill-at-frame", "100", "--record", "r.jsonl"},
    };
    for (const auto& args : bad) {
        Options o;
        std::string error;
        // Many rows start with the same flag, so the word count helps to tell which one failed.
        EXPECT_FALSE(parseOptions(args, o, error)) << args[0] << " " << args.size();
        EXPECT_FALSE(error.empty()) << args[0] << " " << args.size();
    }
}

TEST(DriverLine, WordsCommentsAndQuotes) {
    EXPECT_EQ(splitDriverLine("tap 10 20  # a tap"), (std::vector<std::string>{"tap", "10", "20"}));
    EXPECT_EQ(splitDriverLine("clock \"2026-01-01 08:00\""),
              (std::vector<std::string>{"clock", "2026-01-01 08:00"}));
    EXPECT_TRUE(splitDriverLine("   # nothing").empty());
    // A script with Windows line ends leaves a carriage return on the line, which must not join
    // the last word.
    EXPECT_EQ(splitDriverLine("press start\r"), (std::vector<std::string>{"press", "start"}));
}

} // namespace
