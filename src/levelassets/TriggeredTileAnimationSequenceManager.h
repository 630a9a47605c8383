#pragma once

#include <vector>

#include "spin/TilePosition.h"

class GameOutcomeStorage;
class GridProvider;
class SoundEngine;

namespace engine {
class Action;
}

// Highlights the tiles that triggered a feature until the next spin: the first one's trigger
// sound once, every triggered tile's own skeletal animation looping, and on the grid layer an
// endless one-second show step (programmatic and border animations) and one-second hide step.
//
// The endless action belongs to the grid layer: stopping its actions (a spin start, a cascade
// step) ends it. A second start without such a stop runs a second action beside the first.
class TriggeredTileAnimationSequenceManager {
public:
    // Length of each on and of each off phase, seconds.
    static constexpr float m_animationDelay = 1.0f;

    TriggeredTileAnimationSequenceManager(const GridProvider& gridProvider,
                                          const GameOutcomeStorage& gameOutcomeStorage, SoundEngine& soundEngine);
    TriggeredTileAnimationSequenceManager(const TriggeredTileAnimationSequenceManager&) = delete;
    TriggeredTileAnimationSequenceManager& operator=(const TriggeredTileAnimationSequenceManager&) = delete;

    // Returns at once; does nothing when no tile triggered.
    void startAnimations();

    // Steps of the sequence.
    void initTriggeredTilePositions();
    void playTriggerSound() const;
    void showTileAnimations() const;
    void hideTileAnimations() const;
    engine::Action* createRepeatingAnimationSequence();

    // Trigger by trigger; a tile of two triggers is listed twice.
    const std::vector<TilePosition>& getTriggeredTilePositions() const { return m_triggeredTilePositions; }

private:
    const GridProvider& m_gridProvider;
    const GameOutcomeStorage& m_gameOutcomeStorage;
    SoundEngine& m_soundEngine;
    std::vector<TilePosition> m_triggeredTilePositions;
};
