#pragma once

#include <vector>

#include "spin/TilePosition.h"

class GameOutcomeStorage;
class GridProvider;
class SoundEngine;

// Highlights the tiles that triggered a feature until the next spin.
//
// This version only takes the triggered tile positions of the outcome; the trigger sound, the
// looping tile animations and the one-second on/off sequence come with the grid's tile
// animations.
class TriggeredTileAnimationSequenceManager {
public:
    static constexpr float m_animationDelay = 1.0f;

    TriggeredTileAnimationSequenceManager(const GridProvider& gridProvider,
                                          const GameOutcomeStorage& gameOutcomeStorage, SoundEngine& soundEngine);
    TriggeredTileAnimationSequenceManager(const TriggeredTileAnimationSequenceManager&) = delete;
    TriggeredTileAnimationSequenceManager& operator=(const TriggeredTileAnimationSequenceManager&) = delete;

    // Returns at once; does nothing when no tile triggered.
    void startAnimations();
    void initTriggeredTilePositions();

    const std::vector<TilePosition>& getTriggeredTilePositions() const { return m_triggeredTilePositions; }

private:
    const GridProvider& m_gridProvider;
    const GameOutcomeStorage& m_gameOutcomeStorage;
    SoundEngine& m_soundEngine;
    std::vector<TilePosition> m_triggeredTilePositions;
};
