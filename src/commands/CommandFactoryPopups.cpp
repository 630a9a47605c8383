// The create functions of the celebration, level-up, popup, promotion, placement and achievement
// commands.
#include <utility>

#include "commands/CommandFactory.h"
#include "commands/celebrations/BigWinCommand.h"
#include "commands/celebrations/JackpotWinCommand.h"
#include "commands/celebrations/LevelUpCommand.h"
#include "commands/popups/BonusGamePopupCommand.h"
#include "commands/popups/CollectPopupCommand.h"
#include "commands/popups/FreeSpinPopupCommand.h"
#include "commands/popups/GameModeEndedPopupCommand.h"
#include "commands/popups/HiddenSelectionPopupCommand.h"
#include "commands/popups/InvalidPopupCommand.h"
#include "commands/promotions/AchievementCompletePopupCommand.h"
#include "commands/promotions/AchievementCompletedCommand.h"
#include "commands/promotions/LowCoinsPromotionCommand.h"
#include "commands/promotions/PlacementSequenceCommand.h"
#include "commands/promotions/PlayerTypeChoicePopupCommand.h"
#include "commands/promotions/RiggedSpecialOfferCommand.h"
#include "commands/promotions/SpecialOfferFreeSpinMultiplierCommand.h"
#include "spin/Spinner.h"

namespace {

// Names a freshly built command and hands it back, so that a create function can stay a single
// expression. T is deduced from make_shared, which keeps the concrete command type for the caller.
// The pointer is dereferenced unchecked, which suits make_shared because it throws rather than
// return null.
template <class T>
std::shared_ptr<T> withName(std::shared_ptr<T> command, const std::string& name) {
    command->setName(name);
    return command;
}

}  // namespace

// The spinner's state container is fetched while the command is being built; the other arguments
// are managers the factory already holds.
std::shared_ptr<BigWinCommand> CommandFactory::createBigWinCommand() const {
    return withName(std::make_shared<BigWinCommand>(m_playerProgressManager, m_gameOutcomeStorage,
                                                    m_spinner.getSpinnerStateContainer(), m_levelAssetsManager,
                                                    m_rtpManager, m_soundEngine),
                    "bigWinCommand");
}

// Uses none of the factory's managers: the id and the amount are plain values fixed at creation,
// so a jackpot that grows later needs a new command.
std::shared_ptr<JackpotWinCommand> CommandFactory::createJackpotWinCommand(int jackpotId, long long amount) const {
    return withName(std::make_shared<JackpotWinCommand>(jackpotId, amount), "jackpotCommand");
}

// starsBeforeSpin is passed by value, so the number stays as the caller read it even if the
// player's progress changes before the command runs.
std::shared_ptr<LevelUpCommand> CommandFactory::createLevelUpCommand(
    int starsBeforeSpin, Function collectCallback, const std::function<void(int)>& levelCallback) const {
    // collectCallback is the function's own copy and can be moved on without touching the
    // caller's. levelCallback is a const reference, so moving it would gain nothing.
    return withName(std::make_shared<LevelUpCommand>(m_playerProgressManager, m_gameModeManager, starsBeforeSpin,
                                                     std::move(collectCallback), levelCallback),
                    "levelUpCommand");
}

// The progress manager is the caller's argument and needn't be the factory's own
// m_playerProgressManager, which the other commands here receive.
std::shared_ptr<CollectPopupCommand> CommandFactory::createCollectPopupCommand(
    PlayerProgressManager& playerProgressManager, const std::string& channelName, const std::string& routeId,
    const CollectPopup::PopupData& popupData) const {
    return withName(std::make_shared<CollectPopupCommand>(playerProgressManager, channelName, routeId, popupData),
                    "CollectPopupCommand");
}

std::shared_ptr<InvalidPopupCommand> CommandFactory::createInvalidPopupCommand(const std::string& channelName,
                                                                               const std::string& routeId) const {
    return withName(std::make_shared<InvalidPopupCommand>(channelName, routeId), "InvalidPopupCommand");
}

// The caller supplies the name as well as the key, so several placement sequences can be told
// apart by name. The other create functions in these popups fix their names or set none.
std::shared_ptr<PlacementSequenceCommand> CommandFactory::createPlacementSequenceCommand(
    const std::string& placementKey, const std::string& name) const {
    return withName(std::make_shared<PlacementSequenceCommand>(placementKey), name);
}

