/*
 * Keeps the player's record in memory and moves it between storage, the game settings and the
 * listeners of its events. Loading takes the stored fields first, then rebuilds the bet ladder
 * from the star level and fits the XP and the selected bet to it. Currency and ladder changes
 * update the record, write it with backupUser and only then dispatch their event. XP takes the
 * longest path: a level-up replaces the ladder, derives a reward from the new level and pays it as
 * credits. With backups off the same rules run without touching storage.
 */
#include "level/progress/PlayerProgressManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "commonui/CommonModuleUtils.h"
#include "commonui/IDataStorageManager.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/StoredNumber.h"

using stored_number::parseInteger;
using stored_number::saturatingAdd;

namespace {

constexpr const char* kLogTag = "PlayerProgress";
constexpr const char* kPurchasesMember = "purchases";

// The whole text must be one finite number. "12.5x" fails because parsing stops before the end,
// and "inf" and "nan", which from_chars accepts, fail the last test.
bool parseDouble(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Callers pass the address of a local variable, so a listener must copy what it wants to keep
// beyond the call.
void dispatch(const char* eventName, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, userData);
}

// Gives -1 for an empty ladder. The cast comes before the subtraction because an unsigned 0 minus
// 1 would wrap.
int lastIndexOf(const BetLadder& bets) { return static_cast<int>(bets.size()) - 1; }

}  // namespace

PlayerProgressManager::PlayerProgressManager(const GameSettingsManager& gameSettingsManager,
                                             std::shared_ptr<const AbstractExperienceManager> experienceManager,
                                             std::shared_ptr<IDataStorageManager> dataStorageManager,
                                             bool isBackupEnabled)
    : m_gameSettingsManager(gameSettingsManager),
      m_experienceManager(std::move(experienceManager)),
      m_dataStorageManager(std::move(dataStorageManager)),
      m_isBackupEnabled(isBackupEnabled) {
    // The experience manager is needed even without backups, since loading asks it for the XP
    // limit. The storage manager may be null only when backups are off.
    GAME_ASSERT(m_experienceManager != nullptr, "Experience manager should not be null");
    GAME_ASSERT(!m_isBackupEnabled || m_dataStorageManager != nullptr, "Data storage manager should not be null");
    configUserFromBackup();
}

PlayerProgressManager::~PlayerProgressManager() = default;

// --- Storage -----------------------------------------------------------------------------

long long PlayerProgressManager::readStoredInteger(const char* key, long long fallback, long long min,
                                                   long long max) const {
    const std::string text = m_dataStorageManager->getStringForKey(key, "");
    if (text.empty()) {
        return fallback;
    }
    long long value = 0;
    // The range is checked while the value is still a long long, before callers narrow it. A star
    // level stored as "3000000000" therefore falls back to the starting level instead of wrapping
    // in the cast to int.
    if (!parseInteger(text, value) || value < min || value > max) {
        engine::log(engine::LogLevel::Warn, kLogTag, "stored \"%s\" is not a valid number (\"%s\"); using %lld", key,
                    text.c_str(), fallback);
        return fallback;
    }
    return value;
}

double PlayerProgressManager::readStoredXp(double fallback) const {
    const std::string text = m_dataStorageManager->getStringForKey(kXpKey, "");
    if (text.empty()) {
        return fallback;
    }
    double value = 0.0;
    if (!parseDouble(text, value) || value < 0.0) {
        engine::log(engine::LogLevel::Warn, kLogTag, "stored \"%s\" is not a valid number (\"%s\"); using %f", kXpKey,
                    text.c_str(), fallback);
        return fallback;
    }
    return value;
}

