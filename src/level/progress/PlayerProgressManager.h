#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "level/settings/LevelUpReward.h"
#include "level/progress/PlayerData.h"

class AbstractExperienceManager;
class GameSettingsManager;
class IDataStorageManager;

// The one record of the player's economy and progression: credits, gems, experience, star level,
// the bet ladder with the selected bet, a fixed bet imposed by a game mode, the session and spin
// totals and the purchases. Every change is handed to storage at once (when backups are on) and
// announced with custom events that the views listen to; a change made of several updates (a
// level-up with its reward) reaches the file in one write. Main thread only.
//
// Storage is read once at construction (and by reset()). A stored text that is not a valid
// number for its key reads as the key's default with one log line; the next backup rewrites it.
class PlayerProgressManager {
public:
    static constexpr const char* kCreditsUpdatedEvent = "PLAYER_CREDITS_UPDATED";
    static constexpr const char* kGemsUpdatedEvent = "PLAYER_GEMS_UPDATED";
    static constexpr const char* kValidBetsUpdatedEvent = "PLAYER_VALID_BETS_UPDATED";
    static constexpr const char* kLevelUpEvent = "LevelUpEvent";
    // Posted by rewardCredits with a CreditsReward: so whoever keeps accounts of the balance can
    // name where each credit that is not a spin's bet or win came from.
    static constexpr const char* kCreditsRewardedEvent = "PLAYER_CREDITS_REWARDED";

    static constexpr const char* kCreditsKey = "player_credits_key";
    static constexpr const char* kGemsKey = "player_gems_key";
    static constexpr const char* kXpKey = "player_xp_key";
    static constexpr const char* kStarsKey = "player_stars_key";
    static constexpr const char* kBetKey = "player_bet_key";
    static constexpr const char* kTotalSessionsKey = "player_total_sessions";
    static constexpr const char* kTotalSpinsKey = "player_total_spins";
    static constexpr const char* kMaxBetKey = "player_max_bet_key";
    static constexpr const char* kArraysKey = "player_arrays";
    static constexpr const char* m_fastSpinIsSelectedKey = "FastSpinIsSelectedKey";

    // With `isBackupEnabled` false (the simulation) nothing is read from or written to storage.
    PlayerProgressManager(const GameSettingsManager& gameSettingsManager,
                          std::shared_ptr<const AbstractExperienceManager> experienceManager,
                          std::shared_ptr<IDataStorageManager> dataStorageManager, bool isBackupEnabled);
    ~PlayerProgressManager();
    PlayerProgressManager(const PlayerProgressManager&) = delete;
    PlayerProgressManager& operator=(const PlayerProgressManager&) = delete;

    // --- Storage -------------------------------------------------------------------------
    void configUserFromBackup();
    // Forgets the selected level and reads the stored record again.
    void reset();
    // Writes every progress key, then asks the storage to store now. Nothing with backups off.
    void backupUser() const;
    std::vector<std::string> getPurchasesFromBackup() const;
    bool getIsFastSpinSelected() const;
    void setIsFastSpinSelected(bool isSelected);

    // --- Currency ------------------------------------------------------------------------
    // Negative amounts are costs, positive ones wins and rewards; the balance never goes below 0.
    void changeCreditsBy(long long amount, bool animate, bool showParticles, bool notify) {
        // A simulated spin's bet and win: nothing to store and nobody to tell (a sum past the
        // 64-bit range takes the full step, which saturates it).
        long long credits = 0;
        if (!m_isBackupEnabled && !notify && !__builtin_add_overflow(m_playerData.credits, amount, &credits)) {
            GAME_ASSERT(credits >= 0, "Dedution is more than available credits");
            m_playerData.credits = credits;
            return;
        }
        changeCreditsAndStore(amount, animate, showParticles, notify);
    }
    void changeGemsBy(long long amount, bool animate, bool showParticles, bool notify);
    struct CreditsReward {
        const char* source;  // a short stable name of what paid: "bonusgame", "collect", ...
        long long coins;     // what the balance changed by (less than asked where it saturated)
    };
    // changeCreditsBy for credits that are neither a spin's bet nor its win (prizes, rewards,
    // purchases, a gamble's result), then "PLAYER_CREDITS_REWARDED".
    void rewardCredits(const char* source, long long amount, bool animate, bool showParticles, bool notify);
    long long getCurrentCredits() const {
        GAME_ASSERT(m_playerData.credits >= 0, "Player credits can't be negative");
        return m_playerData.credits;
    }
    long long getCurrentGems() const { return m_playerData.gems; }

