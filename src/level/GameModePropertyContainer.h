#pragma once

#include "level/GameModeProperty.h"
#include "level/PropertyContainer.h"

using GameModePropertyContainer = PropertyContainer<GameModeProperty::Type, GameModeProperty>;
