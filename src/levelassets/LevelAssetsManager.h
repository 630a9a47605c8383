#pragma once

// The parsed presentation assets of every level. Its data comes with the level presentation
// assets; the command machinery only hands it on.
class LevelAssetsManager {};
