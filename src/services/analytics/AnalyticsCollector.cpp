/*
 * Shapes gameplay amounts into posts on AnalyticsHandler, which drops them until it is set up. UI
 * and bonus calls are static and keep nothing. A spin takes two calls: onSpinStarted() stores the
 * bet and flags, and onSpinEnded() reads them back. A gamble is computed from its two arguments
 * alone.
 */
#include "services/analytics/AnalyticsCollector.h"

#include <utility>

#include "engine/services/Value.h"
#include "services/analytics/AnalyticsHandler.h"

using engine::Value;

void AnalyticsCollector::collectUIEvent(const std::string& uiName, const std::string& uiLocation,
                                        const std::string& uiType, const std::string& uiAction) {
    AnalyticsHandler::postUIEvent(uiName, uiLocation, uiType, uiAction);
}

void AnalyticsCollector::collectBonusEvent(const std::string& name, long long amount, Currency currency) {
    // The check sits here, so the coin, gem and multi-reward methods called directly post whatever
    // amount they are given.
    if (amount <= 0) {
        return;
    }
    if (currency == Currency::GEMS) {
        collectBonusGemsEvent(name, amount);
    } else if (currency == Currency::COINS) {
        collectBonusCoinsEvent(name, amount);
    }
}

void AnalyticsCollector::collectBonusCoinsEvent(const std::string& name, long long amount) {
    AnalyticsHandler::postRewardEvent(name, {Reward{Currency::COINS, amount}});
}

void AnalyticsCollector::collectBonusGemsEvent(const std::string& name, long long amount) {
    AnalyticsHandler::postRewardEvent(name, {Reward{Currency::GEMS, amount}});
}

void AnalyticsCollector::collectMultiBonusEvent(const std::string& name, const std::vector<Reward>& rewards) {
    AnalyticsHandler::postRewardEvent(name, rewards);
}

void AnalyticsCollector::onSpinStarted(long long bet, bool isFreeSpin, bool isAutoSpin) {
    m_bet = bet;
    m_isFreeSpin = isFreeSpin;
    m_isAutoSpin = isAutoSpin;
}

void AnalyticsCollector::onSpinEnded(long long amount) const {
    AnalyticsHandler::Params params{{"amountWagered", Value(static_cast<int64_t>(m_bet))},
                                    {"amountLost", Value(static_cast<int64_t>(amount < 0 ? m_bet : 0))},
                                    {"isFreeSpin", Value(m_isFreeSpin)},
                                    {"isAutoSpin", Value(m_isAutoSpin)}};
    // Moving the local map selects the overload that takes it over instead of copying it.
    AnalyticsHandler::postRewardEvent("spinSummary", std::move(params), {Reward{Currency::COINS, amount}});
}

// The stake is worked back from the result: a change of 500 with a total of 1000 gives stake 500
// and multiplier 2; a change of -500 with a total of 0 gives stake 500, loss 500 and multiplier 0.
void AnalyticsCollector::onGambleEnded(long long change, long long total) const {
    // Amounts far outside any wallet cannot be subtracted or negated without overflowing; they
    // count as nothing staked and nothing lost rather than as a wrong number.
    long long staked = 0;
    if (__builtin_sub_overflow(total, change, &staked)) {
        staked = 0;
    }
    long long lost = 0;
    if (change < 0 && __builtin_sub_overflow(0LL, change, &lost)) {
        lost = 0;
    }
    long long multiplier = 0;
    // Integer division has two undefined cases, a zero divisor and INT64_MIN / -1, and both leave
    // the multiplier at 0.
    if (staked != 0 && !(total == INT64_MIN && staked == -1)) {
        multiplier = total / staked;
    }
    AnalyticsHandler::Params params{{"amountWagered", Value(static_cast<int64_t>(staked))},
                                    {"amountLost", Value(static_cast<int64_t>(lost))},
                                    {"gambleMultiplier", Value(static_cast<int64_t>(multiplier))}};
    // A loss still sends a coin reward, with amount 0; its size travels in "amountLost".
    AnalyticsHandler::postRewardEvent("gamble", params, {Reward{Currency::COINS, change > 0 ? change : 0}});
}
