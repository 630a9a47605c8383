/*
 * Accumulates what a spin produced and answers questions about it afterwards. spinIsStarting
 * clears the per-spin fields and stores the bet; each addWin after that adds to the win-to-bet
 * ratio and to the current mode's credits. The tier queries use that ratio, while the text, win
 * line and five-of-a-kind queries read the win manager's present content. A current game mode must
 * be set before credits are added, adjusted or overwritten.
 */
#include "spin/outcome/GameOutcomeStorage.h"

#include <string>

#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "level/modes/GameMode.h"
#include "level/data/SlotTile.h"
#include "commonui/TextUtils.h"
#include "spin/rigging/RTPManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinData.h"
#include "spin/wins/WinManager.h"

GameOutcomeStorage::GameOutcomeStorage(const RTPManager& rtpManager,
                                       const SpinnerStateContainer& spinnerStateContainer)
    : m_rtpManager(rtpManager), m_spinnerStateContainer(spinnerStateContainer) {}

void GameOutcomeStorage::levelSelected(const BigWinDataPerRtp& bigWinDataPerRtp, int numberOfKind) {
    m_bigWinDataPerRtp = bigWinDataPerRtp;
    m_numberOfKind = numberOfKind;
}

const WinManager& GameOutcomeStorage::winManager() const { return m_spinnerStateContainer.getWinManager(); }

// Returns a reference into the map, so callers change the stored total in place.
long long& GameOutcomeStorage::currentModeCredits() {
    GAME_ASSERT(m_currentGameMode != nullptr, "No current game mode in GameOutcomeStorage");
    return m_gameModeCredits[m_currentGameMode->getName()];
}

// Can run several times in one spin, and the ratio sums up: at a bet of 100, wins of 150 and then
// 50 bring it to 1.5 and then 2.0. The win manager's jackpot amount goes into the credits but not
// into the ratio.
void GameOutcomeStorage::addWin(const std::vector<WinData>& wins) {
    long long paid = 0;
    for (const WinData& win : wins) {
        if (win.reward > 0) paid += win.winAmount;
    }
    // A bet of 0 (never placed by the game) would turn the ratio into inf/NaN; no tier then.
    if (m_currentBet != 0) {
        m_currentSpinWinToBetRatio += static_cast<float>(paid) / static_cast<float>(m_currentBet);
    }
    // The win manager keeps the spin's jackpot for the whole spin, while a cascade reports every
    // evaluation here: only jackpot credits not yet counted in this spin are new.
    const long long jackpot = winManager().getJackpotWonAmount();
    // A jackpot of 1000 seen by two evaluations adds 1000 the first time and 1000 - 1000 = 0 the
    // second.
    currentModeCredits() += paid + (jackpot - m_jackpotCreditedThisSpin);
    m_jackpotCreditedThisSpin = jackpot;
}

void GameOutcomeStorage::addTriggers(const std::vector<TriggerData>& triggers) {
    m_triggers.insert(m_triggers.end(), triggers.begin(), triggers.end());
}

// Replaces the earlier positions, whereas addTriggers appends, so the ruby count reflects the
// latest call alone.
void GameOutcomeStorage::addRubies(const std::vector<TilePosition>& positions) { m_rubies = positions; }

void GameOutcomeStorage::spinIsStarting(long long bet) {
    m_currentBet = bet;
    m_triggers.clear();
    m_rubies.clear();
    m_currentSpinWinToBetRatio = 0.0f;
    m_jackpotCreditedThisSpin = 0;
}

void GameOutcomeStorage::spinIsEnded() {
    GAME_ASSERT(false, "spinIsEnded() not yet implemented for GameOutcomeStorage");
}

void GameOutcomeStorage::setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) {
    GAME_ASSERT(gameMode != nullptr, "Setting current game mode to a null_ptr");
    m_currentGameMode = gameMode;
    // Setting the mode that is already current also restarts its total; totals of other modes stay
    // readable by name.
    m_gameModeCredits[gameMode->getName()] = 0;
}

long long GameOutcomeStorage::getGameModeCredits(const std::string& gameModeName) const {
    const auto it = m_gameModeCredits.find(gameModeName);
    GAME_ASSERT(it != m_gameModeCredits.end(), "GameMode doesn't exist in m_gameModeCredits map.");
    return it->second;
}

// The delta may be negative, but the total it leaves must not be: 300 with a delta of -200 leaves
// 100.
void GameOutcomeStorage::adjustCurrentGameModeWinAmount(long long delta) {
    long long& credits = currentModeCredits();
    credits += delta;
    GAME_ASSERT(credits >= 0, "m_gameModeCredits for current game mode is negative after adjusting");
}

// Overwrites the mode's total, so credits that addWin counted before this call are replaced, not
// added to.
void GameOutcomeStorage::setBonusGameResults(long long credits) { currentModeCredits() = credits; }

