#pragma once

#include "bonusui/description/PlainGameDescriptionElement.h"

// The description of an automatic pick round: its scene only.
class AutoPickDescriptionElement final : public PlainGameDescriptionElement<AutoPickDescriptionElement> {};
