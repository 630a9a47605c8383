/*
 * Feeds level text to the parser and checks the meters, exit points and error messages that come
 * out. Some tests read the fixture l3/meters.json, others build small JSON pieces, with
 * exitPointJson() inside meterJson() inside meterLevel(), so that a case can break one value in an
 * otherwise complete level. The parser belongs to the test fixture and holds the parsed level, so
 * a parse has to come before metersOf() reads from it. exitValues() then reduces a meter to plain
 * numbers, whose order is part of what is compared.
 */
#include <memory>

#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "level/properties/MetersProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "LevelTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

class MetersTest : public LevelParserTest {
protected:
    // The mode must exist and have meters: at() throws for an unknown name, and the property and
    // its meter list are dereferenced without a check. A test for a mode without meters asks
    // hasProperty() instead.
    const std::vector<Meter>& metersOf(const std::string& mode) {
        return *parser.getLevelData()
                    .gameModeNameToGameModeProperties.at(mode)
                    .getProperty<MetersProperty>(Type::Meters)
                    ->getMeters();
    }
};

// Keeps the order the meter gives, so comparing the result with a list checks the sorting as well
// as the values.
std::vector<int> exitValues(const Meter& meter) {
    std::vector<int> values;
    for (const auto& exitPoint : meter.getExitPointsSortedByDistanceFromStart()) {
        values.push_back(exitPoint->getExitPoint());
    }
    return values;
}

// A level whose "Default" mode has the given "Meters" value; "FreeSpins" is a plain target.
LevelText meterLevel(const std::string& meters) {
    // The argument is pasted in unquoted and must be a complete JSON value, brackets included. An
    // empty array "[]" is accepted here and left for the parser to refuse.
    LevelText text;
    text.gameModes = R"([{"Name": "Default", "Properties": {"Meters": )" + meters +
                     R"(}}, {"Name": "FreeSpins", "Properties": {"FreeSpinCount": 8}}])";
    return text;
}

// Neither argument is checked, which lets the broken cases pass a start of -5 or 101 or an empty
// exit point list.
std::string meterJson(int start, const std::string& exitPoints) {
    return R"([{"Name": "Gauge", "Start": )" + std::to_string(start) + R"(, "ExitPoints": )" + exitPoints + "}]";
}

// Gives an exit point with every field filled in, so that a case built on it fails for its value
// alone. Its target is the "FreeSpins" mode that meterLevel() adds.
std::string exitPointJson(int value, int priority = 1) {
    return R"({"ExitPoint": )" + std::to_string(value) + R"(, "Priority": )" + std::to_string(priority) +
           R"(, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {}})";
}

TEST_F(MetersTest, ExitPointsAreOrderedFarthestFromTheStartFirst) {
    parser.parseLevelDataFromText(readFixture("l3/meters.json"));
    const std::vector<Meter>& gauges = metersOf("Default");
    ASSERT_EQ(gauges.size(), 1u);
    EXPECT_EQ(gauges[0].getName(), "Gauge");
    EXPECT_EQ(gauges[0].getStart(), 50);
    // With the start at 50 the distances are 50 for 100, 50 for 0 and 20 for 70, so 70 must come
    // last.
    const std::vector<int> values = exitValues(gauges[0]);
    ASSERT_EQ(values.size(), 3u);
    // 100 and 0 lie at the same distance from 50, so either may come first.
    EXPECT_EQ(std::min(values[0], values[1]), 0);
    EXPECT_EQ(std::max(values[0], values[1]), 100);
    EXPECT_EQ(values[2], 70);

    // This meter's order is fixed, so the whole list can be compared, not just the smaller and
    // larger of a tie.
    EXPECT_EQ(exitValues(metersOf("FreeSpins")[0]), (std::vector<int>{100, 30}));
}

