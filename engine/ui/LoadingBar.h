#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class NineSliceSprite;

// A bar picture filled to a percentage from the left (or from the right). The percentage is
// clamped to [0, 100]. The content size follows the picture while content adaptation is on
// (the default); the total length is the content width.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& image, ResourceType type = ResourceType::File, float percent = 0);
    bool init() override;

    void loadTexture(const std::string& image, ResourceType type = ResourceType::File);
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    float getTotalLength() const { return getContentSize().width; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const;

    NineSliceSprite* getBarRenderer() const { return m_bar; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    LoadingBar() = default;
    ~LoadingBar() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    NineSliceSprite* m_bar = nullptr;  // child
    float m_percent = 0;
    Direction m_direction = Direction::Left;
    bool m_scale9Enabled = false;
};

}  // namespace engine::ui
