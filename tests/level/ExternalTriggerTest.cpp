/*
 * Follows an external trigger from JSON text to a completed request for a game mode. Adding a text
 * checks its form and stores it without knowing the level; completing it later merges the stored
 * properties with those of the level being opened, and resolves mode and tile names there. Bad
 * text is therefore refused with a log line when it is added, while a request that does not suit
 * the level stops as a contract violation on completion. A long table of refused texts is shared
 * by two tests, and the last ones watch the random sequence and replacement.
 */
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "level/data/ExternalTrigger.h"
#include "level/modes/ExternalTriggerManager.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/properties/TransformProperty.h"
#include "spin/random/RandomNumberGenerator.h"
#include "TriggerTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

// The common reason for texts that are refused as a whole: not JSON, not an object, or without a
// usable LevelIndex.
constexpr const char* kTextErrorMessage = "External trigger JSON file contains error.";

class ExternalTriggerTest : public LevelParserTest {
protected:
    void SetUp() override {
        LevelParserTest::SetUp();
        // Set after the base class's own preparation, so this sink is the one in force during the
        // test. Each line is kept as "tag: message".
        engine::setLogSink([this](engine::LogLevel, const std::string& tag, const std::string& message) {
            logLines.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // The sink writes into logLines, so it is taken out before the fixture and its vector are
        // destroyed.
        engine::setLogSink({});
        LevelParserTest::TearDown();
    }

    // The three-mode level: FreeSpins has 10 free spins, pop-and-drop and multiplier 2.
    LevelData parseLevelA() { return parse(threeModeLevel({})); }
    // Only "Default" with one plain tile.
    LevelData parseLevelB() { return parse(LevelText()); }

    // Uses the parser of the base class, which is built earlier and is also the one that reads the
    // levels; a test can therefore parse another level between storing and completing a trigger.
    ExternalTriggerManager manager{parser};
    std::vector<std::string> logLines;
};

// Puts the members into an object for level 3: text(R"("A": 1)") gives {"LevelIndex": 3, "A": 1}.
// The members bring no comma of their own at either end.
std::string text(const std::string& members) { return R"({"LevelIndex": 3, )" + members + "}"; }

// A valid trigger that tests use as the stored request. Its multiplier of 4 differs from the 2 of
// level A's mode, so a test can tell whose value it got.
const std::string kDirectMultiplier =
    text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {"Multiplier": [4]})");

TEST_F(ExternalTriggerTest, DirectTriggerTakesTheLevelsFreeSpinCount) {
    const LevelData level = parseLevelA();
    ASSERT_TRUE(manager.addTriggerJson(readFixture("l3/external_free_spins.json")));
    // Reads the level index from the text alone; the result does not depend on what is stored.
    EXPECT_EQ(manager.getTriggerLevel(readFixture("l3/external_free_spins.json")), 3);
    ASSERT_TRUE(manager.isValidExternalTrigger(level.gameModeNameToGameModeProperties));

    // Completion fills in what the trigger leaves out. The 10 free spins and pop-and-drop come
    // from the level, while the trigger's multiplier of 4 takes the place of the level's 2.
    std::shared_ptr<ExternalTrigger> completed = manager.getPendingTriggerWithDefaultGameModeProperties(level);
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->changeGameModeTo, "FreeSpins");
    EXPECT_EQ(completed->transitionType, TransitionType::Direct);
    const GameModePropertyContainer& properties = completed->gameModeProperties;
    EXPECT_EQ(properties.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getMin(), 10);
    EXPECT_EQ(properties.getProperty<MultiplierProperty>(Type::Multiplier)->getMin(), 4);
    EXPECT_TRUE(properties.getProperty<PopAndDropProperty>(Type::PopAndDrop)->getValue());
    // The level's own properties are cloned, never handed out.
    EXPECT_NE(properties.getProperty<GameModeProperty>(Type::FreeSpinCount),
              level.gameModeNameToGameModeProperties.at("FreeSpins").getProperty<GameModeProperty>(Type::FreeSpinCount));