void PlayerProgressManager::configUserFromBackup() {
    const GameSettingsData& settings = m_gameSettingsManager.getGameSettingsData();
    // A new player starts on the highest bet of the starting ladder: with five bets the index is
    // 4.
    const int defaultBetIndex = lastIndexOf(starLadder(settings.startingStars));
    constexpr long long kLongMax = std::numeric_limits<long long>::max();
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    constexpr long long kUnsignedMax = std::numeric_limits<unsigned int>::max();
    if (m_isBackupEnabled) {
        // Negative texts can only come from a damaged store: this record never writes them.
        m_playerData.credits = readStoredInteger(kCreditsKey, settings.startCredits, 0, kLongMax);
        m_playerData.gems = readStoredInteger(kGemsKey, settings.startGems, 0, kLongMax);
        m_playerData.xp = readStoredXp(static_cast<double>(settings.startingXp));
        m_playerData.stars = static_cast<int>(readStoredInteger(kStarsKey, settings.startingStars, 0, kIntMax));
        m_playerData.totalSessions =
            static_cast<unsigned int>(readStoredInteger(kTotalSessionsKey, 0, 0, kUnsignedMax));
        m_playerData.totalSpins = static_cast<unsigned int>(readStoredInteger(kTotalSpinsKey, 0, 0, kUnsignedMax));
        m_playerData.currentBetIndex = static_cast<int>(readStoredInteger(kBetKey, defaultBetIndex, 0, kIntMax));
        m_playerData.isMaxBetSelected = m_dataStorageManager->getBoolForKey(kMaxBetKey, true);
        m_playerData.purchases = getPurchasesFromBackup();
    } else {
        // The simulation starts every run from the settings; gems are not simulated.
        m_playerData.credits = settings.startCredits;
        m_playerData.xp = static_cast<double>(settings.startingXp);
        m_playerData.stars = settings.startingStars;
        m_playerData.currentBetIndex = defaultBetIndex;
        m_playerData.totalSpins = 0;
        m_playerData.totalSessions = 1;
    }

    // The star level must be settled by now, as both the ladder length and the XP limit below
    // depend on it.
    m_playerData.validBetCount = static_cast<int>(starLadder(m_playerData.stars).size());
    // Loading never levels up. With a limit of 1000, a stored 1500 (possible after the XP curve
    // has changed) becomes 999.
    m_playerData.xp = limitXpToCurrentStarLevel();
    // A credits ladder is earned anew after each start; only the star ladder is restored.
    m_playerData.currentValidBets = m_gameSettingsManager.getBetsOfCount(m_playerData.validBetCount);
    // A bet chosen on a longer credits ladder may lie past the restored star ladder. Index 7 on a
    // ladder of five bets becomes 4, and the corrected index is stored at once.
    if (m_playerData.currentBetIndex >= static_cast<int>(m_playerData.currentValidBets.size())) {
        m_playerData.currentBetIndex = lastIndexOf(m_playerData.currentValidBets);
        backupUser();
    }
}

// The fixed bet and the gathered level-up reward are not part of the stored record and keep their
// values.
void PlayerProgressManager::reset() {
    currentLevelIndex = -1;
    configUserFromBackup();
}

void PlayerProgressManager::backupUser() const {
    if (!m_isBackupEnabled) {
        return;
    }
    const IDataStorageManager& storage = *m_dataStorageManager;
    storage.saveStringForKey(kCreditsKey, CommonModuleUtils::getStringFromLongLong(m_playerData.credits));
    storage.saveStringForKey(kGemsKey, CommonModuleUtils::getStringFromLongLong(m_playerData.gems));
    storage.saveStringForKey(kXpKey, CommonModuleUtils::getStringFromDouble(m_playerData.xp));
    storage.saveStringForKey(kStarsKey, CommonModuleUtils::getStringFromInt(m_playerData.stars));
    storage.saveStringForKey(kBetKey, CommonModuleUtils::getStringFromInt(m_playerData.currentBetIndex));
    storage.saveStringForKey(kTotalSessionsKey, std::to_string(m_playerData.totalSessions));
    storage.saveStringForKey(kTotalSpinsKey, std::to_string(m_playerData.totalSpins));
    storage.saveBoolForKey(kMaxBetKey, m_playerData.isMaxBetSelected);

    // Identifiers go through the writer so that any text stays valid JSON.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(kPurchasesMember);
    writer.StartArray();
    for (const std::string& purchase : m_playerData.purchases) {
        // The explicit length keeps an identifier whole even if it contains a null character.
        writer.String(purchase.data(), static_cast<rapidjson::SizeType>(purchase.size()));
    }
    writer.EndArray();
    writer.EndObject();
    storage.saveStringForKey(kArraysKey, std::string(buffer.GetString(), buffer.GetSize()));

    // One store request after all the keys, so the request covers a complete record.
    storage.storeNow();
}

