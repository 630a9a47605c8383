#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/LogCapture.h"
#include "engine/textures/SpriteFrameCache.h"
#include "gamescene/FormatText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinLine.h"
#include "level/data/LevelData.h"
#include "level/data/SlotTile.h"
#include "spin/grid/SimulationGrid.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;

constexpr int kTotemKey = 10;
constexpr int kDragonKey = 11;

// A tile of the outcome as the window shows it: where its top row stands and how many rows of
// it are visible.
struct ShownTile {
    TilePosition top{0, 0};
    int visibleRows = 0;
    int height = 0;
    int reels = 1;
};

// The world rectangle a node draws in (its bounding box carried out of its parent).
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    const engine::Vec2 low = parent->toWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
    const engine::Vec2 high = parent->toWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(low, engine::Size(high.x - low.x, high.y - low.y));
}

void collectSpinLines(engine::Node* node, std::vector<SpinLine*>& lines) {
    if (auto* line = dynamic_cast<SpinLine*>(node)) {
        lines.push_back(line);
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        collectSpinLines(child, lines);
    }
}

// The picture a tile of that height and width is drawn with: the level's sheet holds one per
// size ("10_item_3.png" three rows high, "11_item_2_2.png" two reels wide and two rows high).
std::string frameNameFor(const SpinItem& item) {
    std::string name = formatText("%d_item", item.getTile()->id);
    if (item.getSimulationTile().getHeight() >= 2) name += formatText("_%d", item.getSimulationTile().getHeight());
    if (item.getMegaWidth() >= 2) name += formatText("_%d", item.getMegaWidth());
    return name + ".png";
}

// A place a mega tile covers away from its own cell, where the mega tile's reel draws it.
bool isCoveredByMega(const SimulationTile& tile) {
    return tile.hasProperty(TileProperty::Type::PieceOfMega) && !tile.hasProperty(TileProperty::Type::Mega);
}

bool drawsNothing(const SpinItem& item) {
    return item.getSimulationTile().getTile()->isEmptyTile || isCoveredByMega(item.getSimulationTile());
}

// Level 4 entered and idle: the sample machine with the stacked totem (one to three rows high)
// and the dragon, a mega tile two reels wide and two rows high. Level 1's folders leave the
// search paths first, so level 4's own grid scene is the one found. Every log line is kept.
class Level4TilesOnScreenTest : public GameSceneTest {
protected:
    void SetUp() override {
        parts.reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        std::vector<std::string> paths;
        for (const std::string& path : files->getSearchPaths()) {
            if (path.find("levels/level1/") == std::string::npos) paths.push_back(path);
        }
        files->setSearchPaths(paths);
        parts = std::make_unique<GameSceneParts>(harness, 4);
        // Its scatters and chests start generic bonus games, read as the level's preload reads them.
        const std::string folder = std::string(SLOT_RESOURCES_DIR) + "levels/level4/";
        const LevelData& level = parts->levels.getLevelData(4);
        parts->bonusGames.loadBonusGameLayers({folder, folder + "BonusGame/"}, level.bonusGamesInfo,
                                              level.gameModeNames, 4);
        enterScene();
        ASSERT_TRUE(settle());
    }

    const SimulationGrid& outcome() const { return parts->spinner.getSpinnerStateContainer().getSimulationGrid(); }

    // The visible tiles of the outcome with that item key, one entry per tile.
    std::vector<ShownTile> shown(int itemKey) const {
        std::map<const SimulationTile*, ShownTile> tiles;
        outcome().iterateWith([&](const SimulationTile& tile, const TilePosition& position) {
            if (tile.getTile()->id != itemKey || isCoveredByMega(tile)) return;
            ShownTile& entry = tiles[&tile];
            if (entry.visibleRows++ == 0) entry.top = position;
            entry.height = tile.getHeight();
            entry.reels = SpinItem::megaWidthOf(tile);
        });
        std::vector<ShownTile> list;
        for (const auto& [tile, entry] : tiles) list.push_back(entry);
        return list;
    }

