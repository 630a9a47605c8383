#include "hud/HudLayer.h"