// Reads through the storage manager without checking for backups, so call it only when there is
// one. The list is restored whole or not at all: ["a", 5, "b"] gives no purchases rather than a
// partial history.
std::vector<std::string> PlayerProgressManager::getPurchasesFromBackup() const {
    std::vector<std::string> purchases;
    const std::string text = m_dataStorageManager->getStringForKey(kArraysKey, "");
    if (text.empty()) {
        return purchases;
    }
    rapidjson::Document document;
    engine::parseJson(document, text);
    const char* problem = nullptr;
    if (document.HasParseError() || !document.IsObject()) {
        problem = "is not a JSON object";
    } else {
        auto member = document.FindMember(kPurchasesMember);
        // A record without the member, or with null in it, simply has no purchases and is not
        // logged as damage.
        if (member == document.MemberEnd() || member->value.IsNull()) {
            return purchases;
        }
        if (!member->value.IsArray()) {
            problem = "has no purchase list";
        } else {
            for (const rapidjson::Value& purchase : member->value.GetArray()) {
                if (!purchase.IsString()) {
                    problem = "holds a purchase that is not a string";
                    purchases.clear();
                    break;
                }
                purchases.emplace_back(purchase.GetString(), purchase.GetStringLength());
            }
        }
    }
    if (problem != nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag, "stored \"%s\" %s; no purchases restored", kArraysKey, problem);
    }
    return purchases;
}

// This choice lives only in storage, not in m_playerData, so backupUser and reset do not touch it.
bool PlayerProgressManager::getIsFastSpinSelected() const {
    if (!m_isBackupEnabled) {
        return false;
    }
    return m_dataStorageManager->getBoolForKey(m_fastSpinIsSelectedKey, false);
}

void PlayerProgressManager::setIsFastSpinSelected(bool isSelected) {
    if (!m_isBackupEnabled) {
        return;
    }
    m_dataStorageManager->saveBoolForKey(m_fastSpinIsSelectedKey, isSelected);
    m_dataStorageManager->storeNow();
}

// --- Currency ----------------------------------------------------------------------------

void PlayerProgressManager::postCurrencyEvent(const char* eventName, bool animate, bool showParticles) const {
    CurrencyUpdateData data;
    data.animate = animate;
    data.showParticles = showParticles;
    dispatch(eventName, &data);
}

// The balance is checked before it is assigned: 100 credits and a cost of 150 give -50 and trip
// the assertion. The new balance is stored before the event, so listeners see what storage has
// been given.
void PlayerProgressManager::changeCreditsAndStore(long long amount, bool animate, bool showParticles, bool notify) {
    const long long credits = saturatingAdd(m_playerData.credits, amount);
    GAME_ASSERT(credits >= 0, "Dedution is more than available credits");
    m_playerData.credits = credits;
    backupUser();
    if (notify) {
        postCurrencyEvent(kCreditsUpdatedEvent, animate, showParticles);
    }
}

void PlayerProgressManager::rewardCredits(const char* source, long long amount, bool animate, bool showParticles,
                                          bool notify) {
    // The reward is measured from the balance, not copied from the amount. With the balance 10
    // below the largest value, a reward of 50 is reported as 10.
    const long long before = m_playerData.credits;
    changeCreditsBy(amount, animate, showParticles, notify);
    CreditsReward reward{source, m_playerData.credits - before};
    // Sent whatever `notify` says, as that flag covers only the balance event, which comes first
    // when it is on.
    dispatch(kCreditsRewardedEvent, &reward);
}

// Unlike credits, gems have no shortcut for the simulation; backupUser returns at once there.
void PlayerProgressManager::changeGemsBy(long long amount, bool animate, bool showParticles, bool notify) {
    const long long gems = saturatingAdd(m_playerData.gems, amount);
    GAME_ASSERT(gems >= 0, "Dedution is more than available gems");
    m_playerData.gems = gems;
    backupUser();
    if (notify) {
        postCurrencyEvent(kGemsUpdatedEvent, animate, showParticles);
    }
}

// --- Experience and stars ----------------------------------------------------------------

std::vector<long long> PlayerProgressManager::starLadder(int stars) const {
    return m_gameSettingsManager.getValidBetsForPlayerStarLevel(stars);
}

double PlayerProgressManager::xpLimit(int stars) const { return m_experienceManager->getXpLimitForStar(stars); }

