/*
 * Builds level texts with altered trigger lists, parses them, and checks either the stored
 * triggers or the contract message that stops the parse. Nearly all tests start from
 * threeModeLevel, so its mode order (Default, FreeSpins, Bonus), its tile ids and its mode
 * properties are part of the expected values. The fixture's parser keeps the result: parseTriggers
 * fills it and triggersOf reads from it, so a lookup belongs after the parse it is about. Some
 * tests parse many levels with the same parser, and their counts hold only if each parse starts
 * from an empty level.
 */
#include <memory>

#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/properties/TransformProperty.h"
#include "spin/rules/TriggerRuleByCountPerGrid.h"
#include "spin/rules/TriggerRuleByCountPerWinline.h"
#include "spin/rules/TriggerRulePrecise.h"
#include "TriggerTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

// Expected for an unknown target and for an unknown entry in GameModeOptions alike, so both table
// rows below use it.
constexpr const char* kUnknownTargetMessage =
    "The game mode defined in changeGameModeTo of the trigger is not defined in the game modes";

class TriggersTest : public LevelParserTest {
protected:
    // defaultExtra lands alone between the braces of Default's Properties, so it has to be
    // complete members without a leading comma, such as a whole "Meters" member.
    const LevelData& parseTriggers(const std::vector<TriggerText>& triggers, const std::string& defaultExtra = "") {
        return parse(threeModeLevel(triggers, defaultExtra));
    }
    // The reference points into the parser's level data, so it has to be taken anew after another
    // parse.
    const std::vector<Trigger>& triggersOf(const std::string& mode) { return parser.getLevelData().triggers.at(mode); }
};

// The rows and modes here give a single number of free spins, so the lower bound stands for the
// value. The property is dereferenced at once: callers pass only containers that are expected to
// hold it.
int freeSpinMin(const GameModePropertyContainer& properties) {
    return properties.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getMin();
}

// Like freeSpinMin, needs a container that holds the property.
std::string bonusName(const GameModePropertyContainer& properties) {
    return properties.getProperty<BonusGameNameProperty>(Type::BonusGameName)->getValue();
}

// A trigger is stored under a mode only if CurrentMode lists the mode and the tile exists there.
// freeOnly lists Default, FreeSpins, Nowhere and FreeSpins again: its tile is missing in Default,
// Nowhere is no mode, and the repeat adds no second entry, so one trigger remains, under
// FreeSpins.
TEST_F(TriggersTest, TriggerIsKeptOnlyInListedModesThatHoldItsTile) {
    TriggerText freeOnly;
    freeOnly.modes = R"(["Default", "FreeSpins", "Nowhere", "FreeSpins"])";
    freeOnly.tile = "FreeOnly";
    freeOnly.type = "DirectFreeSpinPopup";
    // Active nowhere: read, but its unknown target and tile are never looked at.
    TriggerText inactive;
    inactive.modes = R"(["Nowhere"])";
    inactive.target = "Missing";
    inactive.tile = "NoSuchTile";
    // Keeps the default priority 1, as freeOnly does. That is no clash, because the two end up in
    // different modes.
    TriggerText inBonus;
    inBonus.modes = R"(["Bonus"])";
    inBonus.target = "FreeSpins";

    parseTriggers({freeOnly, inactive, inBonus});
    // The mode still has an entry, only an empty one; without it at() would throw here.
    EXPECT_TRUE(triggersOf("Default").empty());
    ASSERT_EQ(triggersOf("FreeSpins").size(), 1u);
    const Trigger& stored = triggersOf("FreeSpins").front();
    EXPECT_EQ(stored.tileId, 3);
    EXPECT_EQ(stored.priority, 1);
    EXPECT_EQ(stored.changeGameModeTo, "FreeSpins");
    EXPECT_EQ(stored.transitionType, TransitionType::DirectFreeSpinPopup);
    EXPECT_EQ(stored.gameModeOptions, nullptr);
    // Algorithm decides the rule class, and the cast gives null for a wrong one. "Scatter" leads
    // to the per-grid count rule; the tests below expect the per-winline rule for "LeftToRight"
    // and the precise rule for "Precise".
    EXPECT_NE(std::dynamic_pointer_cast<TriggerRuleByCountPerGrid>(stored.triggerRule), nullptr);
    ASSERT_EQ(triggersOf("Bonus").size(), 1u);
    EXPECT_EQ(triggersOf("Bonus").front().changeGameModeTo, "FreeSpins");
}

