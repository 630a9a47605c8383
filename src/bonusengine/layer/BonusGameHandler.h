#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"

class BonusGameLayer;
class GenericBonusGameOutput;
class IBonusGamePlacer;
struct BonusGameAssetsConfig;

// The bonus game engine's entry: creates the layer of one generic bonus game for the after-spin
// commands. The layer's screens are not built yet, so creation fails (null) for now; callers
// treat that as a game that could not be shown.
class BonusGameHandler {
public:
    using FinishCallback = std::function<void(const GenericBonusGameOutput&)>;

    static BonusGameHandler* getInstance();

    // An engine-owned layer not yet shown, or null when it cannot be created. The assets must
    // outlive the layer.
    BonusGameLayer* createBonusGameLayer(int32_t levelIndex, int64_t bet, const std::vector<GenericBonusGameData>& rounds,
                                         const BonusGameAssetsConfig& assetsConfig,
                                         const FinishCallback& finishCallback,
                                         const std::shared_ptr<IBonusGamePlacer>& placer);

private:
    BonusGameHandler() = default;
};
