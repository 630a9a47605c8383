#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridLayerTestSupport.h"
#include "engine/scene/ClippingNode.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/wins/WinManager.h"

namespace gridlayertest {

// The grid layer over a small fixture level of three reels of four rows (cells of 150, reels 160
// apart) whose tiles are A (1), B (2), C (3), Star (4, expands cell by cell), GrowWild (5, a wild
// that expands over its whole reel) and Mystery (6). Skeletons come from fixtures/skeletons/.
// Outcomes are pinned after a real spin and their expansions computed as the spinner does, then
// the reels spin and land on them.
class GridEffectsTest : public GridLayerTest {
protected:
    static constexpr int kA = 1;
    static constexpr int kStar = 4;
    static constexpr int kGrowWild = 5;
    static constexpr int kMystery = 6;
    static constexpr const char* kExpandFile = "skeletons/ExpandWild";
    static constexpr const char* kTileFile = "skeletons/TileWin";
    static constexpr const char* kBorderFile = "skeletons/TileBorder";

    void openFourRows(bool cascading = false) { openFixtureLevel("expand4", "GridLayer3x4.csb", cascading); }
    // The same tiles on three reels of three rows.
    void openThreeRows() { openFixtureLevel("expand3", "GridLayer3.csb", false); }
    void openFixtureLevel(const std::string& level, const std::string& scene, bool cascading) {
        gridFile = scene;
        openGrid(std::string(SLOT_TEST_FIXTURES_DIR) + "levels/" + level + "/LevelConfig.json", false, cascading);
        listenForEnds();
        addFrame("5_item_x3.png", 150, 150);
        addFrame("1_item_x5.png", 150, 150);
    }

    const SlotTile* tile(const std::string& name) const { return pinned::find(modes.getCurrentTiles(), name); }

    // The views of one tile id; the other ids keep theirs.
    void setViews(int tileId, const SlotTileView& view, const SlotTileView* expanding = nullptr) {
        TileViewProperties properties;
        for (TileViewDataKey key : {TileViewDataKey::Default, TileViewDataKey::Multiplier}) {
            properties.addTileView(key, view, tileId);
        }
        if (expanding != nullptr) properties.addTileView(TileViewDataKey::Expanding, *expanding, tileId);
        assets.tileIdToTileViewPropertiesMap[tileId] = properties;
    }

    // A new outcome showing `rows` (top row first), marked by `mark`, with its wins' expansions;
    // then a whole spin onto it.
    void land(const std::vector<std::string>& rows, const std::function<void()>& mark = {}) {
        spin();
        pin(rows);
        if (mark) mark();
        SpinnerStateContainer& states = spinner->getSpinnerStateContainer();
        WinManager& wins = states.getWinManager();
        wins.calculate(states.getSlotGrid(), 1.0f, 100);
        if (wins.isWinOccurred()) {
            states.getSimulationGrid().addExpandedPropertiesForExpandedTiles(wins.getExpandedTileContainer());
        }
        startSpin(-1, false);
        stepUntilEnded();
        ASSERT_EQ(ended, 1);
    }
    void markMultiplier(const TilePosition& position, int value) {
        pinned::addMark(spinner->getSpinnerStateContainer().getSimulationGrid(), position,
                        std::make_shared<MultiplierTileProperty>(value, true));
    }

    const std::vector<ExpandedTile>& expandedTiles() const {
        return spinner->getSpinnerStateContainer().getWinManager().getExpandedTileContainer();
    }
    const ExpandedTile& expandedOn(int reel) const {
        for (const ExpandedTile& expanded : expandedTiles()) {
            if (expanded.getPosition().reel == reel) return expanded;
        }
        ADD_FAILURE() << "no expansion on reel " << reel;
        return expandedTiles().front();
    }

    // Runs `action` on the grid layer and steps whole frames from now on.
    void run(engine::Action* action) {
        gridLayer->runAction(action);
        actionStart = elapsed;
    }
    void stepActionTo(double seconds) {
        while (elapsed - actionStart < seconds - kFrame / 2) {
            harness.step();
            elapsed += kFrame;
        }
    }

    double actionStart = 0;
};

}  // namespace gridlayertest
