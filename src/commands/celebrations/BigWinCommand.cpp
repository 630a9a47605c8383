/*
 * Picks one celebration by the win tier recorded for the spin and completes when that animation
 * reports its end. The outcome storage decides the tier and the win manager supplies the amount,
 * while the level's big-win factors, multiplied by the current bet, supply the thresholds that the
 * larger animations take.
 */
#include "commands/celebrations/BigWinCommand.h"

#include "commonui/AnimationsContainer.h"
#include "commonui/ViewManager.h"
#include "engine/base/Assert.h"
#include "engine/scene/Layer.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SoundEngine.h"
#include "spin/outcome/GameOutcomeStorage.h"
#include "spin/rigging/RTPManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

BigWinCommand::BigWinCommand(const PlayerProgressManager& playerProgressManager,
                             const GameOutcomeStorage& gameOutcomeStorage,
                             const SpinnerStateContainer& spinnerStateContainer,
                             const LevelAssetsManager& levelAssetsManager, const RTPManager& rtpManager,
                             SoundEngine& soundEngine)
    : m_playerProgressManager(playerProgressManager),
      m_gameOutcomeStorage(gameOutcomeStorage),
      m_spinnerStateContainer(spinnerStateContainer),
      m_levelAssetsManager(levelAssetsManager),
      m_rtpManager(rtpManager),
      m_soundEngine(soundEngine) {}

BigWinCommand::~BigWinCommand() = default;

long long BigWinCommand::thresholdAmount(float factor, long long bet) {
    // The product is cut, not rounded: a factor of 2.5 and a bet of 25 make 62.5, which gives 62.
    return static_cast<long long>(factor * static_cast<float>(bet));
}

void BigWinCommand::virtualStart() {
    // A spin without a tier keeps its music, since no celebration will play over it.
    if (m_gameOutcomeStorage.isAnyOfBigWinsOccurred()) {
        m_soundEngine.pauseSpinMusicImmediately();
    }
    const BigWinData& bigWinData = m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex)
                                       .bigWinDataPerRtp.getBigWinData(m_rtpManager.isHighRtp());
    GAME_ASSERT(bigWinData.isConfigured(), "Big win is not configured, but command is created.");

    const long long bet = m_playerProgressManager.getPlayerCurrentBet();
    const long long winAmount = m_spinnerStateContainer.getWinManager().getCurrentSpinWinCredits();
    const auto onEnd = m_guard.wrap([this] { complete(); });
    engine::Layer* popupLayer = ViewManager::getPopupLayer();
    // The first recorded tier decides, so at most one animation plays. Big takes no threshold,
    // mega takes its own, and megarama takes both the mega threshold and its own.
    if (m_gameOutcomeStorage.isBigWinOccurred()) {
        AnimationsContainer::playBigWinAnimation(popupLayer, winAmount, onEnd, true);
    } else if (m_gameOutcomeStorage.isMegaWinOccurred()) {
        AnimationsContainer::playMegaWinAnimation(popupLayer, winAmount, thresholdAmount(bigWinData.megaWin, bet), onEnd,
                                                  true);
    } else if (m_gameOutcomeStorage.isMegaramaWinOccurred()) {
        AnimationsContainer::playMegaRamaWinAnimation(popupLayer, winAmount, thresholdAmount(bigWinData.megaWin, bet),
                                                      thresholdAmount(bigWinData.megaramaWin, bet), onEnd, true);
    } else {
        // No animation was started, so nothing would ever call onEnd; without this the queue would
        // stay on this command.
        complete();
    }
}
