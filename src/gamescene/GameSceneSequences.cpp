#include "gamescene/GameScene.h"

// The feature steps of the spin flow. Each appends its own sequence to the scene's queue; those
// of a feature not built yet append nothing, so the spin flow around them runs unchanged.

// --- Game-mode sequences ------------------------------------------------------------------------------

void GameScene::addNewTriggerTransitionsCommandToCommandQueue() {}
void GameScene::addTriggeredTileAnimationCommandToCommanndQueue() {}
void GameScene::addLevelTriggerAnimationStarterCommandQueue() {}
void GameScene::addGenericTransitionPopupCommandToCommandQueue() {}
void GameScene::addGameModeChangeCommandToCommandQueue(bool) {}
void GameScene::addGameModeEndSequenceToCommandQueue() {}
void GameScene::addGameModeStartedSequenceToCommandQueue() {}
void GameScene::addSceneChangeCommandToCommandQueue() {}

// --- Free-spin and bonus popups -----------------------------------------------------------------------

void GameScene::addPickAGameModeCommandToCommandQueue() {}
void GameScene::addFreeSpinPopupCommandToCommandQueueForHiddenSelection() {}
void GameScene::addHiddenSelectionPopupCommandToCommandQueue() {}
