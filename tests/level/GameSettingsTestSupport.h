#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "level/settings/AbstractGameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "level/settings/GameSettingsParser.h"

// A game settings document whose sections tests replace one at a time. The defaults are valid.
struct SettingsText {
    std::string common = R"("StartCredits": 1000, "StartGems": 5, "StartingStars": 0, "StartingXp": 0,
                            "LevelUpBetAmountPercentage": 10.0)";
    std::string progression;  // further root members, each preceded by a comma
    std::string validBets = R"({"InitialList": [[100, 0], [200, 0], [500, 2], [1000, 5]],
                                "BetSequenceIncrement": 500, "BetIncrementAfterLevels": 3})";
    std::string simulation = R"({"SimulationSpinCount": 10, "SimulationBetAmount": 100, "IsAutoMaxBetOn": false,
                                 "IsAutoMedianBetOn": false, "RunsTo0": 1})";
    std::string gameplay = R"({"DelayBeforeWinAnimations": {"isCancelable": true, "duration": 0.5}})";

    std::string str() const {
        return "{" + common + progression + R"(, "ValidBets": )" + validBets + R"(, "SimulationSettings": )" +
               simulation + R"(, "GameplaySettings": )" + gameplay + "}";
    }
};

// `text` with its one occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A JSON object text with further members (", ..." each) added at its end.
inline std::string withMembers(std::string object, const std::string& members) {
    return object.insert(object.rfind('}'), members);
}

// A complete settings text whose only particular is its start credits.
inline std::string settingsWithCredits(int credits) {
    SettingsText text;
    text.common = "\"StartCredits\": " + std::to_string(credits) +
                  R"(, "StartGems": 5, "StartingStars": 0, "StartingXp": 0, "LevelUpBetAmountPercentage": 10.0)";
    return text.str();
}

// Runs every section's parser over the document, as a load or a validation does.
inline void parseAllSections(const std::string& text) {
    rapidjson::Document document = parseJson(text);
    const GameSettingsParser parser;
    parser.parseGameSettingsData(document);
    parser.parseSimulationData(document);
    parser.parseGameplayData(document);
}

class FixedPathProvider : public AbstractGameSettingsJsonPathProvider {
public:
    FixedPathProvider(std::string path, std::string defaultPath)
        : m_path(std::move(path)), m_defaultPath(std::move(defaultPath)) {}
    std::string getGameSettingsJsonPath() const override { return m_path; }
    std::string getDefaultGameSettingsJsonPath() const override { return m_defaultPath; }

private:
    std::string m_path;
    std::string m_defaultPath;
};

// A fresh engine with a temporary writable path and the throwing contract handler; log lines of
// the settings are collected.
class GameSettingsTest : public ::testing::Test {
protected:
    explicit GameSettingsTest(std::string resourceRoot = SLOT_RESOURCES_DIR)
        : harness(optionsFor(std::move(resourceRoot))) {
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            if (tag == "GameSettings") {
                logLines.push_back(message);
            }
        });
    }

    static engine::testing::HarnessOptions optionsFor(std::string resourceRoot) {
        engine::testing::HarnessOptions options;
        options.resourceRoot = std::move(resourceRoot);
        return options;
    }

    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeText(path, text)) << path;
        return path;
    }

    // A manager that reads `text` as its only file.
    std::unique_ptr<GameSettingsManager> managerFor(const std::string& text) {
        const std::string path = writeFile("settings.json", text);
        return std::make_unique<GameSettingsManager>(std::make_shared<FixedPathProvider>(path, path));
    }

    std::vector<std::string> logLines;  // outlives the harness, which resets the log sink
    engine::testing::Harness harness;
};