// Refills the cache that addXp's short path also reads. It starts with star level -1, which no
// player has, so the first use always comes here.
const PlayerProgressManager::StarFigures& PlayerProgressManager::figuresOfNewStarLevel() const {
    // Settings and the experience curve are fixed for the manager's life: the figures of a star
    // level change only with the level.
    m_starFigures = StarFigures{m_playerData.stars, m_gameSettingsManager.getMaxBetForStars(m_playerData.stars),
                                xpLimit(m_playerData.stars)};
    return m_starFigures;
}

void PlayerProgressManager::addXpForSpin(long long betAmount) {
    GAME_ASSERT(betAmount >= 0, "Negative bet amount");
    // Bets above the star level's own maximum, which a credits ladder can offer, earn no extra XP.
    // With a maximum of 500, a bet of 2000 counts as 500.
    const long long counted = std::min(betAmount, currentStarFigures().maxBet);
    addXp(static_cast<double>(m_experienceManager->getXpMultiplier()) * m_experienceManager->getXpPerSpin(counted));
}

// Neither the cap on the bet nor the XP multiplier of a spin is applied here.
void PlayerProgressManager::addXpForRubies(long long betAmount) {
    addXp(m_experienceManager->getXpPerRubyToAdd(betAmount));
}

void PlayerProgressManager::addXpAndStore(double xp) {
    // A level-up stores the new star level, its ladder and its reward: one write, so that no
    // stored record has the level without the reward.
    std::optional<engine::KeyValueStore::Batch> oneWrite;
    // The batch stays open until the function returns, so it also covers the backupUser at the
    // end. Without backups none is created.
    if (m_isBackupEnabled) {
        oneWrite.emplace();
    }
    m_playerData.xp += xp;
    double remainder = 0.0;
    // Only computes the level and the remainder; the record is still unchanged apart from the
    // added XP.
    const int newStars = starsReachedWithXp(remainder);
    if (newStars > m_playerData.stars) {
        // The remainder is set first so that listeners of the events below never see XP past
        // the new level's limit.
        m_playerData.xp = remainder;
        // Must come before the reward: the new maximum bet is read from the ladder this call may
        // replace, and the linear reward uses the new star level.
        updatePlayerStarLevel(newStars);

        GAME_ASSERT(!m_playerData.currentValidBets.empty(), "currentValidBets should not be empty");
        m_levelUpReward.newMaxBet = m_playerData.currentValidBets.back();
        GAME_ASSERT(m_levelUpReward.newMaxBet >= 0, "Updating max bet with invalid value");

        long long reward = calculateLevelUpReward();
        GAME_ASSERT(reward >= 0, "Updating bonus credits with invalid value");
        changeCreditsBy(reward, false, false, true);
        // Bonus credits add up over level-ups until resetLevelUpReward, so 300 and then 500 show
        // as 800, while newMaxBet holds just the latest value.
        m_levelUpReward.bonusCredits = saturatingAdd(m_levelUpReward.bonusCredits, reward);
        dispatch(kLevelUpEvent, &reward);
    }
    // Also reached without a level-up, when it is the only write of the added XP.
    backupUser();
}

long long PlayerProgressManager::calculateLevelUpReward() const {
    switch (m_gameSettingsManager.getProgressionMechanic()) {
        case ProgressionMechanic::Nonlinear:
            return calculateNonlinearLevelUpReward();
        case ProgressionMechanic::Linear:
            return calculateLinearLevelUpReward();
    }
    GAME_ASSERT(false, "Invalid progression mechanic");
    return 0;
}

// The fraction is dropped: a factor of 1.5 and a maximum bet of 25 give 37. newMaxBet must already
// be that of the new level.
long long PlayerProgressManager::calculateNonlinearLevelUpReward() const {
    return static_cast<long long>(m_gameSettingsManager.getNonlinearLevelUpRewardFactor() *
                                  static_cast<double>(m_levelUpReward.newMaxBet));
}

long long PlayerProgressManager::calculateLinearLevelUpReward() const {
    const float percentage = m_gameSettingsManager.getGameSettingsData().levelUpBetAmountPercentage;
    GAME_ASSERT(percentage > 0.0f && percentage < 100.0f, "LevelUpBetAmountPercentage should be in range [1, 99]");
    const double share = static_cast<double>(percentage / 100.0f);
    // Dividing the level's XP limit by the XP per coin gives the coins that fill the level, and
    // the player gets a share of them. A limit of 2000 at 0.5 XP per coin is 4000 coins, so 25
    // percent pays 1000.
    return static_cast<long long>(share * (xpLimit(m_playerData.stars) / m_experienceManager->getXpPerCoin()));
}