    // Completing did not use the request up; clear() is what removes it.
    manager.clear();
    EXPECT_FALSE(manager.hasExternalTrigger());
}

TEST_F(ExternalTriggerTest, ALevelWithoutTheTargetModeIsNoValidTarget) {
    const LevelData level = parseLevelB();
    // The text is accepted, since its form is right and no level is known yet. Whether the mode
    // exists shows only when the level is compared, so a caller has to ask
    // isValidExternalTrigger() before completing: completion stops on the same mismatch.
    ASSERT_TRUE(manager.addTriggerJson(kDirectMultiplier));
    EXPECT_FALSE(manager.isValidExternalTrigger(level.gameModeNameToGameModeProperties));
    expectViolation([&] { manager.getPendingTriggerWithDefaultGameModeProperties(level); },
                    "External trigger leads to a game mode that is not defined in the level");
}

// Entered without free spins or a bonus game, the mode would stop the game when it starts.
TEST_F(ExternalTriggerTest, ATargetModeThatCannotEndIsRefusedOnCompletion) {
    LevelText text;
    // The target mode exists but is empty, and the trigger adds just a multiplier, so after
    // merging there is still nothing that would end the mode.
    text.gameModes = R"([{"Name": "Default", "Properties": {}}, {"Name": "FreeSpins", "Properties": {}}])";
    const LevelData level = parse(text);
    ASSERT_TRUE(manager.addTriggerJson(kDirectMultiplier));
    expectViolation([&] { manager.getPendingTriggerWithDefaultGameModeProperties(level); },
                    "Game mode \"FreeSpins\", entered by an external trigger, has neither \"FreeSpinCount\" nor "
                    "\"BonusGame\"");
}

