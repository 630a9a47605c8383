#pragma once

#include <string>

#include "commonui/NodeCreation.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {
class Timeline;
namespace ui {
class ImageView;
}
}  // namespace engine

// A reward button of the lobby's carousel: an editor scene with an active and an inactive face,
// a border glow and named timeline animations. It shows the inactive face while a finger is on
// it; a release posts the button's UI event, clicks and runs the button's own action.
class AbstractScrollingButton : public engine::ui::Widget {
public:
    static constexpr const char* kLocation = "main_menu";

    ~AbstractScrollingButton() override;
    using engine::ui::Widget::init;

    // The touch handler; the wheel and the daily bonus take touches only while their reward can
    // be taken.
    virtual void onButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    // The shared building step; false when the widget or the scene cannot be built.
    virtual bool init(const std::string& csbFile);
    // What a release does.
    virtual void buttonPressed() = 0;
    // Names the widget, the name its UI event carries.
    virtual void setButtonName() = 0;
    // Active: the glow and the active face; inactive: the inactive face.
    virtual void setTextureState(bool active);

    engine::ui::ImageView* getActiveState() const { return m_activeState; }
    engine::ui::ImageView* getInactiveState() const { return m_inactiveState; }
    engine::Node* getBorderGlow() const { return m_borderGlow; }
    engine::Timeline* getTimeline() const { return m_timeline.get(); }

    AbstractScrollingButton(const AbstractScrollingButton&) = delete;
    AbstractScrollingButton& operator=(const AbstractScrollingButton&) = delete;

protected:
    AbstractScrollingButton();
    // The concrete buttons' create: `raw` initialised and autoreleased, or null (and freed).
    template <class T>
    static T* build(T* raw) {
        engine::RefPtr<T> button = NodeCreation::adopt(raw);
        if (!button || !button->init()) {
            return nullptr;
        }
        return NodeCreation::autoreleased(button);
    }
    // Stops the timeline and loops the animation.
    void playLooped(const std::string& animation);

    engine::ui::ImageView* m_activeState = nullptr;
    engine::ui::ImageView* m_inactiveState = nullptr;
    engine::Node* m_borderGlow = nullptr;
    engine::Node* m_rootNode = nullptr;  // child
    engine::RefPtr<engine::Timeline> m_timeline;
};