// Leaves the XP alone, so a caller that climbs a level has to set the remainder first.
void PlayerProgressManager::updatePlayerStarLevel(int starLevel) {
    GAME_ASSERT(starLevel >= 0, "Player Star Level must be greater than 0");
    m_playerData.stars = starLevel;
    updatePlayerValidBets();
}

// Returns the value without assigning it. Staying 1 below the limit keeps the next addition from
// starting at a full level; the limit must be at least 1 for the result to pass the assertion.
double PlayerProgressManager::limitXpToCurrentStarLevel() const {
    const double limited = std::min(m_playerData.xp, xpLimit(m_playerData.stars) - 1.0);
    GAME_ASSERT(limited >= 0.0, "limitXpToCurrentStarLevel >= 0");
    return limited;
}

// A query only: neither the star level nor the XP changes, and the remainder is dropped.
int PlayerProgressManager::calculateStarsFromXp() const {
    double remainder = 0.0;
    return starsReachedWithXp(remainder);
}

// XP equal to the limit fills the level. With limits of 100, 150 and 200 for levels 4, 5 and 6, a
// player at level 4 with 270 XP pays 100, then 150, and reaches level 6 with 20 left.
int PlayerProgressManager::starsReachedWithXp(double& remainder) const {
    const int stars = m_playerData.stars;
    remainder = m_playerData.xp;
    // A quotient's floor is below 1 exactly when the quotient is (NaN included): no rounding call.
    if (remainder / currentStarFigures().xpLimit < 1.0) {
        return stars;
    }
    int gained = 0;
    // The test above has shown that the first level is full, so the body runs before its
    // condition. The limits of higher levels are asked for directly because the cache holds just
    // the current one.
    do {
        remainder -= xpLimit(stars + gained);
        ++gained;
    } while (remainder / xpLimit(stars + gained) >= 1.0);
    return stars + gained;
}

// Counts the star ladder, which may be shorter than the current ladder when credits have
// lengthened that one.
int PlayerProgressManager::getBetCountForCurrentStarLevel() const {
    return static_cast<int>(starLadder(m_playerData.stars).size());
}

// --- Bets --------------------------------------------------------------------------------

long long PlayerProgressManager::getPlayerMaxBet() const {
    GAME_ASSERT(!m_playerData.currentValidBets.empty(), "currentValidBets should not be empty");
    // The ladder is ascending, so its last bet is the highest. A fixed bet has no influence here.
    return m_playerData.currentValidBets.back();
}

// Zero is refused because it stands for "no fixed bet" in getPlayerCurrentBet. The bet is looked
// up in the settings' initial list, not the player's ladder, so a game mode may impose a bet the
// player has not reached.
void PlayerProgressManager::setFixedBet(long long fixedBet) {
    GAME_ASSERT(fixedBet > 0, "Bet should be greater than 0");
    const std::vector<long long>& initial = m_gameSettingsManager.getValidBets();
    GAME_ASSERT(std::find(initial.begin(), initial.end(), fixedBet) != initial.end(),
                "Couldn't find the required bet.");
    m_fixedBet = fixedBet;
}

void PlayerProgressManager::setPlayerCurrentBetIndex(int index) {
    GAME_ASSERT(index >= 0, "Bet-index can't be negative");
    GAME_ASSERT(index < static_cast<int>(m_playerData.currentValidBets.size()), "Bet-index out of range");
    // Changes memory only; the index reaches storage with the next backupUser. The two step
    // methods below work the same way.
    m_playerData.currentBetIndex = index;
}

void PlayerProgressManager::setPlayerCurrentBetIndexFromBetAmount(long long betAmount) {
    const size_t index = m_playerData.currentValidBets.indexOf(betAmount);
    GAME_ASSERT(index < m_playerData.currentValidBets.size(), "Unexpected bet amount");
    m_playerData.currentBetIndex = static_cast<int>(index);
}

void PlayerProgressManager::moveToNextValidBet() {
    if (m_playerData.currentBetIndex < lastIndexOf(m_playerData.currentValidBets)) {
        ++m_playerData.currentBetIndex;
    }
}

