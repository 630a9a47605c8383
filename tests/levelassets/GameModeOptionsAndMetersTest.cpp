/*
 * Reads the game mode options and the meter configuration of a level's presentation and checks
 * what is kept, how duplicates are settled and which message stops a bad entry. Small text
 * builders nest into each other: a card goes into an element, an element into the options section,
 * a meter tile into a game mode's configuration. optionsOf and metersOf wrap the section, parse
 * the whole and return only the map under test. A test can therefore break one member while the
 * rest stays valid.
 */
#include <string>
#include <vector>

#include "LevelAssetsParserSupport.h"

namespace {

// One valid option card.
std::string option(const std::string& gameModeName, const std::string& subtitle = "Sub",
                   const std::string& optionalTexts = "[]") {
    // The arguments are pasted into the JSON without escaping. The names land between quotes,
    // while `optionalTexts` has to be a complete array, brackets included.
    return R"({"GameModeName": ")" + gameModeName + R"(", "GameModeNameToDisplay": "Show", "ImageName": "card.png",)" +
           R"( "Subtitle": ")" + subtitle + R"(", "OptionalTexts": )" + optionalTexts + "}";
}

// Takes the inside of the array, so a caller joins several elements with commas. The result is
// keyed by trigger tile id, then by game mode name.
std::map<int, std::map<std::string, GameModeOptionViewData>> optionsOf(const std::string& elements) {
    return parseAssets(withTileViews(R"("GameModeOptions": [)" + elements + "]")).triggerTileIdToGameModeOptions;
}

std::string element(int triggerTileId, const std::string& options) {
    return R"({"TriggerTileId": )" + std::to_string(triggerTileId) + R"(, "Options": [)" + options + "]}";
}

// Unlike optionsOf, this takes the complete value with its own braces, which lets a test pass
// "{}".
std::map<std::string, MeterConfigData> metersOf(const std::string& section) {
    return parseAssets(withTileViews(R"("MeterConfigData": )" + section)).gameModeNameToMeterConfigData;
}

// A meter tile of the given name; `fields` replaces the default members after "name".
std::string meterTile(const std::string& name,
                      const std::string& fields = R"("flowParticleNodeName": "flow",
                          "flowExplosionParticleNodeName": "boom",
                          "flowParticleRelativeStartPosition": {"x": 0, "y": 0})") {
    // A comma always follows the name, so `fields` must hold at least one member for the text to
    // be valid JSON.
    return R"({"name": ")" + name + R"(", )" + fields + "}";
}

TEST_F(ContractTest, OptionalTextsSkipEmptyLinesAndHoldAtMostThree) {
    // Empty lines are removed and leave no gap: of three entries only "a" remains, at index 0.
    const auto options = optionsOf(element(7, option("FreeSpins", "Sub", R"(["", "a", ""])")));
    EXPECT_EQ(options.at(7).at("FreeSpins").optionalTexts, std::vector<std::string>{"a"});
    EXPECT_TRUE(optionsOf(element(7, option("FreeSpins"))).at(7).at("FreeSpins").optionalTexts.empty());
    // Four lines are one too many, and the three read below sit exactly on the limit.
    expectViolation([] { optionsOf(element(7, option("FreeSpins", "Sub", R"(["a", "b", "c", "d"])"))); },
                    "At most 3 optional text lines can be specified");
    EXPECT_EQ(optionsOf(element(7, option("FreeSpins", "Sub", R"(["a", "b", "c"])"))).at(7).at("FreeSpins").optionalTexts,
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ContractTest, EveryCardTextMustBeGiven) {
    const std::string valid = R"(["x", "y"])";
    // An empty "OptionalTexts" array is accepted, but the member itself must be there, as the
    // fifth case shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {option("", "Sub", valid), "Game mode option data GameModeName cannot be empty"},
        {R"({"GameModeName": "A", "GameModeNameToDisplay": "", "ImageName": "i", "Subtitle": "s", "OptionalTexts": []})",
         "Game mode option data GameModeNameToDisplay cannot be empty"},
        {R"({"GameModeName": "A", "GameModeNameToDisplay": "d", "ImageName": "", "Subtitle": "s", "OptionalTexts": []})",
         "Game mode option data Image name cannot be empty"},
        {R"({"GameModeName": "A", "GameModeNameToDisplay": "d", "ImageName": "i", "Subtitle": "", "OptionalTexts": ["x"]})",
         "Game mode option data Subtitle cannot be empty"},
        {R"({"GameModeName": "A", "GameModeNameToDisplay": "d", "ImageName": "i", "Subtitle": "s"})",
         "JSON: missing member \"OptionalTexts\""},
        // The four texts are read before any is tested: a missing subtitle is a missing member.
        {R"({"GameModeName": "", "GameModeNameToDisplay": "d", "ImageName": "i", "OptionalTexts": []})",
         "JSON: missing member \"Subtitle\""},
    };
    for (const auto& [card, message] : cases) {
        SCOPED_TRACE(card);
        expectViolation([&] { optionsOf(element(1, card)); }, message);
    }
}

TEST_F(ContractTest, TheFirstElementOfATriggerTileAndTheFirstCardOfAGameModeWin) {
    // Tile 7 comes twice. Its first element lists "FreeSpins" two times and "Bonus" once, which
    // leaves two cards; its second element is dropped whole and not merged, so "Other" is lost.
    const auto options = optionsOf(element(7, option("FreeSpins", "first") + ", " +
                                                  option("FreeSpins", "second") + ", " +
                                                  option("Bonus")) +
                                   ", " + element(7, option("Other")) + ", " + element(9, ""));
    // The sizes are asserted first because at() would throw on a missing key.
    ASSERT_EQ(options.size(), 2u);
    ASSERT_EQ(options.at(7).size(), 2u);
    EXPECT_EQ(options.at(7).at("FreeSpins").subtitle, "first");
    EXPECT_EQ(options.at(7).count("Other"), 0u);
    // An element without cards still creates an entry, so finding a tile in the map does not mean
    // that it has an option to offer.
    EXPECT_TRUE(options.at(9).empty());
}

