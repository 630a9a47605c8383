#pragma once

#include <string>

#include "commands/CallbackGuard.h"
#include "commands/Command.h"

// The interstitial placements scheduled for one named moment of the spin cycle ("OnBigWin",
// "OnLevelUp", ...), shown on the popup layer; completes when the placement flow has ended, at
// once when nothing is scheduled there.
class PlacementSequenceCommand : public Command {
public:
    explicit PlacementSequenceCommand(const std::string& placementKey);
    ~PlacementSequenceCommand() override;

    const std::string& getPlacementKey() const { return m_placementKey; }

protected:
    void virtualStart() override;

private:
    std::string m_placementKey;
    CallbackGuard m_guard;
};