// Expander and Spreader carry their expanding flag in Bonus only. The same trigger therefore loads
// for Default and FreeSpins and fails once Bonus joins its modes: one offending mode among the
// active ones is enough.
TEST_F(TriggersTest, ExpandingTileInOneActiveModeStopsTheParse) {
    struct Case {
        const char* tile;
        const char* message;
    };
    const Case cases[] = {
        {"Expander", "Trigger tile cannot be expanding"},
        {"Spreader", "Trigger tile cannot be expanding single"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        TriggerText trigger;
        trigger.tile = c.tile;
        trigger.algorithm = "LeftToRight";
        trigger.modes = R"(["Default", "FreeSpins"])";
        parseTriggers({trigger});  // plain in both modes
        EXPECT_EQ(triggersOf("FreeSpins").size(), 1u);

        // Nothing but the mode list changes after the passing parse, so the violation can only
        // come from Bonus.
        trigger.modes = R"(["Default", "Bonus"])";
        expectParseViolation(threeModeLevel({trigger}), c.message);
    }
}

// Count rows given as 3, 5, 4 have to come out as 5, 4, 3, while precise rows stay as they are
// listed.
TEST_F(TriggersTest, CountRowsAreSortedLargestFirstAndPreciseRowsKeepTheirOrder) {
    TriggerText byCount;
    byCount.algorithm = "LeftToRight";
    // Each row's free spins equal its count, so a sort that moved the counts but left the
    // properties behind would be noticed.
    byCount.rule = R"([{"Count": 3, "ActionProperties": {"FreeSpinCount": 3}},
                       {"Count": 5, "ActionProperties": {"FreeSpinCount": 5}},
                       {"Count": 4, "ActionProperties": {"FreeSpinCount": 4}}])";
    TriggerText precise;
    // Both triggers are active in Default, so the second needs a priority of its own. File order
    // and priority order agree, which puts byCount at index 0 and precise at index 1.
    precise.priority = 2;
    precise.tile = "Plain";
    precise.algorithm = "Precise";
    // The larger reel and row come first, so an ascending sort by either would swap the two rows.
    precise.rule = R"([{"Reel": 4, "Row": 2, "ActionProperties": {"FreeSpinCount": 7}},
                       {"Reel": 0, "Row": 0, "ActionProperties": {"FreeSpinCount": 9}}])";
    parseTriggers({byCount, precise});

    auto countRule = std::dynamic_pointer_cast<TriggerRuleByCountPerWinline>(triggersOf("Default")[0].triggerRule);
    ASSERT_NE(countRule, nullptr);
    const TriggerPayTableByCountContainer& rows = countRule->getPayTable();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Gives 5, 4 and 3 for i = 0, 1 and 2.
        EXPECT_EQ(rows[i].count, 5 - static_cast<int>(i));
        EXPECT_EQ(freeSpinMin(rows[i].gameModeProperties), rows[i].count);  // each row keeps its properties
    }
    // Later rows win where rows grant the same kind: the smallest count's free spins.
    EXPECT_EQ(freeSpinMin(countRule->getGameModeProperties()), 3);

    auto preciseRule = std::dynamic_pointer_cast<TriggerRulePrecise>(triggersOf("Default")[1].triggerRule);
    ASSERT_NE(preciseRule, nullptr);
    ASSERT_EQ(preciseRule->getPayTable().size(), 2u);
    EXPECT_EQ(preciseRule->getPayTable()[0].reel, 4);
    EXPECT_EQ(preciseRule->getPayTable()[0].row, 2);
    EXPECT_EQ(preciseRule->getPayTable()[1].reel, 0);
    // The precise rule answers with its first row's 7, not with the 9 of its last row. That is the
    // opposite end from the count rule, whose value comes from the last of its sorted rows.
    EXPECT_EQ(freeSpinMin(preciseRule->getGameModeProperties()), 7);
}

