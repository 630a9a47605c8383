/*
 * Keeps the player's type and the prompt bookkeeping in members that mirror the key-value store:
 * the constructor loads them, and changes are written to both. init must come before any call that
 * needs the configuration, since configuration() asserts that it is set. From then on startSpin
 * drives the state through updateFTUXState, which compares the total spin count with the
 * configured FTUX length. Leaving FTUX leads to the configured type or to casual with the choice
 * left as it was, which the prompt methods then build on.
 */
#include "spin/rigging/PlayerTypeManager.h"

#include <algorithm>

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/PlayerProgressManager.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/rigging/RiggingConfiguration.h"

namespace {
constexpr const char* kLogTag = "PlayerTypeManager";
constexpr const char* kDefaultPlayerTypeName = "Casual";
}  // namespace

// Initialization follows the declaration order in the header, so the store and the name table must
// stay declared before m_playerType, whose getStoredPlayerType call reads both.
PlayerTypeManager::PlayerTypeManager(const PlayerProgressManager& playerProgressManager)
    : m_playerProgressManager(playerProgressManager),
      m_keyValueStore(engine::KeyValueStore::getInstance()),
      m_playerTypeStringPairs{
          {PlayerType::FTUX, "FTUX"}, {PlayerType::CASUAL, "Casual"}, {PlayerType::CASINO, "Casino"}},
      m_playerType(getStoredPlayerType()),
      m_isPlayerTypeChoiceMade(getStoredIsPlayerTypeChoiceMade()),
      m_spinsSinceLastPromptToChoosePlayerType(getStoredSpinsSinceLastPromptToChoosePlayerType()),
      m_isPlayerTypeChoicePromptShownAfterFTUX(getStoredIsPlayerTypeChoicePromptShownAfterFTUX()) {}

// The foreground callback captures this, so the listener has to leave the dispatcher before the
// manager is gone.
PlayerTypeManager::~PlayerTypeManager() {
    // A listener of an engine that is gone was dropped with it; ours stays valid until released.
    if (m_foregroundListener && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_foregroundListener.get());
    }
}

void PlayerTypeManager::init(const RiggingConfiguration& riggingConfiguration) {
    m_riggingConfiguration = &riggingConfiguration;
    // Settles the type first, so that the event posted next reports the type the player has under
    // this configuration. It needs the pointer set above.
    updateFTUXState();
    postPlayerTypeAnalytics();
    if (m_foregroundListener) {
        return;  // a second init keeps the one listener
    }
    m_foregroundListener = engine::CustomEventListener::create(
        EventNames::APP_COMES_FOREGROUND, [this](engine::CustomEvent*) { postPlayerTypeAnalytics(); });
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(m_foregroundListener.get(), 1);
}

void PlayerTypeManager::startSession() { postPlayerTypeAnalytics(); }

void PlayerTypeManager::startSpin() {
    // Spins count towards the next prompt only outside FTUX, with the popup enabled and no choice
    // made yet. The count is stored at once, so it carries over to the next run.
    if (m_playerType != PlayerType::FTUX && isPlayerTypeChoicePopupEnabled() && !m_isPlayerTypeChoiceMade) {
        ++m_spinsSinceLastPromptToChoosePlayerType;
        m_keyValueStore->setInt(kSpinsSinceLastPromptKey, m_spinsSinceLastPromptToChoosePlayerType);
    }
    // Runs after the counting, so the spin on which FTUX ends still sees the FTUX type above and
    // is not counted.
    updateFTUXState();
}

const RiggingConfiguration& PlayerTypeManager::configuration() const {
    GAME_ASSERT(m_riggingConfiguration != nullptr, "m_riggingConfiguration is not set");
    return *m_riggingConfiguration;
}

bool PlayerTypeManager::isFTUXDefined() const {
    return configuration().getSpinBasedRiggingDatum().firstTimeUserExperienceSpinCount > 0;
}

