#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "spin/TilePosition.h"
#include "spin/outcome/BigWinDataPerRtp.h"
#include "spin/outcome/FivePlusOfKind.h"
#include "spin/rules/TriggerData.h"
#include "spin/spinner/IOutcomeStorage.h"

class GameMode;
class RTPManager;
class SpinnerStateContainer;
class WinManager;

// The live game's record of the current spin and of the credits won per game mode since each
// was last entered. Detectors write into it during the spin; the after-spin commands ask it for
// the win tiers, five of a kind and the texts of the wins.
class GameOutcomeStorage : public IOutcomeStorage {
public:
    GameOutcomeStorage(const RTPManager& rtpManager, const SpinnerStateContainer& spinnerStateContainer);

    // On every switch to the in-game scene: the level's thresholds and its reel count.
    void levelSelected(const BigWinDataPerRtp& bigWinDataPerRtp, int numberOfKind);

    void addWin(const std::vector<WinData>& wins) override;
    void addTriggers(const std::vector<TriggerData>& triggers) override;
    void addRubies(const std::vector<TilePosition>& positions) override;
    // Bet stored; triggers, rubies and ratio cleared; credits per mode kept.
    void spinIsStarting(long long bet) override;
    // The live game has no end-of-spin bookkeeping and is never told.
    void spinIsEnded() override;
    int getCurrentSpinRubiesCount() const override { return static_cast<int>(m_rubies.size()); }
    const std::vector<TilePosition>& getRubyTilePositions() const { return m_rubies; }
    // Entering a mode restarts its credits at 0.
    void setCurrentGameMode(const std::shared_ptr<GameMode>& gameMode) override;

    long long getGameModeCredits(const std::string& gameModeName) const;
    void adjustCurrentGameModeWinAmount(long long delta);
    void setBonusGameResults(long long credits);

    FivePlusOfKind getFivePlusOfKind() const;
    bool isFivePlusOfKindOccurred(int numberOfKind) const;

    bool isBigWinOccurred() const;
    bool isMegaWinOccurred() const;
    bool isMegaramaWinOccurred() const;
    bool isAnyOfBigWinsOccurred() const;
    const BigWinData& getBigWinDataForPlayer() const;
    float getCurrentSpinWinToBetRatio() const { return m_currentSpinWinToBetRatio; }

    std::vector<int> getWonWinlineIds() const;
    std::vector<TilePosition> getTriggeredTilePositions() const;

    // The win's text followed by its jackpot text; empty when the spin won no credits.
    std::string getTextMessageForWin(int winIndex) const;
    // Empty for a win without a tile (grid-wide group wins, wins at an exact position): there
    // is no name to show.
    std::string getLocalizedWinText(const WinData& win) const;
    std::string getLocalizedJackpotText(const WinData& win) const;

private:
    const WinManager& winManager() const;
    long long& currentModeCredits();

    const RTPManager& m_rtpManager;
    const SpinnerStateContainer& m_spinnerStateContainer;
    long long m_currentBet = 0;
    std::vector<TriggerData> m_triggers;
    std::vector<TilePosition> m_rubies;
    std::shared_ptr<GameMode> m_currentGameMode;
    std::map<std::string, long long> m_gameModeCredits;
    float m_currentSpinWinToBetRatio = 0.0f;
    BigWinDataPerRtp m_bigWinDataPerRtp;
    int m_numberOfKind = 0;
    long long m_jackpotCreditedThisSpin = 0;
};
