/*
 * Adds a clipped decoration and a filled-width query to the loading bar, and registers the class
 * with the object factory during static initialisation, before any scene asks for it by name.
 */
#include "commonui/ClippingProgressBar.h"

#include "engine/base/ObjectFactory.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/NineSliceSprite.h"

namespace {

// Editor scenes create the bar by its class name.
const bool kRegistered = [] {
    engine::ObjectFactory::getInstance()->registerType(ClippingProgressBar::kClassName,
                                                       [] { return ClippingProgressBar::create(); });
    return true;
}();

}  // namespace

ClippingProgressBar* ClippingProgressBar::create() {
    (void)kRegistered;
    return engine::createObject<ClippingProgressBar>();
}

void ClippingProgressBar::initialize(engine::Node* decoration) {
    engine::Node* stencil = nullptr;
    if (engine::ui::NineSliceSprite* bar = getBarRenderer()) {
        stencil = bar->getSprite();
    }
    engine::ClippingNode* clipping = engine::ClippingNode::create(stencil);
    clipping->setAlphaThreshold(0);
    addChild(clipping);
    if (decoration != nullptr) {
        // The old parent may hold the only reference, so without this one the decoration could be
        // destroyed between removal and re-adding.
        engine::RefPtr<engine::Node> keep(decoration);
        decoration->removeFromParent(false);
        clipping->addChild(decoration);
    }
}

// A total length of 200 at 25 percent gives 50.
float ClippingProgressBar::getProgressWidth() const { return getTotalLength() * (getPercent() / 100.0f); }
