#pragma once

#include <memory>

#include "commands/Command.h"
#include "hud/taptile/RewardType.h"
#include "store/SpecialOfferResultListener.h"

class TapATileHandler;
class TapTileManager;

// Gives the reward of the tap: coins or gems with the "reward" animation (cancellable once it
// runs: a cancel hides it, the credit stays), or a special offer whose answer ends the step.
// Nothing when the video was forfeited.
class ShowTileRewardAnimationCommand : public Command {
public:
    ShowTileRewardAnimationCommand(TapTileManager& tapTileManager, std::shared_ptr<bool> isRewardForfeited);
    ~ShowTileRewardAnimationCommand() override;

protected:
    void virtualStart() override;
    void virtualCancel() override;

private:
    void showSpecialOfferReward();
    void showCoinOrGemReward(RewardType type);
    void specialOfferResultCallback(const sOfferResponseData& result);

    TapTileManager& m_tapTileManager;
    std::shared_ptr<bool> m_isRewardForfeited;
    TapATileHandler& m_tapATileHandler;
    SpecialOfferResultListener m_specialOfferResultListener;
};
