#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct BonusGameGridAssetsConfig;
class IBoxElement;

namespace engine {
class Node;
}

// What the placing algorithms share: the one message of a grid that cannot hold its boxes, and
// the dealing of boxes into rows of cells that the matrix and the row-based grid both do.
namespace box_placement {

// The content error of too few cells, rows or placeholders, in one log line; always false.
bool gridTooSmall();

// Rows of cells over `node`'s content: `rowCount` rows, as many columns as the widest row, row
// j holding up to `rowSize(j)` boxes. Boxes are dealt in list order, the first row at the
// bottom unless the grid inverts its rows; `capacity` is the sum of the row sizes.
struct Rows {
    int64_t rowCount = 0;
    int64_t widest = 0;
    int64_t capacity = 0;
    std::function<int64_t(int64_t row)> rowSize;
};
bool placeInRows(const BonusGameGridAssetsConfig& config, const engine::Node* node,
                 const std::vector<IBoxElement*>& boxes, const Rows& rows);

// A box's content fitted into `width` x `height`, times the grid's content scale; a box
// without a size keeps the content scale alone.
float fittedScale(const IBoxElement& box, float width, float height, float contentScale);

}  // namespace box_placement
