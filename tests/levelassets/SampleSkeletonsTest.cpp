#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AnimationBankTestSupport.h"
#include "LevelAssetsParserSupport.h"
#include "engine/skeleton/SkeletonNode.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SlotAnimationBank.h"
#include "levelassets/TileAnimationManager.h"

namespace {

class SampleSkeletonsTest : public AnimationBankTest {
protected:
    SampleSkeletonsTest() : AnimationBankTest(SLOT_RESOURCES_DIR) {}

    // Every skeletal file a level's tile views and tension sequence name (the circular border is drawn in code).
    std::set<std::string> skeletalNamesOf(int level) {
        const std::string folder = "levels/level" + std::to_string(level) + "/";
        manager.load(folder + "LevelAssetsConfig.json", level);
        const LevelAssetsData& data = manager.getLevelAssetsData(level);
        std::set<std::string> names;
        for (const auto& [tileId, properties] : data.tileIdToTileViewPropertiesMap) {
            for (const auto& [key, view] : properties.getKeyToTileViewMap()) {
                for (const std::string& name : {view.spineAnimation, view.spineAnimationStateStuckFileName,
                                                view.spineWinBorderAnimationFileName}) {
                    if (!name.empty() && name != TileAnimationManager::kCircularBorderName) {
                        names.insert(name);
                    }
                }
            }
        }
        if (data.hasTensionSequence) {
            names.insert(data.tensionSequenceName);
        }
        return names;
    }

    LevelAssetsManager manager{gameWideSettings()};
};

TEST_F(SampleSkeletonsTest, EverySkeletalNameOfTheSampleLevelsLoadsWithTheAnimationsTheGridAsksFor) {
    struct Skeleton {
        int level;
        std::string file;
        std::vector<std::string> animations;
    };
    // Tiles one cell high play "loop"; the 2 × 2 dragon "loop_2_2"; the multiplier wild (×2)
    // starts and loops with "_x2"; the expanding wild starts and loops over its reel; a stuck
    // tile loops "loop_sticky_spin"; the tension runs over reels of three rows.
    const std::vector<Skeleton> skeletons = {
        {1, "SevenWin", {"loop"}},
        {1, "WildWin", {"loop"}},
        {1, "ScatterWin", {"loop"}},
        {1, "ReelTension", {"loop_3"}},
        {2, "ScatterWin", {"loop"}},
        {2, "MultiWildWin", {"loop"}},
        {2, "MultiWildX2Win", {"start_x2", "loop_x2"}},
        {2, "GrowWildExpand", {"start", "loop"}},
        {3, "LockStuck", {"loop_sticky_spin"}},
        {4, "DragonWin", {"loop_2_2"}},
    };
    std::map<int, std::set<std::string>> listed;
    for (const Skeleton& skeleton : skeletons) {
        listed[skeleton.level].insert(skeleton.file);
    }
    for (const auto& [level, files] : listed) {
        EXPECT_EQ(skeletalNamesOf(level), files) << "level " << level;
    }

    for (const Skeleton& skeleton : skeletons) {
        const std::string path = "levels/level" + std::to_string(skeleton.level) + "/gfx/HDR/" + skeleton.file;
        SCOPED_TRACE(path);
        // The three files the game scene factory asks for before it opens the level.
        for (const char* extension : {".json", ".atlas", ".png"}) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(path + extension)) << extension;
        }
        for (const std::string& animation : skeleton.animations) {
            EXPECT_TRUE(SlotAnimationBank::isSkeletonAnimationFoundInFile(path, animation)) << animation;
            SlotAnimationBank::createSkeletonAnimation(path, engine::Vec2(), scene, 0, animation, true);
        }
    }
    EXPECT_TRUE(crashLines().empty());
    EXPECT_TRUE(harness.softAssertions().empty());  // every page image loaded
}

TEST_F(SampleSkeletonsTest, LevelTwosFeatureSkeletonsSendTheEventsTheirFeaturesWaitFor) {
    // The pops hide a tile at "removeTile" and drop its reel at "dropStart", in that order; the
    // transforms turn their places at "NextAnimationEvent".
    const struct {
        const char* file;
        const char* animation;
        std::vector<std::string> events;
    } skeletons[] = {
        {"TilePop", "tile-pop", {"removeTile", "dropStart"}},
        {"CascadePop", "tile-pop", {"removeTile", "dropStart"}},
        {"TransformPuff", "tile-transform", {"NextAnimationEvent"}},
        {"WizardSpell", "level-wide", {"NextAnimationEvent"}},
    };
    manager.load("levels/level2/LevelAssetsConfig.json", 2);
    const std::vector<std::string>& preloaded = manager.getLevelAssetsData(2).preloadingSpineAnimationFileNames;
    for (const auto& skeleton : skeletons) {
        SCOPED_TRACE(skeleton.file);
        EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), skeleton.file), preloaded.end());
        const std::string path = std::string("levels/level2/gfx/HDR/") + skeleton.file;
        for (const char* extension : {".json", ".atlas", ".png"}) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->fileExists(path + extension)) << extension;
        }
        engine::SkeletonNode* animation =
            SlotAnimationBank::createSkeletonAnimation(path, engine::Vec2(), scene, 0, skeleton.animation, false);
        ASSERT_NE(animation, nullptr);
        std::vector<std::string> events;
        animation->setEventListener(
            [&](engine::SkeletonTrack*, const engine::SkeletonEvent& event) { events.push_back(event.name); });
        harness.step(90);
        EXPECT_EQ(events, skeleton.events);
        animation->removeFromParent(true);
    }
    EXPECT_TRUE(crashLines().empty());
}

}  // namespace
