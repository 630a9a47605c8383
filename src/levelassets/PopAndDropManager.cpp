#include "levelassets/PopAndDropManager.h"

#include "engine/base/Assert.h"
#include "level/GameModeManager.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinManager.h"

PopAndDropManager::PopAndDropManager(SpinnerStateContainer& spinnerStateContainer, const GridProvider& gridProvider,
                                     const GameModeManager& gameModeManager,
                                     const PopAndDropAnimationData& popAndDropAnimationData)
    : m_spinnerStateContainer(spinnerStateContainer),
      m_gridProvider(gridProvider),
      m_gameModeManager(gameModeManager),
      m_popAndDropAnimationData(popAndDropAnimationData) {}

bool PopAndDropManager::isPopAndDropOccurred() const {
    return m_gameModeManager.isPopAndDropEnabledForCurrentGameMode() &&
           m_spinnerStateContainer.getWinManager().isWinOccurred();
}

void PopAndDropManager::popAndDrop(const Callback& onFinished) {
    GAME_ASSERT(isPopAndDropOccurred(), "isPopAndDropOccurred()");
    setFinishCallback(onFinished);
    m_spinnerStateContainer.useNextStoredState();
    callFinishCallback();
}

void PopAndDropManager::setFinishCallback(const Callback& callback) {
    GAME_ASSERT(callback != nullptr, "finishCallback != nullptr");
    GAME_ASSERT(m_finishCallback == nullptr, "m_finishCallback == nullptr");
    m_finishCallback = callback;
}

void PopAndDropManager::callFinishCallback() {
    // Emptied before the call: the callback may start the next step.
    Callback callback = std::move(m_finishCallback);
    m_finishCallback = nullptr;
    callback();
}
