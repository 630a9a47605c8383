#pragma once

#include <functional>

#include "commonui/popups/PlayerTypeChoice.h"

// Receives the play-style choice once, when the popup has left.
using PlayerTypeChoiceCallback = std::function<void(PlayerTypeChoice)>;
