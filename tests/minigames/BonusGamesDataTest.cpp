/*
 * Writes small bonus game JSON texts into a level folder and a bonus folder, loads them through
 * BonusGamesManager, and checks either the records that were kept or the contract violation that
 * was raised. DuziZevi, PickAnObject and WheelSpin are fixed kinds, each with a single file and
 * its own rules. Other names take the generic route, which needs a logic file plus an "-Assets"
 * file that agrees with it. The usual path is to write a file, call load and read the getters.
 * Refusals are observed as exceptions, so the throwing assertion handler has to be in force
 * wherever expectViolation is used.
 */
#include <list>
#include <set>
#include <string>
#include <vector>

#include "MinigamesTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "core/ConfigRule.h"
#include "engine/testing/LogCapture.h"
#include "minigames/BonusGamesManager.h"

namespace {

using engine::testing::expectViolation;

// The name doubles as the file name: property("Chest") makes the loader look for Chest.json, and
// for Chest-Assets.json as well because Chest is not a fixed kind.
BonusGameInfo property(const std::string& name) { return {BonusGameSource::BonusGameProperty, name}; }
BonusGameInfo transition(const std::string& name) { return {BonusGameSource::GenericTransition, name}; }

// Gives each test its own empty manager, because gtest builds a new fixture object per test.
// Records therefore carry over between loads inside one test but not from one test to the next.
class BonusGamesDataTest : public engine::testing::ContractTest {
protected:
    // Loads `games` of level `level` from its two folders with the level's game modes.
    void load(const std::list<BonusGameInfo>& games, int level = 3,
              const std::vector<std::string>& modes = {"Default", "Free"}) {
        // The folder order matters: the level folder goes first and the bonus folder second. For a
        // fixed kind the second folder wins, while for a generic game the first one does, so
        // swapping them would turn both override tests around.
        manager.loadBonusGameLayers({folders.levelFolder(), folders.bonusFolder()}, games, modes, level);
    }

    // Folder and file are joined without a separator, so the folder string has to bring its own
    // trailing one and the file name its extension.
    void writeLevel(const std::string& file, const std::string& text) { folders.write(folders.levelFolder() + file, text); }
    void writeBonus(const std::string& file, const std::string& text) { folders.write(folders.bonusFolder() + file, text); }

