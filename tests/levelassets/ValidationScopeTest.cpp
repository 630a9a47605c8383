#include <functional>
#include <string>
#include <vector>

#include "LevelAssetsTestSupport.h"
#include "level/parser/SettingsRule.h"
#include "levelassets/AnimationDataParser.h"
#include "levelassets/LevelAnimationSoundsParser.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/PopAndDropAnimationDataParser.h"
#include "levelassets/TileViewsSection.h"

namespace {

void readTileViews(const std::string& root) { parseTileViewsSection(parseJson(root)); }

void readPopAndDrop(const std::string& root) { PopAndDropAnimationDataParser().parse(parseJson(root)); }

void readLevelAnimationSounds(const std::string& section) {
    LevelAssetsData data;
    LevelAnimationSoundsParser(data).parseLevelAnimationSounds(parseJson(section));
}

// A downloaded presentation file is read inside a validation scope, where a broken rule must come
// back as a refusal: no read of a malformed section may reach a check that stops the program.
TEST(ValidationScopeTest, EveryMalformedSectionIsARefusalInsideAValidationScope) {
    struct Case {
        std::function<void(const std::string&)> read;
        const char* text;
    };
    const std::vector<Case> cases = {
        {readTileViews, R"([])"},
        {readTileViews, R"({"TileViews": "views"})"},
        {readTileViews, R"({"TileViews": [7]})"},
        {readTileViews, R"({"TileViews": [{"ItemKey": 1.5}]})"},
        {readTileViews, R"({"TileViews": [{"ItemKey": 1, "Properties": {"Default": 3}}]})"},
        {readTileViews, R"({"TileViews": [{"ItemKey": 1, "Properties": {"Default": {"ProgrammaticAnimation": {}}}}]})"},
        {readTileViews, R"({"TileViews": [{"ItemKey": 1}], "MultiplierTileViews": [3]})"},
        {readTileViews, R"({"TileViews": [{"ItemKey": 1, "WinAnimation": null}]})"},
        {readPopAndDrop, R"({"PopAndDropAnimation": [[]]})"},
        {readPopAndDrop, R"({"PopAndDropAnimation": [{"Default": []}]})"},
        {readPopAndDrop, R"({"PopAndDropAnimation": [{"Default": {"Animation": "a", "Sound": null}}]})"},
        {readLevelAnimationSounds, R"([3])"},
        {readLevelAnimationSounds, R"([{"AnimationsType": "Common", "AnimationSoundNames": 1}])"},
        {readLevelAnimationSounds, R"([{"AnimationsType": "Common", "AnimationSoundNames": {"randomAnimation": 1}}])"},
    };
    // The default handler stops the program: only the scope can turn these into refusals.
    engine::setAssertionHandler({});
    const ScopedSettingsValidation validation;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(c.read(c.text), engine::ContractViolation);
    }
}

}  // namespace
