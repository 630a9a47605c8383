#pragma once

#include <string>
#include <vector>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/config/BonusGameSuccessPopupAssetsConfig.h"

// The whole assets file of one bonus game: the game layer's scene, its animations and sounds, the
// box kinds, the HUDs, one record per logic round and the success popup. Read once when a level
// loads and never changed after. The round switch event and the round node are the names the game
// scenes are built with.
struct BonusGameAssetsConfig {
    std::string m_csbFile;
    std::string m_appearAnimationName = "Appear";
    std::string m_disappearAnimationName = "Disappear";
    std::string m_roundSwitchAnimationName = "flashTransition";
    std::string m_roundSwitchEventName = "SwitchRound";  // the next round is entered on it
    std::string m_roundNodeName = "nodeRound";           // the round layers are shown under it
    std::string m_comment;
    std::string m_backgroundMusic;  // looped from the end of the appear sound; empty: none
    std::string m_roundSwitchSfx;
    std::string m_appearSfx;
    std::string m_disappearSfx;
    std::vector<BonusGameBoxAssetsConfig> m_boxConfigs;  // a round's "boxes" counts refer to these
    std::vector<BonusGameHUDAssetsConfig> m_hudConfigs;
    std::vector<BonusGameRoundAssetsConfig> m_roundConfigs;
    BonusGameSuccessPopupAssetsConfig m_successPopupConfig;
    // Sprite sheets preloaded with the level: "<name>.png" and "<name>.plist".
    std::vector<std::string> m_preloadResources;
    bool m_showHudTopBar = false;  // true: the slot's top panel stays above the bonus game
};