    // Declared ahead of the manager because members are initialised in declaration order and the
    // manager receives this parser in its constructor.
    GenericBonusGameParser genericParser;
    BonusGamesManager manager{genericParser};
    // The 3 has to match the default level of load and the level the getters are asked for.
    BonusFolders folders{3};
};

// Twelve playable card values: one card of each of five values and pairs to spare.
const char* kCards = "[-1,-1,2,2,3,3,4,4,5,5,6,6]";
// The wheel takes exactly sixteen multipliers; the cases below show fifteen and seventeen being
// refused.
const char* kSixteen = "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]";

// Runs accepted and refused texts of the three fixed kinds through the same load. An empty list is
// accepted for DuziZevi and PickAnObject, so the minimum counts apply only once there is something
// to count.
TEST_F(BonusGamesDataTest, FixedKindFilesAreCheckedByTheirRules) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // "" when accepted
    };
    // kCards holds a pair of -1, the higher-win value. It is refused as the only level but
    // accepted when a second level follows, as in the second case. The third case is a last level
    // with a single -1, which cannot form a pair. Its twelve values are all dealt, so the pairs of
    // 2, 3, 4 and 5 are certain to be on the board.
    const std::vector<Case> cases = {
        {"DuziZevi", R"({"BonusValues": []})", ""},
        {"DuziZevi", std::string(R"({"BonusValues": [)") + kCards + R"(, [0,0,2,2,3,3,4,4,5,5,6,6]]})", ""},
        {"DuziZevi", R"({"BonusValues": [[-1,0,0,0,2,2,3,3,4,4,5,5]]})", ""},
        {"DuziZevi", R"({"BonusValues": [[-2,-1,2,2,3,3,4,4,5,5,6,6]]})", "Bonus value cannot less than -1"},
        {"DuziZevi", R"({"Values": []})", "DuziZevi bonus game json does not have the BonusValues field"},
        {"DuziZevi", R"({"BonusValues": {}})", "DuziZevi bonus game json BonusValues should be an array"},
        {"DuziZevi", R"({"BonusValues": [)", "DuziZevi json file contains error."},
        // Fewer than twelve cards cannot fill the board.
        {"DuziZevi", R"({"BonusValues": [[2,2,3,3,4,4,5,5,6,6,7]]})", "A card-flip level needs at least twelve card values"},
        // Eleven distinct values and a zero deal twelve cards without a pair: the game never ends.
        {"DuziZevi", R"({"BonusValues": [[0,1,2,3,4,5,6,7,8,9,10,11,11]]})",
         "A card-flip level can deal twelve cards without a winning pair"},
        // A higher-win pair on the last level has no level to move to.
        {"DuziZevi", R"({"BonusValues": [[-1,-1,2,2,3,3,4,4,5,5,6,6]]})",
         "The last card-flip level cannot hold a higher-win pair"},
        {"PickAnObject", R"({"BetMultipliers": []})", ""},
        {"PickAnObject", R"({"BetMultipliers": [1.0, 1.5, 2, 3, 4]})", ""},
        {"PickAnObject", R"({"BetMultipliers": [0.99, 1.5, 2, 3, 4]})", "Bet multiplier cannot be negative"},
        {"PickAnObject", R"({"BetMultipliers": [1, 2, 3, 4]})", "Pick-an-object bonus game needs at least five bet multipliers"},
        {"PickAnObject", R"({"Multipliers": []})", "PickAnObject bonus game json does not have the BetMultipliers field"},
        {"PickAnObject", R"({"BetMultipliers": 2})", "PickAnObject bonus game json BetMultipliers should be an array"},
        {"PickAnObject", "{", "PickAnObject json file contains error."},
        {"WheelSpin", std::string(R"({"BetMultipliers": )") + kSixteen + "}", ""},
        {"WheelSpin", R"({"BetMultipliers": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]})",
         "Bet multiplier count for wheel spin bonus game is invalid"},
        {"WheelSpin", R"({"BetMultipliers": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]})",
         "Bet multiplier count for wheel spin bonus game is invalid"},
        {"WheelSpin", R"({"BetMultipliers": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0.5]})", "Bet multiplier cannot be negative"},
        {"WheelSpin", R"({"Multipliers": []})", "WheelSpin bonus game json does not have the BetMultipliers field"},
        {"WheelSpin", R"({"BetMultipliers": "x"})", "WheelSpin bonus game json BetMultipliers should be an array"},
        {"WheelSpin", "[", "WheelSpin json file contains error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        // Overwrites the file left by the previous case of the same kind, so each load reads only
        // its own text.
        writeLevel(std::string(c.name) + ".json", c.text);
        // An empty message marks an accepted text. It is loaded without a wrapper, so an
        // unexpected violation escapes and fails the test.
        if (*c.message == '\0') {
            load({property(c.name)});
        } else {
            expectViolation([&] { load({property(c.name)}); }, c.message);
        }
    }
}

