#include "ads/PlacementHandler.h"

#include "commonui/CommonModuleUtils.h"
#include "services/analytics/AnalyticsHandler.h"

void PlacementHandler::showPlacementAt(const std::string& placementName, engine::Node* /*parent*/,
                                       const PlacementsEndFuncCB& onEnd) {
    const std::string name = CommonModuleUtils::toLower(placementName);
    AnalyticsHandler::postCrashlyticsCustomLog("PlacementHandler::_showPlacementAt::invoked:" + name + ",");
    AnalyticsHandler::postCrashlyticsCustomLog(
        "PlacementHandler::_showPlacementAt::END:: No data in placement order model");
    if (onEnd) {
        onEnd();
    }
}
