/*
 * Deals boxes into a grid of equal cells laid over a node, scaling each box to fit its cell and
 * centring it there. Capacity is checked before anything moves, so a grid reported as too small
 * leaves its boxes untouched.
 */
#include "bonusui/algorithms/BoxPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/boxes/IBoxElement.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "bonusengine";
const char* const kGridTooSmall = "'Grid is too small to place all the boxes'";
}  // namespace

namespace box_placement {

bool gridTooSmall() {
    engine::log(engine::LogLevel::Error, kLogTag, "%s", kGridTooSmall);
    return false;
}

float fittedScale(const IBoxElement& box, float width, float height, float contentScale) {
    const engine::Size& size = box.getContentSize();
    // Infinity marks that neither side has limited the scale yet. A box of 200 x 50 in a cell of
    // 100 x 100 gets the smaller of 0.5 and 2, so it keeps its proportions.
    float fit = std::numeric_limits<float>::infinity();
    if (size.width > 0) fit = std::min(fit, width / size.width);
    if (size.height > 0) fit = std::min(fit, height / size.height);
    return std::isfinite(fit) ? fit * contentScale : contentScale;
}

bool placeInRows(const BonusGameGridAssetsConfig& config, const engine::Node* node,
                 const std::vector<IBoxElement*>& boxes, const Rows& rows) {
    if (boxes.empty()) return true;
    if (node == nullptr || rows.capacity < static_cast<int64_t>(boxes.size())) return gridTooSmall();
    const engine::Size& area = node->getContentSize();
    const float cellWidth = area.width / static_cast<float>(rows.widest);
    const float cellHeight = area.height / static_cast<float>(rows.rowCount);
    size_t next = 0;
    for (int64_t row = 0; row < rows.rowCount && next < boxes.size(); ++row) {
        // A negative row size counts as 0, and the last row used takes only the boxes that remain.
        const int64_t inRow = std::min<int64_t>(std::max<int64_t>(rows.rowSize(row), 0),
                                                static_cast<int64_t>(boxes.size() - next));
        // With a widest row of 5, a row of 3 boxes starts 1 column in.
        const float offset = config.m_centralize ? static_cast<float>(rows.widest - inRow) * 0.5f : 0.0f;
        const int64_t r = config.m_invertRows ? rows.rowCount - 1 - row : row;
        for (int64_t k = 0; k < inRow; ++k) {
            IBoxElement* box = boxes[next++];
            // A null entry still uses up its cell, so later boxes keep their places.
            if (box == nullptr) continue;
            float column = static_cast<float>(k) + offset;
            if (config.m_invertCols) column = static_cast<float>(rows.widest - 1) - column;
            box->setScale(fittedScale(*box, cellWidth, cellHeight, config.m_contentScale));
            box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            box->setPosition((column + 0.5f) * cellWidth, (static_cast<float>(r) + 0.5f) * cellHeight);
        }
    }
    return true;
}

}  // namespace box_placement
