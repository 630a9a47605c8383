/*
 * Copies the triggered positions from the outcome storage and works from that list until the next
 * start. A start plays the sound and sets off the tile animations once, then leaves an endless
 * show and hide cycle on the grid layer. The cycle calls this object through a plain `this`, so
 * the object has to outlive the action.
 */
#include "levelassets/TriggeredTileAnimationSequenceManager.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/SpinItem.h"
#include "level/data/SlotTile.h"
#include "levelassets/SoundEngine.h"
#include "spin/outcome/GameOutcomeStorage.h"

TriggeredTileAnimationSequenceManager::TriggeredTileAnimationSequenceManager(
    const GridProvider& gridProvider, const GameOutcomeStorage& gameOutcomeStorage, SoundEngine& soundEngine)
    : m_gridProvider(gridProvider), m_gameOutcomeStorage(gameOutcomeStorage), m_soundEngine(soundEngine) {}

void TriggeredTileAnimationSequenceManager::startAnimations() {
    // Comes first because the sound, the tile animations and the cycle all read the list filled
    // here.
    initTriggeredTilePositions();
    if (m_triggeredTilePositions.empty()) {
        return;
    }
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    playTriggerSound();
    gridLayer->displayTileSpineAnimations(m_triggeredTilePositions, true);
    gridLayer->runAction(createRepeatingAnimationSequence());
}

void TriggeredTileAnimationSequenceManager::initTriggeredTilePositions() {
    m_triggeredTilePositions = m_gameOutcomeStorage.getTriggeredTilePositions();
}

void TriggeredTileAnimationSequenceManager::playTriggerSound() const {
    // startAnimations has already returned for an empty list; this covers a direct call, where
    // front() would have no element to give.
    GAME_ASSERT(!m_triggeredTilePositions.empty(), "!m_triggeredTilePositions.empty()");
    // Only the first tile's sound, whatever the other triggered tiles are.
    const SpinItem* spinItem = m_gridProvider.getGridLayer()->getSpinItemAtPosition(m_triggeredTilePositions.front());
    m_soundEngine.playTriggerSfx(spinItem->getTile()->id);
}

void TriggeredTileAnimationSequenceManager::showTileAnimations() const {
    GridLayer* gridLayer = m_gridProvider.getGridLayer();
    // The member is read anew on each turn of the cycle, so a cycle that is still running follows
    // a newly fetched list.
    gridLayer->displayTriggeredTileProgrammaticAnimations(m_triggeredTilePositions);
    gridLayer->displayTriggeredTileBorderAnimations(m_triggeredTilePositions);
}

void TriggeredTileAnimationSequenceManager::hideTileAnimations() const {
    m_gridProvider.getGridLayer()->hideAllTriggeredTileAnimations();
}

engine::Action* TriggeredTileAnimationSequenceManager::createRepeatingAnimationSequence() {
    // One turn lasts 2 s: show at 0 s, hide at 1 s, next show at 2 s. Without the second delay the
    // next show would follow the hide at once and the tiles would not appear to blink.
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunction::create([this] { showTileAnimations(); }), engine::Delay::create(m_animationDelay),
        engine::CallFunction::create([this] { hideTileAnimations(); }), engine::Delay::create(m_animationDelay)));
}
