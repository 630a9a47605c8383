#pragma once

#include "level/modes/GameModeProperty.h"

// In a spin of the game mode, with a chance of m_transformationProbabilityPerSpin percent, tiles
// turn into the tile m_transformToTileId, each with a chance of m_tileTransformationProbability
// percent. The parser checks the ranges; the property itself takes what it is given.
class TransformProperty : public GameModeProperty {
public:
    TransformProperty(int transformationProbabilityPerSpin, int tileTransformationProbability, int transformToTileId);

    std::shared_ptr<GameModeProperty> clone() const override;

    int getTransformationProbabilityPerSpin() const { return m_transformationProbabilityPerSpin; }
    int getTileTransformationProbability() const { return m_tileTransformationProbability; }
    int getTransformToTileId() const { return m_transformToTileId; }

private:
    int m_transformationProbabilityPerSpin;
    int m_tileTransformationProbability;
    int m_transformToTileId;
};
