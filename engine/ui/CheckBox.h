#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class NineSliceSprite;

// A two-state box: a background picture and a cross shown while selected. A tap that ends
// inside toggles it and then sends Selected or Unselected (after the touch and click
// callbacks); setSelected changes the state silently. Touch-enabled by default.
class CheckBox : public Widget {
public:
    enum class EventType { Selected = 0, Unselected = 1 };
    using EventCallback = std::function<void(Ref* sender, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            ResourceType type = ResourceType::File);
    bool init() override;

    void loadTextureBackGround(const std::string& image, ResourceType type = ResourceType::File);
    void loadTextureFrontCross(const std::string& image, ResourceType type = ResourceType::File);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    void addEventListener(EventCallback callback);  // replaces

    NineSliceSprite* getRendererBackground() const { return m_background; }
    NineSliceSprite* getRendererFrontCross() const { return m_cross; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    CheckBox() = default;
    ~CheckBox() override;
    void releaseUpEvent() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    NineSliceSprite* m_background = nullptr;  // children
    NineSliceSprite* m_cross = nullptr;
    bool m_selected = false;
    EventCallback m_callback;
};

}  // namespace engine::ui
