#include "rewards/PayTablePopup.h"

#include <new>

#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"

PayTablePopup* PayTablePopup::create(const std::string& levelPath, float rewardMultiplier) {
    engine::RefPtr<PayTablePopup> popup = NodeCreation::adopt(new (std::nothrow) PayTablePopup());
    if (!popup || !popup->init(levelPath, rewardMultiplier)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

bool PayTablePopup::init(const std::string& levelPath, float rewardMultiplier) {
    // The popup base stops the program on a missing scene; a missing pay table only fails.
    if (engine::FileUtils::getInstance()->fullPathFor(kScene).empty() || !BasicPopup::init(kScene)) {
        return false;
    }
    m_levelPath = levelPath;
    m_rewardMultiplier = rewardMultiplier;
    m_popupLayer->runAction(m_timeline);
    engine::Node* container = RequiredNode::child<engine::Node>(m_popupLayer, "centerContainer");
    m_popupNode = RequiredNode::child<engine::Node>(container, "popup");
    engine::Node* upperBase = RequiredNode::child<engine::Node>(m_popupNode, "upperBase");
    initCloseButton(upperBase, "btnClose");
    RequiredNode::child<engine::ui::Button>(upperBase, "btnBack")
        ->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            btnBackClicked(sender, type);
        });
    const float layerWidth = m_popupLayer->getContentSize().width;
    if (layerWidth > 0) {
        m_scaleFactor = engine::Director::getInstance()->getVisibleSize().width / layerWidth;
    }
    upperBase->setScale(m_scaleFactor);
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void PayTablePopup::btnBackClicked(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType touchType) {
    if (touchType != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    closePopupImpl();  // plays the click sound itself
}
