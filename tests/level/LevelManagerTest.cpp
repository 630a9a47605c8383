/*
 * Exercises a manager that parses level files and keeps one level per index, and a validator that
 * compares a level file with the level cached for its index. Tests write JSON into the harness's
 * writable folder, load it, often rewrite or remove the file, and then look at the cached level or
 * at the violation raised. The validator works on the same manager as the test, so the order of
 * loading, changing the file and validating decides what is compared with what. Crash-report lines
 * are read back from a recording Java part that is installed for the length of a validator test.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "level/parser/LevelDataValidator.h"
#include "level/parser/LevelManager.h"
#include "level/properties/MetersProperty.h"
#include "lobby/LevelConfigHandler.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "LevelTestSupport.h"

namespace {

// Shared, because a plain load and the validator's comparison stop with this same text when the
// file is absent.
constexpr const char* kMissingMessage = "Levels JSON file missing.";
constexpr const char* kTilesDifferMessage =
    "Level data considered loaded but tiles for game mode in curent level data and parsed level data are different";

// A level with Cherry and Bell in "Default"; `bellId` and `bellReward` vary between versions.
LevelText cherryAndBell(int bellId = 4, int bellReward = 10) {
    LevelText text;
    // Starts with a comma because tileJson pastes it right after the closed "Probability" object,
    // and ends just before the reward so that each tile can add its own number. For Bell with 10
    // the member ends in "Reward": 10}].
    const std::string pays = R"(, "Algorithm": "LeftToRight", "PayTable": [{"Count": 3, "Reward": )";
    text.tiles = tilesArray({tileJson("Cherry", 3, "1", pays + "5}]"),
                             tileJson("Bell", bellId, "1", pays + std::to_string(bellReward) + "}]")});
    return text;
}

LevelText withRubyInFreeSpins() {
    LevelText text;
    // Rows and winlines keep naming "Default" alone; a nonlinear manager still loads the level
    // with the second mode.
    text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";
    // The flag stands under "FreeSpins" and "Default" gets an empty set, so the ruby rule has to
    // look beyond the first mode to find it.
    text.tiles = tilesArray(
        {tileJson("Plain", 1), tileJson("Gem", 2, "1", R"(, "ExtraFlags": {"Default": {}, "FreeSpins": {"Ruby": true}})")});
    return text;
}

class LevelManagerTest : public ::testing::Test {
protected:
    // A level file in the writable folder; its full path.
    std::string writeLevel(const std::string& name, const std::string& text) {
        // The name is joined without a separator, so the writable path has to end with its own.
        // Writing to a name already used replaces the file, which the tests of changed files rely
        // on.
        const std::string path = harness.writablePath() + name;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed write is
        // recorded and the test goes on.
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeText(path, text));
        return path;
    }
    std::string writeLevel(const std::string& name, const LevelText& text) { return writeLevel(name, text.str()); }

    engine::testing::Harness harness;  // throwing contract handler, fresh writable folder
    // Declaration order is construction order: the harness has to be up first, the level parser
    // takes the bonus game parser, and the manager takes the level parser. Moving one of them up
    // would hand over an object that is not constructed yet.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelManager manager{parser, ProgressionMechanic::Nonlinear};
};

// If the manager opened the path again, the second load would stop on the broken text and the
// third on the absent file. Bell's id 4 afterwards shows that the level of the first load is still
// the one kept.
TEST_F(LevelManagerTest, LoadOfACachedIndexReadsNothingEvenWhenTheFileChanged) {
    const std::string path = writeLevel("level.json", cherryAndBell());
    manager.load(path, 12);
    ASSERT_TRUE(manager.isLevelDataLoaded(12));

    writeLevel("level.json", "{ broken");
    manager.load(path, 12);
    engine::FileUtils::getInstance()->removeFile(path);
    manager.load(path, 12);
    const LevelData& cached = manager.getLevelData(12);
    // Has to be fatal, because the next line reads element 1 and a shorter list would be read out
    // of bounds.
    ASSERT_EQ(cached.tiles.at("Default").size(), 2u);
    EXPECT_EQ(cached.tiles.at("Default")[1].id, 4);
}

TEST_F(LevelManagerTest, TheCacheHoldsCopiesPerIndex) {
    // Both files pass through the one parser, so ids 4 and 9 can only both survive if the manager
    // does not lean on the parser's current level.
    manager.load(writeLevel("a.json", cherryAndBell(4)), 1);
    manager.load(writeLevel("b.json", cherryAndBell(9)), 2);
    // Parsing elsewhere does not touch the cached copies.
    parser.parseLevelDataFromText(LevelText().str());
    EXPECT_EQ(manager.getLevelData(1).tiles.at("Default")[1].id, 4);
    EXPECT_EQ(manager.getLevelData(2).tiles.at("Default")[1].id, 9);

    // Removing an absent index has to do nothing; a violation here would be thrown and fail the
    // test.
    manager.removeLevelData(7);  // never loaded
    manager.removeLevelData(1);
    EXPECT_FALSE(manager.isLevelDataLoaded(1));
    EXPECT_TRUE(manager.isLevelDataLoaded(2));
    manager.clear();
    EXPECT_FALSE(manager.isLevelDataLoaded(2));
}

// Index -1 is not in the cache either, yet it gets the message about the sign, so the sign is
// checked before the lookup.
TEST_F(LevelManagerTest, LookupsOfUnknownIndexesStop) {
    expectViolation([&] { manager.getLevelData(-1); }, "Level Number can't be negative.");
    expectViolation([&] { manager.getLevelData(3); }, "Level data for levelIndex doesn't exist in m_levels container");
}

TEST_F(LevelManagerTest, RubyTilesNeedTheNonlinearMechanic) {
    const std::string path = writeLevel("ruby.json", withRubyInFreeSpins());
    manager.load(path, 1);
    EXPECT_TRUE(manager.isLevelDataLoaded(1));

    // Has its own cache on the shared parser, so index 1 loaded by the first manager does not
    // answer for it and the ruby file is examined again under the other mechanic.
    LevelManager linear(parser, ProgressionMechanic::Linear);
    expectViolation([&] { linear.load(path, 1); },
                    "A level cannot have a ruby tile if the Progression Mechanic is Linear");
    EXPECT_FALSE(linear.isLevelDataLoaded(1));
    // Reuses the refused index to show that the stop did not block it.
    linear.load(writeLevel("plain.json", cherryAndBell()), 1);
    EXPECT_TRUE(linear.isLevelDataLoaded(1));
}

TEST_F(LevelManagerTest, AFailedLoadLeavesTheCacheAsItWas) {
    manager.load(writeLevel("good.json", cherryAndBell()), 1);
    LevelText badRule = cherryAndBell();
    // "Nowhere" is not among the game modes, so this text is valid JSON and fails on a rule of the
    // level itself.
    badRule.rows = R"({"Default": [3, 3, 3, 3, 3], "Nowhere": [3]})";
    struct Case {
        const char* name;
        std::string path;
        std::string message;
    };
    // The two files are written while this table is built, before the loop starts; "absent.json"
    // is never written.
    const Case cases[] = {
        {"missing", harness.writablePath() + "absent.json", kMissingMessage},
        {"not JSON", writeLevel("broken.json", "{\"GameModes\": ["), "Levels JSON file contains error."},
        {"broken rule", writeLevel("rule.json", badRule),
         "GameMode configured in RowCountsPerReel doesn't exist in m_gameModeNames map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectViolation([&] { manager.load(c.path, 2); }, c.message);
        EXPECT_FALSE(manager.isLevelDataLoaded(2));
        // The lookup itself stops when the index is gone, so this covers both the presence and the
        // content of the good level.
        EXPECT_EQ(manager.getLevelData(1).tiles.at("Default").size(), 2u);
    }
    expectViolation([&] { manager.parseJsonString("[1,"); }, "Levels JSON file contains error.");
}

TEST_F(LevelManagerTest, SampleLevelLoadsWholeByItsResourceName) {
    // Has to come before the load, whose path is relative to this root.
    engine::FileUtils::getInstance()->setResourceRoot(SLOT_RESOURCES_DIR);
    // With the linear mechanic the sample also has to pass the ruby rule.
    LevelManager linear(parser, ProgressionMechanic::Linear);
    linear.load("levels/level1/LevelConfig.json", 1);
    const LevelData& level = linear.getLevelData(1);
    EXPECT_EQ(level.gameModeNames, (std::vector<std::string>{"Default", "FreeSpins"}));
    ASSERT_EQ(level.triggers.at("Default").size(), 1u);
    EXPECT_EQ(level.triggers.at("Default")[0].changeGameModeTo, "FreeSpins");
    EXPECT_EQ(level.triggers.at("Default")[0].tileId, 7);
    ASSERT_EQ(level.triggers.at("FreeSpins").size(), 1u);
    EXPECT_TRUE(level.bonusGamesInfo.empty());
}

// Crash-report lines reach the Java part's analytics receiver; the fake keeps them.
class LevelDataValidatorTest : public LevelManagerTest {
protected:
    // Members are initialised before the constructor body runs, so `javaPart` already holds the
    // fake here.
    LevelDataValidatorTest() { platform::JavaPart::install(javaPart); }
    // Runs before the members are destroyed and takes the fake out of its global place, so later
    // tests do not post to it.
    ~LevelDataValidatorTest() override { platform::JavaPart::install(nullptr); }

    // Keeps the order of the recorded messages. Tests compare the whole list, so an extra, lost or
    // swapped line fails too.
    std::vector<std::string> crashLogLines() const {
        std::vector<std::string> lines;
        for (const auto& message : javaPart->messagesTo(AnalyticsHandler::kJavaReceiver)) {
            lines.push_back(message.params.asValueMap().at("message").asString());
        }
        return lines;
    }

    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    LevelDataValidator validator{manager};
};

TEST_F(LevelDataValidatorTest, AMissingFileLeavesTheDownloadFolderStateInTheCrashReport) {
    const std::string missing = LevelConfigHandler::getLevelPathByIndex(12) + "LevelConfig.json";
    EXPECT_EQ(LevelConfigHandler::getLevelPathByIndex(12), harness.writablePath() + "ModuleLevelConfig/Level12/");

    // The folder does not exist at the first call. It is then created without a file, so the
    // second call stops with the same message but reports the other folder state; both lines pile
    // up in the fake.
    expectViolation([&] { validator.validate(missing, 12); }, kMissingMessage);
    engine::FileUtils::getInstance()->createDirectory(LevelConfigHandler::getLevelPathByIndex(12));
    expectViolation([&] { validator.validate(missing, 12); }, kMissingMessage);
    EXPECT_EQ(crashLogLines(), (std::vector<std::string>{"Level 12 JSON Crash: level directory does not exist",
                                                         "Level 12 JSON Crash: level directory exist"}));
}

TEST_F(LevelDataValidatorTest, AnUnchangedOrRepricedLevelPassesSilently) {
    const std::string path = writeLevel("level.json", cherryAndBell());
    validator.validate(path, 5);  // not cached yet: only the file's presence counts
    manager.load(path, 5);
    validator.validate(path, 5);
    writeLevel("level.json", cherryAndBell(4, 99));  // only a pay table changed
    validator.validate(path, 5);
    EXPECT_TRUE(crashLogLines().empty());
}

// Cherry is equal on both sides and Bell goes from 4 to 6. The lines are posted before the stop,
// the file's tiles first and the cached ones second.
TEST_F(LevelDataValidatorTest, AChangedTileIdPostsBothTileLinesThenStops) {
    const std::string path = writeLevel("level.json", cherryAndBell(4));
    manager.load(path, 5);
    writeLevel("level.json", cherryAndBell(6));
    expectViolation([&] { validator.validate(path, 5); }, kTilesDifferMessage);
    EXPECT_EQ(crashLogLines(),
              (std::vector<std::string>{
                  "Parsed level data tiles per game mode: Game mode name = Default: Cherry ItemKey: 3, Bell ItemKey: 6",
                  "Current level data tiles per game mode: Game mode name = Default: Cherry ItemKey: 3, Bell ItemKey: 4"}));
    EXPECT_EQ(manager.getLevelData(5).tiles.at("Default")[1].id, 4);  // the cache keeps its copy
}

TEST_F(LevelDataValidatorTest, AnAddedGameModePostsBothLevelDescriptionsThenStops) {
    const std::string path = writeLevel("level.json", cherryAndBell());
    manager.load(path, 5);
    LevelText more = cherryAndBell();
    more.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";
    writeLevel("level.json", more);
    expectViolation([&] { validator.validate(path, 5); },
                    "Level data considered loaded but data in current level data and parsed level data are different");
    // The two spaces after the colon are one from the prefix and one that opens the description.
    // "FreeSpins" lists both tiles although their probabilities are written for "Default" alone.
    EXPECT_EQ(crashLogLines(),
              (std::vector<std::string>{
                  "Parsed level data:  Game mode name = Default: Cherry ItemKey: 3, Bell ItemKey: 4; Game mode name = "
                  "FreeSpins: Cherry ItemKey: 3, Bell ItemKey: 4;",
                  "Current level data:  Game mode name = Default: Cherry ItemKey: 3, Bell ItemKey: 4;"}));
}

// A cached level's file that vanished passes the presence check and stops in the comparison.
TEST_F(LevelDataValidatorTest, ACachedLevelWhoseFileVanishedStopsInTheComparison) {
    const std::string path = writeLevel("level.json", cherryAndBell());
    manager.load(path, 5);
    engine::FileUtils::getInstance()->removeFile(path);
    validator.validateLevelConfigurationFile(path, 5);
    // The comparison reads the file again and so finds it missing. Unlike an absent file of an
    // uncached level, this posts no crash line.
    expectViolation([&] { validator.validateLoadedLevelData(path, 5); }, kMissingMessage);
    EXPECT_TRUE(crashLogLines().empty());
}

TEST(LevelDataValidatorTextTest, DescriptionsListGameModesAndTiles) {
    SlotTile cherry;
    cherry.id = 3;
    cherry.name = "Cherry";
    SlotTile bell;
    bell.id = 4;
    bell.name = "Bell";
    EXPECT_EQ(LevelDataValidator::getTileIdentificatorsString({cherry, bell}), "Cherry ItemKey: 3, Bell ItemKey: 4");
    EXPECT_EQ(LevelDataValidator::getTileIdentificatorsString({}), "");
    EXPECT_EQ(LevelDataValidator::getGameModeNamesString({"Default", "Bonus"}), "Default, Bonus");
    // "FreeSpins" is passed first but "Default" is printed first: the modes come in key order, not
    // in the order given. Each mode's part opens with a space and closes with a semicolon.
    EXPECT_EQ(LevelDataValidator::getTileIdentificatorsStringPerGameMode({{"FreeSpins", {bell}}, {"Default", {cherry}}}),
              " Game mode name = Default: Cherry ItemKey: 3; Game mode name = FreeSpins: Bell ItemKey: 4;");

    // Same id, other name: equal ids are not enough. The comparison also goes by position, so the
    // same two tiles swapped count as different, and so does a shorter list.
    SlotTile renamed = bell;
    renamed.name = "Bells";
    EXPECT_TRUE(LevelDataValidator::isTileNamesAndIdsSame({cherry, bell}, {cherry, bell}));
    EXPECT_FALSE(LevelDataValidator::isTileNamesAndIdsSame({cherry, bell}, {cherry, renamed}));
    EXPECT_FALSE(LevelDataValidator::isTileNamesAndIdsSame({cherry, bell}, {bell, cherry}));
    EXPECT_FALSE(LevelDataValidator::isTileNamesAndIdsSame({cherry, bell}, {cherry}));
}

}  // namespace
