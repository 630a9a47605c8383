/*
 * Checks how table rows become level records and in which order the lobby lists them. A row can be
 * refused for its version, platform or id, or lose to another row of the same level; a game not
 * yet released keeps its record but is missing from the list and may be announced by a
 * notification. App version and install date are set before initializeWith because loading depends
 * on them. Tests that change the table, the file server or a stored version afterwards call
 * refreshLevelConfig to have the rows read again.
 */
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "lobby/LevelConfigModel.h"

namespace {

using namespace cataloguetest;

// row() brings standard fields of its own, so a missing column has to be erased after the row is
// built; not passing it would leave the standard value.
Value rowWithout(int level, const std::string& key, ValueMap extra = {}) {
    Value fields = row(level, std::move(extra));
    fields.asValueMap().erase(key);
    return fields;
}

class CatalogueRowsTest : public CatalogueTest {
protected:
    static const LevelConfigModel& record(int levelId) {
        const LevelConfigModel* found = LevelConfigHandler::getLevelConfigModel(levelId);
        // An ASSERT macro cannot be used in a function that returns a value. The exception fails
        // the one test instead of letting it dereference null.
        if (found == nullptr) {
            throw std::runtime_error("no downloadable record of level " + std::to_string(levelId));
        }
        return *found;
    }
};

TEST_F(CatalogueRowsTest, OnlyRowsWhoseVersionTheAppRunsAreTaken) {
    setAppVersion("1.9.0");
    LogCapture log;
    // Versions compare piece by piece as numbers: 1.10.0 is newer than the app's 1.9.0, though it
    // would sort first as text. Level 4 shows that an equal version is enough.
    initializeWith({rowWithout(0, "MinRequiredEngineVersion"), row(1, {{"MinRequiredEngineVersion", Value("")}}),
                    row(2, {{"MinRequiredEngineVersion", Value("1.9")}}),
                    row(3, {{"MinRequiredEngineVersion", Value("1.10.0")}}),
                    row(4, {{"MinRequiredEngineVersion", Value("1.9.0")}}),
                    row(5, {{"MinRequiredEngineVersion", Value("1.8.12")}})});
    EXPECT_EQ(lobbyList(), (std::vector<int>{4, 5}));
    for (int id : {0, 1, 2, 3}) {
        // The empty answer comes from the missing record, not from the text in the row.
        EXPECT_EQ(LevelConfigHandler::getMinRequiredEngineVersion(id), "") << id;
    }
    EXPECT_EQ(LevelConfigHandler::getMinRequiredEngineVersion(5), "1.8.12");
    // The empty and the two-piece text break the form; a newer version or none is no fault of the text.
    EXPECT_EQ(log.countContaining("counts as incompatible"), 2u);
}

TEST_F(CatalogueRowsTest, ARowForThisDevicesStoreReplacesOneForEveryPlatform) {
    // A row for "all" gives way to a later Android or Amazon row. A specific row is never replaced
    // here, not even by another specific one, and between two "all" rows the first stays.
    const struct {
        const char* first;
        const char* second;
        const char* kept;
    } cases[] = {
        {"all", "Android", "second"}, {"all", "Amazon", "second"}, {"Android", "all", "first"},
        {"all", "iOS", "first"},      {"all", "all", "first"},     {"Amazon", "Android", "first"},
    };
    initialize();
    for (const auto& entry : cases) {
        SCOPED_TRACE(std::string(entry.first) + " then " + entry.second);
        storeTable({row(4, {{"platform", Value(entry.first)}, {"LevelName", Value("first")}}),
                    row(4, {{"platform", Value(entry.second)}, {"LevelName", Value("second")}})});
        LevelConfigHandler::refreshLevelConfig();
        EXPECT_EQ(LevelConfigHandler::getLevelName(4), entry.kept);
        // Two rows of one level must leave a single entry in the list.
        EXPECT_EQ(lobbyList(), (std::vector<int>{4}));
    }
}

TEST_F(CatalogueRowsTest, TheLobbyListFollowsTheIndexAndUnnamedGamesTakeTheirIndexAsName) {
    initializeWith({rowWithout(7, "level_index"), row(2, {{"level_index", Value(9)}}),
                    row(5, {{"level_index", Value(1)}, {"LevelName", Value("Five")}})});
    // Level 7 has no index and takes its id, so the indexes are 1, 7 and 9. The name follows the
    // index too, which is why level 2 is called "9".
    EXPECT_EQ(lobbyList(), (std::vector<int>{5, 7, 2}));
    EXPECT_EQ(LevelConfigHandler::getLevelName(7), "7");
    EXPECT_EQ(LevelConfigHandler::getLevelName(2), "9");
    EXPECT_EQ(LevelConfigHandler::getLevelName(5), "Five");
}

TEST_F(CatalogueRowsTest, TheFileServerGivesSixAddressesInTheRowsFolder) {
    const ValueMap urls{{"LevelButtonParts_HDR", fileObject("b/parts.zip")},
                        {"LevelButton_HDR", fileObject("b/button.png")},
                        {"jackpot_json", fileObject("b/jackpot.json")},
                        {"LevelBundle_HDR", fileObject("b/gfx.zip")},
                        {"sfx_android", fileObject("b/sfx.zip")},
                        {"BonusBundle_HDR", fileObject("b/bonus.zip")},
                        {"BonusBundle_Common", fileObject("b/bonus-common.zip")},
                        {"Bonus_sfx_android", fileObject("b/bonus-sfx.zip")}};
    ValueMap ordinary = urls;
    ordinary["objectId"] = Value("Xy12");
    ValueMap awkward = urls;
    awkward["objectId"] = Value("../a b");
    // A plain text instead of a file object: it yields no address, with or without the file
    // server.
    awkward["LevelButton_HDR"] = Value("b/not-a-file-object.png");
    const ValueVector rows{row(0, ordinary), row(1, awkward)};

    // The first load runs without the file server, so the addresses are those inside the file
    // objects.
    initializeWith(rows);
    EXPECT_EQ(record(0).m_levelButtonPartsUrl, "b/parts.zip");
    EXPECT_EQ(record(0).m_levelButtonUrl, "b/button.png");
    EXPECT_EQ(record(0).m_levelBundleSfxUrl, "b/sfx.zip");
    EXPECT_EQ(record(0).m_levelBundleCommonUrl, "");
    EXPECT_EQ(record(1).m_levelButtonUrl, "");

    CommonModule::getInstance()->setUseFileServer(true);
    CommonModule::getInstance()->setFileServerPath("https://files.example/");
    LevelConfigHandler::refreshLevelConfig();
    const std::string base = "https://files.example/1.0.0/Levels/Xy12/";
    const LevelConfigModel& served = record(0);
    // With the server on, the file name is built from the column's name, not from the old address:
    // "b/parts.zip" becomes "LevelButtonParts_HDR.zip".
    EXPECT_EQ(served.m_levelButtonPartsUrl, base + "LevelButtonParts_HDR.zip");
    EXPECT_EQ(served.m_levelButtonUrl, base + "LevelButton_HDR.png");
    EXPECT_EQ(served.m_jackpotJsonUrl, base + "jackpot_json.json");
    EXPECT_EQ(served.m_levelBundleUrl, base + "LevelBundle_HDR.zip");
    EXPECT_EQ(served.m_levelBundleSfxUrl, base + "sfx_android.zip");
    EXPECT_EQ(served.m_levelBundleCommonUrl, "") << "no file object, no address";
    // The three bonus addresses are not rewritten and keep what their file objects say.
    EXPECT_EQ(served.m_bonusBundleUrl, "b/bonus.zip");
    EXPECT_EQ(served.m_bonusBundleCommonUrl, "b/bonus-common.zip");
    EXPECT_EQ(served.m_bonusBundleSfxUrl, "b/bonus-sfx.zip");
    // The row's id stays one path segment.
    EXPECT_EQ(record(1).m_levelBundleUrl, "https://files.example/1.0.0/Levels/..%2Fa%20b/LevelBundle_HDR.zip");
    EXPECT_EQ(record(1).m_levelButtonUrl, "");
}

TEST_F(CatalogueRowsTest, AGameHeldBackAfterTheInstallCountsButIsNotListed) {
    installedDaysAgo(2);
    initializeWith({row(0), row(1, {{"DaysPostInstall", Value(3)}, {"DaysPostInstallMessage", Value("")}}),
                    row(2, {{"DaysPostInstall", Value(0)}})});
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 3);
    EXPECT_EQ(lobbyList(), (std::vector<int>{0, 2}));
    const LocalNotificationModel* notice = notification("LEVEL_POST_INSTALL_USERDEFAULT");
    ASSERT_NE(notice, nullptr);
    // The empty message is replaced by a standard text. The delay is the time left: day 3 less the
    // 2 days passed is one day, 86400 seconds.
    EXPECT_EQ(notice->getBodyText(), "New Level Added. Come and play now!");
    EXPECT_DOUBLE_EQ(notice->getDelay(), 86400.0);
    EXPECT_FALSE(notice->getShouldLoop());

