/*
 * Measures one reel grid from its scene layout and tile set and turns the result into row
 * positions. A reference picture and the optional identifier node give the scale and cell size,
 * and the reel rectangles are read from the layout by name. Both together give the SpinlineData of
 * each reel, from which the two position matrices are derived. When the reference picture is
 * missing, a default size stands in and the contents of the sprite cache are reported.
 */
#include "gamescene/SlotGridStructure.h"

#include <algorithm>
#include <regex>

#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Layout.h"
#include "gamescene/FormatText.h"
#include "level/data/SlotTile.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kTileSizeIdentifierName = "tileSizeidentifier";

// Compiled once: the diagnostics run only when a level lacks its reference frame, but then
// they run in the middle of opening it.
const std::regex& levelSheetPattern() {
    // The number is optional, so level.plist and level12.plist both match. regex_match tests the
    // whole name, so one with a folder in front does not.
    static const std::regex pattern("level([0-9]+)?.plist", std::regex::ECMAScript);
    return pattern;
}

const std::regex& spinItemFramePattern() {
    // Matches 12_item.png and 12_item_1.png; the height suffix is one digit.
    static const std::regex pattern("([0-9]+)_item(_[0-9])?.png", std::regex::ECMAScript);
    return pattern;
}

bool containsOne(const std::vector<int>& heights) { return std::find(heights.begin(), heights.end(), 1) != heights.end(); }

// The first tile of the set that can stand one row high, or null.
const SlotTile* referenceTile(const std::vector<SlotTile>& tileSet) {
    // Set order decides between several candidates. A stacked tile counts only if its heights
    // include 1, so one with heights 2 and 3 is passed over; the mega flag is looked at only when
    // neither stacked flag is set.
    for (const SlotTile& tile : tileSet) {
        const ExtraflagsContainer& flags = tile.extraFlags;
        if (flags.stackedSingleExtraFlag) {
            if (containsOne(flags.stackedSingleExtraFlag->heights)) return &tile;
        } else if (flags.stackedExtraFlag) {
            if (containsOne(flags.stackedExtraFlag->heights)) return &tile;
        } else if (!flags.megaExtraFlag) {
            return &tile;
        }
    }
    return nullptr;
}

}  // namespace

SlotGridStructure::SlotGridStructure(engine::ui::Layout* slotgridLayout, const std::vector<int>* rowsPerReel,
                                     const std::vector<SlotTile>& tileSet, bool emptySpaceAboveAndBelow,
                                     const GameplaySettingsData& gameplaySettings)
    : m_slotgridLayout(slotgridLayout),
      m_rowCountPerReel(rowsPerReel),
      m_emptySpaceAboveAndBelow(emptySpaceAboveAndBelow),
      m_gameplaySettings(gameplaySettings) {
    GAME_ASSERT(m_slotgridLayout != nullptr, "Slot grid layout is not specified. Please check the CSD.");
    GAME_ASSERT(m_rowCountPerReel != nullptr, "Row counts per reel are not specified.");
    // The order matters: the spin lines need the cell size and the reel rectangles, and the
    // position matrices are computed from the spin lines.
    setCellSize(tileSet);
    createGridReelsContainer();
    populateSpinlineData();
    populatePositonsMatrix();
}

void SlotGridStructure::setCellSize(const std::vector<SlotTile>& tileSet) {
    const engine::Size tileSize = getSingleHighTileSize(tileSet);
    // The scale must be updated before the cell size is computed from it. A 200 by 180 picture
    // with an identifier 150 wide gives scale 0.75 and a cell of 150 by 135.
    calculateScale(tileSize);
    m_cellSize = engine::Size(tileSize.width * m_scale, tileSize.height * m_scale);
}

