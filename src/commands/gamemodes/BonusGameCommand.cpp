/*
 * Runs the bonus game named by the active transition game mode and pays out its result.
 * virtualStart reads the bet, the level and the name, and one handler opens the game with a finish
 * callback. Whether the game is played or could not be opened, the result returns through that
 * callback to onBonusGameFinished, which credits the prizes, stores the win and calls complete().
 * Wheel prizes are worked out before the wheel is shown, in integer arithmetic on decimal
 * multipliers, while the other games receive the bet itself.
 */
#include "commands/gamemodes/BonusGameCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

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
    // Zero prizes take the normal finish path, so onBonusGameFinished still runs and completes the
    // command. Without this call the queue would wait for a game that never opened.
    if (finishCallback) {
        finishCallback(0, 0);
    }
}

// A float multiplier as the shortest decimal that reads back as the same float (1.9f gives 19
// tenths), which is the number the file wrote; empty when that decimal has too many digits to
// count in 64 bits.
struct Decimal {
    int64_t units = 0;  // the decimal's digits, its sign included
    // For 3.25, units is 325 and scale is 100; a whole number such as 5 keeps scale 1.
    int64_t scale = 1;  // a power of ten: the value is units / scale
};

// Prints the float as text and reads the digits back into an integer, counting a factor of ten for
// each digit after the point.
std::optional<Decimal> decimalOf(float value) {
    constexpr int kMaxDigits = 18;  // 10^18 still fits a signed 64-bit number
    // Infinity and NaN print as words, which the digit loop below would misread.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    std::array<char, 64> text{};
    // With no precision given, to_chars writes the shortest digits that read back as the same
    // float. The fixed format rules out an exponent, which the loop cannot parse, and even the
    // smallest float fits in 64 characters this way.
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return std::nullopt;
    }
    Decimal decimal;
    bool negative = false;
    bool inFraction = false;
    int digits = 0;
    for (const char* c = text.data(); c != end; ++c) {
        if (*c == '-') {
            negative = true;
        } else if (*c == '.') {
            inFraction = true;
        } else {
            // Leading zeros count too, so 0.25 uses three digits. The limit keeps units below
            // 10^18, so neither field can overflow.
            if (++digits > kMaxDigits) {
                return std::nullopt;
            }
            // For "1.9", units goes from 1 to 19 and scale becomes 10 at the digit after the
            // point.
            decimal.units = decimal.units * 10 + (*c - '0');
            if (inFraction) {
                decimal.scale *= 10;
            }
        }
    }
    if (negative) {
        decimal.units = -decimal.units;
    }
    return decimal;
}

// bet × multiplier truncated toward zero, held inside 64 bits.
int64_t timesBet(int64_t bet, float multiplier) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    __int128 product = 0;
    if (const std::optional<Decimal> decimal = decimalOf(multiplier)) {
        // Multiplying first keeps the fraction until the end: a bet of 7 at 1.9 is 7 * 19 / 10 =
        // 13, while 7 / 10 first would give 0. The product stays below 10^37, well inside 128
        // bits.
        product = static_cast<__int128>(bet) * decimal->units / decimal->scale;  // division truncates toward zero
    } else {
        // Only values that are not finite, or too small or too large for 18 digits, come here; the
        // files' multipliers (1 to 1,000,000) never do.
        const double value = static_cast<double>(bet) * static_cast<double>(multiplier);
        // A zero bet times an infinite multiplier also ends up here, not only a NaN multiplier.
        if (std::isnan(value)) {
            return 0;
        }
        // As a double, kMax rounds up to 2^63, one past the largest int64_t. The comparison
        // therefore includes equality, because casting that value would be undefined.
        if (value >= static_cast<double>(kMax)) {
            return kMax;
        }
        if (value <= static_cast<double>(kMin)) {
            return kMin;
        }
        return static_cast<int64_t>(value);
    }
    // Clamping happens while the product is still 128 bits wide; narrowing first would wrap a huge
    // win into a wrong number.
    return static_cast<int64_t>(std::clamp<__int128>(product, kMin, kMax));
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
    // The callback holds a bare pointer to this command, so the command must stay alive until the
    // game reports its result.
    const FinishCallback finish = [this](int64_t coins, int64_t gems) { onBonusGameFinished(coins, gems); };
    if (key == kPickAnObject) {
        handlePickAnObjectBonusGame(parent, bet, levelIndex, finish);
    } else if (key == kWheelSpin) {
        handleWheelSpinBonusGame(parent, bet, levelIndex, finish);
    } else if (key == kDuziZevi) {
        handleDuziZeviBonusGame(parent, bet, levelIndex, finish);
    } else {
        // Any name that is not built in is looked up as one of the level's generic games.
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
    // The wheel gets finished coin amounts instead of a bet and multipliers. Its callback reports
    // coins and a wheel type, so the lambda drops the type and passes zero gems. It captures
    // finishCallback by value because the original is a local of virtualStart and is gone once
    // that returns.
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
    // The layer is given the shared placer, and the parent node goes unused here. The lambda
    // copies finishCallback for the same lifetime reason as the wheel's, and unpacks coins and
    // gems from the output.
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
        // The finish callback has already run with zero prizes, and there is no layer to show.
        return;
    }
    layer->show();
}

std::vector<int64_t> BonusGameCommand::getWheelSpinRewards(int64_t bet, const std::vector<float>& multipliers) {
    std::vector<int64_t> rewards;
    rewards.reserve(multipliers.size());
    for (float multiplier : multipliers) {
        // Rewards keep the order of the multipliers, so index i in one matches index i in the
        // other.
        rewards.push_back(timesBet(bet, multiplier));
    }
    return rewards;
}

void BonusGameCommand::onBonusGameFinished(int64_t coins, int64_t gems) {
    {
        // The inner braces end the batch right after the two prizes, before the win is stored and
        // complete() runs.
        const engine::KeyValueStore::Batch oneWrite;  // both prizes or neither
        m_playerProgressManager.rewardCredits("bonusgame", coins, false, false, true);
        m_playerProgressManager.changeGemsBy(gems, false, false, true);
    }
    // Only the coins become the stored win; gems are credited above but not counted in it.
    m_gameOutcomeStorage.setBonusGameResults(coins);
    AnalyticsCollector::collectBonusEvent("BonusGameReward", coins, Currency::COINS);
    AnalyticsCollector::collectBonusEvent("BonusGameReward", gems, Currency::GEMS);
    complete();
}