    // A bundle that was ever stored, even one marked for a new fetch, shows the game.
    for (int stored : {3, -2}) {
        // Both values differ from the -1 of a game never stored, and that is enough to list it
        // before its day.
        store()->setInt("LEVEL_BUNDLE_VERSION_1", stored);
        LevelConfigHandler::refreshLevelConfig();
        EXPECT_EQ(lobbyList(), (std::vector<int>{0, 1, 2})) << stored;
    }
}

TEST_F(CatalogueRowsTest, TheNoticeAnnouncesTheHeldBackGameReleasedFirst) {
    installedDaysAgo(1);
    initializeWith({row(0, {{"DaysPostInstall", Value(5)}, {"DaysPostInstallMessage", Value("in four days")}}),
                    row(1, {{"DaysPostInstall", Value(2)}, {"DaysPostInstallMessage", Value("tomorrow")}}),
                    row(2, {{"DaysPostInstall", Value(2)}, {"DaysPostInstallMessage", Value("tomorrow too")}}),
                    row(3, {{"DaysPostInstall", Value(4)}, {"DaysPostInstallMessage", Value("in three days")}})});
    EXPECT_TRUE(lobbyList().empty());
    const LocalNotificationModel* notice = notification("LEVEL_POST_INSTALL_USERDEFAULT");
    ASSERT_NE(notice, nullptr);
    // One day after the install the games have 4, 1, 1 and 3 days left. Levels 1 and 2 tie, and
    // the earlier row provides the text.
    EXPECT_EQ(notice->getBodyText(), "tomorrow");
    EXPECT_DOUBLE_EQ(notice->getDelay(), 86400.0);
    // Four games are held back, yet one notification is set, not one for each.
    EXPECT_EQ(LocalNotificationHandler::getInstance()->getNotifications().size(), 1u);
}

