#pragma once

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Widget.h"

namespace engine::ui::test {

// A blank texture of w × h pixels registered as a sprite frame, so widgets can show pictures
// without image files.
inline void addFrame(const std::string& name, int width, int height) {
    Texture* texture = Texture::createWithSize(width, height);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

inline std::string touchName(Widget::TouchEventType type) {
    switch (type) {
        case Widget::TouchEventType::Began:
            return "Began";
        case Widget::TouchEventType::Moved:
            return "Moved";
        case Widget::TouchEventType::Ended:
            return "Ended";
        case Widget::TouchEventType::Canceled:
            return "Canceled";
    }
    return "?";
}

// A running scene and a touch log: each widget given to record() writes "<name>:<event>".
class UiTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        scene = harness.runScene();
        addFrame("btn_normal.png", 200, 80);
        addFrame("btn_pressed.png", 210, 84);
        addFrame("btn_disabled.png", 190, 76);
        addFrame("bar.png", 400, 20);
        addFrame("ball.png", 30, 30);
        addFrame("box.png", 40, 40);
        addFrame("cross.png", 30, 30);
    }

    void record(Widget* widget) {
        const std::string name = widget->getName();
        widget->addTouchEventListener(
            [this, name](Ref*, Widget::TouchEventType type) { log.push_back(name + ":" + touchName(type)); });
        widget->addClickEventListener([this, name](Ref*) { log.push_back(name + ":click"); });
    }

    // A full-screen listener below every widget, claiming whatever reaches it.
    void addFloor() {
        TouchListener* floor = TouchListener::create();
        floor->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("floor:Began");
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(floor, 100);
        m_floor = floor;
    }
    // The floor listens for the fixture, so it goes with the fixture.
    void TearDown() override { Director::getInstance()->getEventDispatcher()->removeEventListener(m_floor.get()); }

    Scene* scene = nullptr;
    std::vector<std::string> log;

private:
    RefPtr<TouchListener> m_floor;
};

}  // namespace engine::ui::test
