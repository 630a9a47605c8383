#include <stdexcept>
#include <string>

#include "GameSettingsTestSupport.h"
#include "level/settings/GameSettingsJsonPathProvider.h"

namespace {

bool anyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Bundled file: fixtures/l4/bundle/data/GameSettings.json, 777 start credits.
class GameSettingsFilesTest : public GameSettingsTest {
protected:
    GameSettingsFilesTest() : GameSettingsTest(std::string(SLOT_TEST_FIXTURES_DIR) + "l4/bundle/") {}

    long long startCreditsOfNewManager() {
        GameSettingsManager manager(std::make_shared<GameSettingsJsonPathProvider>());
        return manager.getGameSettingsData().startCredits;
    }
    static std::string downloadedPath() { return GameSettingsJsonPathProvider::getDownloadedGameSettingsJsonPath(); }
    static bool downloadedCopyExists() { return engine::FileUtils::getInstance()->fileExists(downloadedPath()); }
};

TEST_F(GameSettingsFilesTest, DownloadedCopyIsReadFirst) {
    EXPECT_EQ(startCreditsOfNewManager(), 777);
    writeFile("GameSettingsFromParse.json", settingsWithCredits(4242));
    EXPECT_EQ(GameSettingsJsonPathProvider().getGameSettingsJsonPath(), downloadedPath());
    EXPECT_EQ(startCreditsOfNewManager(), 4242);
    EXPECT_TRUE(downloadedCopyExists());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(GameSettingsFilesTest, UnusableDownloadedCopyGivesWayToTheBundledFile) {
    const std::string valid = settingsWithCredits(4242);
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"truncated", valid.substr(0, valid.size() / 2), "is not valid JSON"},
        {"breaks a rule", replaced(valid, "10.0", "0"), "LevelUpBetAmountPercentage should be in range [1, 99]"},
        {"wrong type", replaced(valid, "\"StartGems\": 5", "\"StartGems\": \"5\""), "StartGems"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        logLines.clear();
        writeFile("GameSettingsFromParse.json", entry.text);
        EXPECT_EQ(startCreditsOfNewManager(), 777);
        // The copy goes, so the next start reads the bundled file without a word.
        EXPECT_FALSE(downloadedCopyExists());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(downloadedPath()), std::string::npos) << logLines[0];
        EXPECT_NE(logLines[0].find(entry.reason), std::string::npos) << logLines[0];
    }
    // The program's own contract handler is still the one in charge.
    expectViolation([] { GameSettingsManager(std::make_shared<GameSettingsJsonPathProvider>()).getMaxBetForStars(-1); },
                    "Player stars can't be negative");
}

TEST_F(GameSettingsFilesTest, BadCopyNeverReachesTheContractHandler) {
    // A handler that marks its use with an exception the loader does not expect: had the copy's
    // rule reached it, the program would have stopped.
    engine::setAssertionHandler([](const engine::AssertionInfo& info) { throw std::runtime_error(info.message); });
    writeFile("GameSettingsFromParse.json", replaced(settingsWithCredits(4242), "\"RunsTo0\": 1", "\"RunsTo0\": 0"));
    EXPECT_EQ(startCreditsOfNewManager(), 777);
    EXPECT_TRUE(anyLineHas(logLines, "Runs to 0 coins count should be greated than 0"));
    // Outside the load the same rule goes to the handler again.
    rapidjson::Document document = parseJson(SettingsText().str());
    document["SimulationSettings"]["RunsTo0"].SetUint64(0);
    EXPECT_THROW(GameSettingsParser().parseSimulationData(document), std::runtime_error);
}

TEST_F(GameSettingsFilesTest, FileChosenOnPurposeKeepsItsRules) {
    // A simulation's own file that does not parse falls back to the default and stays in place.
    const std::string broken = writeFile("simulation.json", "{\"StartCredits\": ");
    GameSettingsManager fallback(std::make_shared<FixedPathProvider>(broken, "data/GameSettings.json"));
    EXPECT_EQ(fallback.getGameSettingsData().startCredits, 777);
    EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(broken));
    EXPECT_TRUE(anyLineHas(logLines, "simulation.json"));

    // One that breaks a rule is refused like the bundled file.
    const std::string invalid = writeFile("invalid.json", replaced(settingsWithCredits(1), "10.0", "100"));
    expectViolation(
        [&] { GameSettingsManager(std::make_shared<FixedPathProvider>(invalid, "data/GameSettings.json")); },
        "LevelUpBetAmountPercentage should be in range [1, 99]");
    expectViolation([&] { GameSettingsManager(std::make_shared<FixedPathProvider>(invalid + ".missing", invalid)); },
                    "Game Settings JSON file is missing.");
}

class MissingDefaultTest : public GameSettingsTest {
protected:
    MissingDefaultTest() : GameSettingsTest(std::string(SLOT_TEST_FIXTURES_DIR) + "l4/") {}
};

TEST_F(MissingDefaultTest, BundledFileMustExistAndParse) {
    expectViolation([] { GameSettingsManager(std::make_shared<GameSettingsJsonPathProvider>()); },
                    "Game Settings JSON file is missing.");
    // A truncated copy cannot stand in for a missing bundled file.
    writeFile("GameSettingsFromParse.json", "{\"StartCredits\": 1");
    expectViolation([] { GameSettingsManager(std::make_shared<GameSettingsJsonPathProvider>()); },
                    "Game Settings JSON file is missing.");
    expectViolation(
        [] {
            GameSettingsManager(
                std::make_shared<FixedPathProvider>("broken/data/GameSettings.json", "broken/data/GameSettings.json"));
        },
        "Game Settings JSON file contains error.");
    expectViolation([] { GameSettingsManager(nullptr); }, "GameSettingsManager needs a path provider");
}

}  // namespace
