#pragma once

#include <string>

#include "hud/meters/MeterTooltipBase.h"

namespace engine {
class Node;
}

// The bubble that explains a meter, shown with the meter and on touches of it. Its timeline comes
// from "MeterUI/ToolTip_meter.csb". A scene names its own text by writing "@" and a localization
// key into the label; any other text gets the common explanation.
class MeterTooltip : public MeterTooltipBase {
public:
    static constexpr const char* kTimelineFile = "MeterUI/ToolTip_meter.csb";
    static constexpr const char* kDefaultKey = "METER_TOOLTIP";

    void init(engine::Node* tooltipNode);
    std::string getTooltipLocalisationKey(const std::string& sceneText) const;
};
