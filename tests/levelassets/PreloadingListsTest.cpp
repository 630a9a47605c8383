#include <string>
#include <vector>

#include "LevelAssetsParserSupport.h"

namespace {

using Names = std::vector<std::string>;

TEST_F(ContractTest, TheFullFixtureListsItsNamesInPreloadingOrder) {
    const LevelAssetsData data = parseAssets(fixtureText("FullLevelAssetsConfig.json"));
    // Tile views by ascending id (tile 1 before tile 2, though the file gives tile 2 first; tile 1's
    // Expanding view repeats its Default animation), then the tension sequence, the two transform
    // animations and the sorted pop-and-drop set.
    EXPECT_EQ(data.preloadingSpineAnimationFileNames,
              (Names{"t1_win", "t1_stuck", "t1_win", "t2_x2", "tension_seq", "lw_anim", "pos_anim", "pop_cascade",
                     "pop_default"}));
    // Tile view sounds ("reel_stop_sfx" of tile 1's Expanding view also comes from the banks), the
    // sorted bank union without "" (both banks name "reel_stop_sfx"), the four transform sounds and
    // the pop sound once.
    EXPECT_EQ(data.preloadingSoundFileNames,
              (Names{"t1_sfx", "t1_stuck_sfx", "reel_stop_sfx", "t2_sfx", "bonus_popup", "congrats", "exp_1", "fs_popup",
                     "fs_win", "reel_stop_sfx", "special_stop", "spin_auto", "spin_press", "sym_1", "trig_2", "win_1",
                     "win_2", "lw_sfx", "pos_sfx", "grid_sfx", "transformer_sfx", "pop_sfx"}));
    // Per bank in name order, repeats kept.
    EXPECT_EQ(data.preloadingTrackFileNames, (Names{"track_a", "track_b", "track_a"}));
}

TEST_F(ContractTest, BankSoundsAreMergedOnceAndEmptyNamesAddNothing) {
    const LevelAssetsData shared = parseAssets(withTileViews(R"("Sounds": [
        {"Default": {"reel_stop": "stop", "reel_spin": {"tracks": ["t1", "t2"]}}},
        {"A": {"reel_stop": "stop", "reel_spin": {"tracks": ["t1", "t2"]}}}])"));
    EXPECT_EQ(shared.preloadingSoundFileNames, Names{"stop"});
    EXPECT_EQ(shared.preloadingTrackFileNames, (Names{"t1", "t2", "t1", "t2"}));

    const LevelAssetsData empty = parseAssets(withTileViews(R"("Sounds": [{"Default": {"reel_stop": "",
        "line_wins": [""], "triggers": [{"id": 1, "sfx": ""}], "reel_spin": {"continuation": "restart"}}}])"));
    EXPECT_TRUE(empty.preloadingSoundFileNames.empty());
    // Spin music modes are no files.
    EXPECT_TRUE(empty.preloadingTrackFileNames.empty());
}

TEST_F(ContractTest, TransformAnimationsAddTheirNamesOnlyWhereTheyAreSkeletal) {
    const LevelAssetsData grid =
        parseAssets(withTileViews(R"("TransformIntoGridAnimation": {"Animation": "proj", "Sound": "whoosh"})"));
    EXPECT_TRUE(grid.preloadingSpineAnimationFileNames.empty());
    EXPECT_EQ(grid.preloadingSoundFileNames, Names{"whoosh"});

    const LevelAssetsData levelWide =
        parseAssets(withTileViews(R"("LevelWideTransformAnimation": {"Animation": "wave", "Sound": "swoosh"})"));
    EXPECT_EQ(levelWide.preloadingSpineAnimationFileNames, Names{"wave"});
    EXPECT_EQ(levelWide.preloadingSoundFileNames, Names{"swoosh"});
}

TEST_F(ContractTest, TheTensionSequenceFollowsTheTileViewAnimations) {
    const std::string views = R"({"TileViews": [{"ItemKey": 4, "Properties": {"Default": {"SpineAnimationFileName": "four"}}}])";
    EXPECT_EQ(parseAssets(views + "}").preloadingSpineAnimationFileNames, Names{"four"});
    EXPECT_EQ(parseAssets(views + R"(, "TensionSequence": "tension"})").preloadingSpineAnimationFileNames,
              (Names{"four", "tension"}));
}

}  // namespace
