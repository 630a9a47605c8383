/*
 * Drives the trigger animation manager against a grid on screen, with an outcome written by hand
 * into the storage. Control runs from showing the grid, through adding the triggers, to
 * startAnimations, which reads them and acts on the grid. Its results are then read back as sounds
 * in the audio log, skeletons on the grid's tile animation layer, and targets that blink while the
 * harness steps frames. Manager and checks share the fixture's provider, storage and sound engine,
 * so the triggers must be stored before the manager starts.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FeatureGridTestSupport.h"
#include "engine/scene/ClippingNode.h"
#include "engine/skeleton/SkeletonNode.h"
#include "level/data/SlotTile.h"
#include "levelassets/SoundsBank.h"
#include "levelassets/TriggeredTileAnimationSequenceManager.h"
#include "spin/rules/TriggerData.h"

namespace {

using Positions = std::vector<TilePosition>;

constexpr int kScatter = 6;  // "ScatterWin" looping, trigger sound "Scatter_Trigger_Sound"

// Level 2's base game on screen, its sounds applied; the outcome's triggers are set by each test.
class TriggeredTileAnimationSequenceTest : public featuregrid::FeatureGridTest {
protected:
    TriggeredTileAnimationSequenceTest() {
        soundEngine.applySoundBank(levelData().gameModeNameToSoundsBank.at("Default"));
    }

    // Scans reel by reel, so front() is the first match on the lowest reel index. The result
    // counts places, not items: one tall tile covering two rows is listed twice.
    Positions placesOf(int tileId) {
        Positions places;
        for (int reel = 0; reel < 5; ++reel) {
            for (int row = 0; row < 3; ++row) {
                const TilePosition position(reel, row);
                if (gridLayer()->getSpinItemAtPosition(position)->getTile()->id == tileId) places.push_back(position);
            }
        }
        return places;
    }
    // The outcome's triggers: one per list, in order.
    void trigger(const std::vector<Positions>& triggers) {
        storage->spinIsStarting(100);
        std::vector<TriggerData> data;
        for (const Positions& positions : triggers) {
            TriggerData one;
            one.isTriggered = true;
            one.tilePositions = positions;
            data.push_back(one);
        }
        storage->addTriggers(data);
    }
    size_t shownTargets() { return gridLayer()->getTriggeredTileAnimationManager().getTileAnimationTargets().size(); }
    // Counts by dynamic type, so other kinds of node on the layer don't affect the result.
    size_t skeletons() const {
        const auto& children = gridLayer()->getTileSpineAnimationLayer()->getChildren();
        return static_cast<size_t>(std::count_if(children.begin(), children.end(), [](engine::Node* child) {
            return dynamic_cast<engine::SkeletonNode*>(child) != nullptr;
        }));
    }

    // Built before this class's constructor body runs, so the base constructor must already have
    // set the provider and storage that are dereferenced here.
    TriggeredTileAnimationSequenceManager manager{*provider, *storage, soundEngine};
};

TEST_F(TriggeredTileAnimationSequenceTest, AnOutcomeWithoutTriggersPlaysNothingAndAddsNoAction) {
    showGrid();
    trigger({});
    // Both counts are taken after the grid and outcome are set up, so a difference can come only
    // from startAnimations.
    const size_t calls = harness.audio().calls().size();
    const size_t actions = gridLayer()->getNumberOfRunningActions();
    manager.startAnimations();
    EXPECT_EQ(harness.audio().calls().size(), calls);
    EXPECT_EQ(gridLayer()->getNumberOfRunningActions(), actions);
    EXPECT_EQ(skeletons(), 0u);
    harness.step(90);
    EXPECT_EQ(shownTargets(), 0u);
}

TEST_F(TriggeredTileAnimationSequenceTest,
       TriggeredTilesLoopTheirSkeletonsAndBlinkASecondOnASecondOffUntilTheGridStops) {
    // The grid's content depends on the spins, so it spins on until two scatter places show; the
    // assertion after the loop reports 300 spins without success.
    for (int spin = 0; spin < 300; ++spin) {
        showGrid();
        if (placesOf(kScatter).size() >= 2) break;
        playSpin();
    }
    const Positions scatters = placesOf(kScatter);
    ASSERT_GE(scatters.size(), 2u);
    // Tile 2 stands in when tile 1 isn't on the grid; one of them must be there, as front() needs
    // a non-empty list.
    const TilePosition plain = placesOf(1).empty() ? placesOf(2).front() : placesOf(1).front();
    // Two triggers: the scatters, and a plain tile with the first scatter again.
    trigger({scatters, {plain, scatters.front()}});
    // Repeated positions are kept, not merged: two scatter places give 2 + 2 = 4 listed tiles.
    const size_t listed = scatters.size() + 2;
    const int soundsBefore = timesPlayed("Scatter_Trigger_Sound");

    manager.startAnimations();
    ASSERT_EQ(manager.getTriggeredTilePositions().size(), listed);
    EXPECT_EQ(timesPlayed("Scatter_Trigger_Sound"), soundsBefore + 1) << "only the first listed tile's sound";
    std::set<SpinItem*> scatterItems;  // a tall scatter shows at two places
    for (const TilePosition& position : scatters) scatterItems.insert(gridLayer()->getSpinItemAtPosition(position));
    EXPECT_EQ(skeletons(), scatterItems.size()) << "each scatter's own animation once, the plain tile has none";
    for (engine::Node* child : gridLayer()->getTileSpineAnimationLayer()->getChildren()) {
        if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child)) {
            EXPECT_TRUE(skeleton->getCurrent()->loop);
        }
    }

    // Sampled mid-phase: on from 0 s, off from 1 s, on from 2 s, off from 3 s; the tile listed
    // twice is shown twice in each on phase.
    const struct {
        int frame;
        size_t shown;
    } phases[] = {{30, listed}, {90, 0}, {150, listed}, {210, 0}};
    int frame = 0;
    for (const auto& phase : phases) {
        // The table holds frames counted from the start, so only the difference is stepped: 30,
        // then 60 each time.
        harness.step(phase.frame - frame);
        frame = phase.frame;
        EXPECT_EQ(shownTargets(), phase.shown) << "at frame " << frame;
    }
    harness.step(60);  // on again at 4 s
    EXPECT_EQ(shownTargets(), listed);

    provider->stopGridActions();  // as the next spin does
    EXPECT_EQ(shownTargets(), 0u);
    // The stop came at frame 270, in an on phase. Another 240 frames lead to frame 510, or 8.5 s,
    // which would again be an on phase if the blinking had survived.
    harness.step(240);
    EXPECT_EQ(shownTargets(), 0u) << "no show step after the grid's actions stopped";
}

}  // namespace
