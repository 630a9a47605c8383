#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RiggingConfiguration.h"
#include "spin/rigging/RiggingParser.h"

// A rigging document assembled from its sections; the defaults are valid and rig nothing.
struct RiggingText {
    std::string spinsBetweenPrompts = "20";
    std::string playerType;          // the "PlayerType" value with its quotes, or empty for none
    std::string spinNumberBasedRig;  // the object, or empty for none
    std::string coinAmountBasedRig;  // the object, or empty for none

    std::string str() const {
        std::string text = R"({"SpinsBetweenPlayerTypeChoicePopups": )" + spinsBetweenPrompts;
        if (!playerType.empty()) {
            text += R"(, "PlayerType": )" + playerType;
        }
        if (!spinNumberBasedRig.empty()) {
            text += R"(, "SpinNumberBasedRig": )" + spinNumberBasedRig;
        }
        if (!coinAmountBasedRig.empty()) {
            text += R"(, "CoinAmountBasedRig": )" + coinAmountBasedRig;
        }
        return text + "}";
    }
    RiggingConfiguration parse() const { return RiggingParser().parseRiggingData(str()); }
};

// A spin-number section with the given ranges (array text), day limits and FTUX length.
inline std::string spinNumberRig(
    const std::string& ranges, int ftuxSpinCount,
    const std::string& dayLimits = R"([{"Range": [0, 1000], "MaxSessionsPerDay": 5, "Probability": 100}])",
    bool activated = true) {
    return std::string(R"({"IsActivated": )") + (activated ? "true" : "false") + R"(, "SpinNumberRanges": )" + ranges +
           R"(, "DayLimits": )" + dayLimits + R"(, "FirstTimeUserExperienceSpinCount": )" +
           std::to_string(ftuxSpinCount) + "}";
}

inline std::string lowCoinRig(const std::string& ranges, int days = 7, bool activated = true) {
    return std::string(R"({"IsActivated": )") + (activated ? "true" : "false") +
           R"(, "DaysFromInstallationWhenLowCoinsRiggActive": )" + std::to_string(days) + R"(, "LowCoinRanges": )" +
           ranges + "}";
}

// A new player-type manager (as after a restart) on the configuration the text describes. The
// manager reads the configuration it was started on, so the caller keeps both.
inline PlayerTypeManager& startPlayerTypes(PlayerProgressManager& player, const RiggingText& text,
                                           std::optional<RiggingConfiguration>& configuration,
                                           std::unique_ptr<PlayerTypeManager>& manager) {
    manager.reset();
    configuration.emplace(text.parse());
    manager = std::make_unique<PlayerTypeManager>(player);
    manager->init(*configuration);
    return *manager;
}

// The app coming back to the foreground, which starts a new session.
inline void foreground() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::APP_COMES_FOREGROUND);
}
