#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bonusengine/GenericBonusGameParser.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "level/LevelParser.h"

// Rule tests run under the throwing contract handler so a broken rule's message can be checked.
class ContractTest : public ::testing::Test {
protected:
    void SetUp() override { engine::installThrowingAssertionHandler(); }
    void TearDown() override { engine::setAssertionHandler({}); }
};

// Runs `action` and expects it to break a rule with exactly `message`.
template <typename Action>
void expectViolation(Action&& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected a contract violation: " << message;
    } catch (const engine::ContractViolation& violation) {
        EXPECT_EQ(std::string(violation.what()), message);
    }
}

inline rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// A level document with the given sections; the defaults make a valid one-mode 5x3 level.
struct LevelText {
    std::string gameModes = R"([{"Name": "Default", "Properties": {}}])";
    std::string rows = R"({"Default": [3, 3, 3, 3, 3]})";
    std::string winlines = R"({"Default": [[1, 1, 1, 1, 1]]})";
    // One plain tile on every reel of every mode, whatever the reel counts.
    std::string tiles = R"([{"Name": "Plain", "ItemKey": 1, "Probability": {"Default": 1}}])";
    std::string extra;  // further members, each preceded by a comma

    std::string str() const {
        return R"({"MinEngineVersion": "1.0.0", "GameModes": )" + gameModes + R"(, "RowCountsPerReel": )" + rows +
               R"(, "Winlines": )" + winlines + R"(, "Tiles": )" + tiles + extra + "}";
    }
};

class LevelParserTest : public ContractTest {
protected:
    const LevelData& parse(const LevelText& text) {
        parser.parseLevelDataFromText(text.str());
        return parser.getLevelData();
    }
    void expectParseViolation(const LevelText& text, const std::string& message) {
        expectViolation([&] { parser.parseLevelDataFromText(text.str()); }, message);
    }

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
};