    std::vector<ShownTile> whole(int itemKey, int minHeight) const {
        std::vector<ShownTile> list = shown(itemKey);
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const ShownTile& t) { return t.height < minHeight || t.visibleRows < t.height; }),
                   list.end());
        return list;
    }

    // Both tall tiles wholly in the window: a totem at least two rows high and a dragon.
    bool holdsBoth() const { return !whole(kTotemKey, 2).empty() && !whole(kDragonKey, 2).empty(); }

    std::vector<SpinLine*> spinLines() const {
        std::vector<SpinLine*> lines;
        collectSpinLines(scene.get(), lines);
        return lines;
    }

    // Every item on every reel shows the cached frame its size names; the names seen go to `seen`.
    void expectFramesNamed(std::set<std::string>& seen) {
        for (SpinLine* line : spinLines()) {
            for (SpinItem* item : line->getSpinItems()) {
                if (drawsNothing(*item)) continue;
                const std::string name = frameNameFor(*item);
                engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrame(name);
                EXPECT_NE(frame, nullptr) << name << " on reel " << line->getReelIndex();
                EXPECT_EQ(item->getSpriteFrame(), frame) << name << " on reel " << line->getReelIndex();
                seen.insert(name);
            }
        }
    }

    // Turns the reels onto the outcome last drawn, as a spin start does once the outcome is
    // computed, and steps them out frame by frame, checking the reels' frames on the way.
    void spinWatchingFrames(std::set<std::string>& seenWhileSpinning) {
        gridLayer()->startSpin();
        ASSERT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
        const int frames = stepUntil(
            [&] {
                if (gridLayer()->getGridStatus() == GridStatus::Stopped) return true;
                expectFramesNamed(seenWhileSpinning);
                return false;
            },
            3600);
        ASSERT_GE(frames, 0) << "the reels never stopped";
    }

    // The world rectangle of the cells from the top-left place over that many reels and rows.
    engine::Rect cellsBox(const TilePosition& topLeft, int reels, int rows) const {
        const engine::Vec2 first = gridLayer()->getWorldPositionFromSlotGridLayer(topLeft);
        const TilePosition bottomRight(topLeft.reel + reels - 1, topLeft.row + rows - 1);
        const engine::Vec2 last = gridLayer()->getWorldPositionFromSlotGridLayer(bottomRight);
        const engine::Size& cell = gridLayer()->getCellSize();
        // Cells and reels are laid out at the grid layer's own scale here; the centres say where.
        return engine::Rect(engine::Vec2(first.x - cell.width / 2, last.y - cell.height / 2),
                            engine::Size(last.x - first.x + cell.width, first.y - last.y + cell.height));
    }

    void expectCovers(const ShownTile& tile, int itemKey) {
        SpinItem* item = gridLayer()->getSpinItem(tile.top.reel, tile.top.row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTile()->id, itemKey);
        std::set<std::string> names;
        expectFramesNamed(names);
        EXPECT_EQ(item->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrame(frameNameFor(*item)));
        const engine::Rect drawn = worldBox(item);
        const engine::Rect cells = cellsBox(tile.top, tile.reels, tile.height);
        SCOPED_TRACE(frameNameFor(*item) + formatText(" at reel %d row %d", tile.top.reel, tile.top.row));
        // Rows touch, so a tall tile fits them exactly; reels stand apart, so a wide one is
        // as wide as its reels' pitch, centred over them, and no stripe of a covered reel shows.
        EXPECT_LE(drawn.getMinX(), cells.getMinX() + 0.5f);
        EXPECT_GE(drawn.getMaxX(), cells.getMaxX() - 0.5f);
        EXPECT_NEAR(drawn.getMidX(), cells.getMidX(), 0.5f);
        const float cellWidth = gridLayer()->getCellSize().width;
        const float pitch =
            tile.reels > 1 ? (cells.size.width - cellWidth) / static_cast<float>(tile.reels - 1) : cellWidth;
        EXPECT_NEAR(drawn.size.width, pitch * static_cast<float>(tile.reels), 0.5f);
        EXPECT_NEAR(drawn.getMinY(), cells.getMinY(), 0.5f);
        EXPECT_NEAR(drawn.getMaxY(), cells.getMaxY(), 0.5f);
    }

    engine::testing::LogCapture logs;
};

// The outcome is drawn until it holds the shapes sought, so no one random sequence decides what
// the test sees.
TEST_F(Level4TilesOnScreenTest, StackedAndMegaTilesShowTheirOwnFramesOverTheirCellsWhileSpinningAndStopped) {
    std::set<std::string> seenWhileSpinning;
    ASSERT_TRUE(drawOutcomeUntil([this] { return holdsBoth(); }))
        << "no outcome with a whole stacked totem and a whole dragon";
    spinWatchingFrames(seenWhileSpinning);
    ASSERT_TRUE(holdsBoth());

    for (const ShownTile& totem : whole(kTotemKey, 2)) expectCovers(totem, kTotemKey);
    for (const ShownTile& dragon : whole(kDragonKey, 2)) {
        EXPECT_EQ(dragon.reels, 2);
        expectCovers(dragon, kDragonKey);
    }
    ASSERT_TRUE(settle());

    // The strips draw the totem at each of its heights; they never draw the dragon (a mega tile
    // has no weight on a spinning strip), so every dragon on a reel is an outcome's, mega mark
    // and all.
    const auto seenTallTotems = [&] {
        return seenWhileSpinning.count("10_item_2.png") + seenWhileSpinning.count("10_item_3.png");
    };
    for (int spin = 0; spin < 30 && seenTallTotems() < 2; ++spin) {
        ASSERT_TRUE(drawOutcomeUntil([] { return true; }));
        spinWatchingFrames(seenWhileSpinning);
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(seenTallTotems(), 2u);
    EXPECT_EQ(seenWhileSpinning.count("11_item_2_2.png"), 1u);
    EXPECT_EQ(seenWhileSpinning.count("11_item_2.png") + seenWhileSpinning.count("11_item.png"), 0u);

    EXPECT_EQ(logs.countContaining("is not cached"), 0u);
    EXPECT_EQ(logs.errorCount(), 0u);
    for (const std::string& line : parts->javaPart->crashLogLines()) {
        EXPECT_EQ(line.find("SpinItem was not created"), std::string::npos) << line;
        EXPECT_EQ(line.find("Could not find"), std::string::npos) << line;
    }
}

}  // namespace