TEST_F(MetersTest, ExitPointsCarryTheirTransitionAndTheTargetsProperties) {
    parser.parseLevelDataFromText(readFixture("l3/meters.json"));
    // Looks exit points up by value, because the tie between 100 and 0 makes their positions in
    // the sorted list unreliable.
    std::map<int, std::shared_ptr<MeterExitPoint>> byValue;
    for (const auto& exitPoint : metersOf("Default")[0].getExitPointsSortedByDistanceFromStart()) {
        byValue[exitPoint->getExitPoint()] = exitPoint;
    }

    const MeterExitPoint& toBonus = *byValue.at(100);
    EXPECT_EQ(toBonus.changeGameModeTo, "Bonus");
    EXPECT_EQ(toBonus.transitionType, TransitionType::DirectBonusPopup);
    EXPECT_EQ(toBonus.getPriority(), 1);
    EXPECT_EQ(toBonus.getGameModeProperties().getProperty<BonusGameNameProperty>(Type::BonusGameName)->getValue(),
              "Wheel");

    // The target's settings are read from the exit point's own container, not from the "FreeSpins"
    // entry of the level data.
    const MeterExitPoint& toFreeSpins = *byValue.at(0);
    const GameModePropertyContainer& properties = toFreeSpins.getGameModeProperties();
    EXPECT_EQ(properties.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount)->getMin(), 10);
    EXPECT_EQ(properties.getProperty<MultiplierProperty>(Type::Multiplier)->getMin(), 3);
    // FreeSpins is listed after Default, yet after both passes its meters are in the exit point.
    ASSERT_TRUE(properties.hasProperty(Type::Meters));
    const std::vector<Meter>& carried = *properties.getProperty<MetersProperty>(Type::Meters)->getMeters();
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_EQ(carried[0].getName(), "Spinner");
    EXPECT_EQ(exitValues(carried[0]), (std::vector<int>{100, 30}));

    EXPECT_EQ(byValue.at(70)->genericTransitionJson, "Chest");
    EXPECT_EQ(parser.getLevelData().bonusGamesInfo.size(), 2u);  // "Wheel" from the exit point, then "Chest"
}

TEST_F(MetersTest, ClonesShareTheMetersAndCopiedExitPointsCloneTheirProperties) {
    parser.parseLevelDataFromText(readFixture("l3/meters.json"));
    auto property = parser.getLevelData().gameModeNameToGameModeProperties.at("Default").getProperty<MetersProperty>(
        Type::Meters);
    auto clone = std::dynamic_pointer_cast<MetersProperty>(property->clone());
    ASSERT_NE(clone, nullptr);
    // Compares pointers, not contents: the clone must refer to the very same meter list.
    EXPECT_EQ(clone->getMeters(), property->getMeters());

    // The last exit point is the one nearest to the start, here 70, which has no tie and so is a
    // fixed choice.
    const MeterExitPoint& original = *property->getMeters()->at(0).getExitPointsSortedByDistanceFromStart().back();
    MeterExitPoint copy(original);
    EXPECT_EQ(copy.getExitPoint(), 70);
    EXPECT_EQ(copy.genericTransitionJson, "Chest");
    // Different pointers show that the copy constructor cloned the property, so a change to the
    // copy's free spin count can't reach the original.
    EXPECT_NE(copy.getGameModeProperties().getProperty<GameModeProperty>(Type::FreeSpinCount),
              original.getGameModeProperties().getProperty<GameModeProperty>(Type::FreeSpinCount));
    // The meters themselves are never cloned apart.
    EXPECT_EQ(copy.getGameModeProperties().getProperty<MetersProperty>(Type::Meters)->getMeters(),
              original.getGameModeProperties().getProperty<MetersProperty>(Type::Meters)->getMeters());
}

TEST_F(MetersTest, LevelsWithoutMetersAndGaugeEdgesLoad) {
    parse(LevelText());
    EXPECT_FALSE(parser.getLevelData().gameModeNameToGameModeProperties.at("Default").hasProperty(Type::Meters));

    // Listed nearest first on purpose: from a start of 0 the distances are 30 and 100, so the
    // parser has to turn the order round.
    parse(meterLevel(meterJson(0, "[" + exitPointJson(30) + ", " + exitPointJson(100, 2) + "]")));
    EXPECT_EQ(exitValues(metersOf("Default")[0]), (std::vector<int>{100, 30}));
    // Both ends of the range 0 to 100 are allowed, for the start as well as for an exit point.
    parse(meterLevel(meterJson(100, "[" + exitPointJson(0) + "]")));
    EXPECT_EQ(metersOf("Default")[0].getStart(), 100);
}