TEST_F(ExternalTriggerTest, PickAGameModeWithoutOptionsIsStoredAndStopsOnCompletion) {
    const LevelData level = parseLevelA();
    // Unlike a hidden selection without reward options, which is refused when it is added, the
    // missing GameModeOptions do not matter until completion.
    ASSERT_TRUE(manager.addTriggerJson(
        text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "PickAGameModePopup", "ActionProperties": {})")));
    EXPECT_TRUE(manager.hasExternalTrigger());
    expectViolation([&] { manager.getPendingTriggerWithDefaultGameModeProperties(level); },
                    "Trigger with TransitionType: PickAGameMode should have GameModeOptions defined");
}

// Options and a transform target belong to the level being opened, not to the one the parser
// read last.
TEST_F(ExternalTriggerTest, CompletionResolvesAgainstTheLevelBeingOpened) {
    const LevelData levelA = parseLevelA();
    const LevelData levelB = parseLevelB();  // parsed last: it has neither the options' modes nor Gem
    // The option names and the tile name are kept as text at this point, which is why this
    // succeeds although the level parsed last knows none of them.
    ASSERT_TRUE(manager.addTriggerJson(text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "PickAGameModePopup",
        "GameModeOptions": ["Bonus", "FreeSpins"], "ActionProperties": {"Transform":
        {"TransformationProbabilityPerSpin": 30, "TileTransformationProbability": 50, "TransformToTile": "Gem"}})")));

    // Level A is completed although level B was read after it; using the parser's latest state
    // would find neither "Bonus" nor Gem.
    std::shared_ptr<ExternalTrigger> completed = manager.getPendingTriggerWithDefaultGameModeProperties(levelA);
    ASSERT_NE(completed->gameModeOptions, nullptr);
    EXPECT_EQ(*completed->gameModeOptions, (std::vector<std::string>{"Bonus", "FreeSpins"}));
    auto transform = completed->gameModeProperties.getProperty<TransformProperty>(Type::Transform);
    EXPECT_EQ(transform->getTransformToTileId(), 7);  // Gem in "Bonus", level A's last game mode
    EXPECT_EQ(transform->getTransformationProbabilityPerSpin(), 30);

    // The same stored request is completed a second time, now against a level with only "Default",
    // where the target is missing.
    expectViolation([&] { manager.getPendingTriggerWithDefaultGameModeProperties(levelB); },
                    "The game mode defined in changeGameModeTo of the trigger is not defined in the game modes");
}

TEST_F(ExternalTriggerTest, HiddenSelectionKeepsItsRewardOptions) {
    const LevelData level = parseLevelA();
    ASSERT_TRUE(manager.addTriggerJson(text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType":
        "HiddenSelectionPopup", "RewardOptions": {"Param": "Multiplier", "Values": [2, 5]}, "ActionProperties": {})")));
    std::shared_ptr<ExternalTrigger> completed = manager.getPendingTriggerWithDefaultGameModeProperties(level);
    // The options are handed on as a property type and its list of values, in the order of the
    // text.
    EXPECT_EQ(completed->rewardOptions.type, Type::Multiplier);
    EXPECT_EQ(completed->rewardOptions.values, (std::vector<int>{2, 5}));
    EXPECT_EQ(completed->gameModeProperties.getProperty<MultiplierProperty>(Type::Multiplier)->getMin(), 2);
}

TEST_F(ExternalTriggerTest, EveryPropertyKindInItsValidFormIsAccepted) {
    // Several values sit on a limit that is still allowed: a chance per spin of 0, a tile chance
    // of 100 and an empty Multiplier list. The tile "Nowhere" passes because tile names are looked
    // up on completion, and the unknown key is passed over.
    ASSERT_TRUE(manager.addTriggerJson(text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
        "ActionProperties": {"PopAndDrop": false, "FreeSpinCount": [3, 6], "FixedBet": 5000, "BonusGame": "Wheel",
        "Multiplier": [], "XpMultiplier": 2, "Transform": {"TransformationProbabilityPerSpin": 0,
        "TileTransformationProbability": 100, "TransformToTile": "Nowhere"}, "Unknown": 1})")));
    // Acceptance has to be silent as well: not even the unknown key leaves a log line.
    EXPECT_TRUE(logLines.empty());
}

struct RefusedText {
    // Names the case in the test output, through SCOPED_TRACE.
    const char* name;
    std::string json;
    std::string message;     // the refusal's reason; the log line holds it
    bool parserStopsTheSame; // the level parser itself stops on it with the same message
};

// Built on each call, so the tests that walk the table share no state. Most rows are an otherwise
// valid trigger with one thing changed, so the expected message can only come from that change.
std::vector<RefusedText> refusedTexts() {
    // Builds a trigger for "FreeSpins" around the given action properties. The extra text goes
    // between TransitionType and ActionProperties and brings its own leading comma.
    auto members = [](const std::string& actionProperties, const std::string& type = "Direct",
                      const std::string& extra = "") {
        return text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": ")" + type + "\"" + extra +
                    R"(, "ActionProperties": )" + actionProperties);
    };
    // The same trigger as a hidden selection; the action properties are empty, so the reward
    // options are what gets judged.
    auto hidden = [&](const std::string& rewardOptions) {
        return members("{}", "HiddenSelectionPopup", R"(, "RewardOptions": )" + rewardOptions);
    };
    // Stops right after a colon, so that each row adds the tile chance and closes the braces.
    // Appending "5}}" gives a transform with both chances and no target tile.
    const std::string transformKeys = R"("TransformationProbabilityPerSpin": 10, "TileTransformationProbability": )";
    // The last value is false in two groups of rows: texts refused as a whole, and numbers with a
    // fraction for FreeSpinCount, FixedBet and Multiplier, where the check of outside text has a
    // message of its own. Names are case-sensitive, so "direct" is unknown while "Direct" is
    // valid. The list [3, 0, 5] has its bad value in the middle, so looking at the first or last
    // value alone would miss it. The chance of 101 stands just above the limit.
    return {
        {"not JSON", "{\"LevelIndex\": 3,", kTextErrorMessage, false},
        {"not an object", "[3]", kTextErrorMessage, false},
        {"no level", R"({"ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}})",
         kTextErrorMessage, false},
        {"level as text", R"({"LevelIndex": "3"})", kTextErrorMessage, false},
        {"level not whole", R"({"LevelIndex": 2.5})", kTextErrorMessage, false},
        {"negative level", R"({"LevelIndex": -1})", kTextErrorMessage, false},
        {"no target", text(R"("TransitionType": "Direct", "ActionProperties": {})"),
         "Trigger hasn't defined change gameMode to.", true},
        {"target not text", text(R"("ChangeGameModeTo": 5, "TransitionType": "Direct", "ActionProperties": {})"),
         "JSON: ChangeGameModeTo should be a string", true},
        {"no type", text(R"("ChangeGameModeTo": "FreeSpins", "ActionProperties": {})"),
         "Trigger hasn't defined transition type.", true},
        {"unknown type", members("{}", "direct"), "Transition name doesn't exist in stringToTransition container", true},
        {"hidden without options", members("{}", "HiddenSelectionPopup"),
         "Trigger with TransitionType: HiddenSelectionPopup should have RewardOptions defined", true},
        {"options not an object", hidden("[]"), "JSON: RewardOptions should be an object", true},
        {"param missing", hidden(R"({"Values": [1]})"), "Reward options should have Param defined", true},
        {"param capital P", hidden(R"({"Param": "XPMultiplier", "Values": [1]})"),
         "Reward options currently supports FreeSpinCount, Multiplier and XPMultiplier only.", true},
        {"values not an array", hidden(R"({"Param": "Multiplier", "Values": 3})"), "Values should be an array.", true},
        {"value 0", hidden(R"({"Param": "Multiplier", "Values": [3, 0, 5]})"),
         "All values in the RewardOptions Values have to be positive", true},
        {"no action properties", text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct")"),
         "JSON: missing member \"ActionProperties\"", true},
        {"action properties not an object", members("[]"), "JSON: ActionProperties should be an object", true},
        {"pop and drop not a bool", members(R"({"PopAndDrop": 1})"), "jsonNode.IsBool()", true},
        {"free spins 0", members(R"({"FreeSpinCount": 0})"), "FreeSpinCount range should be in positive integers range",
         true},
        {"free spins reversed", members(R"({"FreeSpinCount": [5, 3]})"),
         "FreeSpinCount max should be not less then min", true},
        {"free spins empty", members(R"({"FreeSpinCount": []})"),
         "FreeSpinCount can be set the following ways:[value] or [minValue, maxValue] only! Shouldn't have extra "
         "values specified",
         true},
        {"free spins as text", members(R"({"FreeSpinCount": "5"})"), "Invalid value defined for FreeSpinCount", true},
        {"free spins not whole", members(R"({"FreeSpinCount": [1.5]})"), "JSON: FreeSpinCount values should be integers",
         false},
        {"fixed bet 0", members(R"({"FixedBet": 0})"), "FixedBet has to be positive", true},
        {"fixed bet as text", members(R"({"FixedBet": "5"})"), "jsonNode.IsNumber()", true},
        {"fixed bet not whole", members(R"({"FixedBet": 2.5})"), "JSON: FixedBet should be a whole number", false},
        {"bonus game empty", members(R"({"BonusGame": ""})"), "Bonus game name cannot be an empty string", true},
        {"bonus game leaves the folder", members(R"({"BonusGame": "../Wheel"})"),
         "Bonus game name \"../Wheel\" of game mode \"FreeSpins\" should be a plain file name", true},
        {"bonus game not text", members(R"({"BonusGame": 5})"), "jsonNode.IsString()", true},
        {"multiplier not an array", members(R"({"Multiplier": 2})"),
         "Multiplier property has to be defined as an array of values", true},
        {"multiplier 0", members(R"({"Multiplier": [0]})"), "Multiplier range should be in positive integers range",
         true},
        {"multiplier three values", members(R"({"Multiplier": [1, 2, 3]})"),
         "Multiplier can be set the following ways: [] or [value] or [minValue, maxValue] only!Shouldn't have extra "
         "values specified",
         true},
        {"multiplier not whole", members(R"({"Multiplier": [1.5]})"), "JSON: Multiplier values should be integers",
         false},
        {"xp multiplier 0", members(R"({"XpMultiplier": 0})"), "xpMultiplierValue should be greater or equal to 1.",
         true},
        {"xp multiplier not whole", members(R"({"XpMultiplier": 2.5})"), "xpMultiplierValue should be an integer value.",
         true},
        {"empty space", members(R"({"EmptySpaceAboveAndBelow": true})"),
         "EmptySpaceAboveAndBelow currently not supported to be set Triggers", true},
        {"transform without chance", members(R"({"Transform": {}})"),
         "TransformationProbabilityPerSpin are not defined for transform", true},
        {"transform chance above 100",
         members(R"({"Transform": {"TransformationProbabilityPerSpin": 101}})"),
         "TransformationProbabilityPerSpin must be equal or less than 100", true},
        {"transform tile chance 0", members(R"({"Transform": {)" + transformKeys + R"(0, "TransformToTile": "Gem"}})"),
         "TileTransformationProbability must be greater than 0", true},
        {"transform without tile", members(R"({"Transform": {)" + transformKeys + "5}}"),
         "TransformToTile are not defined for transform", true},
        {"transform tile not text", members(R"({"Transform": {)" + transformKeys + R"(5, "TransformToTile": 5}})"),
         "TransformToTile has to be a string", true},
        {"meters", members(R"({"Meters": []})"), "Meter can not be defined in action properties.", true},
    };
}

