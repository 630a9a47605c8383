#pragma once

#include "bonusui/hud/panels/BonusRewardType.h"

struct BonusGameHUDAssetsConfig;
struct BoxToHudAnimationAssetsConfig;
class IBoxElement;

// Which rewards of an opened box travel to the HUD, and how.
namespace RewardHudUtils {

// Whether `box` gives enough of `type` to be worth a flight: coins above one bet, a multiplier
// above 1, any free spins or extra picks. The other types never fly.
bool boxContainsReward(BonusRewardType type, const IBoxElement& box);

// The HUD's flight record of `type`; null for a type that has none, and for a record that names
// no scene and carries nothing on the flight.
const BoxToHudAnimationAssetsConfig* getBoxToHudAnimationConfig(BonusRewardType type,
                                                                const BonusGameHUDAssetsConfig& hudAssets);

}  // namespace RewardHudUtils