// Files that arrive with a download are read under a validation scope with the aborting
// handler in force: each bad value is refused with its key, the log names the file, nothing
// aborts and nothing overflows on the way (UBSan would stop the run).
TEST_F(BonusGamesDataTest, FilesFromOutsideAreRefusedWithFileAndKeyWithoutAnAbort) {
    const std::string chest = folders.fixture("Chest.json");
    // Swaps the first match of a fragment in the Chest fixture. If the fixture no longer contains
    // the fragment, find returns npos and replace throws std::out_of_range, so a stale case fails
    // loudly instead of loading unchanged text.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = chest;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        BonusGameInfo game;
        std::string text;
        const char* key;  // the refusal names it
    };
    // The numbers are chosen around type limits. 18446744073709551621 is 2^64 + 5, so a conversion
    // that wrapped at 64 bits would turn it into an ordinary 5. 1e19 is beyond the signed 64-bit
    // range. 2147483647 still fits an int32_t and is refused all the same, which shows that the
    // accepted bounds are tighter than the type.
    const std::vector<Case> cases = {
        {"a bet multiplier past any coin amount", property("Chest"),
         replaced(R"("BetMultiplier": 2.5)", R"("BetMultiplier": 18446744073709551621)"), "'BetMultiplier'"},
        {"an outcome multiplier past any coin amount", property("Chest"),
         replaced(R"("OutcomeMultiplier": 2.0)", R"("OutcomeMultiplier": 1e300)"), "'OutcomeMultiplier'"},
        {"a transition box without its count", transition("Portal"),
         R"({"Rounds": [{"GameType": "PlayerPicks", "PlayerPicks": 1, "Boxes": [)"
         R"({"FreeSpinCountProperty": 5}, {"BetMultiplier": 2}]}]})",
         "'FreeSpinCountProperty'"},
        {"a free-spin count past the bound", transition("Portal"),
         std::string(R"({"Rounds": [{"GameType": "WheelSpin", "PlayerSpins": 1, "Boxes": [)"
                     R"({"FreeSpinCountProperty": 2147483647}, {"GameMode": "Free", "AllowReselection": false},)"
                     R"({"MultiplierProperty": 2}, {"XPMultiplierProperty": 2}]}]})"),
         "'FreeSpinCountProperty'"},
        {"card-flip text where a card value belongs", property("DuziZevi"),
         R"({"BonusValues": [[-1,-1,2,2,3,3,4,4,5,5,6,"six"]]})", "'BonusValues'"},
        {"card-flip text where a level belongs", property("DuziZevi"), R"({"BonusValues": ["level"]})",
         "BonusValues"},
        {"a card value past any coin amount", property("DuziZevi"),
         R"({"BonusValues": [[0,0,2,2,3,3,4,4,5,5,6,2147483647]]})", "'BonusValues'"},
        {"pick-an-object text where a multiplier belongs", property("PickAnObject"),
         R"({"BetMultipliers": [1, 2, "three", 4, 5]})", "'BetMultipliers'"},
        {"a wheel multiplier past any coin amount", property("WheelSpin"),
         R"({"BetMultipliers": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,1e19]})", "'BetMultipliers'"},
    };
    engine::setAssertionHandler({});  // an abort would end the test run
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is written to and later searched for in the log, so the log has to name
        // the full path and not just the game.
        const std::string file = folders.levelFolder() + c.game.name + ".json";
        folders.write(file, c.text);
        // Written for fixed kinds too, although they load without it. For Chest and Portal it
        // rules out a refusal about missing assets, which would hide the one under test.
        folders.write(folders.levelFolder() + c.game.name + "-Assets.json",
                      folders.fixture("Chest-Assets.json"));
        // Created anew in each pass, so the counts below cover the messages of one case only.
        engine::testing::LogCapture log;
        // Stays empty when nothing is thrown. The search for the key then finds nothing, and the
        // case fails instead of passing unnoticed.
        std::string refusal;
        try {
            // Lives only inside the try block, so the validation scope has ended before the
            // expectations run, whether or not load throws.
            const ScopedConfigValidation validation;
            load({c.game}, 3, {"Default", "Free"});
        } catch (const engine::ContractViolation& violation) {
            refusal = violation.what();
        }
        EXPECT_NE(refusal.find(c.key), std::string::npos) << refusal;
        // Exactly one message may carry the path and exactly one the refusal text; a second report
        // from an outer caller would break the count.
        EXPECT_EQ(log.countContaining(file), 1u);
        EXPECT_EQ(log.countContaining(refusal), 1u);
    }
    // The handler is process-wide, and other tests need it to throw. The loop uses EXPECT and not
    // ASSERT, so a failed check does not return before this line.
    engine::installThrowingAssertionHandler();
}

// The first level has thirteen values and is kept whole: cutting it down to twelve cards is the
// game's work, not the loader's. Its pair of -1 is allowed because a second level follows.
TEST_F(BonusGamesDataTest, AcceptedRecordsKeepTheirValuesInFileOrder) {
    writeLevel("DuziZevi.json", R"({"BonusValues": [[-1,-1,2,2,3,3,4,4,5,5,6,6,7], [0,0,2,2,3,3,4,4,5,5,6,6]]})");
    writeLevel("PickAnObject.json", R"({"BetMultipliers": [1.0, 1.5, 2, 3, 4]})");
    writeLevel("WheelSpin.json", std::string(R"({"BetMultipliers": )") + kSixteen + "}");
    load({property("DuziZevi"), property("PickAnObject"), property("WheelSpin")});

    EXPECT_EQ(manager.getDuziZeviData(3).levels,
              (std::vector<std::vector<int32_t>>{{-1, -1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7}, {0, 0, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}}));
    EXPECT_EQ(manager.getPickAnObjectData(3).betMultipliers, (std::vector<float>{1.0f, 1.5f, 2, 3, 4}));
    ASSERT_EQ(manager.getWheelSpinData(3).betMultipliers.size(), 16u);
    // Index 15 is the last of the sixteen, so a shifted or reordered list would show here.
    EXPECT_EQ(manager.getWheelSpinData(3).betMultipliers[15], 16.0f);
    EXPECT_FALSE(manager.isBonusGameDefinedForLevel(3)) << "fixed kinds are not generic bonus games";
}