TEST_F(ContractTest, AMeterConfigurationNeedsDefaultAndFallsBackToTheDefaultTile) {
    // An empty "Default" is enough: the button is off and one built-in tile stands in for the
    // missing "TilesData".
    const auto meters = metersOf(R"({"Default": {}})");
    ASSERT_EQ(meters.size(), 1u);
    EXPECT_FALSE(meters.at("Default").getShowMeterActivateButton());
    // Must hold before begin() is dereferenced below, which is undefined for an empty set.
    ASSERT_EQ(meters.at("Default").getMeterTileConfigSet().size(), 1u);
    const MeterTileConfig& tile = *meters.at("Default").getMeterTileConfigSet().begin();
    EXPECT_EQ(tile.name, "Meter");
    // The built-in tile brings a flow sound, whereas a tile from the file that names none gets an
    // empty one.
    EXPECT_EQ(tile.flowSoundName, "MeeterSystem_Flow_Sound");

    // "Default" is required as soon as the section exists, even beside another game mode. Without
    // the section the map is simply empty and nothing is refused.
    expectViolation([] { metersOf("{}"); }, "MeterConfigData should have Default");
    expectViolation([] { metersOf(R"({"FreeSpins": {}})"); }, "MeterConfigData should have Default");
    EXPECT_TRUE(parseAssets(withTileViews()).gameModeNameToMeterConfigData.empty());
}

TEST_F(ContractTest, MeterTilesAreOrderedByNameAndTheFirstOfANameIsKept) {
    // Differs from the second "Coin" only in its flow node, "first" against the "flow" of
    // meterTile, which reveals which of the two was kept.
    const std::string first = meterTile("Coin", R"("flowParticleNodeName": "first",
        "flowExplosionParticleNodeName": "boom", "flowParticleRelativeStartPosition": {"x": 0, "y": 0})");
    // Written in the order Zap, Coin, Coin, Bell, so neither the file order nor its reverse would
    // pass for the order by name.
    const auto meters = metersOf(R"({"Default": {"ShowMeterActivateButton": true, "TilesData": [)" + meterTile("Zap") +
                                 ", " + first + ", " + meterTile("Coin") + ", " + meterTile("Bell") + "]}}");
    const MeterConfigData& config = meters.at("Default");
    EXPECT_TRUE(config.getShowMeterActivateButton());
    std::vector<std::string> names;
    for (const MeterTileConfig& tile : config.getMeterTileConfigSet()) {
        names.push_back(tile.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bell", "Coin", "Zap"}));
    // "Coin" is second by name, one step after "Bell".
    EXPECT_EQ(std::next(config.getMeterTileConfigSet().begin())->flowParticleNodeName, "first");
    // Without "flowSoundName" a tile plays no flow sound.
    EXPECT_EQ(config.getMeterTileConfigSet().begin()->flowSoundName, "");
}

TEST_F(ContractTest, EveryMeterTileRuleStopsTheReadWithItsMessage) {
    // A valid position for the cases that are about another member, so that they do not stop at
    // the position instead.
    const std::string position = R"("flowParticleRelativeStartPosition": {"x": 0, "y": 0})";
    // The cases with missing members add one at a time and so fix the order of the checks: name,
    // flow node, explosion node, position. A missing name and an empty one have separate messages,
    // and the number 1 does not pass for true.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"Default": {"ShowMeterActivateButton": 1}})", "Incorrect type for ShowMeterActivateButton parameter"},
        {R"({"Default": {"TilesData": [{"flowParticleNodeName": "f"}]}})", "Meter tiles should have name"},
        {R"({"Default": {"TilesData": [{"name": "Coin"}]}})", "Meter tiles should have flowParticleNodeName"},
        {R"({"Default": {"TilesData": [{"name": "Coin", "flowParticleNodeName": "f"}]}})",
         "Meter tiles should have flowExplosionParticleNodeName"},
        {R"({"Default": {"TilesData": [{"name": "Coin", "flowParticleNodeName": "f",
            "flowExplosionParticleNodeName": "e"}]}})",
         "Meter tiles should have flowParticleRelativeStartPosition"},
        {R"({"Default": {"TilesData": [)" + meterTile("", R"("flowParticleNodeName": "f",
            "flowExplosionParticleNodeName": "e", )" + position) + "]}}",
         "Name must be not empty"},
        {R"({"Default": {"TilesData": [)" + meterTile("Coin", R"("flowParticleNodeName": "f",
            "flowExplosionParticleNodeName": "e", "flowParticleRelativeStartPosition": {"x": 0, "y": 2})") + "]}}",
         "y must be in range [-1.0, 1.0]"},
        {R"({"Default": {"TilesData": [)" + meterTile("Coin", R"("flowParticleNodeName": "f",
            "flowExplosionParticleNodeName": "e", "flowSoundName": 3, )" + position) + "]}}",
         "JSON: flowSoundName should be a string"},
    };
    for (const auto& [section, message] : cases) {
        SCOPED_TRACE(section);
        expectViolation([&] { metersOf(section); }, message);
    }
}

}  // namespace
