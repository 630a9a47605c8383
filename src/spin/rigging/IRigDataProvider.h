#pragma once

#include <vector>

#include "spin/rules/RigData.h"

// The rigging candidates of one rig type for the current game mode.
class IRigDataProvider {
public:
    virtual ~IRigDataProvider() = default;
    virtual std::vector<RigData> getRigDataContainer() const = 0;

protected:
    IRigDataProvider() = default;
    IRigDataProvider(const IRigDataProvider&) = default;
    IRigDataProvider& operator=(const IRigDataProvider&) = default;
};
