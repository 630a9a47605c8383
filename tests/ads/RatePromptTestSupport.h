#pragma once

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/NormalPopup.h"
#include "engine/ui/Button.h"

namespace adstest {

// The message scenes' appear and disappear animations take 17 and 13 steps.
constexpr int kAppearSteps = 17;
constexpr int kDisappearSteps = 13;

// Popups on a screen, as the player meets them.
class PopupSteps : public AdsTest {
protected:
    using AdsTest::AdsTest;

    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // The popup on top of the scene that is not hiding; null when none.
    NormalPopup* topPopup() const {
        std::vector<NormalPopup*> popups = childrenOf<NormalPopup>(scene);
        return popups.empty() ? nullptr : popups.back();
    }
    CommonLoadingLayer* loadingLayer() const {
        std::vector<CommonLoadingLayer*> layers = childrenOf<CommonLoadingLayer>(scene);
        return layers.empty() ? nullptr : layers.back();
    }
    // Lets the top popup appear, presses its button (or the back key for "back") and lets it
    // disappear; false when there was no popup or no such button.
    bool press(const std::string& button) {
        harness.step(kAppearSteps + 1);
        NormalPopup* popup = topPopup();
        if (popup == nullptr) {
            return false;
        }
        if (button == "back") {
            harness.pressBack();
        } else {
            auto* target = dynamic_cast<engine::ui::Button*>(harness.find("**/" + button, popup));
            if (target == nullptr || !harness.tap(target)) {
                return false;
            }
        }
        harness.step(kDisappearSteps + 2);
        return true;
    }
};

}  // namespace adstest
