#pragma once

#include "core/ConfigRule.h"

// The game settings and spin settings documents follow the configuration rules of every file the
// game reads (core/ConfigRule.h): a contract violation for a bundled file, a thrown
// engine::ContractViolation for a downloaded one checked inside a ScopedSettingsValidation.
#define SETTINGS_RULE(cond, msg) CONFIG_RULE(cond, msg)

using ScopedSettingsValidation = ScopedConfigValidation;
