#include "spin/TilePosition.h"

#include "engine/base/Assert.h"