bool SlotGridStructure::isGridRectangular() const {
    const std::vector<int>& rows = getRowCountPerReel();
    // No neighbouring reels differ, so all are equal: 3, 3, 3 passes and 3, 3, 4 does not. A
    // single reel or an empty list counts as rectangular.
    return std::adjacent_find(rows.begin(), rows.end(), std::not_equal_to<>()) == rows.end();
}

engine::Size SlotGridStructure::getSingleHighTileSize(const std::vector<SlotTile>& tileSet) const {
    const SlotTile* tile = referenceTile(tileSet);
    GAME_ASSERT(tile != nullptr, "At least one tile should be one row height");
    // A stacked tile has a picture for each height, so its one-row picture is measured: for id 7
    // that is 7_item_1.png, for other tiles 7_item.png.
    const std::string frameName = tile->extraFlags.stackedExtraFlag ? formatText("%d_item_%d.png", tile->id, 1)
                                                                    : formatText("%d_item.png", tile->id);
    if (engine::Sprite* sprite = engine::Sprite::createFromFrameName(frameName)) {
        return sprite->getContentSize();
    }
    return getDefaultCellSize(tileSet, frameName);
}

void SlotGridStructure::calculateScale(const engine::Size& tileSize) {
    // Optional: a grid without it keeps its pictures at their own size, so no lookup line.
    const engine::Node* identifier = m_slotgridLayout->getChildByName(kTileSizeIdentifierName);
    // A zero width would divide by zero; in that case, as without the node, m_scale keeps its
    // previous value, 1 at first.
    if (identifier != nullptr && tileSize.width > 0) {
        m_scale = identifier->getContentSize().width / tileSize.width;
    }
}

engine::Size SlotGridStructure::getDefaultCellSize(const std::vector<SlotTile>& tileSet,
                                                   const std::string& frameName) const {
    const engine::Size size(kDefaultCellSide, kDefaultCellSide);
    const std::string text =
        formatText("Could not find %s frame. Default cell size(%0.2f, %0.2f) taken as reference tile size.",
                   frameName.c_str(), static_cast<double>(size.height), static_cast<double>(size.width));
    // The log lines go out before the non-fatal error, because Crashlytics attaches to a report
    // the logs recorded ahead of it.
    AnalyticsHandler::postCrashlyticsCustomLog(text);
    postCrashlyticsLogOfLoadedLevelPlistFileNames();
    postCrashlyticsLogOfAvailableSpinItems(tileSet);
    AnalyticsHandler::postNonFatalError(
        {{"message", engine::Value(text)}, {"domain", engine::Value(text)}, {"errorCode", engine::Value("0")}});
    return size;
}

void SlotGridStructure::createGridReelsContainer() {
    // The rectangles are appended, so a second run would leave duplicates and break the match
    // between vector index and reel number.
    GAME_ASSERT(m_gridReelRectVec.empty(), "m_gridReelRectVec.empty()");
    const int reelCount = static_cast<int>(getRowCountPerReel().size());
    for (int reel = 0; reel < reelCount; ++reel) {
        const std::string name = formatText("reelRect%d", reel);
        const auto* rect = UIChildCaster::getChildByName<engine::ui::Layout>(m_slotgridLayout, name);
        if (rect == nullptr) {
            // A scene without one of its reels cannot be shown; say which, instead of reading a null node.
            const engine::Node* scene = m_slotgridLayout->getParent();
            GAME_ASSERT(false, formatText("The grid scene %s has no reel rectangle %s in %s",
                                          scene != nullptr ? scene->getName().c_str() : "",
                                          name.c_str(), m_slotgridLayout->getName().c_str()));
        }
        // Keeps a copy of the box in the layout's coordinates; moving the node later does not
        // change the grid.
        m_gridReelRectVec.push_back(rect->getBoundingBox());
    }
}

