#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class NineSliceSprite;

// A bar with a progress fill and a ball at the current percentage.
//
// A touch sets the percentage from its x over the width (rounded to the nearest whole
// percent of the maximum, clamped): Began sends BallDown then PercentChanged, each Moved sends
// PercentChanged, the release sends BallUp, a cancelled touch (or one a scroll view took over)
// BallCancel. These come after the widget's touch callback. setPercent sends nothing. The
// content size follows the bar picture while content adaptation is on (the default).
class Slider : public Widget {
public:
    enum class EventType { PercentChanged = 0, BallDown = 1, BallUp = 2, BallCancel = 3 };
    using EventCallback = std::function<void(Ref* sender, EventType)>;

    static Slider* create();
    bool init() override;

    void loadBarTexture(const std::string& image, ResourceType type = ResourceType::File);
    void loadProgressBarTexture(const std::string& image, ResourceType type = ResourceType::File);
    void loadBallTextures(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", ResourceType type = ResourceType::File);
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void setMaxPercent(int maxPercent);  // at least 1
    int getMaxPercent() const { return m_maxPercent; }
    void addEventListener(EventCallback callback);  // replaces

    Sprite* getBallRenderer() const { return m_ball; }
    const std::string& getBallFile() const { return m_ballNormal; }  // the normal ball's file or frame name
    NineSliceSprite* getBarRenderer() const { return m_bar; }
    NineSliceSprite* getProgressBarRenderer() const { return m_progress; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsetsBarRenderer(const Rect& insets);
    void setCapInsetsProgressBar(const Rect& insets);

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Slider() = default;
    ~Slider() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    void send(EventType type);
    void setPercentFromWorld(const Vec2& worldPoint);
    void placeBallAndProgress();
    void showBall(const std::string& image);

    NineSliceSprite* m_bar = nullptr;  // children
    NineSliceSprite* m_progress = nullptr;
    Sprite* m_ball = nullptr;
    std::string m_ballNormal;
    std::string m_ballPressed;
    std::string m_ballDisabled;
    ResourceType m_ballType = ResourceType::File;
    std::string m_ballShown;
    bool m_ballLoaded = false;  // m_ballShown is what the ball sprite holds
    int m_percent = 0;
    int m_maxPercent = 100;
    bool m_scale9Enabled = false;
    EventCallback m_callback;
};

}  // namespace engine::ui
