/*
 * Opens the bonus for a level by joining the resource folder, the prize calculation and the layer,
 * and offers the same pick without a view. The folder has to be registered before the layer is
 * made, because the layer loads its scene by file name while it is being set up.
 */
#include "minigames/pickanobject/BonusGamePickAnObjectHandler.h"

#include <utility>

#include "commonui/ResolutionSelector.h"
#include "engine/scene/Node.h"
#include "minigames/MiniGameResourceFolder.h"
#include "minigames/pickanobject/BonusGamePickAnObject.h"
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"

void BonusGamePickAnObjectHandler::addSearchPath(int levelIndex) {
    MiniGameResourceFolder::addSearchPath(levelIndex, kResourceFolder, kSceneFile,
                                          ResolutionSelector::getResultionString());
}

void BonusGamePickAnObjectHandler::removeSearchPath() { MiniGameResourceFolder::removeSearchPath(kResourceFolder); }

int64_t BonusGamePickAnObjectHandler::simulate(int64_t bet, const PickAnObjectData& data) {
    return BonusGamePickAnObjectSimulator::simulate(bet, data.betMultipliers);
}

// Returns null when a non-empty list has fewer than five multipliers, as each object needs a
// prize. The folder stays registered after the call, even then; removeSearchPath is a separate
// step. With a null parent the layer is returned unattached.
BonusGamePickAnObject* BonusGamePickAnObjectHandler::showBonusGame(engine::Node* parent, int64_t bet,
                                                                   Callback callback,
                                                                   int levelIndex,
                                                                   const std::vector<float>& multipliers) {
    addSearchPath(levelIndex);
    BonusGamePickAnObject* layer = BonusGamePickAnObject::createWithCallback(
        std::move(callback), BonusGamePickAnObjectSimulator::makePrizes(bet, multipliers));
    if (layer != nullptr && parent != nullptr) {
        parent->addChild(layer);
    }
    return layer;
}