std::shared_ptr<BonusGamePopupCommand> CommandFactory::createBonusGamePopupCommand() const {
    return withName(std::make_shared<BonusGamePopupCommand>(m_soundEngine), "BonusGamePopupCommand");
}

// Doesn't go through withName, so the command carries whatever name its own construction gives it.
// Code that looks commands up by name shouldn't expect one set here.
std::shared_ptr<FreeSpinPopupCommand> CommandFactory::createFreeSpinPopupCommand(bool direct) const {
    return std::make_shared<FreeSpinPopupCommand>(m_soundEngine, m_gameModeManager, direct);
}

// One command type serves both values of starting; the name is the same for both, so the flag
// can't be read from it.
std::shared_ptr<GameModeEndedPopupCommand> CommandFactory::createGameModeEndedPopupCommand(bool starting,
                                                                                           HudLayer* hudLayer) const {
    return withName(std::make_shared<GameModeEndedPopupCommand>(m_gameOutcomeStorage, m_gameModeManager, starting,
                                                                hudLayer, m_soundEngine),
                    "gameModeEndedPopupCommand");
}

// The name string says FreeSpins where the class says FreeSpin, so a lookup by name has to use the
// string as written here. The badge manager isn't one of the factory's collaborators and comes
// from the caller.
std::shared_ptr<SpecialOfferFreeSpinMultiplierCommand> CommandFactory::createSpecialOfferFreeSpinMultiplierCommand(
    SpecialOfferBadgeManager& badgeManager) const {
    return withName(std::make_shared<SpecialOfferFreeSpinMultiplierCommand>(m_gameModeManager, badgeManager),
                    "SpecialOfferFreeSpinsMultiplierCommand");
}

// No condition is set here, so deciding when the promotion is due is left to the command and its
// caller.
std::shared_ptr<LowCoinsPromotionCommand> CommandFactory::createLowCoinsPromotionCommand() const {
    return withName(std::make_shared<LowCoinsPromotionCommand>(m_playerProgressManager,
                                                               m_spinner.getSpinnerStateContainer(), m_gameModeManager),
                    "LowCoinsPromotionCommand");
}

// The rigging manager isn't among the factory's collaborators. The caller passes it in and must
// keep it alive for as long as the command may use it.
std::shared_ptr<RiggedSpecialOfferCommand> CommandFactory::createRiggedSpecialOfferCommand(
    RiggingManager& riggingManager, SpecialOfferType offerType) const {
    return withName(std::make_shared<RiggedSpecialOfferCommand>(riggingManager, offerType),
                    "RiggedSpecialOfferCommand");
}

// The achievements manager likewise comes from the caller. The popup command for a completed
// achievement takes one too, and both should be given the same instance if they are to see the
// same achievements.
std::shared_ptr<AchievementCompletedCommand> CommandFactory::createAchievementCompletedCommand(
    AchievementsManager& achievementsManager) const {
    return withName(std::make_shared<AchievementCompletedCommand>(achievementsManager), "AchievementCompletedCommand");
}

std::shared_ptr<PlayerTypeChoicePopupCommand> CommandFactory::createPlayerTypeChoicePopupCommand() const {
    return withName(std::make_shared<PlayerTypeChoicePopupCommand>(m_playerTypeManager),
                    "PlayerTypeChoicePopupCommand");
}

// Adds a HUD layer to what the completed command takes. The layer is a raw pointer that the
// factory doesn't own.
std::shared_ptr<AchievementCompletePopupCommand> CommandFactory::createAchievementCompletePopupCommand(
    AchievementsManager& achievementsManager, HudLayer* hudLayer) const {
    return withName(std::make_shared<AchievementCompletePopupCommand>(achievementsManager, hudLayer),
                    "AchievementCompletePopupCommand");
}

// This name begins with a lower-case letter, while many others here match their class names
// exactly. String comparison is case-sensitive, so copy the literal rather than deriving it from
// the type.
std::shared_ptr<HiddenSelectionPopupCommand> CommandFactory::createHiddenSelectionPopupCommand() const {
    return withName(std::make_shared<HiddenSelectionPopupCommand>(m_gameModeManager), "hiddenSelectionPopupCommand");
}
