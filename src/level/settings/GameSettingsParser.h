#pragma once

#include <map>

#include "engine/base/Json.h"
#include "level/settings/DelayBeforeWinAnimations.h"
#include "level/settings/GameSettingsData.h"
#include "level/settings/GameplaySettingsData.h"
#include "level/settings/SimulationSettingsData.h"

// Reads the game settings document ("GameSettings.json") into its three records. Stateless.
// Every rule of the document is a settings rule (SettingsRule.h): fatal for the bundled file,
// a discarded text for a downloaded one.
class GameSettingsParser {
public:
    GameSettingsData parseGameSettingsData(const rapidjson::Value& document) const;
    SimulationSettingsData parseSimulationData(const rapidjson::Value& document) const;
    GameplaySettingsData parseGameplayData(const rapidjson::Value& document) const;

    float parseLevelUpBetAmountPercentage(const rapidjson::Value& document) const;
    // 0 when "ValidBets" has no "MaxBetCreditsDivisor".
    float parseMaxBetCreditsDivisor(const rapidjson::Value& validBets) const;
    std::map<int, int> parseMeterExitPointValueToActivationProbability(const rapidjson::Value& array) const;
    DelayBeforeWinAnimations parseDelayBeforeWinAnimations(const rapidjson::Value& object) const;

    // The spin timings every value of the document's spin settings falls back to.
    static SpinSettingsPerType getDefaultSpinSettings();

private:
    void parseCommonData(const rapidjson::Value& document, GameSettingsData& data) const;
    void parseProgressionMechanic(const rapidjson::Value& document, GameSettingsData& data) const;
    void parseValidAndAllowedBetsData(const rapidjson::Value& document, GameSettingsData& data) const;
};