// What a row's ActionProperties leave out is filled in from the mode the trigger leads to, not
// from the mode it is active in. Bonus supplies "Wheel"; FreeSpins supplies 10 free spins,
// multiplier 2 and pop-and-drop on. Default, where both triggers are active, has no properties to
// give.
TEST_F(TriggersTest, RowsInheritWhatTheyDoNotGiveFromTheTargetMode) {
    TriggerText bonus;  // transitions to bonus games go first
    bonus.target = "Bonus";
    bonus.rule = R"([{"Count": 3, "ActionProperties": {"BonusGame": "Pick"}}, {"Count": 4, "ActionProperties": {}}])";
    TriggerText freeSpins;
    freeSpins.priority = 2;
    freeSpins.rule =
        R"([{"Count": 3, "ActionProperties": {}}, {"Count": 4, "ActionProperties": {"Multiplier": [3], "PopAndDrop": false}}])";
    const LevelData& level = parseTriggers({bonus, freeSpins});

    // The rows are sorted by count, largest first, so index 0 is the second row of the text.
    auto bonusRows = std::dynamic_pointer_cast<TriggerRuleByCountPerGrid>(triggersOf("Default")[0].triggerRule);
    ASSERT_NE(bonusRows, nullptr);
    EXPECT_EQ(bonusName(bonusRows->getPayTable()[0].gameModeProperties), "Wheel");  // count 4, inherited
    EXPECT_EQ(bonusName(bonusRows->getPayTable()[1].gameModeProperties), "Pick");   // count 3, its own

    auto freeRows = std::dynamic_pointer_cast<TriggerRuleByCountPerGrid>(triggersOf("Default")[1].triggerRule);
    ASSERT_NE(freeRows, nullptr);
    const GameModePropertyContainer& given = freeRows->getPayTable()[0].gameModeProperties;     // count 4
    const GameModePropertyContainer& inherited = freeRows->getPayTable()[1].gameModeProperties; // count 3
    // Filling in works for each property on its own, not for the row as a whole: this row gives a
    // multiplier and pop-and-drop, and still gets its 10 free spins from the mode.
    EXPECT_EQ(freeSpinMin(given), 10);
    EXPECT_EQ(given.getProperty<MultiplierProperty>(Type::Multiplier)->getMin(), 3);
    // An explicit false counts as given. Treating it as absent would bring back the mode's true.
    EXPECT_FALSE(given.getProperty<PopAndDropProperty>(Type::PopAndDrop)->getValue());
    EXPECT_EQ(freeSpinMin(inherited), 10);
    EXPECT_EQ(inherited.getProperty<MultiplierProperty>(Type::Multiplier)->getMin(), 2);
    EXPECT_TRUE(inherited.getProperty<PopAndDropProperty>(Type::PopAndDrop)->getValue());
    // Only the target mode's properties are inherited, and of the three modes only Bonus has a
    // bonus game.
    EXPECT_FALSE(inherited.hasProperty(Type::BonusGameName));
    // Inherited properties are the row's own clones, never the level definition's objects.
    const GameModePropertyContainer& target = level.gameModeNameToGameModeProperties.at("FreeSpins");
    // Compares identity, not content: both hold 10 free spins, so a shared object would pass any
    // check of the value.
    EXPECT_NE(inherited.getProperty<GameModeProperty>(Type::FreeSpinCount),
              target.getProperty<GameModeProperty>(Type::FreeSpinCount));
}

// The trigger is active in Default only, yet the tile name is looked up in every mode in file
// order, and each result replaces the one before: Gem gives 6 in Default, 6 in FreeSpins and 7 in
// Bonus. Walking the modes in name order would end with FreeSpins and leave 6.
TEST_F(TriggersTest, TransformResolvesInEveryModeAndKeepsTheLast) {
    TriggerText trigger;
    trigger.rule = R"([{"Count": 3, "ActionProperties": {"Transform":
        {"TransformationProbabilityPerSpin": 40, "TileTransformationProbability": 25, "TransformToTile": "Gem"}}}])";
    parseTriggers({trigger});
    auto rule = std::dynamic_pointer_cast<TriggerRuleByCountPerGrid>(triggersOf("Default")[0].triggerRule);
    ASSERT_NE(rule, nullptr);
    auto transform = rule->getPayTable()[0].gameModeProperties.getProperty<TransformProperty>(Type::Transform);
    // The two numbers differ, so a mix-up of the two members would show.
    EXPECT_EQ(transform->getTransformationProbabilityPerSpin(), 40);
    EXPECT_EQ(transform->getTileTransformationProbability(), 25);
    EXPECT_EQ(transform->getTransformToTileId(), 7);  // Gem as "Bonus", the last game mode, knows it
}

