/*
 * Reads the outcome once at start and either completes at once or leaves completion to the end
 * callback of the popup-layer animation.
 */
#include "commands/features/FivePlusOfKindCommand.h"

#include "commonui/AnimationsContainer.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "spin/outcome/FivePlusOfKind.h"
#include "spin/outcome/GameOutcomeStorage.h"

FivePlusOfKindCommand::FivePlusOfKindCommand(const GameOutcomeStorage& gameOutcomeStorage)
    : m_gameOutcomeStorage(gameOutcomeStorage) {}

FivePlusOfKindCommand::~FivePlusOfKindCommand() = default;

void FivePlusOfKindCommand::virtualStart() {
    const FivePlusOfKind fivePlusOfKind = m_gameOutcomeStorage.getFivePlusOfKind();
    if (!fivePlusOfKind.isOccurred()) {
        complete();
        return;
    }
    // The callback captures `this`, so the command has to stay alive until the animation has
    // ended.
    AnimationsContainer::playFivePlusOfKindAnimation(
        ViewManager::getPopupLayer(), [this] { complete(); }, fivePlusOfKind.getNumberOfKind(), true);
}
