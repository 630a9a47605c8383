#pragma once

#include <map>
#include <memory>

#include "levelassets/winanimations/WinBorderAnimationDataParent.h"
#include "levelassets/winanimations/WinBorderAnimationId.h"

// Every code-drawn border the win animations file defines, by id. Records are shared, so a copy
// of the map hands out the same records the manager keeps for the app's life.
using WinAnimationsData = std::map<WinBorderAnimationId, std::shared_ptr<const WinBorderAnimationDataParent>>;
