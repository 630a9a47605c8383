#pragma once

// The edge of a cell a straight border piece is drawn on.
enum class BorderEdge {
    Top = 1,
    Left = 2,
    Bottom = 3,
    Right = 4,
};
