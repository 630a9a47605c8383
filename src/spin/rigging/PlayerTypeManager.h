#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "spin/rigging/PlayerType.h"

namespace engine {
class EventListener;
class KeyValueStore;
}  // namespace engine

class PlayerProgressManager;
class RiggingConfiguration;

// The player's type (first-time, casual, casino), kept in the key-value store. Moves the player
// into and out of the first-time user experience (FTUX) by total spin count, decides when to
// prompt the player to choose between casual and casino, records the choice, and posts the type
// to analytics at start, at every session and on every return to the foreground.
//
// Stored values that the rules cannot explain are repaired rather than fatal: an unknown stored
// type reads as casual, and a stored FTUX when the configuration no longer defines one ends the
// FTUX as it would have ended normally.
//
// The player progress manager and the configuration given to init must outlive the manager.
// Main thread only.
class PlayerTypeManager {
public:
    static constexpr const char* kPlayerTypeKey = "PLAYER_TYPE";
    static constexpr const char* kIsPlayerTypeChoiceMadeKey = "IS_PLAYER_TYPE_CHOICE_MADE";
    static constexpr const char* kSpinsSinceLastPromptKey = "SPINS_SINCE_LAST_PROMPT_TO_CHOOSE_PLAYER_TYPE";
    static constexpr const char* kIsPromptShownAfterFTUXKey = "IS_PLAYER_TYPE_CHOICE_PROMPT_SHOWN_AFTER_FTUX";

    static constexpr const char* analyticsEventFTUXPlayerSession = "PlayerFTUX";
    static constexpr const char* analyticsEventCasualPlayerSession = "PlayerCasual";
    static constexpr const char* analyticsEventCasinoPlayerSession = "PlayerCasino";
    static constexpr const char* analyticsEventCasualTapped = "DisplayPopupCasualCasino_CasualTapped";
    static constexpr const char* analyticsEventCasinoTapped = "DisplayPopupCasualCasino_CasinoTapped";
    static constexpr const char* analyticsEventClosed = "DisplayPopupCasualCasino_Closed";

    explicit PlayerTypeManager(const PlayerProgressManager& playerProgressManager);
    ~PlayerTypeManager();
    PlayerTypeManager(const PlayerTypeManager&) = delete;
    PlayerTypeManager& operator=(const PlayerTypeManager&) = delete;

    void init(const RiggingConfiguration& riggingConfiguration);
    void startSession();
    void startSpin();

    PlayerType getPlayerType() const { return m_playerType; }
    bool isInFirstTimeUserExperience() const { return m_playerType == PlayerType::FTUX; }
    bool isPlayerTypeChoiceMade() const { return m_isPlayerTypeChoiceMade; }
    bool isPlayerTypeChoicePopupEnabled() const;
    bool shouldPromptToChoosePlayerTypeInCurrentSpin() const;
    bool shouldPromptToChoosePlayerTypeAfterFTUX() const;
    void promptedToChoosePlayerType();
    int getSpinsSinceLastPromptToChoosePlayerType() const { return m_spinsSinceLastPromptToChoosePlayerType; }

    void choosePlayerTypeCasual();
    void choosePlayerTypeCasino();
    void choosePlayerType(PlayerType playerType);
    void setPlayerType(PlayerType playerType);
    void setPlayerTypeChoiceAsMade();

    void disableFTUX();
    void updateFTUXState();
    void postPlayerTypeAnalytics() const;

    std::string getStringForPlayerType(PlayerType playerType) const;
    PlayerType getPlayerTypeForString(const std::string& name) const;
    // The stored type; an unknown stored name reads as casual (logged).
    PlayerType getStoredPlayerType() const;
    bool getStoredIsPlayerTypeChoiceMade() const;
    int getStoredSpinsSinceLastPromptToChoosePlayerType() const;
    bool getStoredIsPlayerTypeChoicePromptShownAfterFTUX() const;

private:
    const RiggingConfiguration& configuration() const;
    bool isFTUXDefined() const;
    bool isFTUXActive() const;

    const PlayerProgressManager& m_playerProgressManager;
    engine::KeyValueStore* m_keyValueStore;
    const std::vector<std::pair<PlayerType, std::string>> m_playerTypeStringPairs;
    PlayerType m_playerType;
    bool m_isPlayerTypeChoiceMade;
    int m_spinsSinceLastPromptToChoosePlayerType;
    bool m_isPlayerTypeChoicePromptShownAfterFTUX;
    engine::RefPtr<engine::EventListener> m_foregroundListener;
    const RiggingConfiguration* m_riggingConfiguration = nullptr;
};
