/*
 * Loads the scene through the base class, then centres its root in the visible area.
 */
#include "bonusengine/ui/BonusGameBasicLayer.h"

#include "engine/app/Director.h"

BonusGameBasicLayer* BonusGameBasicLayer::create(const std::string& csbFile) {
    return createElement<BonusGameBasicLayer>(csbFile);
}

bool BonusGameBasicLayer::init(const std::string& csbFile) {
    if (!BasicCSBElement::init(csbFile)) {
        return false;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    m_csbNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Half the size is added to the origin: an 800 by 600 area starting at (0, 50) puts the root
    // at (400, 350).
    m_csbNode->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    setContentSize(visible);
    return true;
}
