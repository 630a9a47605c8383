/*
 * Checks PopAndDropManager::validateLevel, which sets the pop-and-drop mode names against the
 * animation data and against whether the level spins cascading. A table of hand-made inputs covers
 * accepted and refused combinations inside a ScopedConfigValidation, another test repeats a
 * refusal without that scope, and the last takes the three inputs from a sample level's own files.
 * There both files are loaded before the check, because the mode names come from the level data
 * and the animations and spin mechanic from the assets.
 */
#include <string>
#include <vector>

#include "LevelAssetsParserSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "core/ConfigRule.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "level/parser/LevelParser.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/PopAndDropManager.h"

namespace {

using Names = std::vector<std::string>;

PopAndDropAnimationData defaultPopOnly() {
    return PopAndDropAnimationData({{"Default", {"TilePop", "Tile_Pop_Sound"}}});
}

class PopAndDropLevelCheckTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;  // throwing contract handler
};

TEST_F(PopAndDropLevelCheckTest, APopAndDropModeNeedsAnAnimationAndACascadingLevel) {
    // Each refused case breaks a single rule: the one without animations does cascade, and the one
    // that spins regularly has a Default pop. The message therefore shows which of the two checks
    // fired.
    const struct Case {
        const char* title;
        Names modes;
        PopAndDropAnimationData data;
        bool cascading;
        const char* message;  // null: accepted
    } cases[] = {
        {"no pop-and-drop mode needs nothing", {}, PopAndDropAnimationData(), false, nullptr},
        {"the mode falls back to Default", {"Cascade"}, defaultPopOnly(), true, nullptr},
        {"one mode with an entry of its own, one with Default's",
         {"Cascade", "Tumble"},
         PopAndDropAnimationData({{"Default", {"TilePop", "Tile_Pop_Sound"}}, {"Tumble", {"TumblePop", "Pop"}}}),
         true,
         nullptr},
        {"no section at all",
         {"Cascade"},
         PopAndDropAnimationData(),
         true,
         "Game mode Cascade pops and drops, but PopAndDropAnimation has no animation for it"},
        {"a level that spins regularly",
         {"Cascade"},
         defaultPopOnly(),
         false,
         "Game mode Cascade pops and drops, but the level does not spin cascading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A downloaded level is checked in a validation scope: refused, not crashed.
        ScopedConfigValidation scope;
        if (c.message == nullptr) {
            PopAndDropManager::validateLevel(c.modes, c.data, c.cascading);
        } else {
            expectViolation([&] { PopAndDropManager::validateLevel(c.modes, c.data, c.cascading); }, c.message);
        }
    }
}

TEST_F(PopAndDropLevelCheckTest, OutsideAValidationScopeABrokenLevelStopsWithTheSameMessage) {
    // Cascading is true here, so the missing animation is the only thing that can be refused.
    expectViolation([] { PopAndDropManager::validateLevel({"Cascade"}, PopAndDropAnimationData(), true); },
                    "Game mode Cascade pops and drops, but PopAndDropAnimation has no animation for it");
}

TEST_F(PopAndDropLevelCheckTest, TheCascadingSampleLevelPassesWithItsPopAndDropMode) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    parser.parseLevelDataFromText(files->readText(std::string(SLOT_RESOURCES_DIR) + "levels/level2/LevelConfig.json"));
    LevelAssetsManager assets{gameWideSettings()};
    assets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level2/LevelAssetsConfig.json", 2);
    const LevelAssetsData& data = assets.getLevelAssetsData(2);

    const Names modes = PopAndDropManager::getPopAndDropGameModeNames(parser.getLevelData());
    EXPECT_EQ(modes, Names{"Cascade"});
    // Opened only after both files are loaded, so it covers the level check alone. The call needs
    // no assertion of its own, since a violation would throw and fail the test.
    ScopedConfigValidation scope;
    PopAndDropManager::validateLevel(modes, data.popAndDropAnimationData,
                                     data.spinSettingsPerType.getSpinMechanic() == SpinMechanic::Cascading);
}

}  // namespace
