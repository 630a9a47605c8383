/*
 * Feeds rows of a level table to LevelConfigHandler through initializeWith and compares what its
 * static queries answer about unlocking, bundles, jackpot files and folders. The answers also
 * depend on stored bundle versions, files below the writable path and the clock, which the tests
 * stage themselves. Versions and folders that the start-up is to judge must be in place before
 * initializeWith, because it may overwrite a stored version. Later changes to them are judged
 * again by refreshLevelConfig. The last test covers a plain text function and needs none of this
 * state.
 */
#include <map>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "lobby/LevelButtonDownloader.h"
#include "lobby/LevelConfigHelper.h"
#include "lobby/LevelConfigModel.h"
#include "lobby/LevelJackpotJsonDownloader.h"

namespace {

using namespace cataloguetest;

// Under LevelBundle_Common this value is enough to make a row downloadable: level 4 of the
// coming-soon test has no other address and still needs its bundle.
const Value kCommon = fileObject("b/common.zip");

class CatalogueHandlerTest : public CatalogueTest {
protected:
    // Reads the store directly, past the handler. The fallback -1 stands for a key never written
    // and must stay distinct from the -2 that markLevelDirty writes.
    static int storedVersion(int levelId) {
        return store()->getInt("LEVEL_BUNDLE_VERSION_" + std::to_string(levelId), -1);
    }
    static void storeVersion(int levelId, int version) {
        store()->setInt("LEVEL_BUNDLE_VERSION_" + std::to_string(levelId), version);
    }
    // The folder a downloaded game's graphics for this resolution live in.
    static void createGfxFolder(int levelId) {
        // The level path already ends in a slash, so level 7 gives
        // ".../ModuleLevelConfig/Level7/gfx/HDR".
        files()->createDirectory(LevelConfigHandler::getLevelPathByIndex(levelId) + "gfx/HDR");
    }
};

TEST_F(CatalogueHandlerTest, BeforeTheStartUpEveryAnswerIsItsDefault) {
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 0);
    EXPECT_EQ(LevelConfigHandler::getActiveLevelCount(), 0);
    EXPECT_EQ(LevelConfigHandler::getLevelIdForIndex(0), -1);
    EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(0, 100), LevelUnlockStatus::NotReleased);
    EXPECT_EQ(LevelConfigHandler::getLevelName(0), "");
    EXPECT_TRUE(LevelConfigHandler::getUnlockedLevels().empty());
    // Six queries leave two lines, so not every query reports an id without record. The 1 after
    // isEmpty tells that there are no records at all; once other levels are loaded, the same line
    // ends in 0.
    EXPECT_EQ(crashLogLines(), (std::vector<std::string>{"throwAssertForInvalidValue::Level:0,isEmpty:1",
                                                         "throwAssertForInvalidValue::Level:0,isEmpty:1"}));
}

TEST_F(CatalogueHandlerTest, TheUnlockStatusIsTheFirstRuleThatHolds) {
    installedDaysAgo(2);
    const ValueMap anyDays{{"UnlockDaysIsConsecutive", Value(false)}, {"UnlockDays", Value(3)}};
    // The day rules are bracketed by these rows: right after the start-up one required day is met
    // (level 5), while two consecutive days (level 2) and three days in any order (level 3) are
    // not.
    initializeWith(
        {row(0, {{"DaysPostInstall", Value(3)}, {"UnlockStars", Value(5)}}),
         row(1, {{"UnlockStars", Value(5)}, {"UnlockDaysIsConsecutive", Value(false)}, {"UnlockDays", Value(3)}}),
         row(2, {{"UnlockDaysIsConsecutive", Value(true)}, {"UnlockDays", Value(2)}}), row(3, anyDays),
         row(4, {{"UnlockStars", Value(2)}}),
         row(5, {{"UnlockDaysIsConsecutive", Value(false)}, {"UnlockDays", Value(1)}})});
    struct Case {
        int levelId;
        int stars;
        LevelUnlockStatus status;
    };
    const auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            EXPECT_EQ(LevelConfigHandler::getLevelUnlockStatus(c.levelId, c.stars), c.status)
                << "level " << c.levelId << " with " << c.stars << " stars";
        }
    };
    // The order is install days, then stars, then play days. Level 1 fails two rules with 4 stars
    // and reports the stars; with 5 stars the days remain. Level 0 stays unreleased even with 99
    // stars, and level 8 has no row.
    check({{0, 0, LevelUnlockStatus::NotReleased},
           {0, 99, LevelUnlockStatus::NotReleased},
           {1, 4, LevelUnlockStatus::LockedByStars},
           {1, 5, LevelUnlockStatus::LockedByDays},
           {2, 0, LevelUnlockStatus::LockedByConsecutiveDays},
           {3, 0, LevelUnlockStatus::LockedByDays},
           {4, 1, LevelUnlockStatus::LockedByStars},
           {4, 2, LevelUnlockStatus::Unlocked},
           {5, 0, LevelUnlockStatus::Unlocked},
           {8, 99, LevelUnlockStatus::NotReleased}});

    // The fourth day after the install releases level 0.
    harness.clock().advance(86400.0);
    // No refresh is needed: the status follows the clock at the time of the call. Two days since
    // the install become three, which meets DaysPostInstall 3 and lets the star rule answer.
    check({{0, 4, LevelUnlockStatus::LockedByStars}, {0, 5, LevelUnlockStatus::Unlocked}});
}

