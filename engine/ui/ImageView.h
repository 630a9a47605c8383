#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class NineSliceSprite;

// A picture as a widget. Its size follows the picture while content adaptation is on (the
// default); the picture is stretched to the content size when nine-slice is on or content
// adaptation is off. Turning nine-slice on turns content adaptation off; turning it off
// restores the adaptation it had before. A picture that cannot be loaded leaves the image view
// without one (soft assertion), sized (0, 0) while adapting.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& image, ResourceType type = ResourceType::File);
    bool init() override;

    void loadTexture(const std::string& image, ResourceType type = ResourceType::File);
    const std::string& getTextureFile() const;
    ResourceType getTextureType() const;
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const;
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const;
    bool isFlippedY() const;

    NineSliceSprite* getRenderer() const { return m_renderer; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    ImageView() = default;
    ~ImageView() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    NineSliceSprite* m_renderer = nullptr;  // child
    bool m_scale9Enabled = false;
};

}  // namespace engine::ui
