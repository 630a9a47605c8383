#pragma once

#include "bonusui/description/PlainGameDescriptionElement.h"

// The description of a wheel round: its scene only.
class CircularWheelDescriptionElement final : public PlainGameDescriptionElement<CircularWheelDescriptionElement> {};
