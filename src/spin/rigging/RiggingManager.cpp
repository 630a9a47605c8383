/*
 * Works out two flags at every spin start and answers the later questions about that spin from
 * them. startSpin() counts the spin, then setRiggingState() tries the player's credits and, only
 * if they match nothing, the session spin number. A match stores the rig type and offer that the
 * getters return, once the player type allows it. The session count and window start are kept in
 * the key-value store between runs, while the spin count and the opened ranges live in memory
 * only.
 */
#include "spin/rigging/RiggingManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "commonui/CommonModule.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "level/progress/PlayerProgressManager.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/rigging/PlayerTypeManager.h"

namespace {

constexpr const char* kLogTag = "RiggingManager";
constexpr int64_t kMillisecondsPerHour = 3600000;

// The stored window start; an empty or damaged text counts as 0, which opens a new window.
int64_t parseTimestamp(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "123abc" gives 123 without an
    // error; comparing with the end rejects it. A number too large for 64 bits sets the error.
    if (error != std::errc() || at != end) {
        engine::log(engine::LogLevel::Warn, kLogTag,
                    "stored session window start \"%s\" is not a number; a new window starts", text.c_str());
        return 0;
    }
    return value;
}

}  // namespace

// The configuration is loaded in the initializer list through m_parser, so m_parser must stay
// declared before m_riggingConfiguration. The store pointer has to be set before startSession()
// uses it. The first session is started directly here, later ones by the foreground event.
RiggingManager::RiggingManager(const PlayerProgressManager& playerProgressManager,
                               const PlayerTypeManager& playerTypeManager)
    : m_playerProgressManager(playerProgressManager),
      m_playerTypeManager(playerTypeManager),
      m_riggingConfiguration(loadRiggingConfiguration()),
      m_keyValueStore(engine::KeyValueStore::getInstance()) {
    generateRigOptionContainer();
    startSession();
    m_foregroundListener = engine::CustomEventListener::create(EventNames::APP_COMES_FOREGROUND,
                                                               [this](engine::CustomEvent*) { startSession(); });
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(m_foregroundListener.get(), 1);
}

// The listener's lambda holds a plain this pointer, so it must be removed before the object goes.
// The director is only asked for if it still exists, as it may be gone first at shutdown.
RiggingManager::~RiggingManager() {
    if (m_foregroundListener && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_foregroundListener.get());
    }
}

RiggingConfiguration RiggingManager::loadRiggingConfiguration() const {
    const engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    const std::string path = fileUtils->getResourceRoot() + kRiggingDataFile;
    std::string text;
    const engine::FileStatus status = fileUtils->readContents(path, text);
    if (status != engine::FileStatus::OK) {
        // Logged ahead of the assertion, whose message has neither the path nor the status.
        engine::log(engine::LogLevel::Error, kLogTag, "%s cannot be read (status %d)", path.c_str(),
                    static_cast<int>(status));
    }
    GAME_ASSERT(status == engine::FileStatus::OK, "Rigging Data JSON file is missing.");
    return m_parser.parseRiggingData(text);
}

// Draws a number between the start of the range and its midpoint, rounded down. For 10 to 20 the
// span is 5.0, so the bounds of the draw are 10 and 15; for 5 to 8 it is 1.5, floored to 1, which
// gives 5 and 6. A range of one number returns that number.
int RiggingManager::getRandomNumberInRangeBySelector(const RiggingRange& range) {
    const float span = static_cast<float>(range.getEnd() - range.getStart()) * m_rigRangeRatioSelector;
    const int half = static_cast<int>(std::floor(span));
    return RandomNumberGenerator::getRandomInteger(range.getStart(), range.getStart() + half);
}

// Called only by the constructor: options used up by removeRiggedOption() do not come back when a
// new session sets the spin count to 0. Only the start of a range moves; a range of 10 to 20 with
// a draw of 12 is kept as 12 to 20.
void RiggingManager::generateRigOptionContainer() {
    const SpinBasedRiggingDatum& spinBased = m_riggingConfiguration.getSpinBasedRiggingDatum();
    if (!spinBased.isActivated) {
        return;
    }
    for (const RigOption& option : spinBased.rigOptions) {
        const RiggingRange opened(getRandomNumberInRangeBySelector(option.range), option.range.getEnd());
        m_rigOptionContainer.push_back(RigOption{opened, option.specialOfferType, option.rigType});
    }
}

int64_t RiggingManager::getCurrentTimestamp() { return engine::Clock::nowMilliseconds(); }

// Whole hours are compared, so a window lasts 24 hours from its start whatever the calendar day:
// 86399999 ms divide to 23 and stay in it, 86400000 ms divide to 24 and open a new one.
bool RiggingManager::isSessionInNewDay(int64_t current, int64_t stored) {
    // A window cannot start in the future; a start ahead of the clock is damaged or from a clock
    // that was set back, and counting from it would shut rigging out until the clock caught up.
    return current < stored || (current - stored) / kMillisecondsPerHour > 23;
}

// The count is cleared before it is raised, so the session that opens a window is number 1. Later
// sessions leave the stored start alone; the window does not slide along with them.
void RiggingManager::startSession() {
    m_sessionSpinCount = 0;
    // A negative stored count would allow extra sessions, so it is raised to 0.
    m_perDaySessionCount = std::max(0, m_keyValueStore->getInt(kPerDaySessionCountKey, 0));
    const int64_t stored = parseTimestamp(m_keyValueStore->getString(kPerDaySessionStartTimestampKey, ""));
    const int64_t now = getCurrentTimestamp();
    if (isSessionInNewDay(now, stored)) {
        m_keyValueStore->setString(kPerDaySessionStartTimestampKey, std::to_string(now));
        m_perDaySessionCount = 0;
    }
    ++m_perDaySessionCount;
    m_keyValueStore->setInt(kPerDaySessionCountKey, m_perDaySessionCount);
    m_keyValueStore->flush();
}

