/*
 * Replaces the placeholders of the counter scene with lights and lights them one by one as matches
 * come in. Init keeps light i at the position of placeholder i, so the lights go on in the
 * placeholders' child order. The count of matches is also the index of the next light, and it
 * never passes the number of instances.
 */
#include "bonusui/matches/PlayerMatchesSymbolCounter.h"

#include <algorithm>

#include "bonusui/matches/PlayerMatchesButton.h"
#include "commonui/UIChildCaster.h"

PlayerMatchesSymbolCounter* PlayerMatchesSymbolCounter::create(const std::string& scene,
                                                               const std::string& matchedAnimation, int32_t instances) {
    return createElement<PlayerMatchesSymbolCounter>(scene, matchedAnimation, instances);
}

bool PlayerMatchesSymbolCounter::init(const std::string& scene, const std::string& matchedAnimation,
                                      int32_t instances) {
    if (!BasicCSBElement::init(scene)) {
        return false;
    }
    engine::Node* rootPanel = UIChildCaster::getChildByName<engine::Node>(m_csbNode, kRootPanelName);
    if (rootPanel == nullptr) {
        return contentError(std::string("no \"") + kRootPanelName + "\" below the scene's root");
    }
    // Taken as a copy, because the loop below removes children from the root panel and adds new
    // ones to it.
    const engine::RefVector<engine::Node> placeholders = rootPanel->getChildren();
    // A negative count becomes 0, which keeps the casts to size_t below in range. A counter with 0
    // instances counts as complete from the start.
    m_instances = std::max(0, instances);
    if (placeholders.size() < static_cast<size_t>(m_instances)) {
        return contentError(std::string("\"") + kRootPanelName + "\" holds " + std::to_string(placeholders.size()) +
                            " placeholders for " + std::to_string(m_instances) + " matches");
    }
    m_matched = 0;
    m_buttons.assign(static_cast<size_t>(m_instances), nullptr);
    // Counts down without letting the unsigned index wrap: the test sees i before the decrement,
    // the body after it. With 5 placeholders and 3 instances, 4 and 3 are removed, then 2, 1 and 0
    // become lights.
    for (size_t i = placeholders.size(); i-- > 0;) {
        engine::Node* placeholder = placeholders.at(i);
        if (i >= m_buttons.size()) {
            placeholder->removeFromParent();
            continue;
        }
        PlayerMatchesButton* light = PlayerMatchesButton::create(kLightScene, matchedAnimation);
        if (light == nullptr) {
            return false;  // the light's scene has reported why
        }
        // The placeholder is hidden but stays in the panel. Light and placeholder share a parent,
        // so the position can be taken over unchanged.
        placeholder->setVisible(false);
        light->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        light->setPosition(placeholder->getPosition());
        rootPanel->addChild(light);
        m_buttons[i] = light;
    }
    return true;
}

int32_t PlayerMatchesSymbolCounter::itemMatched() {
    // With 3 lights, successive calls return 1, 2, 3 and then 3 again; the check also keeps the
    // index inside the list.
    if (m_matched < m_instances) {
        m_buttons.at(static_cast<size_t>(m_matched))->ButtonMatched();
        ++m_matched;
    }
    return m_matched;
}
