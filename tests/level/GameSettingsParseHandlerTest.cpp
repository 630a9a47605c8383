/*
 * Checks how an answer from the remote settings table turns into the downloaded copy that later
 * managers read. Tests build an answer from nested Value maps, pass it to the
 * GameSettingsParseHandler singleton and then look at the stored file, the log or the start
 * credits of a new manager. The bundled file gives 777 credits, so any other number proves that
 * the stored copy was read.
 */
#include <stdexcept>
#include <string>

#include "GameSettingsTestSupport.h"
#include "engine/services/Value.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsParseHandler.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// A table answer as the remote configuration client hands it over.
Value answerWithRows(const ValueVector& rows) { return Value(ValueMap{{"results", Value(rows)}}); }

// The column is passed as a Value and not as a string, so that tests can also put a number in it.
Value rowWithSettings(const Value& column) {
    return Value(ValueMap{{"objectId", Value("row1")}, {"GameSettingsJson", column}});
}

class GameSettingsParseHandlerTest : public GameSettingsTest {
protected:
    GameSettingsParseHandlerTest() : GameSettingsTest(std::string(SLOT_TEST_FIXTURES_DIR) + "l4/bundle/") {}
    // The handler is a singleton and would outlive the test, so it is destroyed here to give the
    // next test a new one.
    ~GameSettingsParseHandlerTest() override { GameSettingsParseHandler::destroyInstance(); }

    GameSettingsParseHandler& handler() { return *GameSettingsParseHandler::getInstance(); }
    void answer(const Value& response) { handler().parseDataRetrievedSuccess("GameSettings", response); }
    std::string storedCopy() const {
        return engine::FileUtils::getInstance()->readText(GameSettingsParseHandler::getGameSettingsJsonPath());
    }
    // A new manager is built on each call because settings are read at construction; this plays
    // the part of the next program start.
    long long startCreditsOfNewManager() {
        return GameSettingsManager(std::make_shared<GameSettingsJsonPathProvider>()).getGameSettingsData().startCredits;
    }
};

TEST_F(GameSettingsParseHandlerTest, AnswersWithoutSettingsChangeNothing) {
    EXPECT_EQ(GameSettingsParseHandler::getInstance(), &handler());
    EXPECT_EQ(GameSettingsParseHandler::getGameSettingsJsonPath(),
              engine::FileUtils::getInstance()->getWritablePath() + "GameSettingsFromParse.json");
    // The answers fail one level deeper each time: no map, no results, results that are no list,
    // no rows, a row without the column, then a column that is empty or not text. The last one has
    // a row that is no map.
    const Value answers[] = {
        Value(),
        Value(ValueMap{}),
        Value(ValueMap{{"results", Value("no rows")}}),
        answerWithRows({}),
        answerWithRows({Value(ValueMap{{"objectId", Value("row1")}})}),
        answerWithRows({rowWithSettings(Value(""))}),
        answerWithRows({rowWithSettings(Value(12))}),
        answerWithRows({Value("not a row")}),
    };
    for (const Value& response : answers) {
        SCOPED_TRACE(response.getDescription());
        answer(response);
        EXPECT_FALSE(engine::FileUtils::getInstance()->fileExists(GameSettingsParseHandler::getGameSettingsJsonPath()));
    }
    // A failed request must leave the files alone as well, so the next manager still reads the
    // bundled 777.
    handler().parseDataRetrievedFailed(R"({"error": "timeout", "tag": "GameSettings"})");
    EXPECT_EQ(startCreditsOfNewManager(), 777);
}

TEST_F(GameSettingsParseHandlerTest, ValidTextIsStoredVerbatimForTheNextStart) {
    // Built before the answer arrives, so it shows that storing a copy does not change the
    // settings of a running manager.
    GameSettingsManager running(std::make_shared<GameSettingsJsonPathProvider>());
    const std::string text = settingsWithCredits(4242);
    answer(answerWithRows({rowWithSettings(Value(text))}));
    // The text is compared byte for byte: it must be stored as received, not written anew from the
    // parsed JSON.
    EXPECT_EQ(storedCopy(), text);
    EXPECT_EQ(running.getGameSettingsData().startCredits, 777);
    EXPECT_EQ(startCreditsOfNewManager(), 4242);

    // A later valid text replaces it.
    answer(answerWithRows({rowWithSettings(Value(settingsWithCredits(5151)))}));
    EXPECT_EQ(startCreditsOfNewManager(), 5151);
    // No temporary file may remain beside the copy after a successful store.
    EXPECT_FALSE(
        engine::FileUtils::getInstance()->fileExists(GameSettingsParseHandler::getGameSettingsJsonPath() + ".tmp"));
}

TEST_F(GameSettingsParseHandlerTest, RefusedTextsKeepTheEarlierCopy) {
    // A handler that marks its use: a remote text must never reach it.
    engine::setAssertionHandler([](const engine::AssertionInfo& info) { throw std::runtime_error(info.message); });
    const std::string earlier = settingsWithCredits(4242);
    writeFile("GameSettingsFromParse.json", earlier);
    // The refused texts derive from 1 credit and the earlier copy has 4242, so storing one by
    // mistake would show. In the case with two rows both texts are valid, and the row count alone
    // causes the refusal.
    const std::string valid = settingsWithCredits(1);
    const struct {
        const char* name;
        Value response;
        const char* logged;
    } cases[] = {
        {"not JSON", answerWithRows({rowWithSettings(Value(valid.substr(0, 40)))}), "not valid JSON"},
        {"breaks a rule", answerWithRows({rowWithSettings(Value(replaced(valid, "10.0", "100")))}),
         "LevelUpBetAmountPercentage should be in range [1, 99]"},
        {"wrong type",
         answerWithRows({rowWithSettings(Value(replaced(valid, "\"StartGems\": 5", "\"StartGems\": true")))}),
         "StartGems"},
        {"spin settings rule",
         answerWithRows({rowWithSettings(
             Value(replaced(valid, R"({"DelayBeforeWinAnimations")",
                            R"({"SpinSettingsPerType": {"Default": {}}, "DelayBeforeWinAnimations")")))}),
         "SpinMechanic should be defined"},
        {"two rows", answerWithRows({rowWithSettings(Value(valid)), rowWithSettings(Value(valid))}),
         "There is more than one row in the parse GameSettings json table"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Cleared for each case, so that the single line expected below belongs to this answer.
        logLines.clear();
        // The handler set above throws, so a rule that got through to it would surface here as an
        // exception.
        EXPECT_NO_THROW(answer(entry.response));
        EXPECT_EQ(storedCopy(), earlier);
        // ASSERT guards the access to logLines[0]; on failure it leaves the whole test, not just
        // this case.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(entry.logged), std::string::npos) << logLines[0];
    }
    EXPECT_FALSE(handler().validateJson(""));
    EXPECT_TRUE(handler().validateJson(valid));
}

}  // namespace
