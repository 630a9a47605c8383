#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/JsonDocument.h"
#include "level/parser/LevelParser.h"

using engine::testing::ContractTest;

using engine::testing::expectViolation;

inline rapidjson::Document parseJson(const std::string& text) { return engine::testing::parseJsonDocument(text); }

// A level document with the given sections; the defaults make a valid one-mode 5x3 level.
struct LevelText {
    std::string gameModes = R"([{"Name": "Default", "Properties": {}}])";
    std::string rows = R"({"Default": [3, 3, 3, 3, 3]})";
    std::string winlines = R"({"Default": [[1, 1, 1, 1, 1]]})";
    // One plain tile on every reel of every mode, whatever the reel counts.
    std::string tiles = R"([{"Name": "Plain", "ItemKey": 1, "Probability": {"Default": 1}}])";
    std::string triggers = "[]";
    std::string extra;  // further members, each preceded by a comma

    std::string str() const {
        return R"({"MinEngineVersion": "1.0.0", "GameModes": )" + gameModes + R"(, "RowCountsPerReel": )" + rows +
               R"(, "Winlines": )" + winlines + R"(, "Tiles": )" + tiles + R"(, "Triggers": )" + triggers + extra +
               "}";
    }
};

// One tile object. `probability` is the text after "Default": inside "Probability" (further modes
// may follow it); `members` are further members, each preceded by a comma.
inline std::string tileJson(const std::string& name, int id, const std::string& probability = "1",
                            const std::string& members = "") {
    return R"({"Name": ")" + name + R"(", "ItemKey": )" + std::to_string(id) + R"(, "Probability": {"Default": )" +
           probability + "}" + members + "}";
}

// The "ExtraFlags" member of a tile whose flags are the same in every game mode.
inline std::string flagsMember(const std::string& defaultFlags) {
    return R"(, "ExtraFlags": {"Default": )" + defaultFlags + "}";
}

inline std::string tilesArray(std::initializer_list<std::string> tiles) {
    std::string text = "[";
    for (const std::string& tile : tiles) {
        text += (text.size() > 1 ? ", " : "") + tile;
    }
    return text + "]";
}

// A file of tests/level/fixtures/.
inline std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(SLOT_TEST_FIXTURES_DIR) + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The tile named `name` in a game mode's tile set; null when the mode does not hold it.
inline const SlotTile* findTile(const LevelData& level, const std::string& gameMode, const std::string& name) {
    for (const SlotTile& tile : level.tiles.at(gameMode)) {
        if (tile.name == name) {
            return &tile;
        }
    }
    return nullptr;
}

class LevelParserTest : public ContractTest {
protected:
    const LevelData& parse(const LevelText& text) {
        parser.parseLevelDataFromText(text.str());
        return parser.getLevelData();
    }
    void expectParseViolation(const LevelText& text, const std::string& message) {
        expectViolation([&] { parser.parseLevelDataFromText(text.str()); }, message);
    }
    // A tile the parse must have put into the mode.
    const SlotTile& tileOf(const std::string& gameMode, const std::string& name) {
        const SlotTile* tile = findTile(parser.getLevelData(), gameMode, name);
        if (tile == nullptr) {
            ADD_FAILURE() << name << " is not in " << gameMode;
            static const SlotTile none;
            return none;
        }
        return *tile;
    }

    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
};