    // --- Experience and stars ------------------------------------------------------------
    void addXpForSpin(long long betAmount);
    void addXpForRubies(long long betAmount);
    // Adds XP; reaching the star level's limit levels up (several levels at once if need be),
    // pays one reward for the final level and posts "LevelUpEvent".
    void addXp(double xp) {
        // Nearly every spin's XP stays below the level's limit: with nothing to store, the sum is
        // all that changes (the same sum the full step takes).
        if (!m_isBackupEnabled && m_starFigures.stars == m_playerData.stars &&
            (m_playerData.xp + xp) / m_starFigures.xpLimit < 1.0) {
            m_playerData.xp += xp;
            return;
        }
        addXpAndStore(xp);
    }
    long long calculateLevelUpReward() const;
    long long calculateLinearLevelUpReward() const;
    long long calculateNonlinearLevelUpReward() const;
    void updatePlayerStarLevel(int starLevel);
    double limitXpToCurrentStarLevel() const;
    int calculateStarsFromXp() const;
    int getBetCountForCurrentStarLevel() const;
    int getCurrentStars() const { return m_playerData.stars; }
    double getCurrentXp() const { return m_playerData.xp; }

    const LevelUpReward& getLevelUpReward() const { return m_levelUpReward; }
    void resetLevelUpReward() { m_levelUpReward = LevelUpReward(); }

    // --- Bets ----------------------------------------------------------------------------
    // The fixed bet when one is set, else the selected bet of the ladder.
    long long getPlayerCurrentBet() const {
        if (m_fixedBet != 0) {
            return m_fixedBet;
        }
        const int index = m_playerData.currentBetIndex;
        GAME_ASSERT(index >= 0, "Bet-index can't be negative");
        GAME_ASSERT(index < static_cast<int>(m_playerData.currentValidBets.size()), "Bet-index out of range");
        return m_playerData.currentValidBets[static_cast<size_t>(index)];
    }
    long long getPlayerMaxBet() const;
    long long getFixedBet() const { return m_fixedBet; }
    // The bet must be one of the game settings' initial valid bets.
    void setFixedBet(long long fixedBet);
    void clearFixedBet() { m_fixedBet = 0; }
    void setPlayerCurrentBetIndex(int index);
    void setPlayerCurrentBetIndexFromBetAmount(long long betAmount);
    void moveToNextValidBet();
    void moveToPrevValidBet();
    void setToMaxBet();
    // Whether the credits cover a bet below the selected one; false at the lowest bet.
    bool haveCreditsForAnyValidBet() const;
    // Steps down to the highest bet below the selected one that the credits cover (0 at worst).
    void reduceToMaxPossibleBet();
    void updatePlayerValidBets();
    // Also from an explicit list: updatePlayerValidBetsAndNotify({100, 200, 500}).
    void updatePlayerValidBetsAndNotify(const BetLadder& bets);
    const BetLadder& getCurrentValidBets() const { return m_playerData.currentValidBets; }
    int getPlayerCurrentBetIndex() const { return m_playerData.currentBetIndex; }

    bool isBackupEnabled() const { return m_isBackupEnabled; }

    // Written directly by other parts, each change followed by backupUser(): totalSpins after a
    // spin, totalSessions on every return to the foreground, purchases after a purchase and
    // isMaxBetSelected by the HUD's bet controls.
    PlayerData m_playerData;
    // The selected machine; -1 when none. Set by the level bundles.
    int currentLevelIndex = -1;
    // The machine whose game scene finished preloading last; the lobby scrolls to it on return.
    // Set by the game scene factory.
    int m_lastLoadedLevelId = 0;

private:
    // The stored number of a key, or `fallback` when the key is missing, empty or damaged.
    long long readStoredInteger(const char* key, long long fallback, long long min, long long max) const;
    double readStoredXp(double fallback) const;
    std::vector<long long> starLadder(int stars) const;
    double xpLimit(int stars) const;
    // The maximum bet and XP limit of the current star level, asked for on every spin.
    struct StarFigures {
        int stars = -1;
        long long maxBet = 0;
        double xpLimit = 0.0;
    };
    const StarFigures& currentStarFigures() const {
        return m_starFigures.stars == m_playerData.stars ? m_starFigures : figuresOfNewStarLevel();
    }
    const StarFigures& figuresOfNewStarLevel() const;
    // addXp's full step: the level-up, its reward and events, and the store's write.
    void addXpAndStore(double xp);
    // The star level the current XP reaches from the current one, climbing as many levels as it
    // fills; `remainder` receives the XP left in the level reached.
    int starsReachedWithXp(double& remainder) const;
    void postCurrencyEvent(const char* eventName, bool animate, bool showParticles) const;
    // changeCreditsBy's full step: the store's write and the event.
    void changeCreditsAndStore(long long amount, bool animate, bool showParticles, bool notify);

    const GameSettingsManager& m_gameSettingsManager;
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    std::shared_ptr<IDataStorageManager> m_dataStorageManager;
    LevelUpReward m_levelUpReward;
    long long m_fixedBet = 0;
    bool m_isBackupEnabled;
    mutable StarFigures m_starFigures;
};
