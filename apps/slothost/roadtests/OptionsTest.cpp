#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "Options.h"
#include "Trace.h"

namespace {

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
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.realtime);
    EXPECT_EQ(options.frameWidth, 2048);
    EXPECT_EQ(options.frameHeight, 1152);
    EXPECT_EQ(options.networkType, 2);
    EXPECT_TRUE(options.script.empty());
    EXPECT_TRUE(options.trace.empty());
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, 120);
    EXPECT_EQ(options.resources.back(), '/');
}

TEST(OptionsTest, EveryOptionIsTakenAtItsLimits) {
    slothost::HostOptions options;
    ASSERT_EQ(parse({"--level", "4", "--spins", "0", "--autospin", "--download", "9", "--seed", "4294967295",
                     "--clock", "realtime", "--frame", "1x16384", "--network-type", "-1", "--script", "s.txt",
                     "--trace", "t.txt", "--timeout", "0.5"},
                    options),
              std::nullopt);
    EXPECT_EQ(options.level, 4);
    EXPECT_EQ(options.spins, 0);
    EXPECT_TRUE(options.autospin);
    EXPECT_EQ(options.download, 9);
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.realtime);
    EXPECT_EQ(options.frameWidth, 1);
    EXPECT_EQ(options.frameHeight, 16384);
    EXPECT_EQ(options.networkType, -1);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.trace, "t.txt");
    EXPECT_DOUBLE_EQ(options.timeoutSeconds, 0.5);
}

TEST(OptionsTest, HelpStopsReadingTheRest) {
    slothost::HostOptions options;
    ASSERT_EQ(parse({"--help", "--bogus"}, options), std::nullopt);
    EXPECT_TRUE(options.help);
}

TEST(TraceTest, TimesHaveThreeDecimalsAndTypesTheirReadableNames) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {{0, "0.000"}, {1, "0.001"}, {999, "0.999"}, {61234, "61.234"}, {-5, "-0.005"}, {-1500, "-1.500"}};
    for (const auto& c : cases) {
        EXPECT_EQ(slothost::Trace::seconds(c.ms), c.text);
    }
    EXPECT_EQ(slothost::Trace::typeName(typeid(slothost::HostOptions).name()), "slothost::HostOptions");
    EXPECT_EQ(slothost::Trace::typeName("not a mangled name"), "not a mangled name");
}

}  // namespace
