#pragma once

#include "bonusui/description/PlainGameDescriptionElement.h"

// The description of a pick round: its scene only.
class PlayerPicksDescriptionElement final : public PlainGameDescriptionElement<PlayerPicksDescriptionElement> {};