void SlotGridStructure::populateSpinlineData() {
    const std::vector<int>& rowsPerReel = getRowCountPerReel();
    for (size_t reel = 0; reel < m_gridReelRectVec.size(); ++reel) {
        const engine::Rect& rect = m_gridReelRectVec[reel];
        const int rows = rowsPerReel[reel];
        float cellHeight = m_cellSize.height;
        // With 5 rows and a cell height of 100, (5 + 1) / 2 = 3 tiles share 300 units, so each row
        // gets 60. The row check avoids dividing by zero.
        if (m_emptySpaceAboveAndBelow && rows > 0) {
            // Rows alternate between tiles and empty spaces: the reel is as tall as its tiles alone.
            cellHeight = cellHeight * static_cast<float>((rows + 1) / 2) / static_cast<float>(rows);
        }
        // Centres the rows in the rectangle: three rows of 100 in a height of 320 start at (320 -
        // 200) / 2 = 60. The loop below runs to k = rows, giving 60, 160, 260 and the hidden 360.
        const float bottomCentre = (rect.size.height - static_cast<float>(rows - 1) * cellHeight) * 0.5f;
        std::vector<float> yPositions;
        for (int k = 0; k <= rows; ++k) {
            yPositions.push_back(bottomCentre + static_cast<float>(k) * cellHeight);
        }
        // The y positions are relative to the anchor, the middle of the rectangle's bottom edge.
        // The cell passed on has the full width but the row height computed above, which may be
        // smaller than m_cellSize.height.
        m_spinlineData.emplace_back(rows, engine::Vec2(rect.getMidX(), rect.getMinY()), bottomCentre,
                                    static_cast<float>(rows) * cellHeight + bottomCentre, rect.size,
                                    std::move(yPositions), engine::Vec2(m_cellSize.width, cellHeight));
    }
}

void SlotGridStructure::populatePositonsMatrix() {
    GAME_ASSERT(!m_spinlineData.empty(), "Spin lines are empty.");
    for (const SpinlineData& reel : m_spinlineData) {
        std::vector<engine::Vec2> points;
        for (float y : reel.m_tileYPositions) {
            points.emplace_back(reel.m_reelAnchor.x, reel.m_reelAnchor.y + y);
        }
        // Reversed without the hidden centre: 80, 180, 280, 380 becomes 280, 180, 80. This has to
        // come before the next line, which moves the points away.
        m_invertedPositionsMatrix.emplace_back(points.rbegin() + 1, points.rend());
        m_positionsMatrix.push_back(std::move(points));
    }
}

void SlotGridStructure::postCrashlyticsLogOfLoadedLevelPlistFileNames() const {
    const std::string sheets = engine::SpriteFrameCache::getInstance()->listLoadedSheets(
        [](const std::string& name) { return std::regex_match(name, levelSheetPattern()); });
    AnalyticsHandler::postCrashlyticsCustomLog("Loaded level plist file names: " + sheets);
}

void SlotGridStructure::postCrashlyticsLogOfAvailableSpinItems(const std::vector<SlotTile>& tileSet) const {
    // Logs the cached item frames next to the ids the tile set contains, so a report shows which
    // tiles lack a picture.
    AnalyticsHandler::postCrashlyticsCustomLog(
        formatText("Spin items in sprite cache: %s", getStringOfItemNamesInSpriteCache().c_str()));
    AnalyticsHandler::postCrashlyticsCustomLog(formatText("Spin items in LevelConfig enabled in current game mode: %s",
                                                          getStringOfItemKeysFromTileSet(tileSet).c_str()));
}

std::string SlotGridStructure::getStringOfItemNamesInSpriteCache() const {
    return engine::SpriteFrameCache::getInstance()->listFrameNames(
        [](const std::string& name) { return std::regex_match(name, spinItemFramePattern()); });
}

std::string SlotGridStructure::getStringOfItemKeysFromTileSet(const std::vector<SlotTile>& tileSet) const {
    std::string keys;
    for (const SlotTile& tile : tileSet) {
        keys += formatText("ItemKey: %d, ", tile.id);
    }
    return keys;
}
