/*
 * Maps the mechanic's name to its enum value through a table built on the first call; the match is
 * exact, so "linear" is refused.
 */
#include "level/settings/ProgressionMechanic.h"

#include <map>

#include "level/parser/SettingsRule.h"

ProgressionMechanic getProgressionMechanicFromString(const std::string& name) {
    static const std::map<std::string, ProgressionMechanic> table = {
        {"Linear", ProgressionMechanic::Linear},
        {"Nonlinear", ProgressionMechanic::Nonlinear},
    };
    auto it = table.find(name);
    SETTINGS_RULE(it != table.end(), "Unexpected value of ProgressionMechanic");
    return it->second;
}
