#pragma once

#include <string>

#include "ads/IAdListener.h"
#include "commands/CallbackGuard.h"
#include "commands/Command.h"

class AchievementsManager;
class HudLayer;

// The completed achievement's popup with its coin reward and the offer to double it with a
// video. Closing completes the command. A rewarded video shows a collect popup whose collect
// pays the reward a second time (the manager has paid it once already); a video closed without
// reward, or one that failed (after the failure message), completes without paying. A reward
// other than coins shows nothing. Listens to the ads handler only while its video runs.
class AchievementCompletePopupCommand : public Command, public IAdListener {
public:
    static constexpr int kCoinsRewardType = 2;
    static constexpr int kCompletedTextFlag = 1;
    static constexpr const char* kShownEvent = "AchievementCompletePopup_VideoAd_Shown";
    static constexpr const char* kActivatedEvent = "AchievementCompletePopup_VideoAd_Activated";

    // The part of the completed achievement the popup shows. Its number is the goal's target
    // at the level it was completed on; the manager's record carries no completed-text flag, so
    // it stays 0.
    struct CompletedAchievement {
        std::string m_achievementName;
        int m_achievementNumber = 0;
        int m_achievementRewardAmount = 0;
        int m_achievementRewardType = 1;
        int m_completedTextFlag = 0;
    };

    AchievementCompletePopupCommand(AchievementsManager& achievementsManager, HudLayer* hudLayer);
    ~AchievementCompletePopupCommand() override;

    void initCompletedAchievementData();
    void showAchievementCompletePopupAndDoubleReward();
    void showVideoAdAndDoubleReward();
    void showCollectPopup();
    // The name in upper case, after the completed text when flagged and the number from 2 on.
    std::string getDescriptionText() const;

    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;

    const CompletedAchievement& getCompletedAchievement() const { return m_completedAchievement; }
    void setCompletedAchievement(const CompletedAchievement& achievement) { m_completedAchievement = achievement; }

protected:
    void virtualStart() override;

private:
    void stopListeningForAds();

    AchievementsManager& m_achievementsManager;
    CompletedAchievement m_completedAchievement;
    HudLayer* m_hudLayer;
    bool m_isAdListener = false;
    CallbackGuard m_guard;
};
