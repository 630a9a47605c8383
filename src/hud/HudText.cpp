/*
 * Writes texts and amounts into labels, at once through showText or by a counting animation; a
 * null label is ignored by all three functions.
 */
#include "hud/HudText.h"

#include "commonui/AnimationsContainer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/TextUtils.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

namespace hudtext {

void showText(engine::ui::BitmapText* label, const std::string& text) {
    if (label == nullptr) {
        return;
    }
    label->setString(text);
    CommonModuleUtils::autofitStringInBounds(label, 0);
}

void showAmount(engine::ui::BitmapText* label, long long amount, bool showZero) {
    showText(label, amount == 0 && !showZero ? std::string() : TextUtils::formatWithCommas(amount, -1));
}

void animateAmount(engine::ui::BitmapText* label, long long target, float seconds) {
    if (label == nullptr) {
        return;
    }
    // The counting scene plays at the speed that stretches its own length to the wanted time.
    float speed = 1.0f;
    if (engine::RefPtr<engine::Timeline> timeline = engine::SceneLoader::createTimeline(kNumberUpdateScene);
        timeline && seconds > 0) {
        // A scene of 60 frames at 30 frames per second lasts 2 seconds; for `seconds` of 4 it
        // plays at speed 0.5. Without a timeline, or with a time of 0 or less, the speed stays 1.
        speed = (static_cast<float>(timeline->getDuration()) / timeline->getFrameRate()) / seconds;
    }
    AnimationsContainer::playNumberUpdateAnimation(label, target, kNumberUpdateScene, speed);
}

}  // namespace hudtext
