#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/Json.h"
#include "level/modes/GameModePropertyContainer.h"

class LevelParser;
struct ExternalTrigger;
struct ExternalTriggerData;
struct LevelData;

// Holds the one game-mode change requested from outside a spin (a free-spins popup, for
// instance) until the game scene of its level opens. The text comes from outside the game, so
// nothing in it can stop the program: a text that breaks a rule is refused with a log line and
// the request held before stays. Completing the trigger for a level follows the level's rules.
class ExternalTriggerManager {
public:
    explicit ExternalTriggerManager(const LevelParser& levelParser);
    ~ExternalTriggerManager();
    ExternalTriggerManager(const ExternalTriggerManager&) = delete;
    ExternalTriggerManager& operator=(const ExternalTriggerManager&) = delete;

    // Stores the request and its trigger, replacing earlier ones; false (and nothing changed)
    // when the text is refused.
    bool addTriggerJson(const std::string& json);
    // The "LevelIndex" of a text that addTriggerJson would accept; -1 for any other text.
    int getTriggerLevel(const std::string& json) const;

    bool hasExternalTrigger() const { return m_externalTrigger != nullptr; }
    // Whether a request waits to be offered or dropped; the two getters below need one.
    bool hasUnhandledTriggerData() const { return m_externalTriggerData != nullptr && m_externalTrigger != nullptr; }
    // The waiting request (its level) and its trigger as parsed, with its game-mode properties.
    const ExternalTriggerData& getUnhandledTriggerData() const;
    const ExternalTrigger& getUnhandledTrigger() const;
    // Whether the level with these game modes has the stored trigger's target. Needs a stored
    // trigger.
    bool isValidExternalTrigger(
        const std::map<std::string, GameModePropertyContainer>& gameModeNameToGameModeProperties) const;
    // A new trigger: the stored one completed with `levelData`'s game modes, tiles and the
    // target game mode's defaults. Needs a stored request.
    std::shared_ptr<ExternalTrigger> getPendingTriggerWithDefaultGameModeProperties(const LevelData& levelData) const;
    void clear();

private:
    // The reason a text is refused, or "" when it is accepted; `document` receives the parsed
    // text and `levelIndex` its level. Changes no state, the random sequence included.
    std::string checkTriggerText(const std::string& json, rapidjson::Document& document, int& levelIndex) const;

    const LevelParser& m_levelParser;
    std::shared_ptr<ExternalTriggerData> m_externalTriggerData;
    std::shared_ptr<ExternalTrigger> m_externalTrigger;
};
