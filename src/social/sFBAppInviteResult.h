#pragma once

#include <string>

// How an invite dialog ended.
struct sFBAppInviteResult {
    bool didComplete = false;
    std::string completionGesture;
};
