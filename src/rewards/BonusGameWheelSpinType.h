#pragma once

// Why the wheel was opened; the wheel only hands it back to its close callback.
enum class BonusGameWheelSpinType { REGULAR = 0, SPEEDUP = 1, RESPIN = 2 };
