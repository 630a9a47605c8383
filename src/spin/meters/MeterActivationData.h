#pragma once

#include <memory>

class MeterExitPoint;

// A meter that waits for activation, or has been granted it: the exit point it reached.
struct MeterActivationData {
    std::shared_ptr<const MeterExitPoint> exitPoint;
    bool isActivated = false;
};