void PlayerProgressManager::moveToPrevValidBet() {
    if (m_playerData.currentBetIndex > 0) {
        --m_playerData.currentBetIndex;
    }
}

// Unlike the single steps this stores at once. It moves the selection but leaves isMaxBetSelected
// as it is.
void PlayerProgressManager::setToMaxBet() {
    m_playerData.currentBetIndex = lastIndexOf(m_playerData.currentValidBets);
    backupUser();
}

bool PlayerProgressManager::haveCreditsForAnyValidBet() const {
    const BetLadder& bets = m_playerData.currentValidBets;
    // Starts one below the selected bet. With bets 100, 200 and 500, the last one selected and 150
    // credits, 200 fails and 100 gives true. At index 0 this is -1 and the loop does not run.
    const int below = std::min(m_playerData.currentBetIndex, static_cast<int>(bets.size())) - 1;
    for (int index = below; index >= 0; --index) {
        if (m_playerData.credits >= bets[static_cast<size_t>(index)]) {
            return true;
        }
    }
    return false;
}

void PlayerProgressManager::reduceToMaxPossibleBet() {
    const BetLadder& bets = m_playerData.currentValidBets;
    int& index = m_playerData.currentBetIndex;
    index = std::min(index, lastIndexOf(bets));
    // The index drops before the test, so the selected bet itself is never kept unless it is the
    // lowest. On 100, 200, 500 and 1000 with 250 credits, the top selection passes 500 and stops
    // at 200. With 50 credits it ends at index 0 although 100 is not covered.
    while (index > 0) {
        --index;
        if (m_playerData.credits >= bets[static_cast<size_t>(index)]) {
            break;
        }
    }
}

void PlayerProgressManager::updatePlayerValidBets() {
    std::vector<long long> starBets = starLadder(m_playerData.stars);
    const GameSettingsData& settings = m_gameSettingsManager.getGameSettingsData();
    // A divisor of zero or less turns credits ladders off: the star ladder then replaces the
    // current one outright and is announced even if nothing in it differs.
    if (settings.maxBetCreditsDivisor <= 0.0f) {
        updatePlayerValidBetsAndNotify(starBets);
        return;
    }
    // The credits ladder exists only while the credits reach the lowest bet: a spin that spends
    // the last coins may still level up, and then the star ladder is the only one there is.
    const std::vector<long long>& initial = settings.initialValidBetList;
    // The order of the tests matters: front() may only be called once the list is known not to be
    // empty.
    const bool creditsReachLowestBet =
        m_playerData.credits > 0 && !initial.empty() &&
        m_gameSettingsManager.getMaxBetForCredits(m_playerData.credits) >= initial.front();
    // starBets is moved from here and must not be read below this line.
    BetLadder candidate = std::move(starBets);
    if (creditsReachLowestBet) {
        BetLadder creditBets = m_gameSettingsManager.getValidBetsForCredits(m_playerData.credits);
        // The longer ladder wins and a tie keeps the star ladder: 8 star bets against 10 credit
        // bets give the 10.
        if (creditBets.size() > candidate.size()) {
            GAME_ASSERT(candidate.empty() || creditBets.back() > candidate.back(),
                        "Max value of the longer bet range should be larger");
            candidate = std::move(creditBets);
        }
    }
    // With credits ladders the ladder only grows: losing coins never takes a bet away.
    if (candidate.size() > m_playerData.currentValidBets.size()) {
        // Skipped when the length is unchanged, so a level-up that adds no bet sends no ladder
        // event.
        updatePlayerValidBetsAndNotify(candidate);
    }
}

void PlayerProgressManager::updatePlayerValidBetsAndNotify(const BetLadder& bets) {
    m_playerData.currentValidBets = bets;
    m_playerData.validBetCount = static_cast<int>(bets.size());
    if (m_playerData.isMaxBetSelected) {
        // Follows the top of the new ladder: growing from five to seven bets moves the index from
        // 4 to 6. A player who chose a lower bet keeps the same position.
        m_playerData.currentBetIndex = lastIndexOf(bets);
    }
    backupUser();
    // The event carries no data; listeners read the ladder and the index from this object, so both
    // are set before it goes out.
    dispatch(kValidBetsUpdatedEvent, nullptr);
}