// A longer line qualifies too: asked for 5, a paid line of 6 tiles counts.
bool GameOutcomeStorage::isFivePlusOfKindOccurred(int numberOfKind) const {
    for (const WinData& win : winManager().getWinData()) {
        // Scatter and other grid-wide wins are not "of a kind" along a line.
        if (win.reward > 0 && win.tileCount >= numberOfKind && win.winlineId != -1) return true;
    }
    return false;
}

// A level with 3 reels asks for five tiles, one with 6 reels for six.
FivePlusOfKind GameOutcomeStorage::getFivePlusOfKind() const {
    const int n = FivePlusOfKind::calculateFivePlusOfKindValue(m_numberOfKind);
    return FivePlusOfKind(n, isFivePlusOfKindOccurred(n));
}

// The RTP state is read on each call, so the same ratio can land in another tier once that state
// changes.
const BigWinData& GameOutcomeStorage::getBigWinDataForPlayer() const {
    return m_bigWinDataPerRtp.getBigWinData(m_rtpManager.isHighRtp());
}

// With thresholds 10, 20 and 50, a ratio of 20 is a big win and 20.5 a mega win.
bool GameOutcomeStorage::isBigWinOccurred() const {
    return getBigWinDataForPlayer().isBigWin(m_currentSpinWinToBetRatio);
}
bool GameOutcomeStorage::isMegaWinOccurred() const {
    return getBigWinDataForPlayer().isMegaWin(m_currentSpinWinToBetRatio);
}
bool GameOutcomeStorage::isMegaramaWinOccurred() const {
    return getBigWinDataForPlayer().isMegaramaWin(m_currentSpinWinToBetRatio);
}
bool GameOutcomeStorage::isAnyOfBigWinsOccurred() const {
    return getBigWinDataForPlayer().isAnyOfBigWins(m_currentSpinWinToBetRatio);
}

// One id per win in the win manager's order, so repeated ids and the -1 of grid-wide wins are
// kept.
std::vector<int> GameOutcomeStorage::getWonWinlineIds() const {
    std::vector<int> ids;
    for (const WinData& win : winManager().getWinData()) ids.push_back(win.winlineId);
    return ids;
}

// A tile that belongs to two triggers appears twice.
std::vector<TilePosition> GameOutcomeStorage::getTriggeredTilePositions() const {
    std::vector<TilePosition> positions;
    for (const TriggerData& trigger : m_triggers) {
        positions.insert(positions.end(), trigger.tilePositions.begin(), trigger.tilePositions.end());
    }
    return positions;
}

std::string GameOutcomeStorage::getTextMessageForWin(int winIndex) const {
    const WinManager& wins = winManager();
    // Comes before the index checks, so a spin without credits accepts whatever index is passed.
    if (wins.getCurrentSpinWinCredits() == 0) return {};
    GAME_ASSERT(winIndex >= 0, "winIndex must not be negative");
    const auto& list = wins.getWinData();
    GAME_ASSERT(static_cast<size_t>(winIndex) < list.size(), "winIndex is past the spin's wins");
    const WinData& win = list[static_cast<size_t>(winIndex)];
    return getLocalizedWinText(win) + getLocalizedJackpotText(win);
}

std::string GameOutcomeStorage::getLocalizedWinText(const WinData& win) const {
    if (win.slotTile == nullptr) return {};
    const std::string count = std::to_string(win.tilePositions.size());
    // groupName only decides the choice; the text shown for a group win is the tile's winGroup.
    const std::string& name = win.groupName.empty() ? win.slotTile->name : win.slotTile->winGroup;
    const int winMultiplier = winManager().getWinMultiplier();
    // Takes the win multiplier out of the amount: 600 at a multiplier of 3 is shown as 200. The
    // division drops remainders, and a multiplier of 0 leaves the amount as it is.
    const long long shown = winMultiplier != 0 ? win.winAmount / winMultiplier : win.winAmount;
    const std::string amount = TextUtils::formatWithCommas(shown, -1);
    // The values are handed over as data; the localized text is never used as a format.
    if (win.multiplier < 2) {
        // The number after the key is the count of strings that follow and must change together
        // with them.
        return LocalizationHandler::getLocalizedValue("MESSAGE_GAME_PAYS_2", 3, count.c_str(), name.c_str(),
                                                      amount.c_str());
    }
    const std::string multiplier = std::to_string(win.multiplier);
    return LocalizationHandler::getLocalizedValue("MESSAGE_GAME_PAYS_3", 4, count.c_str(), name.c_str(),
                                                  multiplier.c_str(), amount.c_str());
}

// Matches by tile pointer and tile count, not by win line, so two wins with the jackpot's tile and
// count both get the text.
std::string GameOutcomeStorage::getLocalizedJackpotText(const WinData& win) const {
    const WinData& jackpot = winManager().getJackpotWinData();
    // A win without a tile never matches the empty record of a spin without a jackpot.
    if (win.slotTile != nullptr && win.slotTile == jackpot.slotTile && win.tileCount == jackpot.tileCount) {
        return LocalizationHandler::getLocalizedValue("MESSAGE_GAME_PAYS_JACKPOT", 0);
    }
    return {};
}
