#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace engine::ui {

// A picture drawn at a preferred size: nine-slice (corners kept by the cap insets, the rest
// stretched) or, with nine-slice off, a plain stretch. Headless it keeps the inner sprite (the
// source picture), the cap insets and the size; a renderer draws the slices from those.
//
// The content size is the preferred size. Until a preferred size is set it is the picture's
// original size, following each new picture.
//
// Bars (loading bars, slider progress) show a part of the picture from one side with setFill:
// with nine-slice on the drawn width shrinks; with nine-slice off the picture is cropped. A
// rotated or trimmed sheet frame cannot be cropped by its rectangle and shrinks instead.
class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create();  // no picture, size (0, 0)
    // A picture that cannot be loaded leaves the sprite without one (soft assertion).
    static NineSliceSprite* create(const std::string& image, ResourceType type = ResourceType::File);

    // "" clears the picture. A name that cannot be loaded clears it too and raises a soft
    // assertion naming it. True when a picture is shown afterwards.
    bool loadPicture(const std::string& image, ResourceType type);
    void setSpriteFrame(SpriteFrame* frame);  // null clears the picture
    // Same picture, insets, nine-slice flag and flips as `other`, without looking anything up.
    void copyPictureFrom(const NineSliceSprite& other);
    bool hasPicture() const;
    Sprite* getSprite() const { return m_sprite; }
    const std::string& getPictureName() const { return m_pictureName; }
    ResourceType getPictureType() const { return m_pictureType; }

    void setCapInsets(const Rect& insets) { m_capInsets = insets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return m_originalSize; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }

    // The part of the picture shown, 0..1, measured from the left (or from the right).
    void setFill(float fraction, bool fromRight);
    float getFill() const { return m_fill; }
    bool isFillFromRight() const { return m_fillFromRight; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const;
    bool isFlippedY() const;

    // Same as setPreferredSize: the picture is drawn at this size.
    void setContentSize(const Size& size) override;

    // Loads a picture into any sprite: "" clears it; a name that cannot be loaded clears it and
    // raises a soft assertion. True when the sprite shows a picture afterwards.
    static bool loadSpritePicture(Sprite* sprite, const std::string& image, ResourceType type);

protected:
    NineSliceSprite() = default;
    ~NineSliceSprite() override;
    bool init() override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    void pictureChanged();
    void layoutSprite();

    Sprite* m_sprite = nullptr;        // child; held through the child list
    RefPtr<SpriteFrame> m_fullFrame;   // the whole picture, kept for cropping
    std::string m_pictureName;
    ResourceType m_pictureType = ResourceType::File;
    Rect m_capInsets;
    Size m_originalSize;
    bool m_preferredSizeSet = false;
    bool m_scale9Enabled = true;
    float m_fill = 1.0f;
    bool m_fillFromRight = false;
};

}  // namespace engine::ui