TEST_F(CatalogueHandlerTest, AGameWithoutAddressesIsComingSoonAndNeedsNoBundle) {
    writeFile(LevelButtonDownloader::getLevelButtonGraphicsPath(3), "picture");
    // Level 1 shows that a graphics bundle and a bonus bundle do not end the coming-soon state.
    // Level 3 has a button address, and its picture was written before the start-up.
    initializeWith(
        {row(0),
         row(1, {{"LevelBundle_HDR", fileObject("b/gfx.zip")}, {"BonusBundle_Common", fileObject("b/bonus.zip")}}),
         row(2, {{"isResourceLocal", Value(true)}}), row(3, {{"LevelButton_HDR", fileObject("b/button.png")}}),
         row(4, {{"LevelBundle_Common", kCommon}})});
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(LevelConfigHandler::isComingSoonEnabled(id));
        EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(id));
        EXPECT_FALSE(LevelConfigHandler::isLevelBundleUpdateNeeded(id));
        EXPECT_EQ(LevelConfigHandler::getLevelButtonImagePath(id), "gfx/HDR/levelButtonGfx/ComingSoonButton.png");
    }
    EXPECT_FALSE(LevelConfigHandler::isComingSoonEnabled(2));
    EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(2)) << "a shipped bundle is never downloaded";
    // Null here does not mean an unknown level: a shipped game has a record, but this call does
    // not hand it out.
    EXPECT_EQ(LevelConfigHandler::getLevelConfigModel(2), nullptr);
    EXPECT_EQ(LevelConfigHandler::getLevelButtonImagePath(2), "levels/level2/gfx/HDR/level_button.png");
    EXPECT_EQ(LevelConfigHandler::getLevelButtonImagePath(3), LevelButtonDownloader::getLevelButtonGraphicsPath(3));
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleDownloadNeeded(4));
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleUpdateNeeded(4)) << "callers ask for the download first";
    EXPECT_EQ(LevelConfigHandler::getLevelButtonImagePath(4), "levels/level4/gfx/HDR/level_button.png");
}

TEST_F(CatalogueHandlerTest, ADirtyGameNeedsAnUpdateButNoDownloadAndIsWrittenAtOnce) {
    // Stored version, table version and graphics folder agree, so the start-up check leaves the 3
    // alone and neither question is answered with yes.
    storeVersion(7, 3);
    createGfxFolder(7);
    initializeWith({row(7, {{"LevelBundle_Common", kCommon}, {"bundle_version", Value(3)}})});
    EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(7));
    EXPECT_FALSE(LevelConfigHandler::isLevelBundleUpdateNeeded(7));

    const std::string storeFile = harness.writablePath() + "dirty.plist";
    // The memory store is swapped for one backed by a file, so that the write to disk can be
    // observed. The new store does not know the version yet, hence the second storeVersion.
    engine::KeyValueStore::destroyInstance();
    engine::KeyValueStore::useMemoryOnly(false);
    engine::KeyValueStore::setFileName("dirty.plist");
    storeVersion(7, 3);
    LevelConfigHandler::markLevelDirty(7);
    EXPECT_EQ(storedVersion(7), -2);
    EXPECT_EQ(files()->readValueMap(storeFile).at("LEVEL_BUNDLE_VERSION_7"), Value(-2)) << "flushed at once";
    // A stored -2 still counts as a bundle that was fetched once, unlike -1, so no first download
    // is due. It differs from the table's 3, so an update is.
    EXPECT_FALSE(LevelConfigHandler::isLevelBundleDownloadNeeded(7));
    EXPECT_TRUE(LevelConfigHandler::isLevelBundleUpdateNeeded(7));
}

