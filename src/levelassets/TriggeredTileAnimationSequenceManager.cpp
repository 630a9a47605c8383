#include "levelassets/TriggeredTileAnimationSequenceManager.h"

#include "spin/outcome/GameOutcomeStorage.h"

TriggeredTileAnimationSequenceManager::TriggeredTileAnimationSequenceManager(
    const GridProvider& gridProvider, const GameOutcomeStorage& gameOutcomeStorage, SoundEngine& soundEngine)
    : m_gridProvider(gridProvider), m_gameOutcomeStorage(gameOutcomeStorage), m_soundEngine(soundEngine) {}

void TriggeredTileAnimationSequenceManager::startAnimations() { initTriggeredTilePositions(); }

void TriggeredTileAnimationSequenceManager::initTriggeredTilePositions() {
    m_triggeredTilePositions = m_gameOutcomeStorage.getTriggeredTilePositions();
}
