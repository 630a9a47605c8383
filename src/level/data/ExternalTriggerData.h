#pragma once

#include <string>

// A stored external trigger request: the level it is for and the whole text, which is read
// again when the trigger is completed for that level.
struct ExternalTriggerData {
    int levelIndex = -1;
    std::string json;
};
