#pragma once

#include <memory>

#include "../hud/HudTestSupport.h"
#include "../spin/support/BundledSettingsPath.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/services/KeyValueStore.h"
#include "level/bundles/BundleManager.h"
#include "level/settings/GameSettingsManager.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SoundEngine.h"
#include "minigames/BonusGamesManager.h"

namespace lobbytest {

// What the shell hands the lobby: a player on the bundled settings and the level bundles over
// the app's levels. Needs a running engine (the key-value store).
struct LobbyParts {
    GameSettingsManager settings{std::make_shared<BundledSettingsPath>()};
    std::shared_ptr<hudtest::LinearLimits> experience = std::make_shared<hudtest::LinearLimits>(settings);
    PlayerProgressManager player{
        settings, experience,
        std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true};
    GenericBonusGameParser bonusGameParser;
    LevelParser levelParser{bonusGameParser};
    LevelManager levelManager{levelParser, ProgressionMechanic::Nonlinear};
    LevelAssetsManager levelAssets{settings.getGameplaySettingsData()};
    BonusGamesManager bonusGames{bonusGameParser};
    BundleManager bundleManager{"HDR", levelManager, levelAssets, player, bonusGames};
    SoundEngine soundEngine{levelAssets, player};
};

}  // namespace lobbytest
