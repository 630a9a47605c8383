#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "rewards/paytable/HowToPlayRow.h"
#include "rewards/paytable/PayLineData.h"
#include "rewards/paytable/SymbolData.h"

// Everything the pay table's pages show, built from the level file and the pay-table file
// without any scene, so that the rules of selection, classification and order are checked on
// plain values.
struct PayTableRecords {
    std::vector<SymbolData> specialSymbols;  // in the special page's order
    std::vector<SymbolData> payingSymbols;   // in the paying page's order
    PayLineData payLineData;
    std::vector<HowToPlayRow> howToPlayRows;
    // One line for each line or example that does not fit the grid (its misfit cells are left
    // out), for the crash-report log.
    std::vector<std::string> misfits;

    // Whether the sprite-frame cache holds a picture of that name.
    using FrameCheck = std::function<bool(const std::string& frameName)>;

    // The records of both top-level maps. Empty when a member the pay table needs is missing
    // or of another shape; `error` then names the file and the member.
    static std::optional<PayTableRecords> build(const engine::ValueMap& levelConfig, const engine::ValueMap& payTable,
                                                float rewardMultiplier, const FrameCheck& hasFrame,
                                                std::string& error);

    // The first value stored under `flagName` in any game-mode section of the tile's extra
    // flags, the "Default" section searched first and the others by name, so the answer does
    // not depend on the map's order; an empty value when no section has it.
    static engine::Value getExtraFlag(const engine::ValueMap& tile, const std::string& flagName);
};
