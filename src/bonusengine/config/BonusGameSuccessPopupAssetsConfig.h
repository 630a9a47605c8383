#pragma once

#include <string>

#include "bonusengine/config/BonusGameRewardNodes.h"

// The popup that shows a finished bonus game's total. Without a "success_popup" object the scene
// stays empty and the game shows no popup.
struct BonusGameSuccessPopupAssetsConfig {
    std::string m_csbFile;
    std::string m_appearAnimationName = "Appear";
    std::string m_idleAnimationName = "Idle";
    std::string m_disappearAnimationName = "Disappear";
    std::string m_appearSfx;     // empty: the standard popup appear sound
    std::string m_disappearSfx;  // no key: always the standard popup disappear sound
    // True: the game layer plays its own disappear first; false: the popup comes at once.
    bool m_showAfterEndTransition = true;
    bool m_autoHideAfterDelay = false;  // true: the popup hides 1 s after its show finished
    BonusGameRewardNodes m_rewardNodes;
    std::string m_comment;
};
