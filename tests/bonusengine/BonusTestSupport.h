/*
 * Lets a test write a bonus game as short JSON text and check either the parsed rounds or the rule
 * it breaks. picks() and wheel() supply the count key and call round(), game() joins such rounds
 * into one document, and parse() or expectRule() runs that text through the fixture's parser.
 * Stored sample files enter the same path through fixture().
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/JsonDocument.h"

// Bonus game tests run with the throwing contract handler, so a rule's message can be asserted.
class BonusLogicTest : public engine::testing::ContractTest {
protected:
    static rapidjson::Document document(const std::string& text) { return engine::testing::parseJsonDocument(text); }

    // A file that can't be opened is recorded as a test failure without stopping the test, and the
    // text returned is then empty.
    static std::string fixture(const std::string& name) {
        std::ifstream in(std::string(SLOT_TEST_FIXTURES_DIR) + "logic/" + name);
        EXPECT_TRUE(in.good()) << name;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<GenericBonusGameData> parse(const std::string& text, bool isTransition = false) const {
        return parser.parseGenericBonusGameData(document(text), isTransition);
    }

    // Parsing `text` breaks exactly the rule `message`.
    void expectRule(const std::string& text, const std::string& message, bool isTransition = false) const {
        // Tables of documents share one call site, so the trace shows which text failed.
        SCOPED_TRACE(text);
        engine::testing::expectViolation([&] { parse(text, isTransition); }, message);
    }

    // A one-round document of the given type, count and boxes.
    static std::string round(const std::string& gameType, const std::string& count, const std::string& boxes) {
        // `count` is pasted in as raw members, so it can hold several keys, and an empty one
        // leaves the key out. picks(2, "[{}]") gives {"GameType": "PlayerPicks", "PlayerPicks": 2,
        // "Boxes": [{}]}.
        return R"({"GameType": ")" + gameType + "\"" + (count.empty() ? "" : ", " + count) + R"(, "Boxes": )" + boxes +
               "}";
    }
    static std::string game(const std::vector<std::string>& rounds) {
        std::string text = R"({"Rounds": [)";
        for (size_t i = 0; i < rounds.size(); ++i) {
            text += (i > 0 ? ", " : "") + rounds[i];
        }
        return text + "]}";
    }
    static std::string picks(int count, const std::string& boxes) {
        return round("PlayerPicks", "\"PlayerPicks\": " + std::to_string(count), boxes);
    }
    static std::string wheel(int spins, const std::string& boxes) {
        return round("WheelSpin", "\"PlayerSpins\": " + std::to_string(spins), boxes);
    }

    GenericBonusGameParser parser;
};
