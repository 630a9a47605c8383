#pragma once

// The corner of a cell a curved border piece is drawn in.
enum class BorderCorner {
    TopLeft = 1,
    BottomLeft = 2,
    BottomRight = 3,
    TopRight = 4,
};