TEST_F(MetersTest, BrokenMetersStopWithTheirMessage) {
    struct Case {
        const char* name;
        std::string meters;
        std::string message;
    };
    // Where an entry has several gaps, the expected message shows which check runs first. In
    // "start missing" the exit point is an empty object, yet the start is reported, so the start
    // is checked before the exit point's fields. From "exit value missing" to "type missing" the
    // entries grow by one field at a time, which fixes the order value, priority, target,
    // transition type. A start outside 0 to 100 gives the same messages as an exit point outside
    // it.
    const Case cases[] = {
        {"no meters", "[]", "Meters can not be empty"},
        {"no exit points", meterJson(0, "[]"), "At Least one exit point should be defined for meter"},
        {"exit points missing", R"([{"Name": "Gauge", "Start": 0}])", "ExitPoints are not defined for meter"},
        {"start missing", R"([{"Name": "Gauge", "ExitPoints": [{}]}])", "Start not defined for meter"},
        {"name missing", R"([{"Start": 0, "ExitPoints": [)" + exitPointJson(100) + "]}]", "Meter name not defined"},
        {"name empty", R"([{"Name": "", "Start": 0, "ExitPoints": [)" + exitPointJson(100) + "]}]",
         "Name can not be empty"},
        {"exit at the start", meterJson(40, "[" + exitPointJson(40) + "]"),
         "Exit point value should not be equal to meter start value."},
        {"exit above 100", meterJson(0, "[" + exitPointJson(101) + "]"), "Exit point must be less then 100"},
        {"exit below 0", meterJson(0, "[" + exitPointJson(-1) + "]"), "Exit point must be non negative"},
        {"start above 100", meterJson(101, "[" + exitPointJson(100) + "]"), "Exit point must be less then 100"},
        {"start below 0", meterJson(-5, "[" + exitPointJson(100) + "]"), "Exit point must be non negative"},
        {"exit value missing", meterJson(0, R"([{"Priority": 1}])"), "ExitPoint value is not defined"},
        {"priority missing", meterJson(0, R"([{"ExitPoint": 100}])"), "Priority value is not defined"},
        {"target missing", meterJson(0, R"([{"ExitPoint": 100, "Priority": 1}])"),
         "Meter hasn't defined change gameMode to."},
        {"type missing", meterJson(0, R"([{"ExitPoint": 100, "Priority": 1, "ChangeGameModeTo": "FreeSpins"}])"),
         "Meter hasn't defined transition type."},
        {"unknown target",
         meterJson(0, R"([{"ExitPoint": 100, "Priority": 1, "ChangeGameModeTo": "Nowhere", "TransitionType": "Direct",
                           "ActionProperties": {}}])"),
         "Game mode isn't defined"},
        {"meters in action properties",
         meterJson(0, R"([{"ExitPoint": 100, "Priority": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct",
                           "ActionProperties": {"Meters": []}}])"),
         "Meter can not be defined in action properties."},
        {"hidden selection without options",
         meterJson(0, R"([{"ExitPoint": 100, "Priority": 1, "ChangeGameModeTo": "FreeSpins",
                           "TransitionType": "HiddenSelectionPopup", "ActionProperties": {}}])"),
         "Meter with TransitionType: HiddenSelectionPopup should have RewardOptions defined"},
        {"generic file leaves the folder",
         meterJson(0, R"([{"ExitPoint": 100, "Priority": 1, "ChangeGameModeTo": "FreeSpins",
                           "TransitionType": "GenericTransitionPopup", "GenericTransitionJSON": "a/b",
                           "ActionProperties": {}}])"),
         "Generic transition file \"a/b\" of the exit point at 100 with priority 1 of a meter in game mode "
         "\"Default\" should be a plain file name"},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, since the expectation is the same line for the whole
        // table.
        SCOPED_TRACE(c.name);
        expectParseViolation(meterLevel(c.meters), c.message);
    }
}

}  // namespace
