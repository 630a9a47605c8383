#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/SharedJsonKeys.h"
#include "engine/base/Ref.h"
#include "engine/services/Value.h"

// What one placement may run on this platform: one flag per task type and the percent chance
// of a run. Built from a row of the placement table; the name is the key it is stored under.
class PlacementModel : public engine::Ref {
public:
    // The row members, in field order; "ICP", "Share" and "EmailCollection" start no task.
    enum Flag : uint8_t {
        AD, VIDEO_AD, ICP, RATE, LEVEL_UNLOCK_UI, FB_LOGIN, IAP_PROMO_1, IAP_PROMO_2, SHARE, FREE_SPINS,
        EMAIL_COLLECTION, XP_MULTIPLIER, WIN_MULTIPLIER, FREE_SPINS_MULTIPLIER, MYSTERY_GIFT, DAILY_BONUS,
        LEVEL_CONGRATS, FB_MESSENGER_BONUS, FLAG_COUNT
    };
    static constexpr std::array<const char*, FLAG_COUNT> kFlagKeys = {
        "Ad", "VideoAd", "ICP", "Rate", "LevelUnlockUI", "FBLogin", "IAPPromo1", "IAPPromo2", "Share",
        "FreeSpins", "EmailCollection", "XPMultiplier", "WinMultiplier", "FreeSpinsMultiplier", "MysteryGift",
        "DailyBonus", "LevelCongrats", "FBMessengerBonus"};
    static constexpr const char* kProbabilityKey = shared_json_keys::kProbabilityKey;

    // A record from a table row: every flag by the platform rule (a missing or non-text member
    // is inactive), "Probability" as a number (else 0). Autoreleased.
    static PlacementModel* createFromRow(const engine::ValueMap& row);

    // A platform list is active here when it names "all", "android" or "amazon" anywhere, in
    // any letter case.
    bool isFlagActiveForCurrentPlatform(const std::string& platforms) const;
    // True when no flag is active: the placement counts as not configured.
    bool isUselessObject() const;

    bool isFlagSet(Flag flag) const { return m_flags[flag]; }
    void setFlag(Flag flag, bool active) { m_flags[flag] = active; }
    int32_t getProbability() const { return m_probability; }
    void setProbability(int32_t probability) { m_probability = probability; }

private:
    PlacementModel() = default;

    std::array<bool, FLAG_COUNT> m_flags{};
    int32_t m_probability = 0;
};