// With a configured count of 10, FTUX is active at totalSpins 8 (9 < 10) and over at 9 (10 < 10
// fails). A count of 0 means that no FTUX is defined, so it is never active.
bool PlayerTypeManager::isFTUXActive() const {
    const long long totalSpins = m_playerProgressManager.m_playerData.totalSpins;
    GAME_ASSERT(totalSpins >= 0, "spinCountAfterInstall can not be negative");
    return isFTUXDefined() &&
           totalSpins + 1 < configuration().getSpinBasedRiggingDatum().firstTimeUserExperienceSpinCount;
}

bool PlayerTypeManager::isPlayerTypeChoicePopupEnabled() const {
    const RiggingConfiguration& config = configuration();
    return config.getSpinsBetweenPlayerTypeChoicePopups() >= 1 &&
           config.getSpinBasedRiggingDatum().firstTimeUserExperienceSpinCount >= 1 && !config.isPlayerTypeConfigured();
}

bool PlayerTypeManager::shouldPromptToChoosePlayerTypeInCurrentSpin() const {
    if (!isPlayerTypeChoicePopupEnabled() || m_isPlayerTypeChoiceMade) {
        return false;
    }
    // With an interval of 20, the prompt is due once 20 spins are counted. The first prompt after
    // FTUX does not wait for the interval: it is due even at a count of 0.
    return m_spinsSinceLastPromptToChoosePlayerType >= configuration().getSpinsBetweenPlayerTypeChoicePopups() ||
           shouldPromptToChoosePlayerTypeAfterFTUX();
}

bool PlayerTypeManager::shouldPromptToChoosePlayerTypeAfterFTUX() const {
    return m_playerType != PlayerType::FTUX && !m_isPlayerTypeChoicePromptShownAfterFTUX;
}

void PlayerTypeManager::promptedToChoosePlayerType() {
    m_spinsSinceLastPromptToChoosePlayerType = 0;
    m_keyValueStore->setInt(kSpinsSinceLastPromptKey, 0);
    // A prompt during FTUX only restarts the count; the flag stays unset, so the one prompt due
    // right after FTUX is still to come.
    if (!m_isPlayerTypeChoicePromptShownAfterFTUX && m_playerType != PlayerType::FTUX) {
        m_isPlayerTypeChoicePromptShownAfterFTUX = true;
        m_keyValueStore->setBool(kIsPromptShownAfterFTUXKey, true);
    }
}

void PlayerTypeManager::choosePlayerTypeCasual() {
    GAME_ASSERT(!configuration().isPlayerTypeConfigured(),
                "When player type configured it can't be selected from pop up");
    choosePlayerType(PlayerType::CASUAL);
}

void PlayerTypeManager::choosePlayerTypeCasino() {
    GAME_ASSERT(!configuration().isPlayerTypeConfigured(),
                "When player type configured it can't be selected from pop up");
    choosePlayerType(PlayerType::CASINO);
}

// Unlike setPlayerType, this also closes the choice, which stops both the prompts and the spin
// count. The type is set before posting because the event is picked from m_playerType.
void PlayerTypeManager::choosePlayerType(PlayerType playerType) {
    setPlayerType(playerType);
    postPlayerTypeAnalytics();
    setPlayerTypeChoiceAsMade();
}

void PlayerTypeManager::setPlayerType(PlayerType playerType) {
    m_playerType = playerType;
    m_keyValueStore->setString(kPlayerTypeKey, getStringForPlayerType(playerType));
}

void PlayerTypeManager::setPlayerTypeChoiceAsMade() {
    m_isPlayerTypeChoiceMade = true;
    m_keyValueStore->setBool(kIsPlayerTypeChoiceMadeKey, true);
}

void PlayerTypeManager::disableFTUX() {
    if (!isFTUXDefined()) {
        // A stored FTUX from a configuration that had one; it ends as an FTUX that ran out would.
        engine::log(engine::LogLevel::Warn, kLogTag, "stored FTUX player type without a configured FTUX; it ends now");
    }
    // A configured type counts as a made choice. Without one the player becomes casual and the
    // choice flag is not touched, so an open choice can still be prompted for.
    if (configuration().isPlayerTypeConfigured()) {
        choosePlayerType(configuration().getPlayerType());
        return;
    }
    setPlayerType(PlayerType::CASUAL);
    postPlayerTypeAnalytics();
}