// The levels of the other tests are built in code; this one is a fixture file, so the four
// triggers expected here have to change together with it.
TEST_F(TriggersTest, OptionTriggersKeepTheirOptions) {
    parser.parseLevelDataFromText(readFixture("l3/option_triggers.json"));
    const std::vector<Trigger>& triggers = parser.getLevelData().triggers.at("Default");
    ASSERT_EQ(triggers.size(), 4u);

    EXPECT_EQ(triggers[0].transitionType, TransitionType::HiddenSelectionPopup);
    EXPECT_EQ(triggers[0].rewardOptions.type, Type::XpMultiplier);
    // Vector equality includes the order, so a sorted list 2, 3, 5 would fail.
    EXPECT_EQ(triggers[0].rewardOptions.values, (std::vector<int>{5, 2, 3}));
    EXPECT_TRUE(triggers[1].rewardOptions.values.empty());
    EXPECT_EQ(triggers[1].rewardOptions.type, Type::FreeSpinCount);

    EXPECT_EQ(triggers[2].transitionType, TransitionType::PickAGameModePopup);
    ASSERT_NE(triggers[2].gameModeOptions, nullptr);
    // The repeated "FreeSpins" has to survive, and in its place: a list without repeats or in name
    // order would fail.
    EXPECT_EQ(*triggers[2].gameModeOptions, (std::vector<std::string>{"FreeSpins", "Default", "FreeSpins"}));
    EXPECT_TRUE(triggers[2].genericTransitionJson.empty());

    EXPECT_EQ(triggers[3].transitionType, TransitionType::GenericTransitionPopup);
    EXPECT_EQ(triggers[3].genericTransitionJson, "TreasureChest");
    // A trigger without options holds a null pointer, not an empty list, so code that reads the
    // options has to check the pointer first.
    EXPECT_EQ(triggers[3].gameModeOptions, nullptr);
}

