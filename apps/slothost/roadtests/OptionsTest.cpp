/*
 * Runs argument lists through the option parser and checks both outcomes: no value back means that
 * the options were filled in, a text back is the refusal line. Accepted values are read from the
 * options object passed in, so the cases start from a fresh one and cannot see each other's
 * settings. Defaults, limits, frame shape, refusals and store paths are covered, and the last test
 * checks how trace times and type names are written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "Options.h"
#include "Trace.h"

namespace {

// Puts a program name in front, so that the list has the shape of main's argv with the options
// from index 1 on. The vector is a copy, so the insertion leaves the caller's list alone, but the
// strings behind the pointers must live until the call returns.
std::optional<std::string> parse(std::vector<const char*> arguments, slothost::HostOptions& options) {
    arguments.insert(arguments.begin(), "slothost");
    return slothost::parseOptions(static_cast<int>(arguments.size()), arguments.data(), SLOTHOST_RESOURCES_DIR,
                                  options);
}

TEST(OptionsTest, NothingGivenIsTheDefaultRoad) {
    slothost::HostOptions options;
    ASSERT_EQ(parse({}, options), std::nullopt);
    EXPECT_EQ(options.level, 1);
    EXPECT_EQ(options.spins, 10);
    EXPECT_FALSE(options.autospin);
    EXPECT_EQ(options.download, 0);
    EXPECT_FALSE(options.moreGames);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.realtime);
    EXPECT_EQ(options.frameWidth, 2048);
    EXPECT_EQ(options.frameHeight, 1152);
    EXPECT_EQ(options.networkType, 2);
    EXPECT_TRUE(options.script.empty());
    EXPECT_TRUE(options.trace.empty());
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, 120);
    EXPECT_DOUBLE_EQ(options.downloadTimeoutSeconds, 10);
    EXPECT_TRUE(options.profile.empty());
    EXPECT_TRUE(options.store.empty());
    EXPECT_TRUE(options.socialUser.empty());
    EXPECT_FALSE(options.ads);
    // File names are appended to this folder directly, as with data/GameSettings.json further
    // down, so it must end in a slash.
    EXPECT_EQ(options.resources.back(), '/');
}

TEST(OptionsTest, EveryOptionIsTakenAtItsLimits) {
    slothost::HostOptions options;
    // The frame 16384x12288 sits on two limits at once: the largest width, and exactly 4:3, as
    // 16384 * 3 and 12288 * 4 are both 49152. The seed is the largest unsigned 32-bit value, which
    // a signed 32-bit field could not hold.
    ASSERT_EQ(parse({"--level", "4", "--spins", "0", "--autospin", "--ads", "--download", "9", "--more-games", "--seed", "4294967295",
                     "--clock", "realtime", "--frame", "16384x12288", "--network-type", "-1", "--script", "s.txt",
                     "--trace", "t.txt", "--timeout", "0.5", "--download-timeout", "3600", "--stars", "9999", "--xp",
                     "0", "--credits", "1000000000000000", "--days", "3650", "--social-user",
                     "Player_7-0123456789012345678901234567890123456789012345678901"},
                    options),
              std::nullopt);
    EXPECT_EQ(options.level, 4);
    EXPECT_EQ(options.spins, 0);
    EXPECT_TRUE(options.autospin);
    EXPECT_TRUE(options.ads);
    EXPECT_EQ(options.download, 9);
    EXPECT_TRUE(options.moreGames);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(options.frameWidth, 16384);
    EXPECT_EQ(options.frameHeight, 12288);
    EXPECT_EQ(options.networkType, -1);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.trace, "t.txt");
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, 0.5);
    EXPECT_DOUBLE_EQ(options.downloadTimeoutSeconds, 3600);
    EXPECT_EQ(options.profile.stars, 9999);
    EXPECT_EQ(options.profile.xp, 0.0);
    EXPECT_EQ(options.profile.credits, 1000000000000000LL);
    EXPECT_EQ(options.profile.days, 3650);
    EXPECT_FALSE(options.profile.empty());
    EXPECT_EQ(options.socialUser, "Player_7-0123456789012345678901234567890123456789012345678901");
}

// A frame passes when width * 3 is at least height * 4: 1024x768 gives 3072 on both sides and is
// taken, 1023x768 gives 3069 against 3072 and is refused. Width has no upper ratio, so 16384x1
// passes, while 1x1 is within the pixel range but too narrow.
TEST(OptionsTest, FramesAreLandscapeAtLeastFourByThree) {
    const struct {
        const char* frame;
        bool taken;
    } cases[] = {{"2048x1152", true}, {"1280x720", true},  {"1024x768", true},  {"16384x1", true},
                 {"1x1", false},      {"720x1280", false}, {"1000x800", false}, {"1023x768", false}};
    for (const auto& c : cases) {
        slothost::HostOptions options;
        const std::optional<std::string> error = parse({"--frame", c.frame}, options);
        EXPECT_EQ(!error.has_value(), c.taken) << c.frame << ": " << error.value_or("taken");
        if (error) {
            EXPECT_EQ(*error, std::string("--frame needs a landscape frame at least 4:3 wide, not '") + c.frame + "'");
        }
    }
}

// Each refused value gives the one line that names the option, and the value where one was read.
TEST(OptionsTest, UnusableValuesAreRefusedWithTheirLine) {
    // Held in a variable because a row below stores its c_str() pointer, which must stay valid
    // while the loop runs.
    const std::string file = std::string(SLOTHOST_RESOURCES_DIR) + "data/GameSettings.json";
    const struct {
        std::vector<const char*> arguments;
        std::string line;
    } cases[] = {
        {{"--spins", "-1"}, "--spins needs a whole number from 0 to 100000, not '-1'"},
        {{"--frame", "0x0"}, "--frame needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '0x0'"},
        {{"--frame", "2048x1152x1"}, "--frame needs WIDTHxHEIGHT in pixels (1 to 16384 each), not '2048x1152x1'"},
        {{"--stars", "-1"}, "--stars needs a whole number from 0 to 9999, not '-1'"},
        {{"--stars", "3.5"}, "--stars needs a whole number from 0 to 9999, not '3.5'"},
        {{"--xp", "-0.5"}, "--xp needs a number from 0 to 1e15, not '-0.5'"},
        {{"--xp", "nan"}, "--xp needs a number from 0 to 1e15, not 'nan'"},
        {{"--xp", "inf"}, "--xp needs a number from 0 to 1e15, not 'inf'"},
        {{"--credits", "1e6"}, "--credits needs a whole number from 0 to 1000000000000000, not '1e6'"},
        {{"--credits", "1000000000000001"},
         "--credits needs a whole number from 0 to 1000000000000000, not '1000000000000001'"},
        {{"--days", "0"}, "--days needs a whole number from 1 to 3650, not '0'"},
        {{"--download-timeout", "0"}, "--download-timeout needs a number of seconds above 0 and at most 3600, not '0'"},
        {{"--download-timeout", "nan"},
         "--download-timeout needs a number of seconds above 0 and at most 3600, not 'nan'"},
        {{"--social-user", ""}, "--social-user needs an id of letters, digits, '-' and '_' (at most 64), not ''"},
        {{"--social-user", "a b"}, "--social-user needs an id of letters, digits, '-' and '_' (at most 64), not 'a b'"},
        {{"--store", ""}, "--store needs a folder"},
        {{"--store", file.c_str()}, "--store " + file + " is not a folder"},
    };
    for (const auto& c : cases) {
        slothost::HostOptions options;
        // An accepted value returns no text, which compares unequal to the line, so wrongly taking
        // a value fails here too. The message prints two arguments, so a new row needs at least
        // two.
        EXPECT_EQ(parse(c.arguments, options), c.line) << c.arguments[0] << " " << c.arguments[1];
    }
}

TEST(OptionsTest, AStoreIsAnAbsoluteFolderMadeOnlyWhenTheRunStarts) {
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "slothost-options-test-missing";
    // A folder left over from before would make the existence check at the end fail even though
    // parsing had not created it.
    std::filesystem::remove_all(missing);
    // The parent step is resolved in the result: store/../kept becomes the current folder followed
    // by kept/, with no folder named store set up first.
    const std::string relative = "store/../kept";
    const struct {
        std::string given;
        std::string expected;
    } cases[] = {{missing.string(), missing.string() + "/"},
                 {relative, (std::filesystem::current_path() / "kept").string() + "/"}};
    for (const auto& c : cases) {
        slothost::HostOptions options;
        ASSERT_EQ(parse({"--store", c.given.c_str()}, options), std::nullopt) << c.given;
        EXPECT_EQ(options.store, c.expected);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(OptionsTest, HelpStopsReadingTheRest) {
    slothost::HostOptions options;
    // The unknown option after --help brings no error, because reading has already ended.
    ASSERT_EQ(parse({"--help", "--bogus"}, options), std::nullopt);
    EXPECT_TRUE(options.help);
}

TEST(TraceTest, TimesHaveThreeDecimalsAndTypesTheirReadableNames) {
    const struct {
        // Negative times need their sign handled apart from the whole seconds: -5 / 1000 is 0 in
        // integer division, which would lose the minus of -0.005.
        int64_t ms;
        const char* text;
    } cases[] = {{0, "0.000"}, {1, "0.001"}, {999, "0.999"}, {61234, "61.234"}, {-5, "-0.005"}, {-1500, "-1.500"}};
    for (const auto& c : cases) {
        EXPECT_EQ(slothost::Trace::seconds(c.ms), c.text);
    }
    EXPECT_EQ(slothost::Trace::typeName(typeid(slothost::HostOptions).name()), "slothost::HostOptions");
    // A text that cannot be demangled comes back unchanged instead of empty.
    EXPECT_EQ(slothost::Trace::typeName("not a mangled name"), "not a mangled name");
}

}  // namespace
