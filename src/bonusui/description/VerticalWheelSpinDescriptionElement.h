#pragma once

#include "bonusui/description/PlainGameDescriptionElement.h"

// The description of a vertical wheel round: its scene only.
class VerticalWheelSpinDescriptionElement final
    : public PlainGameDescriptionElement<VerticalWheelSpinDescriptionElement> {};
