#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"

#include "commonui/ResolutionSelector.h"
#include "minigames/MiniGameResourceFolder.h"
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"

void BonusGamePickAnObjectHandler::addSearchPath(int levelIndex) {
    MiniGameResourceFolder::addSearchPath(levelIndex, kResourceFolder, kSceneFile,
                                          ResolutionSelector::getResultionString());
}

void BonusGamePickAnObjectHandler::removeSearchPath() { MiniGameResourceFolder::removeSearchPath(kResourceFolder); }

int64_t BonusGamePickAnObjectHandler::simulate(int64_t bet, const PickAnObjectData& data) {
    return BonusGamePickAnObjectSimulator::simulate(bet, data.betMultipliers);
}
