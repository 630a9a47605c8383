/*
 * Stores the three numbers as given and never changes them afterwards, so a clone is a plain copy;
 * no chance is rolled here.
 */
#include "level/properties/TransformProperty.h"

TransformProperty::TransformProperty(int transformationProbabilityPerSpin, int tileTransformationProbability,
                                     int transformToTileId)
    : GameModeProperty(Type::Transform),
      m_transformationProbabilityPerSpin(transformationProbabilityPerSpin),
      m_tileTransformationProbability(tileTransformationProbability),
      m_transformToTileId(transformToTileId) {}

std::shared_ptr<GameModeProperty> TransformProperty::clone() const { return std::make_shared<TransformProperty>(*this); }
