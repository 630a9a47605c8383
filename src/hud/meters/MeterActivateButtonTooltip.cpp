/*
 * Gives the base class the timeline of the bubble's node, then writes the localized invitation and
 * fits it to the size of its bounds.
 */
#include "hud/meters/MeterActivateButtonTooltip.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/ui/BitmapText.h"

void MeterActivateButtonTooltip::init(engine::Node* tooltipNode) {
    GAME_ASSERT(tooltipNode != nullptr, "Activate button tooltip node can not be null");
    engine::Timeline* timeline = engine::SceneLoader::getNodeTimeline(tooltipNode);
    GAME_ASSERT(timeline != nullptr, "m_timeline");
    setTimeline(timeline);
    engine::Size size;
    // Besides returning the label, findText is handed `size` to fill, which the fitting at the end
    // uses.
    engine::ui::BitmapText* text = findText(tooltipNode, "txtActivate", "txtActivateBounds", &size);
    if (text == nullptr) {
        return;  // an invalid scene, reported by the lookups
    }
    text->setString(LocalizationHandler::getLocalizedValue("METER_ACTIVATE_BUTTON_TOOLTIP", 0));
    CommonModuleUtils::autofitString(text, size, 0);
}
