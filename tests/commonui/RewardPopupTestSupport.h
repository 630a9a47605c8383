#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PopupTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/BitmapText.h"
#include "commonui/IconFlyAnimationEvent.h"

namespace commonuitest {

// The popup test with every icon flight that a popup asks for recorded: its kind and start, as
// the reward animations would receive them during the dispatch.
class RewardPopupTest : public PopupTest {
protected:
    struct Flight {
        IconFlyAnimationEvent::AnimationType type;
        engine::Vec2 start;
    };

    explicit RewardPopupTest(engine::testing::HarnessOptions options = resourcesOptions())
        : PopupTest(std::move(options)) {
        m_flightListener =
            dispatcher()->addCustomEventListener(IconFlyAnimationEvent::kEventName, [this](engine::CustomEvent* event) {
                const auto* request = static_cast<const IconFlyAnimationEvent*>(event->getUserData());
                flights.push_back({request->m_animationType, request->m_startPosition});
            });
    }
    ~RewardPopupTest() override { dispatcher()->removeEventListener(m_flightListener); }

    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    static std::string localized(const std::string& key) { return LocalizationHandler::getLocalizedValue(key, 0); }

    // Adds a popup that its creator leaves unattached to the scene and shows it, as openers do.
    template <class P>
    P* attachAndShow(P* popup) {
        if (popup != nullptr) {
            scene->addChild(popup);
            popup->show();
        }
        return popup;
    }

    // The text of the bitmap-font label at `path` below `root`.
    std::string textAt(engine::Node* root, const std::string& path) {
        auto* label = harness.findAs<engine::ui::BitmapText>(path, root);
        return label != nullptr ? label->getString() : "<missing " + path + ">";
    }
    bool visibleAt(engine::Node* root, const std::string& path) {
        engine::Node* node = harness.find(path, root);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr && node->isVisible();
    }
    static engine::Vec2 worldPositionOf(const engine::Node* node) {
        return node->getParent()->toWorldSpace(node->getPosition());
    }

    std::vector<Flight> flights;

private:
    engine::EventListener* m_flightListener = nullptr;
};

}  // namespace commonuitest
