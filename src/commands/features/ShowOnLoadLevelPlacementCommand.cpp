/*
 * Switches the HUD buttons off, runs the placement flow, and switches them on again before
 * completing.
 */
#include "commands/features/ShowOnLoadLevelPlacementCommand.h"

#include "ads/PlacementHandler.h"
#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "hud/HudLayer.h"

ShowOnLoadLevelPlacementCommand::ShowOnLoadLevelPlacementCommand(HudLayer* hudLayer) : m_hudLayer(hudLayer) {}

ShowOnLoadLevelPlacementCommand::~ShowOnLoadLevelPlacementCommand() = default;

void ShowOnLoadLevelPlacementCommand::virtualStart() {
    // Done before the placement call, so that an end callback arriving inside that call still has
    // the last word.
    m_hudLayer->enableButtons(false);
    PlacementHandler::showPlacementAt(kPlacementName, ViewManager::getPopupLayer(), [this] { onPlacementEnd(); });
}

void ShowOnLoadLevelPlacementCommand::onPlacementEnd() {
    m_hudLayer->enableButtons(true);
    complete();
}