TEST_F(BonusGamesDataTest, EmptyListLoadsNothingAndMissingFilesAreRefused) {
    load({});
    EXPECT_FALSE(manager.hasDuziZeviData());
    EXPECT_FALSE(manager.isBonusGameDefinedForLevel(3));
    expectViolation([&] { load({property("DuziZevi")}); }, "Bonus game json does not exist");
    // An empty folder list gives the same refusal as folders that lack the file.
    expectViolation([&] { manager.loadBonusGameLayers({}, {property("DuziZevi")}, {}, 3); },
                    "Bonus game json does not exist");
}

TEST_F(BonusGamesDataTest, NamesThatAreNotPlainFileNamesAreRefused) {
    // The last name is built with an explicit length of 9 (four letters, a zero byte, four
    // letters). Without the length the string would end at the zero byte and become plain "Duzi".
    const std::vector<std::string> names = {"", "../DuziZevi", "a/b", "a\\b", "..", ".hidden", std::string("Duzi\0Zevi", 9)};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // None of these files was written, yet the refusal concerns the name and not a missing
        // file, so the name is checked before any file is looked up.
        expectViolation([&] { load({property(name)}); }, "Bonus game name is not a plain file name");
    }
}

// The level folder's file holds no levels and the bonus folder's file holds one, so a size of 1
// shows which record survived. The two are not merged, and the later folder replaces the earlier.
TEST_F(BonusGamesDataTest, TheBonusGameFolderReplacesAFixedKindOfTheLevelFolder) {
    writeLevel("DuziZevi.json", R"({"BonusValues": []})");
    writeBonus("DuziZevi.json", R"({"BonusValues": [[0,0,2,2,3,3,4,4,5,5,6,6]]})");
    load({property("DuziZevi")});
    EXPECT_EQ(manager.getDuziZeviData(3).levels.size(), 1u);
}

TEST_F(BonusGamesDataTest, GenericGamesNeedAssetsAndNameCaseMatters) {
    // Only the exact name is the card-flip game; any other spelling is a generic bonus game.
    writeLevel("duzizevi.json", R"({"BonusValues": []})");
    // DuziZevi loads without assets, so a complaint about assets shows that the lower-case name
    // went down the generic route.
    expectViolation([&] { load({property("duzizevi")}); }, "Bonus game assets json does not exist");

    writeLevel("Chest.json", folders.fixture("Chest.json"));
    writeLevel("Chest-Assets.json", folders.fixture("Chest-Assets.json"));
    load({property("Chest")});
    EXPECT_TRUE(manager.isBonusGameDefinedForLevel(3));
    EXPECT_EQ(manager.getGenericBonusGameData(3, "Chest").size(), 1u);
    EXPECT_EQ(manager.getGenericBonusGameAssetsConfig(3, "Chest").m_csbFile, "PlayerPicksBonusGame.csb");
}

// For a generic game the first folder wins, the reverse of the fixed kinds. The assets file is
// still demanded in every folder that holds the logic file.
TEST_F(BonusGamesDataTest, AGenericGameInBothFoldersKeepsTheLevelFolderButNeedsAssetsInBoth) {
    writeLevel("Chest.json", folders.fixture("Chest.json"));
    writeLevel("Chest-Assets.json", folders.fixture("Chest-Assets.json"));
    writeBonus("Chest.json", "not json at all");
    expectViolation([&] { load({property("Chest")}); }, "Bonus game assets json does not exist");

    std::string otherAssets = folders.fixture("Chest-Assets.json");
    // 24 is the length of "PlayerPicksBonusGame.csb". The new name makes the two assets files
    // distinguishable by m_csbFile.
    otherAssets.replace(otherAssets.find("PlayerPicksBonusGame.csb"), 24, "OtherBonusGame.csb");
    writeBonus("Chest-Assets.json", otherAssets);
    // Accepted although the bonus folder's Chest.json is not JSON, so the logic text of a game
    // that is already loaded is not parsed again.
    load({property("Chest")});
    EXPECT_EQ(manager.getGenericBonusGameAssetsConfig(3, "Chest").m_csbFile, "PlayerPicksBonusGame.csb");
}

