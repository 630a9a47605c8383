/*
 * Checks the limit of 64 nesting levels on level files and on settings files. Both tests write a
 * file, load it through the manager that normally reads it, and expect a message naming the file
 * and the offset of the offending bracket. A refused level ends in a contract violation, while
 * refused settings give way to the bundled file. In both, 63 arrays inside the root object are the
 * last accepted depth and 64 the first refused one.
 */
#include <memory>
#include <string>

#include "GameSettingsTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "level/parser/LevelManager.h"

namespace {

constexpr const char* kTooDeep = "nested deeper than 64 levels at offset ";

// A root member holding `depth` arrays: with the root object the text nests depth + 1 levels.
std::string deepMember(int depth) {
    return ", \"Notes\": " + std::string(depth, '[') + std::string(depth, ']');
}

// Where the bracket that goes one level too deep sits in `text`, whose deep member starts at "Notes".
std::string tooDeepAt(const std::string& text) {
    // The search text is 9 characters long with its trailing space, so adding 9 lands on the first
    // bracket, which is level 2 inside the root object. The 64th bracket, 63 characters further
    // on, is level 65.
    return kTooDeep + std::to_string(text.find("\"Notes\": ") + 9 + 63);
}

class LevelFileDepthTest : public ::testing::Test {
protected:
    std::string writeLevel(const std::string& text) {
        const std::string path = harness.writablePath() + "level.json";
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeText(path, text));
        return path;
    }

    engine::testing::Harness harness;  // throwing contract handler, fresh writable folder
    // Members are initialised in declaration order: parser is built from bonusGameParser and
    // manager from parser, so these three must keep this order.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelManager manager{parser, ProgressionMechanic::Nonlinear};
};

TEST_F(LevelFileDepthTest, LevelFileNestedDeeperThanTheLimitIsRefusedNamingTheFile) {
    for (int depth : {64, 100000}) {
        SCOPED_TRACE(depth);
        LevelText text;
        text.extra = deepMember(depth);
        const std::string path = writeLevel(text.str());
        engine::testing::LogCapture log;
        expectViolation([&] { manager.load(path, 1); }, "Levels JSON file contains error.");
        EXPECT_EQ(log.countContaining("level file " + path + " is not valid JSON: " + tooDeepAt(text.str())), 1u);
        EXPECT_FALSE(manager.isLevelDataLoaded(1));
    }
    LevelText text;
    text.extra = deepMember(63);
    manager.load(writeLevel(text.str()), 1);
    // Level 1 was refused twice above, so this also shows that a refusal doesn't block a later
    // load.
    EXPECT_TRUE(manager.isLevelDataLoaded(1));
}

// Bundled file: fixtures/l4/bundle/data/GameSettings.json, 777 start credits.
class SettingsFileDepthTest : public GameSettingsTest {
protected:
    SettingsFileDepthTest() : GameSettingsTest(std::string(SLOT_TEST_FIXTURES_DIR) + "l4/bundle/") {}

    long long startCreditsFrom(const std::string& text) {
        const std::string path = writeFile("simulation.json", text);
        // The manager is a temporary that lives until the end of this statement, long enough for
        // the credits to be copied into the return value.
        return GameSettingsManager(std::make_shared<FixedPathProvider>(path, "data/GameSettings.json"))
            .getGameSettingsData()
            .startCredits;
    }
};

TEST_F(SettingsFileDepthTest, SettingsFileNestedDeeperThanTheLimitGivesWayToTheBundledFile) {
    for (int depth : {64, 100000}) {
        SCOPED_TRACE(depth);
        // The sink keeps collecting across passes, and the check below wants exactly one line for
        // this depth.
        logLines.clear();
        const std::string text = withMembers(settingsWithCredits(4242), deepMember(depth));
        EXPECT_EQ(startCreditsFrom(text), 777);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("simulation.json"), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(tooDeepAt(text)), std::string::npos) << logLines[0];
    }
    EXPECT_EQ(startCreditsFrom(withMembers(settingsWithCredits(4242), deepMember(63))), 4242);
}

}  // namespace