TEST_F(CatalogueHandlerTest, TheFolderCheckMarksStoredGamesWhoseGraphicsVanished) {
    const ValueMap current{{"LevelBundle_Common", kCommon}, {"bundle_version", Value(3)}};
    // These games get the table's own version 3, so that a missing folder is the one thing that
    // can mark them. Level 1 is left without a stored version.
    for (int id : {0, 2, 3, 4, 12}) {
        storeVersion(id, 3);
    }
    storeVersion(5, 2);
    createGfxFolder(2);
    ValueMap local = current;
    local["isResourceLocal"] = Value(true);
    initializeWith({row(0, current), row(1, current), row(2, current), row(3, local),
                    row(4, {{"bundle_version", Value(3)}}), row(5, current), row(12, current)});
    // Levels 0 and 12 are marked because everything holds for them: an address, not shipped, the
    // current version stored and no graphics folder. Ids 6 to 11 have no row, so the check must
    // not stop at the first gap.
    EXPECT_EQ(storedVersion(0), -2);
    EXPECT_EQ(storedVersion(1), -1) << "never stored: left alone";
    EXPECT_EQ(storedVersion(2), 3);
    EXPECT_EQ(storedVersion(3), 3) << "shipped";
    EXPECT_EQ(storedVersion(4), 3) << "coming soon";
    EXPECT_EQ(storedVersion(5), 2) << "an update is due anyway";
    EXPECT_EQ(storedVersion(12), -2) << "beyond a gap in the ids";

    // A refresh checks again.
    storeVersion(0, 3);
    // The roles of levels 0 and 2 are swapped: 0 gets its version and folder back, 2 loses its
    // folder.
    createGfxFolder(0);
    files()->removeDirectory(LevelConfigHandler::getLevelPathByIndex(2));
    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(storedVersion(0), 3);
    EXPECT_EQ(storedVersion(2), -2);
}

TEST_F(CatalogueHandlerTest, JackpotFilesComeFromTheDownloadBeforeTheBundle) {
    installedDaysAgo(0);
    for (int id : {1, 2, 5, 6}) {
        writeFile(LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(id), "{}");
    }
    const ValueMap jackpot{{"jackpot_enabled", Value(true)}};
    initializeWith({row(1, jackpot), row(2, jackpot), row(3, jackpot), row(4, jackpot), row(5),
                    row(6, {{"jackpot_enabled", Value(true)}, {"DaysPostInstall", Value(2)}})});
    // Level 3 has no download and falls back to the shipped file. Level 4 is enabled but has no
    // file to offer, and level 5 has a file but is not enabled, so both are absent. Level 6 is
    // listed although its release is two days off.
    EXPECT_EQ(LevelConfigHandler::getLevelsJackpotJsonMap(),
              (std::map<int, std::string>{{1, LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(1)},
                                          {2, LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(2)},
                                          {3, "levels/level3/Jackpot3.json"},
                                          {6, LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(6)}}));
    // The map above takes its expected paths from the same function, so one path is spelled out
    // here.
    EXPECT_EQ(LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(6),
              harness.writablePath() + "ModuleLevelConfig/Jackpot6.json");
}

