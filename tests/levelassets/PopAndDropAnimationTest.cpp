/*
 * Feeds small JSON documents to PopAndDropAnimationDataParser and checks the
 * PopAndDropAnimationData that comes back. A section's text is spliced into a minimal document and
 * parsed, and the result is then asked for a mode's animation, for its name sets, or to validate
 * itself against a list of mode names. Mistakes in the section itself stop the read, while a mode
 * unknown to the level is found only by validate, which therefore needs the level's mode names.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelAssetsTestSupport.h"
#include "levelassets/PopAndDropAnimationDataParser.h"

namespace {

PopAndDropAnimationData readPopAndDrop(const std::string& section) {
    // The section is pasted in as raw JSON, so a case can pass an object where the array belongs.
    rapidjson::Document document = parseJson(R"({"TileViews": [], "PopAndDropAnimation": )" + section + "}");
    return PopAndDropAnimationDataParser().parse(document);
}

TEST_F(ContractTest, DefaultPopServesEveryGameMode) {
    const PopAndDropAnimationData data = readPopAndDrop(R"([{"Default": {"Animation": "pop", "Sound": "popSfx"}}])");
    EXPECT_EQ(data.getPopAndDropAnimationDataForGameMode("Cascade"), AnimationData("pop", "popSfx"));
    EXPECT_EQ(data.getPopAndDropAnimationDataForGameMode("Default"), AnimationData("pop", "popSfx"));
}

TEST_F(ContractTest, AModeOwnPopWinsOverDefault) {
    const PopAndDropAnimationData data = readPopAndDrop(R"([
        {"Default": {"Animation": "pop", "Sound": "popSfx"}},
        {"Cascade": {"Animation": "burst", "Sound": "popSfx"}},
        {"Bonus": {"Animation": "pop", "Sound": "bonusPop"}}
    ])");
    EXPECT_EQ(data.getPopAndDropAnimationDataForGameMode("Cascade"), AnimationData("burst", "popSfx"));
    EXPECT_EQ(data.getPopAndDropAnimationNames(), (std::set<std::string>{"burst", "pop"}));
    EXPECT_EQ(data.getPopAndDropSoundNames(), (std::set<std::string>{"bonusPop", "popSfx"}));

    // FreeSpins has no entry and still passes: each configured mode must be in the list, not the
    // other way round. Leaving out Bonus, which has an entry, breaks the rule.
    data.validate({"Default", "Cascade", "Bonus", "FreeSpins"});
    expectViolation([&] { data.validate({"Default", "Cascade"}); }, "Invalid GameModeName in PopAndDropAnimationData");
}

TEST_F(ContractTest, WithoutPopsTheDataIsEmptyAndNeedsNoDefault) {
    for (const PopAndDropAnimationData& data :
         {readPopAndDrop("[]"), PopAndDropAnimationDataParser().parse(parseJson(R"({"TileViews": []})"))}) {
        EXPECT_TRUE(data.getGameModeNameToAnimationData().empty());
        EXPECT_TRUE(data.getPopAndDropAnimationNames().empty());
        // With nothing configured, even Default yields a value that says so, not a violation.
        EXPECT_FALSE(data.getPopAndDropAnimationDataForGameMode("Default").isConfigured());
        data.validate({});
    }
}

TEST_F(ContractTest, ABrokenPopAndDropSectionStopsTheRead) {
    struct Case {
        const char* section;
        const char* message;
    };
    // An array element holds exactly one mode, so two modes or none break the format, as does a
    // mode given twice. The case with an empty mode name has no Default either, yet the name is
    // what gets reported.
    const std::vector<Case> cases = {
        {R"([{"Default": {"Animation": "a", "Sound": "s"}, "Cascade": {"Animation": "a", "Sound": "s"}}])",
         "Invalid format for pop and drop animation"},
        {R"([{"Default": {"Animation": "a", "Sound": "s"}}, {"Default": {"Animation": "b", "Sound": "s"}}])",
         "Invalid format for pop and drop animation"},
        {R"([{}])", "Invalid format for pop and drop animation"},
        {R"({"Default": {"Animation": "a", "Sound": "s"}})", "PopAndDropAnimation has to be an array"},
        {R"([{"Cascade": {"Animation": "a", "Sound": "s"}}])",
         "Pop and drop animation data for Default game mode is not specified"},
        {R"([{"": {"Animation": "a", "Sound": "s"}}])", "!gameModeName.empty()"},
        {R"([{"Default": {"Animation": "a", "Sound": ""}}])", "!soundName.empty()"},
        {R"([{"Default": {"Sound": "s"}}])", "Animation should be defined"},
        {R"(["Default"])", "JSON: PopAndDropAnimation element should be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        expectViolation([&] { readPopAndDrop(c.section); }, c.message);
    }
}

}  // namespace