void PlayerTypeManager::updateFTUXState() {
    const bool isDefined = isFTUXDefined();
    const bool isActive = isFTUXActive();
    // Entering FTUX overrides whatever type was stored, even a chosen one; the flag for a made
    // choice keeps its value.
    if (isActive && m_playerType != PlayerType::FTUX) {
        setPlayerType(PlayerType::FTUX);
    }
    // Without an FTUX the player goes straight to the configured type. choosePlayerType marks the
    // choice as made, so later calls skip this step, and a stored FTUX replaced here by casual or
    // casino no longer reaches disableFTUX below.
    if (!isDefined && !m_isPlayerTypeChoiceMade && configuration().isPlayerTypeConfigured()) {
        GAME_ASSERT(!isActive, "The code should execute if FTUX is disabled and player go straight to its type");
        choosePlayerType(configuration().getPlayerType());
    }
    if (!isActive && m_playerType == PlayerType::FTUX) {
        disableFTUX();
    }
}

void PlayerTypeManager::postPlayerTypeAnalytics() const {
    const char* eventName = nullptr;
    switch (m_playerType) {
        case PlayerType::FTUX:
            eventName = analyticsEventFTUXPlayerSession;
            break;
        case PlayerType::CASUAL:
            eventName = analyticsEventCasualPlayerSession;
            break;
        case PlayerType::CASINO:
            eventName = analyticsEventCasinoPlayerSession;
            break;
    }
    GAME_ASSERT(eventName != nullptr, "Incorrect PlayerType value");
    AnalyticsHandler::postCustomEvent(eventName, "1", true);
}

std::string PlayerTypeManager::getStringForPlayerType(PlayerType playerType) const {
    const auto found = std::find_if(m_playerTypeStringPairs.begin(), m_playerTypeStringPairs.end(),
                                    [playerType](const auto& pair) { return pair.first == playerType; });
    GAME_ASSERT(found != m_playerTypeStringPairs.end(), "String for the player choice is not found");
    return found->second;
}

// The match is exact and case-sensitive: "Casino" is found, "casino" trips the assert. Stored
// names go through getStoredPlayerType instead, which tolerates unknown ones.
PlayerType PlayerTypeManager::getPlayerTypeForString(const std::string& name) const {
    const auto found = std::find_if(m_playerTypeStringPairs.begin(), m_playerTypeStringPairs.end(),
                                    [&name](const auto& pair) { return pair.second == name; });
    GAME_ASSERT(found != m_playerTypeStringPairs.end(), "PlayerType is not found for string");
    return found->first;
}

PlayerType PlayerTypeManager::getStoredPlayerType() const {
    const std::string name = m_keyValueStore->getString(kPlayerTypeKey, kDefaultPlayerTypeName);
    const auto found = std::find_if(m_playerTypeStringPairs.begin(), m_playerTypeStringPairs.end(),
                                    [&name](const auto& pair) { return pair.second == name; });
    if (found == m_playerTypeStringPairs.end()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "stored player type \"%s\" is unknown; the player is casual",
                    name.c_str());
        return PlayerType::CASUAL;
    }
    return found->first;
}

bool PlayerTypeManager::getStoredIsPlayerTypeChoiceMade() const {
    return m_keyValueStore->getBool(kIsPlayerTypeChoiceMadeKey, false);
}

int PlayerTypeManager::getStoredSpinsSinceLastPromptToChoosePlayerType() const {
    return m_keyValueStore->getInt(kSpinsSinceLastPromptKey, 0);
}

bool PlayerTypeManager::getStoredIsPlayerTypeChoicePromptShownAfterFTUX() const {
    return m_keyValueStore->getBool(kIsPromptShownAfterFTUXKey, false);
}
