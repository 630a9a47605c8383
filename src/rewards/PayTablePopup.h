#pragma once

#include <string>

#include "commonui/BasicPopup.h"

// The in-game help of the open machine, opened by the game factory over the running scene
// (outside the popup queue): the popup's frame, closed by its close button, its back button or
// the back key. It shows no pages about the machine.
class PayTablePopup : public BasicPopup {
public:
    static constexpr const char* kScene = "PayTablePopup.csb";

    // Neither attached nor shown. Null when it cannot be initialised (its scene is missing).
    // `levelPath` is the level's folder ending in "/"; `rewardMultiplier` is 1 or more.
    static PayTablePopup* create(const std::string& levelPath, float rewardMultiplier);

    using BasicPopup::init;
    virtual bool init(const std::string& levelPath, float rewardMultiplier);

    void btnBackClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);

    const std::string& getLevelPath() const { return m_levelPath; }
    float getRewardMultiplier() const { return m_rewardMultiplier; }
    float getScaleFactor() const { return m_scaleFactor; }

private:
    PayTablePopup() = default;

    engine::Node* m_popupNode = nullptr;  // the scene's "popup": parent of the pages
    std::string m_levelPath;
    float m_rewardMultiplier = 1.0f;
    // Visible width over the popup layer's width; handed to every page.
    float m_scaleFactor = 1.0f;
};
