#pragma once

#include <cstdint>
#include <string>

// How the XP a star level needs grows: with the level-up spins at the maximum bet (Linear) or
// along a fixed curve over the star level (Nonlinear).
enum class ProgressionMechanic : uint8_t { Linear = 0, Nonlinear = 1 };

// "Linear" or "Nonlinear"; any other name breaks a settings rule.
ProgressionMechanic getProgressionMechanicFromString(const std::string& name);
