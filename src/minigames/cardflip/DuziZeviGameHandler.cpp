/*
 * Shows the card-flip layer or plays the game headless, handing the work to the layer, the
 * simulator and the shared resource-folder helper. Showing a game adds its search path; taking it
 * away again is a separate call to removeSearchPath.
 */
#include "minigames/cardflip/DuziZeviGameHandler.h"

#include <utility>

#include "commonui/ResolutionSelector.h"
#include "minigames/MiniGameResourceFolder.h"
#include "minigames/cardflip/DuziZeviBonusGame.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"

void DuziZeviGameHandler::addSearchPath(int levelIndex) {
    MiniGameResourceFolder::addSearchPath(levelIndex, kResourceFolder, kSceneFile,
                                          ResolutionSelector::getResultionString());
}

void DuziZeviGameHandler::removeSearchPath() { MiniGameResourceFolder::removeSearchPath(kResourceFolder); }

std::pair<int64_t, int64_t> DuziZeviGameHandler::simulate(int64_t bet, const DuziZeviData& data) {
    return DuziZeviBonusGameSimulator::simulate(bet, data);
}

DuziZeviBonusGame* DuziZeviGameHandler::showDuziZeviBonusGame(engine::Node* parent, int64_t bet,
                                                              std::function<void(int64_t, int64_t)> callback,
                                                              int levelIndex, const DuziZeviData& data) {
    // Comes before the layer is made, because the layer names its scene and sprite sheet without a
    // folder.
    addSearchPath(levelIndex);
    DuziZeviBonusGame* layer = DuziZeviBonusGame::createWithCallback(std::move(callback), bet, data);
    // Without a parent the layer is still returned, and attaching it is then up to the caller.
    if (layer != nullptr && parent != nullptr) {
        parent->addChild(layer);
    }
    return layer;
}
