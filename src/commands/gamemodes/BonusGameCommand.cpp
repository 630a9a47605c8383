#include "commands/gamemodes/BonusGameCommand.h"

#include "bonusengine/game/BonusGameHandler.h"
#include "bonusengine/game/BonusGameLayer.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "commonui/Currency.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "engine/base/Assert.h"
#include "engine/services/KeyValueStore.h"
#include "gamescene/IBonusGamePlacer.h"
#include "level/properties/BonusGameNameProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "minigames/BonusGamesManager.h"
#include "minigames/cardflip/DuziZeviGameHandler.h"
#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/outcome/GameOutcomeStorage.h"

namespace {

// The game could not be put on screen: nothing is paid and the queue goes on.
void notShown(const std::string& game, const BonusGameCommand::FinishCallback& finishCallback) {
    AnalyticsHandler::postCrashlyticsCustomLog("BonusGameCommand: the bonus game " + game + " could not be shown");
    if (finishCallback) {
        finishCallback(0, 0);
    }
}

}  // namespace

BonusGameCommand::BonusGameCommand(const std::shared_ptr<IBonusGamePlacer>& placer,
                                   GameOutcomeStorage& gameOutcomeStorage,
                                   PlayerProgressManager& playerProgressManager,
                                   const BonusGamesManager& bonusGamesManager, const GameModeManager& gameModeManager)
    : m_bonusGamePlacer(placer),
      m_gameOutcomeStorage(gameOutcomeStorage),
      m_playerProgressManager(playerProgressManager),
      m_bonusGamesManager(bonusGamesManager),
      m_gameModeManager(gameModeManager) {}

BonusGameCommand::~BonusGameCommand() = default;

void BonusGameCommand::virtualStart() {
    engine::Node* parent = ViewManager::getPopupLayer();
    const int64_t bet = m_playerProgressManager.getPlayerCurrentBet();
    const int levelIndex = m_playerProgressManager.currentLevelIndex;
    const std::string key = m_gameModeManager.getActiveTransitionGameMode()
                                ->getProperties()
                                .getProperty<BonusGameNameProperty>(GameModeProperty::Type::BonusGameName)
                                ->getValue();
    const FinishCallback finish = [this](int64_t coins, int64_t gems) { onBonusGameFinished(coins, gems); };
    if (key == kPickAnObject) {
        handlePickAnObjectBonusGame(parent, bet, levelIndex, finish);
    } else if (key == kWheelSpin) {
        handleWheelSpinBonusGame(parent, bet, levelIndex, finish);
    } else if (key == kDuziZevi) {
        handleDuziZeviBonusGame(parent, bet, levelIndex, finish);
    } else {
        handleGenericBonusGame(parent, bet, levelIndex, finish, key);
    }
}

void BonusGameCommand::handleDuziZeviBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                               const FinishCallback& finishCallback) const {
    GAME_ASSERT(m_bonusGamesManager.hasDuziZeviData(), "Bonus game DuziZevi json is empty or wrongly formatted.");
    const DuziZeviData& data = m_bonusGamesManager.getDuziZeviData(levelIndex);
    if (DuziZeviGameHandler::showDuziZeviBonusGame(parent, bet, finishCallback, levelIndex, data) == nullptr) {
        notShown(kDuziZevi, finishCallback);
    }
}

void BonusGameCommand::handlePickAnObjectBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                                   const FinishCallback& finishCallback) const {
    GAME_ASSERT(m_bonusGamesManager.hasPickAnObjectData(),
                "Bonus game PickAnObject json is empty or wrongly formatted.");
    const PickAnObjectData& data = m_bonusGamesManager.getPickAnObjectData(levelIndex);
    if (BonusGamePickAnObjectHandler::showBonusGame(parent, bet, finishCallback, levelIndex, data.betMultipliers) ==
        nullptr) {
        notShown(kPickAnObject, finishCallback);
    }
}

void BonusGameCommand::handleWheelSpinBonusGame(engine::Node* parent, int64_t bet, int levelIndex,
                                                const FinishCallback& finishCallback) const {
    GAME_ASSERT(m_bonusGamesManager.hasWheelSpinData(), "Bonus game WheelSpin json is empty or wrongly formatted.");
    const WheelSpinData& data = m_bonusGamesManager.getWheelSpinData(levelIndex);
    const bool shown = BonusGameWheelSpinHandler::showBonusGameWheelSpin(
        parent, getWheelSpinRewards(bet, data.betMultipliers),
        [finishCallback](int64_t won, const BonusGameWheelSpinType&) {
            if (finishCallback) {
                finishCallback(won, 0);
            }
        });
    if (!shown) {
        notShown(kWheelSpin, finishCallback);
    }
}

void BonusGameCommand::handleGenericBonusGame(engine::Node* /*parent*/, int64_t bet, int levelIndex,
                                              const FinishCallback& finishCallback,
                                              const std::string& bonusGameKey) const {
    const BonusGamesManager::GenericRounds rounds =
        m_bonusGamesManager.getGenericBonusGameData(levelIndex, bonusGameKey);
    GAME_ASSERT(!rounds.empty(), "Bonus game json is empty or wrongly formatted.");
    const BonusGameAssetsConfig& assets = m_bonusGamesManager.getGenericBonusGameAssetsConfig(levelIndex, bonusGameKey);
    BonusGameLayer* layer = BonusGameHandler::getInstance()->createBonusGameLayer(
        levelIndex, bet, rounds, assets,
        [finishCallback](const GenericBonusGameOutput& output) {
            if (finishCallback) {
                finishCallback(output.getBonusGameReward().coins, output.getBonusGameReward().gems);
            }
        },
        m_bonusGamePlacer);
    if (layer == nullptr) {
        notShown(bonusGameKey, finishCallback);
        return;
    }
    layer->show();
}

std::vector<int64_t> BonusGameCommand::getWheelSpinRewards(int64_t bet, const std::vector<float>& multipliers) {
    std::vector<int64_t> rewards;
    rewards.reserve(multipliers.size());
    for (float multiplier : multipliers) {
        rewards.push_back(static_cast<int64_t>(multiplier) * bet);
    }
    return rewards;
}

void BonusGameCommand::onBonusGameFinished(int64_t coins, int64_t gems) {
    {
        const engine::KeyValueStore::Batch oneWrite;  // both prizes or neither
        m_playerProgressManager.rewardCredits("bonusgame", coins, false, false, true);
        m_playerProgressManager.changeGemsBy(gems, false, false, true);
    }
    m_gameOutcomeStorage.setBonusGameResults(coins);
    AnalyticsCollector::collectBonusEvent("BonusGameReward", coins, Currency::COINS);
    AnalyticsCollector::collectBonusEvent("BonusGameReward", gems, Currency::GEMS);
    complete();
}