// Each case changes an otherwise valid default trigger just enough to break one rule, so the
// message can be traced back to that edit.
TEST_F(TriggersTest, BrokenTriggerRulesStopWithTheirMessage) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert.
        void (*edit)(TriggerText&);
        std::string message;
    };
    const Case cases[] = {
        {"count 0", [](TriggerText& t) { t.rule = R"([{"Count": 0, "ActionProperties": {}}])"; },
         "Item count in trigger rule should be positive"},
        {"lower-case type", [](TriggerText& t) { t.type = "direct"; },
         "Transition name doesn't exist in stringToTransition container"},
        {"unknown target", [](TriggerText& t) { t.target = "Nowhere"; }, kUnknownTargetMessage},
        {"unknown tile", [](TriggerText& t) { t.tile = "Nope"; }, "Tile specified in a trigger is not provided in Tiles"},
        {"meters", [](TriggerText& t) { t.rule = R"([{"Count": 3, "ActionProperties": {"Meters": []}}])"; },
         "Meter can not be defined in action properties."},
        {"empty space",
         [](TriggerText& t) { t.rule = R"([{"Count": 3, "ActionProperties": {"EmptySpaceAboveAndBelow": true}}])"; },
         "EmptySpaceAboveAndBelow currently not supported to be set Triggers"},
        {"transform target missing in a mode",
         [](TriggerText& t) {
             // FreeOnly exists in FreeSpins, the trigger's target, but not in Default or Bonus.
             // Since the tile has to be known in every mode, the parse stops.
             t.rule = R"([{"Count": 3, "ActionProperties": {"Transform": {"TransformationProbabilityPerSpin": 1,
                          "TileTransformationProbability": 1, "TransformToTile": "FreeOnly"}}}])";
         },
         "Transform to tile does not exist in game mode."},
        {"bonus game not a plain name",
         [](TriggerText& t) { t.rule = R"([{"Count": 3, "ActionProperties": {"BonusGame": "a/b"}}])"; },
         "Bonus game name \"a/b\" of game mode \"FreeSpins\" should be a plain file name"},
        {"generic without file", [](TriggerText& t) { t.type = "GenericTransitionPopup"; },
         "Trigger with TransitionType: GenericTransitionPopup should have GenericTransitionJSON defined"},
        {"generic file leaves the folder",
         [](TriggerText& t) {
             t.type = "GenericTransitionPopup";
             t.extra = R"(, "GenericTransitionJSON": "../Chest")";
         },
         "Generic transition file \"../Chest\" of the trigger on tile \"Scatter\" with priority 1 in game mode "
         "\"Default\" should be a plain file name"},
        {"pick without options", [](TriggerText& t) { t.type = "PickAGameModePopup"; },
         "Trigger with TransitionType: PickAGameMode should have GameModeOptions defined"},
        {"options not an array",
         [](TriggerText& t) {
             t.type = "PickAGameModePopup";
             t.extra = R"(, "GameModeOptions": "FreeSpins")";
         },
         "Game mode opitions json should be an array"},
        {"option not a mode",
         [](TriggerText& t) {
             t.type = "PickAGameModePopup";
             // The valid first entry shows that the check goes on past the start of the list.
             t.extra = R"(, "GameModeOptions": ["FreeSpins", "Nowhere"])";
         },
         kUnknownTargetMessage},
        {"hidden selection without options", [](TriggerText& t) { t.type = "HiddenSelectionPopup"; },
         "Meter with TransitionType: HiddenSelectionPopup should have RewardOptions defined"},
        {"reward param with capital P",
         [](TriggerText& t) {
             t.type = "HiddenSelectionPopup";
             t.extra = R"(, "RewardOptions": {"Param": "XPMultiplier", "Values": [2]})";
         },
         "Reward options currently supports FreeSpinCount, Multiplier and XPMultiplier only."},
        {"reward value 0",
         [](TriggerText& t) {
             t.type = "HiddenSelectionPopup";
             // The 0 stands between two valid values, so a check of only the first or the last one
             // would miss it.
             t.extra = R"(, "RewardOptions": {"Param": "Multiplier", "Values": [3, 0, 5]})";
         },
         "All values in the RewardOptions Values have to be positive"},
        {"reward param empty",
         [](TriggerText& t) {
             t.type = "HiddenSelectionPopup";
             t.extra = R"(, "RewardOptions": {"Param": "", "Values": []})";
         },
         "Param cannot be an empty string"},
        {"reward values missing",
         [](TriggerText& t) {
             t.type = "HiddenSelectionPopup";
             t.extra = R"(, "RewardOptions": {"Param": "Multiplier"})";
         },
         "Reward options should have defined Values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new default trigger for each case keeps the edits from piling up.
        TriggerText trigger;
        c.edit(trigger);
        expectParseViolation(threeModeLevel({trigger}), c.message);
        // A stopped parse leaves no half-built level behind.
        EXPECT_TRUE(parser.getLevelData().triggers.empty());
    }
}

// Exit points share the numbering of their game mode's triggers.
constexpr const char* kDefaultMeterWithPriorityOne =
    R"("Meters": [{"Name": "Gauge", "Start": 0, "ExitPoints": [{"ExitPoint": 100, "Priority": 1,
        "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}}]}])";
// Priority 2 fits behind a trigger with priority 1, so with such a trigger neither uniqueness nor
// the start at 1 is broken and only the order of bonus games and free spins can fail.
constexpr const char* kDefaultBonusMeterWithPriorityTwo =
    R"("Meters": [{"Name": "Gauge", "Start": 0, "ExitPoints": [{"ExitPoint": 100, "Priority": 2,
        "ChangeGameModeTo": "Bonus", "TransitionType": "DirectBonusPopup", "ActionProperties": {}}]}])";

