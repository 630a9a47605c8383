#pragma once

#include "bonusui/description/PlainGameDescriptionElement.h"

// The description of a random number round: its scene only.
class RandomNumberDescriptionElement final : public PlainGameDescriptionElement<RandomNumberDescriptionElement> {};
