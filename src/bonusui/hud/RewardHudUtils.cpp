/*
 * Answers two questions about a reward that may fly from an opened box to the HUD: whether the box
 * gives enough of it, and which asset record describes the flight. Both functions switch over the
 * same five reward types and turn the others down. No state is kept; the record returned points
 * into the assets passed in, so it must not be used after they are gone.
 */
#include "bonusui/hud/RewardHudUtils.h"

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusui/boxes/IBoxElement.h"

namespace RewardHudUtils {

bool boxContainsReward(BonusRewardType type, const IBoxElement& box) {
    const BonusGameBox& logic = box.getBox();
    switch (type) {
        case BonusRewardType::Coins:
            // The comparison is strict: a bet multiplier of 1.0 gives false, 1.5 gives true.
            return logic.bonusReward.betMultiplier > 1.0f;
        case BonusRewardType::OutcomeMultiplier:
            return logic.outcomeMultiplier > 1.0f;
        case BonusRewardType::TransitionMultiplier:
            return logic.transitionReward.multiplier > 1;
        case BonusRewardType::FreeSpins:
            return logic.transitionReward.freeSpinCount > 0;
        case BonusRewardType::Picks:
            return logic.extraPicks > 0;
        default:
            return false;
    }
}

const BoxToHudAnimationAssetsConfig* getBoxToHudAnimationConfig(BonusRewardType type,
                                                                const BonusGameHUDAssetsConfig& hudAssets) {
    const BoxToHudAnimationAssetsConfig* record = nullptr;
    switch (type) {
        case BonusRewardType::Coins:
            record = &hudAssets.m_coinsAnimation;
            break;
        case BonusRewardType::OutcomeMultiplier:
            record = &hudAssets.m_multiplierAnimation;
            break;
        case BonusRewardType::TransitionMultiplier:
            record = &hudAssets.m_transitionMultiplierAnimation;
            break;
        case BonusRewardType::FreeSpins:
            record = &hudAssets.m_freeSpinsAnimation;
            break;
        case BonusRewardType::Picks:
            record = &hudAssets.m_picksAnimation;
            break;
        default:
            return nullptr;
    }
    // The records are plain members and so exist for each of these types; asking the record itself
    // lets a caller cover "no such type" and "nothing to play" with one null check.
    return record->hasAnimation() ? record : nullptr;
}

}  // namespace RewardHudUtils
