#include "minigames/cardflip/DuziZeviGameHandler.h"

#include "commonui/ResolutionSelector.h"
#include "minigames/MiniGameResourceFolder.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"

void DuziZeviGameHandler::addSearchPath(int levelIndex) {
    MiniGameResourceFolder::addSearchPath(levelIndex, kResourceFolder, kSceneFile,
                                          ResolutionSelector::getResultionString());
}

void DuziZeviGameHandler::removeSearchPath() { MiniGameResourceFolder::removeSearchPath(kResourceFolder); }

std::pair<int64_t, int64_t> DuziZeviGameHandler::simulate(int64_t bet, const DuziZeviData& data) {
    return DuziZeviBonusGameSimulator::simulate(bet, data);
}
