#pragma once

#include <string>

// How the free-spins gift asks the game whether its trigger names a level the game knows; the
// game scene factory answers.
class IFreeSpinDelegate {
public:
    virtual ~IFreeSpinDelegate() = default;
    virtual bool validateTriggerJSON(const std::string& triggerJson) = 0;
};
