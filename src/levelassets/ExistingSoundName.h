#pragma once

#include <string>

// A bank's sound name takes over only when it names a sound that can play; otherwise the current
// name stays, so a bank never silences a sound by naming a missing file.
void applyExistingSoundName(std::string& current, const std::string& candidate);
