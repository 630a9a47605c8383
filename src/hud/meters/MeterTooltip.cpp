/*
 * Builds the bubble in one pass: loads a timeline and runs it on the node, hands it to the base
 * class, which plays its clips on show and hide, then chooses, localizes and fits the label's
 * text.
 */
#include "hud/meters/MeterTooltip.h"

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

void MeterTooltip::init(engine::Node* tooltipNode) {
    GAME_ASSERT(tooltipNode != nullptr, "tooltipNode can not be null");
    engine::Timeline* timeline = engine::SceneLoader::createTimeline(kTimelineFile);
    if (timeline != nullptr) {
        // Tagged like a nested scene's own timeline, so the bubble is found the same way.
        timeline->setTag(tooltipNode->getTag());
        tooltipNode->runAction(timeline);
    }
    // A null timeline is accepted too: show and hide then do nothing, but the label below is still
    // filled in.
    setTimeline(timeline);
    engine::Size size;
    engine::ui::BitmapText* text = findText(tooltipNode, "txtToolTip", "txtToolTipBounds", &size);
    if (text == nullptr) {
        return;  // an invalid scene, reported by the lookups
    }
    // The key has to be read before the caption is set, because the caption replaces the scene's
    // text in the label.
    const std::string caption = LocalizationHandler::getLocalizedValue(getTooltipLocalisationKey(text->getString()), 0);
    CommonModuleUtils::setCaptionAndBreakLines(text, caption, size);
    CommonModuleUtils::setTextBMFontHorizntalTextAlignment(text, engine::TextHAlignment::Center);
    CommonModuleUtils::autofitString(text, size, 0);
}

// "@GOLD_TIP" gives "GOLD_TIP", while "Some text" or an empty label gives "METER_TOOLTIP".
std::string MeterTooltip::getTooltipLocalisationKey(const std::string& sceneText) const {
    if (!sceneText.empty() && sceneText[0] == '@') {
        return sceneText.substr(1);
    }
    return kDefaultKey;
}
