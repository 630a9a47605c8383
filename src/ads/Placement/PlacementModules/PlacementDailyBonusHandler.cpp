/*
 * Shows the consecutive-day bonus popup and, once it answers, credits the rewards to the wallet
 * and then completes the task.
 */
#include "ads/Placement/PlacementModules/PlacementDailyBonusHandler.h"

#include "core/IEngineDelegate.h"
#include "engine/base/Log.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"

void PlacementDailyBonusHandler::handlePlacementTask(const std::string& /*placementName*/, const std::string& /*taskType*/,
                                                     const CurrentPlacementEndCB& callback, engine::Node* parent) {
    m_callback = callback;
    // The closure owns copies of the callback and the wallet pointer and nothing of the task.
    // Rewards collected after the scheduler has given up on the task are therefore still credited.
    ConsecutiveXDayBonusHandler::showDaysBonusPopup(
        parent, [done = callback, wallet = m_engineDelegate](int /*dayIndex*/,
                                                             const std::vector<ConsecutiveDailyRewardData>& rewards) {
            if (rewards.empty()) {
                done(false, false);
                return;
            }
            for (const ConsecutiveDailyRewardData& reward : rewards) {
                // Without a wallet, coins and gems also end in the log branch below.
                if (reward.type == ConsecutiveDailyRewardData::kCoins && wallet != nullptr) {
                    wallet->addCredits(reward.amount, true, true, true);
                } else if (reward.type == ConsecutiveDailyRewardData::kGems && wallet != nullptr) {
                    wallet->addGems(reward.amount, true, true, true);
                } else {
                    engine::log(engine::LogLevel::Error, "PlacementDailyBonusHandler",
                                "daily bonus reward of kind %d skipped", static_cast<int>(reward.type));
                }
            }
            // Comes after the loop, since completing may start the next popup or end the run, and
            // the wallet should be up to date by then.
            done(false, true);
        });
}
