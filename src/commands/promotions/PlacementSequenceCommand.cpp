/*
 * Logs the placement key and then runs the placement flow for it, staying open until that flow
 * calls back.
 */
#include "commands/promotions/PlacementSequenceCommand.h"

#include "ads/PlacementHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"

PlacementSequenceCommand::PlacementSequenceCommand(const std::string& placementKey) : m_placementKey(placementKey) {}

PlacementSequenceCommand::~PlacementSequenceCommand() = default;

void PlacementSequenceCommand::virtualStart() {
    // The key enters the line as an argument, never as its format.
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "PlacementSequenceCommand::process--PlacementType:%s,", m_placementKey.c_str()));
    // The guarded callback is the only thing that completes this command, so the queue waits for
    // as long as the placement flow runs.
    PlacementHandler::showPlacementAt(m_placementKey, ViewManager::getPopupLayer(),
                                      m_guard.wrap([this] { complete(); }));
}
