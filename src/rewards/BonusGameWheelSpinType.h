#pragma once

#include <cstdint>
#include <functional>

// Why the wheel was opened; the wheel only hands it back to its close callback.
enum class BonusGameWheelSpinType { REGULAR = 0, SPEEDUP = 1, RESPIN = 2 };

// The wheel's close callback: the coins won (segment plus level bonus) and why it was opened.
using WheelSpinCloseCB = std::function<void(int64_t totalWin, const BonusGameWheelSpinType& type)>;