// Text from outside never stops the program: it is refused with a log line and what was stored
// before stays.
TEST_F(ExternalTriggerTest, BrokenTextsAreRefusedAndTheEarlierRequestStays) {
    const LevelData level = parseLevelA();
    // The request that has to survive every refusal below.
    ASSERT_TRUE(manager.addTriggerJson(kDirectMultiplier));
    for (const RefusedText& refused : refusedTexts()) {
        SCOPED_TRACE(refused.name);
        // Cleared for each row, so the count below belongs to this text alone.
        logLines.clear();
        EXPECT_FALSE(manager.addTriggerJson(refused.json));
        // Fatal, because the next line reads the first entry. One refusal writes exactly one line,
        // whatever the reason.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(refused.message), std::string::npos) << logLines[0];
        // The level query refuses the same texts and answers -1, which no valid trigger can have,
        // since negative levels are refused. It comes after the log check, so anything it writes
        // does not disturb the count.
        EXPECT_EQ(manager.getTriggerLevel(refused.json), -1);

        if (refused.parserStopsTheSame) {
            const rapidjson::Document document = parseJson(refused.json);
            // Ties the two ways of reading together: given the same document, the level parser has
            // to stop with the reason that the log line held. If a message changes in one place
            // only, this fails.
            expectViolation([&] { parser.parseExternalTrigger(document); }, refused.message);
        }
    }
    ASSERT_TRUE(manager.hasExternalTrigger());
    std::shared_ptr<ExternalTrigger> kept = manager.getPendingTriggerWithDefaultGameModeProperties(level);
    // A multiplier of 4 shows that the first request is still the stored one after the whole
    // table.
    EXPECT_EQ(kept->gameModeProperties.getProperty<MultiplierProperty>(Type::Multiplier)->getMin(), 4);
}

