// The create functions of the celebration, level-up, popup, promotion, placement and achievement
// commands.
#include <utility>

#include "commands/CommandFactory.h"
#include "commands/celebrations/BigWinCommand.h"
#include "commands/celebrations/JackpotWinCommand.h"
#include "commands/celebrations/LevelUpCommand.h"
#include "commands/popups/CollectPopupCommand.h"
#include "commands/popups/InvalidPopupCommand.h"
#include "commands/promotions/PlacementSequenceCommand.h"
#include "spin/Spinner.h"

namespace {

template <class T>
std::shared_ptr<T> withName(std::shared_ptr<T> command, const std::string& name) {
    command->setName(name);
    return command;
}

}  // namespace

std::shared_ptr<BigWinCommand> CommandFactory::createBigWinCommand() const {
    return withName(std::make_shared<BigWinCommand>(m_playerProgressManager, m_gameOutcomeStorage,
                                                    m_spinner.getSpinnerStateContainer(), m_levelAssetsManager,
                                                    m_rtpManager, m_soundEngine),
                    "bigWinCommand");
}

std::shared_ptr<JackpotWinCommand> CommandFactory::createJackpotWinCommand(int jackpotId, long long amount) const {
    return withName(std::make_shared<JackpotWinCommand>(jackpotId, amount), "jackpotCommand");
}

std::shared_ptr<LevelUpCommand> CommandFactory::createLevelUpCommand(
    int starsBeforeSpin, Function collectCallback, const std::function<void(int)>& levelCallback) const {
    return withName(std::make_shared<LevelUpCommand>(m_playerProgressManager, m_gameModeManager, starsBeforeSpin,
                                                     std::move(collectCallback), levelCallback),
                    "levelUpCommand");
}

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

std::shared_ptr<PlacementSequenceCommand> CommandFactory::createPlacementSequenceCommand(
    const std::string& placementKey, const std::string& name) const {
    return withName(std::make_shared<PlacementSequenceCommand>(placementKey), name);
}