TEST_F(CatalogueHandlerTest, AnIdWithoutRecordAnswersDefaultsAndAddsNoRecord) {
    initializeWith({row(0, {{"LevelName", Value("Zero")}}), row(2, {{"UnlockStars", Value(4)}})});
    ASSERT_EQ(LevelConfigHandler::getTotalLevelCount(), 3) << "the highest id + 1 reaches every game";
    // Drops the lines the start-up wrote, so that the count below covers the loop alone.
    javaPart->clear();
    for (int id : {1, 9}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(LevelConfigHandler::getLevelName(id), "");
        EXPECT_EQ(LevelConfigHandler::getMinRequiredEngineVersion(id), "");
        EXPECT_EQ(LevelConfigHandler::getUnlockGemsRequired(id), 0);
        EXPECT_EQ(LevelConfigHandler::getUnlockStarsRequired(id), 0);
        EXPECT_FALSE(LevelConfigHandler::isLevelLocal(id));
        EXPECT_FALSE(LevelConfigHandler::checkDaysPostInstall(id));
        EXPECT_EQ(LevelConfigHandler::getTotalUnlockDaysForLevel(id), 0);
        EXPECT_EQ(LevelConfigHandler::getLevelDesignId(id), 0);
        EXPECT_TRUE(LevelConfigHandler::getLevelBodyParts(id).empty());
        EXPECT_FALSE(LevelConfigHandler::isComingSoonEnabled(id));
        EXPECT_FALSE(LevelConfigHandler::isLevelBundleUpdateNeeded(id));
        EXPECT_EQ(LevelConfigHandler::getLevelConfigModel(id), nullptr);
        EXPECT_EQ(LevelConfigHandler::getRemainingUnlockDaysForLevel(id), 0);
        // Guards against a lookup that inserts: a record created for id 9 would raise the count
        // from 3 to 10.
        EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 3);
    }
    const std::vector<std::string> lines = crashLogLines();
    // Asserted rather than expected, because front and back need a line to read.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines.front(), "throwAssertForInvalidValue::Level:1,isEmpty:0");
    EXPECT_EQ(lines.back(), "throwAssertForInvalidValue::Level:9,isEmpty:0");
    EXPECT_EQ(LevelConfigHandler::getUnlockStarsRequired(2), 4);
}

TEST_F(CatalogueHandlerTest, FoldersAndPicturesLieWhereTheDownloadsPutThem) {
    initialize();
    const std::string writable = harness.writablePath();
    EXPECT_EQ(LevelConfigHandler::getLevelPathByIndex(7), writable + "ModuleLevelConfig/Level7/");
    EXPECT_EQ(LevelConfigHandler::getBonusGamePathByIndex(7), writable + "ModuleLevelConfig/Level7/BonusGame/");
    EXPECT_EQ(LevelConfigHandler::getLocalLevelPathByIndex(7), "levels/level7/");
    EXPECT_EQ(LevelConfigHandler::getLocalLevelGfxPathByIndex(7), "levels/level7/gfx/HDR/");
    EXPECT_EQ(LevelConfigHandler::getLevelButtonGraphicsPath(7),
              writable + "ModuleLevelConfig/LevelParts_7/Base_Sprite.png");
    EXPECT_EQ(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(7),
              writable + "ModuleLevelConfig/LevelParts_7/Level_Button_Parts_Info.json");

    const std::string partsFolder = LevelConfigHandler::getLevelButtonPartsGraphicsDirectoryPath(7);
    EXPECT_EQ(partsFolder, writable + "ModuleLevelConfig/LevelParts_7/");
    EXPECT_EQ(LevelConfigHandler::getLevelButtonPartsDirectoryPath(7), "levels/level7/gfx/HDR/");
    // A plain file under the folder's name must not pass for the folder. It has to go again before
    // createDirectory can use that name.
    writeFile(writable + "ModuleLevelConfig/LevelParts_7", "a file, not a folder");
    EXPECT_EQ(LevelConfigHandler::getLevelButtonPartsDirectoryPath(7), "levels/level7/gfx/HDR/");
    files()->removeFile(writable + "ModuleLevelConfig/LevelParts_7");
    files()->createDirectory(partsFolder);
    EXPECT_EQ(LevelConfigHandler::getLevelButtonPartsDirectoryPath(7), partsFolder);
}

// The answer comes from the text alone, not from the disk. In "a.b/parts" the dot lies before the
// last slash and does not count; "parts.png" has no slash and is therefore a folder, while
// "a/parts.png" is not.
TEST(LevelConfigHelperTest, FoldersAreTheNamesWithoutADotAfterTheirLastSlash) {
    const struct {
        const char* path;
        bool folder;
    } cases[] = {{"", true},           {"parts", true},        {"parts.png", true},  {"a.b/parts", true},
                 {"a.b/parts/", true}, {"a/parts.png", false}, {"a/.hidden", false}, {"/a/b.c/d.e", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelConfigHelper::isDirectory(c.path), c.folder) << '"' << c.path << '"';
    }
}

}  // namespace