void RiggingManager::startSpin() {
    ++m_sessionSpinCount;
    // Cleared before the state is set, because the setters write the offer only when an option
    // matches; otherwise the last spin's offer would linger.
    m_riggedSpecialOfferType = SpecialOfferType::NONE;
    setRiggingState();
}

// Both flags are cleared on the way and the second kind is tried only if the first failed, so at
// most one is set; getRiggedSpecialOfferType() asserts this. Another call in the same spin can
// draw the chance again and end differently.
void RiggingManager::setRiggingState() {
    m_isSpinNumberRiggingEnabled = false;
    setLowCoinsRiggingState();
    if (!m_isLowCoinsRiggingEnabled) {
        setSpinNumberRiggingState();
    }
}

void RiggingManager::setLowCoinsRiggingState() {
    m_isLowCoinsRiggingEnabled = false;
    const CoinBasedRiggingDatum& coinBased = m_riggingConfiguration.getCoinBasedRiggingDatum();
    // One purchase rules this kind out for good. The day limit itself still counts: with a limit
    // of 3, day 3 passes and day 4 does not.
    if (!coinBased.isActivated || !m_playerProgressManager.m_playerData.purchases.empty() ||
        CommonModule::getDaysPassedFromInstallation() > coinBased.daysFromInstallation) {
        return;
    }
    const long long credits = m_playerProgressManager.getCurrentCredits();
    const auto found = std::find_if(coinBased.rigOptions.begin(), coinBased.rigOptions.end(),
                                    [credits](const RigOption& option) { return option.range.contains(credits); });
    if (found != coinBased.rigOptions.end()) {
        m_isLowCoinsRiggingEnabled = true;
        m_riggedSpecialOfferType = found->specialOfferType;
        m_rigType = found->rigType;
    }
}

void RiggingManager::setSpinNumberRiggingState() {
    if (!m_riggingConfiguration.getSpinBasedRiggingDatum().isActivated || !isRigLimitCheckPassed()) {
        return;
    }
    const int spin = m_sessionSpinCount;
    // The option stays in the container after a match, so following spins in its range match too
    // until removeRiggedOption() takes it out.
    const auto found = std::find_if(m_rigOptionContainer.begin(), m_rigOptionContainer.end(),
                                    [spin](const RigOption& option) { return option.range.contains(spin); });
    if (found != m_rigOptionContainer.end()) {
        m_isSpinNumberRiggingEnabled = true;
        m_riggedSpecialOfferType = found->specialOfferType;
        m_rigType = found->rigType;
    }
}

bool RiggingManager::isRigLimitCheckPassed() const {
    // The day limits are evaluated (and their chance drawn) even for first-time players, so the
    // number of draws per spin does not depend on the player type.
    const bool dayLimitPassed = isDayLimitCheckPassed(m_riggingConfiguration.getSpinBasedRiggingDatum());
    return dayLimitPassed || m_playerTypeManager.isInFirstTimeUserExperience();
}

// Days without a configured limit fail at once, with no draw. With a probability of 30, draws of 1
// to 30 pass and 31 fails; a probability of 0 skips the draw. The session count is at least 1
// after startSession(), so a maximum of 2 admits the first two sessions of a window and a maximum
// of 0 none.
bool RiggingManager::isDayLimitCheckPassed(const SpinBasedRiggingDatum& spinBasedDatum) const {
    const int days = CommonModule::getDaysPassedFromInstallation();
    const auto found = std::find_if(spinBasedDatum.dayLimits.begin(), spinBasedDatum.dayLimits.end(),
                                    [days](const RiggingDayLimit& limit) { return limit.getRange().contains(days); });
    if (found == spinBasedDatum.dayLimits.end()) {
        return false;
    }
    const int probability = found->getProbability();
    const bool probabilityPassed = probability >= 1 && RandomNumberGenerator::getRandomInteger(1, 100) <= probability;
    return probabilityPassed && m_perDaySessionCount <= found->getMaxSessionsPerDay();
}

// The flags are set without regard to the player type, which is checked here on each call, so a
// change of type counts at once.
bool RiggingManager::isRiggingEnabledForCurrentSpin() const {
    const PlayerType playerType = m_playerTypeManager.getPlayerType();
    const bool generousPlayer = playerType == PlayerType::FTUX || playerType == PlayerType::CASUAL;
    return generousPlayer && (m_isLowCoinsRiggingEnabled || m_isSpinNumberRiggingEnabled);
}

// m_rigType keeps the value of the last match, so it means something only while rigging is
// enabled.
RigType RiggingManager::getRigType() const { return isRiggingEnabledForCurrentSpin() ? m_rigType : RigType::NONE; }

// Call only while isRiggingEnabledForCurrentSpin() is true. The result can still be NONE, for an
// option without an offer or after the offer was cleared.
SpecialOfferType RiggingManager::getRiggedSpecialOfferType() const {
    GAME_ASSERT(isRiggingEnabledForCurrentSpin(), "Rigging should be enabled");
    GAME_ASSERT(!(m_isLowCoinsRiggingEnabled && m_isSpinNumberRiggingEnabled), "Only one type rigging can be enabled");
    return m_riggedSpecialOfferType;
}

// Selects by the session spin alone, so it must run before the next startSpin() raises the count.
void RiggingManager::removeRiggedOption() {
    const int spin = m_sessionSpinCount;
    m_rigOptionContainer.erase(std::remove_if(m_rigOptionContainer.begin(), m_rigOptionContainer.end(),
                                              [spin](const RigOption& option) { return option.range.contains(spin); }),
                               m_rigOptionContainer.end());
}