// Passes the texts straight to loadGenericBonusGameLayer, without folders, and damages one side at
// a time. All cases share one manager, so anything stored by a refused load would be seen by the
// checks that follow it.
TEST_F(BonusGamesDataTest, GenericGamesAreCrossCheckedAndNothingHalfReadIsStored) {
    const std::string logic = folders.fixture("Chest.json");
    const std::string assets = folders.fixture("Chest-Assets.json");
    std::string fewerBoxes = assets;
    // Lowers the first count found in the assets text from 5 to 4 while the logic text stays as it
    // was, so the box counts no longer agree.
    fewerBoxes.replace(fewerBoxes.find("5,"), 2, "4,");
    std::string twoRounds = logic;
    // Replaces the last closing bracket with one more round and a new bracket. The logic text
    // stays valid JSON but has a round that the assets know nothing about.
    twoRounds.replace(twoRounds.rfind(']'), 1,
                      R"(, {"GameType": "PlayerPicks", "PlayerPicks": 1, "Boxes": [{"BetMultiplier": 1.0}, {"Gems": 1}]}])");
    struct Case {
        std::string logic;
        std::string assets;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"{", assets, "GenericBonusGame json file contains error."},
        {logic, "{", "Bonus game json file contains error."},
        {logic, R"({"no_such_member": 1})", "Cannot find appropriate parser for config's field"},
        {twoRounds, assets, "amount of rounds differs in generic and assets jsons"},
        {logic, fewerBoxes, "amount of boxes differs in generic and assets jsons - 'boxes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectViolation([&] { manager.loadGenericBonusGameLayer(c.logic, c.assets, 3, property("Chest")); }, c.message);
        // Both lookups are checked: the level must not count as having a game, and the record
        // itself must be absent.
        EXPECT_FALSE(manager.isBonusGameDefinedForLevel(3));
        expectViolation([&] { manager.getGenericBonusGameData(3, "Chest"); }, "Genric Bonus Game json not found");
    }
}

TEST_F(BonusGamesDataTest, TransitionGameModesMustBeTheLevelsOwn) {
    writeLevel("Portal.json", folders.fixture("Portal.json"));
    writeLevel("Portal-Assets.json", folders.fixture("Portal-Assets.json"));
    // Portal names a mode that "Default" alone does not cover; adding "Free" to the level's modes
    // is what makes the second load pass.
    expectViolation([&] { load({transition("Portal")}, 3, {"Default"}); },
                    "The game mode defined in GenericTransition JSON of the trigger is not defined as a game mode in "
                    "Level Config JSON");
    // Clears the manager so that the accepted load does not rest on anything from the refused one.
    manager.clear();
    load({transition("Portal")}, 3, {"Default", "Free"});
    // Boxes without a game mode pass whatever the level defines.
    EXPECT_TRUE(BonusGamesManager::areTransitionRewardGameModesValid(manager.getGenericBonusGameData(3, "Portal"),
                                                                     {"Default", "Free"}));
    // A copy, so clearing a mode below does not change the manager's record.
    std::vector<GenericBonusGameData> rounds = manager.getGenericBonusGameData(3, "Portal");
    // With this mode cleared, the check passes even against an empty mode list, so no other box of
    // Portal may name a mode.
    rounds[0].boxes[1].transitionReward.gameMode.clear();
    EXPECT_TRUE(BonusGamesManager::areTransitionRewardGameModesValid(rounds, {}));
    EXPECT_TRUE(BonusGamesManager::areTransitionRewardGameModesValid({}, {}));
}

