#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commonui/Currency.h"
#include "services/analytics/Reward.h"

// Turns gameplay moments into reward and UI events of the analytics dispatcher: the summary of
// each spin, the result of each double-or-nothing gamble, feature bonuses and HUD taps.
// Amounts are sent as exact 64-bit integers.
class AnalyticsCollector {
public:
    static void collectUIEvent(const std::string& uiName, const std::string& uiLocation, const std::string& uiType,
                               const std::string& uiAction);
    // Nothing for an amount of 0 or less or a currency other than coins or gems.
    static void collectBonusEvent(const std::string& name, long long amount, Currency currency);
    static void collectBonusCoinsEvent(const std::string& name, long long amount);
    static void collectBonusGemsEvent(const std::string& name, long long amount);
    static void collectMultiBonusEvent(const std::string& name, const std::vector<Reward>& rewards);

    AnalyticsCollector() = default;

    // Kept until the next spin starts; a gamble or a second summary uses the last spin's values.
    void onSpinStarted(long long bet, bool isFreeSpin, bool isAutoSpin);
    // "spinSummary" with the spin's total win (never negative, so "amountLost" stays 0 in play).
    void onSpinEnded(long long amount) const;
    // "gamble" with the amount won or lost (negative) by the gamble and the total win after it.
    // Nothing staked (total equal to change) gives the multiplier 0.
    void onGambleEnded(long long change, long long total) const;

    long long getBet() const { return m_bet; }
    bool isFreeSpin() const { return m_isFreeSpin; }
    bool isAutoSpin() const { return m_isAutoSpin; }

private:
    long long m_bet = 0;
    bool m_isFreeSpin = false;
    bool m_isAutoSpin = false;
};