// Within a mode the lowest number has to be 1 and none may repeat, but gaps are fine: 1, 2, 5
// loads. Transitions to a bonus game need smaller numbers than those to free spins, and exit
// points count in both rules. A second mode starts its own series at 1.
TEST_F(TriggersTest, PrioritiesAreUniquePerModeStartAtOneAndPutBonusGamesFirst) {
    auto to = [](const char* target, int priority, const char* modes = R"(["Default"])") {
        TriggerText trigger;
        trigger.target = target;
        trigger.priority = priority;
        trigger.modes = modes;
        return trigger;
    };
    struct Case {
        const char* name;
        std::vector<TriggerText> triggers;
        std::string defaultExtra;
        std::string message;  // empty: the level loads
    };
    const Case cases[] = {
        {"2 and 3", {to("FreeSpins", 2), to("FreeSpins", 3)}, "", "The lowest priority should be 1"},
        {"1 and 1", {to("FreeSpins", 1), to("FreeSpins", 1)}, "", "Trigger priorities should be unique"},
        {"negative", {to("FreeSpins", 1), to("FreeSpins", -1)}, "", "Wrong value of priority."},
        {"gaps", {to("FreeSpins", 1), to("FreeSpins", 2), to("FreeSpins", 5)}, "", ""},
        {"exit point beside a trigger", {to("FreeSpins", 1)}, kDefaultMeterWithPriorityOne,
         "Trigger priorities should be unique"},
        {"exit point after a trigger", {to("FreeSpins", 2)}, kDefaultMeterWithPriorityOne, ""},
        {"bonus after free spins", {to("FreeSpins", 1), to("Bonus", 2)}, "",
         "BounsGame priority should be higher than FreeSpin."},
        {"bonus before free spins", {to("FreeSpins", 2), to("Bonus", 1)}, "", ""},
        {"bonus exit point after free spins", {to("FreeSpins", 1)}, kDefaultBonusMeterWithPriorityTwo,
         "BounsGame priority should be higher than FreeSpin."},
        {"only bonus games", {to("Bonus", 1), to("Bonus", 2)}, "", ""},
        {"same numbers in two modes",
         {to("FreeSpins", 1), to("FreeSpins", 2), to("FreeSpins", 1, R"(["FreeSpins"])"),
          to("FreeSpins", 2, R"(["FreeSpins"])")},
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.message.empty()) {
            parseTriggers(c.triggers, c.defaultExtra);
            // Exit points are not part of the trigger lists: "exit point after a trigger" passes
            // one trigger and has to count 1, not 2. No case has a trigger active in Bonus, so two
            // lists cover them all.
            size_t stored = triggersOf("Default").size() + triggersOf("FreeSpins").size();
            EXPECT_EQ(stored, c.triggers.size());
        } else {
            expectParseViolation(threeModeLevel(c.triggers, c.defaultExtra), c.message);
        }
    }
}

// The triggers of all modes come first and the exit points after them. Bonus gives "Wheel" and
// "Chest", Default and FreeSpins give "A" each, and only then does Default's exit point give "B".
// Finishing one mode before the next would put "B" between the two "A" entries.
TEST_F(TriggersTest, BonusGamesComeFromTriggersThenExitPointsWithRepeats) {
    TriggerText bonusA;
    bonusA.target = "Bonus";
    bonusA.rule = R"([{"Count": 3, "ActionProperties": {"BonusGame": "A"}}])";
    // Same target, row and priority as bonusA; only the mode differs, so the second "A" is a true
    // repeat and the priorities do not clash.
    TriggerText againA = bonusA;
    againA.modes = R"(["FreeSpins"])";
    TriggerText generic;  // leads to "Bonus": its inherited bonus game, then its generic file
    generic.modes = R"(["Bonus"])";
    generic.target = "Bonus";
    generic.type = "GenericTransitionPopup";
    generic.extra = R"(, "GenericTransitionJSON": "Chest")";
    // Shares Default's numbering with bonusA, so it takes 2, and as a transition to FreeSpins it
    // has to follow the bonus one anyway. FreeSpins has no bonus game to inherit, so this exit
    // point adds only its generic file.
    const std::string exitPointB = R"("Meters": [{"Name": "Gauge", "Start": 0, "ExitPoints": [{"ExitPoint": 100,
        "Priority": 2, "ChangeGameModeTo": "FreeSpins", "TransitionType": "GenericTransitionPopup",
        "GenericTransitionJSON": "B", "ActionProperties": {}}]}])";

    const LevelData& level = parseTriggers({bonusA, againA, generic}, exitPointB);
    std::vector<std::pair<BonusGameSource, std::string>> listed;
    for (const BonusGameInfo& info : level.bonusGamesInfo) {
        listed.emplace_back(info.source, info.name);
    }
    // Game modes in name order: Bonus, Default, FreeSpins; the modes' own "Wheel" is not listed.
    const std::vector<std::pair<BonusGameSource, std::string>> expected{
        {BonusGameSource::BonusGameProperty, "Wheel"}, {BonusGameSource::GenericTransition, "Chest"},
        {BonusGameSource::BonusGameProperty, "A"},     {BonusGameSource::BonusGameProperty, "A"},
        {BonusGameSource::GenericTransition, "B"},
    };
    EXPECT_EQ(listed, expected);
}

}  // namespace
