#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bonusengine/config/BonusGameAutoPickConfig.h"
#include "bonusengine/config/BonusGameGridRandomItemConfig.h"
#include "bonusengine/config/BonusGameGridReelConfig.h"
#include "bonusengine/config/BonusGameGridWheelConfig.h"

// The grid a round places its boxes on: its kind, sizes and scales, the order in which logic
// boxes and box looks are dealt to the slots, and the motion settings of its kind.
struct BonusGameGridAssetsConfig {
    enum class GridType : int32_t {
        NONE = 0,  // cannot be given: a grid without "type"
        MATRIX = 1,
        ROW_BASED_GRID = 2,
        FIXED_POSITION = 3,
        VERTICAL_WHEEL = 4,
        CIRCULAR_WHEEL = 5,
        RANDOM_ITEM = 6,
    };

    // Each value's text is the one the grid record gives ("none", "reverse", ...).
    enum class ShuffleStrategy : int32_t {
        NONE = 0,
        REVERSE = 1,
        RANDOM = 2,
        NO_REPEAT = 3,
        MANUAL = 4,
    };

    std::string m_gridNodeName = "gridNode";  // the round scene's node that hosts the grid
    GridType m_type = GridType::NONE;
    ShuffleStrategy m_boxesShuffleStrategy = ShuffleStrategy::NONE;
    ShuffleStrategy m_assetsShuffleStrategy = ShuffleStrategy::NONE;
    std::string m_boxesShuffleParameters;
    std::string m_assetsShuffleParameters;
    std::vector<BonusGameGridReelConfig> m_reelConfigs;    // a vertical wheel uses the first
    std::vector<BonusGameGridWheelConfig> m_wheelConfigs;  // a circular wheel uses the first
    BonusGameGridRandomItemConfig m_randomItemConfig;
    BonusGameAutoPickConfig m_autoPickConfig;
    float m_contentScale = 1.0f;  // on every box
    float m_gridScale = 1.0f;     // on the host node
    int32_t m_nRows = 0;
    int32_t m_nCols = 0;
    std::vector<int32_t> m_gridDims;  // boxes per row of a row-based grid, first row first
    std::string m_comment;
    std::string m_background;
    bool m_invertRows = false;  // row 0 at the top
    bool m_invertCols = false;  // column 0 at the right
    bool m_centralize = false;  // rows shorter than the widest are centred
};
