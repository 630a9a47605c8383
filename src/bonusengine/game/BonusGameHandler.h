#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"
#include "core/Singleton.h"

class BonusGameLayer;
class GenericBonusGameOutput;
class IBonusGamePlacer;
struct BonusGameAssetsConfig;

// The generic bonus game module's entry point, one for the app's life: its start-up (the
// module's resource folders join the search paths) and the after-spin commands' way to a bonus
// game's layer. No layer is created (the simulation plays the generic bonus games headless).
class BonusGameHandler : public Singleton<BonusGameHandler> {
public:
    static constexpr const char* kResourceFolder = "ModuleBonusGameResources";
    using FinishCallback = std::function<void(const GenericBonusGameOutput&)>;

    // Appends "ModuleBonusGameResources", its resolution folder and that folder's "/fonts" to the
    // search paths; the resolution must have been chosen.
    void initialize();
    bool isInitialized() const { return m_isInitialized; }

    // An engine-owned layer not yet shown, or null when it cannot be created (always, as no
    // layer is built); callers treat null as a game that could not be shown. The assets must
    // outlive the layer.
    BonusGameLayer* createBonusGameLayer(int32_t levelIndex, int64_t bet,
                                         const std::vector<GenericBonusGameData>& rounds,
                                         const BonusGameAssetsConfig& assetsConfig,
                                         const FinishCallback& finishCallback,
                                         const std::shared_ptr<IBonusGamePlacer>& placer);

    BonusGameHandler(const BonusGameHandler&) = delete;
    BonusGameHandler& operator=(const BonusGameHandler&) = delete;

private:
    friend class Singleton<BonusGameHandler>;
    BonusGameHandler() = default;
    bool m_isInitialized = false;
};