// The refusals come from the check itself: the contract handler, which ends the program outside
// tests, is never reached.
TEST_F(ExternalTriggerTest, BrokenTextsNeverReachTheContractHandler) {
    std::vector<std::string> handled;
    engine::setAssertionHandler([&handled](const engine::AssertionInfo& info) {
        // Noted before the throw, so a violation that is caught somewhere on the way still shows
        // up in the list.
        handled.push_back(info.message);
        throw engine::ContractViolation(info);
    });
    for (const RefusedText& refused : refusedTexts()) {
        SCOPED_TRACE(refused.name);
        // Both ways in are tried, storing a text and asking for its level, because each has to
        // check the text without a contract violation.
        EXPECT_FALSE(manager.addTriggerJson(refused.json));
        EXPECT_EQ(manager.getTriggerLevel(refused.json), -1);
    }
    // The streamed part is evaluated only when the check fails, that is, when the list has a first
    // entry.
    EXPECT_TRUE(handled.empty()) << handled.front();
}

// Checking a text builds its properties, and building a free-spin count or a multiplier draws;
// only the trigger that is stored may move the random sequence.
TEST_F(ExternalTriggerTest, OnlyTheStoredTriggerDraws) {
    // Both ranges are wide, so building these properties has to draw numbers.
    const std::string drawing = text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
        "ActionProperties": {"FreeSpinCount": [1, 1000], "Multiplier": [1, 1000]})");
    // Holds a valid FreeSpinCount beside the forbidden Meters: even a text that gets as far as
    // building a property before it is refused must leave the sequence alone.
    const std::string refusedAfterADraw = text(R"("ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
        "ActionProperties": {"FreeSpinCount": [1, 1000], "Meters": []})");
    // 2^30 is 1073741824 and still fits an int. With that many possible values, two different
    // places in the sequence hardly ever give the same number.
    constexpr int kLargest = 1 << 30;

    RandomNumberGenerator::seed(5u);
    // The first number after seed 5 serves as the mark. If the two calls below drew anything, the
    // number after them would be a later one.
    const int first = RandomNumberGenerator::getRandomInteger(0, kLargest);
    RandomNumberGenerator::seed(5u);
    // Asking for the level checks the whole text, draws included, so the sequence has to be put
    // back afterwards.
    EXPECT_EQ(manager.getTriggerLevel(drawing), 3);
    EXPECT_FALSE(manager.addTriggerJson(refusedAfterADraw));
    EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, kLargest), first);

    // Keeping a trigger clones its properties, which draws again.
    RandomNumberGenerator::seed(5u);
    // Done by hand, this is what storing may cost: parsing draws once for the count and the
    // multiplier, and the copy into the shared object draws again. The object is needed only for
    // these draws.
    const auto kept = std::make_shared<ExternalTrigger>(parser.parseExternalTrigger(parseJson(drawing)));
    const int afterOneRead = RandomNumberGenerator::getRandomInteger(0, kLargest);
    RandomNumberGenerator::seed(5u);
    ASSERT_TRUE(manager.addTriggerJson(drawing));
    // The same next number means that storing moved the sequence exactly as far as one parse and
    // one copy, and that the check before it added nothing.
    EXPECT_EQ(RandomNumberGenerator::getRandomInteger(0, kLargest), afterOneRead);
}

TEST_F(ExternalTriggerTest, ALaterTextReplacesTheEarlierOne) {
    const LevelData level = parseLevelA();
    ASSERT_TRUE(manager.addTriggerJson(kDirectMultiplier));
    // There is one slot and no queue. This text also shows that level index 0 is accepted, where
    // -1 is refused.
    ASSERT_TRUE(manager.addTriggerJson(R"({"LevelIndex": 0, "ChangeGameModeTo": "Bonus",
        "TransitionType": "DirectBonusPopup", "ActionProperties": {}})"));
    // Level A defines "Bonus" too, so the completed target tells which of the two requests was
    // kept.
    EXPECT_EQ(manager.getPendingTriggerWithDefaultGameModeProperties(level)->changeGameModeTo, "Bonus");
}

}  // namespace
