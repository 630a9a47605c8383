#pragma once

#include "level/modes/GameModeProperty.h"
#include "level/modes/PropertyContainer.h"

using GameModePropertyContainer = PropertyContainer<GameModeProperty::Type, GameModeProperty>;
