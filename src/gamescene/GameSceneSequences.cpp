#include "gamescene/GameScene.h"

// The feature steps of the spin flow. Each appends its own sequence to the scene's queue; those
// of a feature not built yet append nothing, so the spin flow around them runs unchanged.

// --- Jackpot widget and double-win button -----------------------------------------------------------

void GameScene::showJackpotUI(bool) {}
void GameScene::hideJackpotUI() {}
void GameScene::jackpotDataReset(engine::CustomEvent*) {}
void GameScene::jackpotWon(engine::CustomEvent*) {}
void GameScene::x2WinButtonTouched() {}
void GameScene::x2WinButtonCoinsCallback(long long) {}
void GameScene::add2xButtonSequenceToCommandQueue() {}

// --- Meters ---------------------------------------------------------------------------------------------

void GameScene::meterActivateButtonPressed(const std::string&) {}
void GameScene::addMeterAnimationCommandsToCommandQueue() {}
void GameScene::addActivateMeterCommandToCommandQueue() {}
void GameScene::addMeterButtonUpdateCommandToCommandQueue() {}
void GameScene::addMeterButtonTouchTimeoutCommandToCommandQueue() {}
void GameScene::addMeterUIHideCommandQueue() {}
void GameScene::addMeterUIShowCommandQueue() {}

// --- Rewards, offers and notices --------------------------------------------------------------------------

void GameScene::addPlayerTypeChoicePopupCommandToCommandQueue() {}
void GameScene::addLowCoinsPromotionCommandToCommandQueue() {}
void GameScene::addAchievementsCheckSequenceToCommandQueue() {}
void GameScene::addAchievemnetCompletedCommandToCommandQueue() {}
void GameScene::addAchievemnetCompletePopupCommandToCommandQueue() {}
void GameScene::addLeaderboardNotificationCheckSequenceToCommandQueue() {}
void GameScene::addSpecialOfferCheckSequenceToCommandQueue() {}
void GameScene::addTapTileCommandToCommandQueue() {}
void GameScene::addRiggedSpecialOfferCommandToCommandQueue() {}