// Loads level 3, then level 5, then level 3 again with a changed file. Records are kept per level:
// the reload replaces the empty record of level 3 and leaves level 5 alone.
TEST_F(BonusGamesDataTest, SelectingAnotherLevelKeepsTheFirstLevelsRecords) {
    BonusFolders level5{5};
    level5.write(level5.levelFolder() + "DuziZevi.json", R"({"BonusValues": [[0,0,2,2,3,3,4,4,5,5,6,6]]})");
    writeLevel("DuziZevi.json", R"({"BonusValues": []})");
    load({property("DuziZevi")}, 3);
    manager.loadBonusGameLayers({level5.levelFolder()}, {property("DuziZevi")}, {}, 5);
    writeLevel("DuziZevi.json", R"({"BonusValues": [[0,0,0,2,3,3,4,4,5,5,6,6]]})");
    load({property("DuziZevi")}, 3);
    // Index 2 tells the two decks apart: level 5 begins 0, 0, 2 and level 3 begins 0, 0, 0.
    EXPECT_EQ(manager.getDuziZeviData(5).levels[0][2], 2);
    EXPECT_EQ(manager.getDuziZeviData(3).levels[0][2], 0);

    // A refused reload of level 5 leaves its record as it was.
    level5.write(level5.levelFolder() + "DuziZevi.json", R"({"BonusValues": [[-2]]})");
    // The single card -2 is both too low and far short of twelve cards. The message is about the
    // value, so values are checked before the count.
    expectViolation([&] { manager.loadBonusGameLayers({level5.levelFolder()}, {property("DuziZevi")}, {}, 5); },
                    "Bonus value cannot less than -1");
    EXPECT_EQ(manager.getDuziZeviData(5).levels[0][2], 2);
}

// Nothing is loaded here, so level 3 would be missing as well. The negative index still gets its
// own message, which means the range is checked before the lookup. The texts are compared as the
// manager spells them, so rewording one there breaks this test.
TEST_F(BonusGamesDataTest, GettersNameWhatIsMissing) {
    expectViolation([&] { manager.getDuziZeviData(-1); }, "Level index can't be negative.");
    expectViolation([&] { manager.getPickAnObjectData(-1); }, "Level index can't be negative.");
    expectViolation([&] { manager.getWheelSpinData(-1); }, "Level index can't be negative.");
    expectViolation([&] { manager.isBonusGameDefinedForLevel(-1); }, "Level Number can't be negative.");
    expectViolation([&] { manager.getGenericBonusGameData(-1, "Chest"); }, "Level Number can't be negative.");
    expectViolation([&] { manager.getDuziZeviData(3); }, "Zezi Zere bonus game json not found for level index");
    expectViolation([&] { manager.getPickAnObjectData(3); }, "Pick An Object bonus game json not found for level index");
    expectViolation([&] { manager.getWheelSpinData(3); }, "Wheel Spin bonus game json not found for level index");
    expectViolation([&] { manager.getGenericBonusGameAssetsConfig(3, "Chest"); },
                    "Genric Bonus Game Assets not found for levelIndex");
}

TEST_F(BonusGamesDataTest, PreloadListsComeInNameOrder) {
    // Zeta is loaded before Alpha on purpose: the result has to follow the names and not the order
    // of loading.
    manager.loadGenericBonusGameLayer(folders.fixture("Chest.json"), folders.fixture("Chest-Assets.json"), 3,
                                      property("Zeta"));
    manager.loadGenericBonusGameLayer(folders.fixture("Portal.json"), folders.fixture("Portal-Assets.json"), 3,
                                      transition("Alpha"));
    std::vector<std::vector<std::string>> resources;
    manager.fillPreLoadingResources(3, resources);
    // One list per game, Alpha at index 0 and Zeta at index 1.
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[1], (std::vector<std::string>{"BonusPicksSheet"}));
    EXPECT_EQ(resources[0], manager.getGenericBonusGameAssetsConfig(3, "Alpha").m_preloadResources);
}

}  // namespace

namespace {

// The shipped levels name their bonus games in their game modes; every one must load.
TEST(ShippedBonusGamesTest, Level2sPickAnObjectGameLoadsFromItsFolder) {
    GenericBonusGameParser genericParser;
    BonusGamesManager manager{genericParser};
    // The resource directory is joined without a separator and so must end with one.
    const std::string level = std::string(SLOT_RESOURCES_DIR) + "levels/level2/";
    manager.loadBonusGameLayers({level, level + "BonusGame/"}, {property("PickAnObject")}, {"Default", "Bonus"}, 2);
    // Five is also the smallest non-empty count the loader accepts.
    EXPECT_EQ(manager.getPickAnObjectData(2).betMultipliers.size(), 5u);
}

}  // namespace
