/*
 * Carries a level index as given; passing -1 equals default construction.
 */
#include "gamescene/SceneReplacementData.h"

SceneReplacementData::SceneReplacementData(int levelIndex) : m_levelIndex(levelIndex) {}
