#pragma once

#include <memory>

#include "ads/IAdListener.h"
#include "commands/Command.h"

// Shows a rewarded video before the reward. A video closed before its reward, or one that fails,
// sets the shared forfeited flag, so the reward step gives nothing; after a failure the step
// ends only when the ads-failed popup has closed.
class ShowVideoAdCommand : public Command, public IAdListener {
public:
    explicit ShowVideoAdCommand(std::shared_ptr<bool> isRewardForfeited);
    ~ShowVideoAdCommand() override;

    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;

protected:
    void virtualStart() override;

private:
    std::shared_ptr<bool> m_isRewardForfeited;
};