TEST_F(CatalogueRowsTest, WronglyTypedValuesReadAsTheirDefaults) {
    const Value list(ValueVector{Value(4)});
    const Value dictionary(ValueMap{{"value", Value(4)}});
    // Lists and dictionaries stand where single values belong. The text between the two rows is no
    // dictionary and is skipped without harm to the row after it.
    initializeWith({row(3, {{"UnlockStars", dictionary},
                            {"level_index", list},
                            {"LevelName", dictionary},
                            {"isResourceLocal", dictionary},
                            {"UnlockDaysIsConsecutive", Value(true)},
                            {"UnlockDays", list},
                            {"UnlockDaysNotificationTime", dictionary},
                            {"LevelBundle_Common", fileObject("b/common.zip")}}),
                    Value("not a row"), row(1, {{"UnlockStars", Value("7")}, {"level_index", Value(8.0)}})});
    const LevelConfigModel& typed = *LevelConfigHandler::getLevelConfigModel(3);
    EXPECT_EQ(typed.m_unlockStars, 0);
    EXPECT_EQ(typed.m_levelIndex, 3);
    EXPECT_EQ(typed.m_levelName, "3");
    EXPECT_FALSE(typed.m_isResourceLocal);
    // The unlock rule exists because its columns are there, even though the unusable day count
    // reads as 0.
    EXPECT_TRUE(typed.m_hasUnlockDays);
    EXPECT_EQ(typed.m_unlockDays, 0);
    EXPECT_EQ(typed.m_unlockDaysNotificationTime, 60);
    // Scalars convert as the engine's values do.
    EXPECT_EQ(LevelConfigHandler::getUnlockStarsRequired(1), 7);
    // The index 8.0 reads as 8, which puts level 1 behind level 3, whose index fell back to its
    // id.
    EXPECT_EQ(lobbyList(), (std::vector<int>{3, 1}));
}

TEST_F(CatalogueRowsTest, IdsEveryWalkCouldNotReachAreLeftOut) {
    LogCapture log;
    // Both ends of the range are tried: -1 and 10000 are refused, 9999 is taken. The largest int
    // is refused as well; the total is the highest id + 1, which would overflow for it.
    initializeWith({row(-1), row(10000), row(2147483647), row(9999)});
    EXPECT_EQ(lobbyList(), (std::vector<int>{9999}));
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 10000);
    EXPECT_EQ(log.countContaining("lies outside 0 to 9999"), 3u);
}

}  // namespace
