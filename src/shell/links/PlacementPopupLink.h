#pragma once

#include <string>

#include "shell/PopUpTask.h"

// Shows the ad or offer placed under a name; its end is announced with the
// name.
class PlacementPopupLink : public PopUpTask {
public:
    static constexpr const char* kEndedEvent = "ON_PLACEMENT_ENDED";  // user data: the name
    static constexpr const char* kMissingLayerLog = "PlacementPopupLink::process--PopupLayer is not fine";

    explicit PlacementPopupLink(const std::string& placementName);
    void process() override;

private:
    std::string m_placementName;
};
