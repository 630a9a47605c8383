/*
 * Keeps one child sprite in step with a picture, a target size and a fill fraction. A new picture
 * goes through pictureChanged, which records the whole frame and its original size; changes of
 * size, mode or fill go straight to layoutSprite, which works out scale, anchor and position again
 * from the recorded values. A cropped fill replaces the frame held by the sprite, so later layouts
 * and copies start from m_fullFrame and not from what the sprite currently shows.
 */
#include "engine/ui/NineSliceSprite.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine::ui {

NineSliceSprite* NineSliceSprite::create() { return createObject<NineSliceSprite>(); }

NineSliceSprite* NineSliceSprite::create(const std::string& image, ResourceType type) {
    NineSliceSprite* sprite = create();
    if (sprite != nullptr) {
        sprite->loadPicture(image, type);
    }
    return sprite;
}

NineSliceSprite::~NineSliceSprite() = default;

// The other methods use m_sprite without a null check, so init fails when the sprite cannot be
// created. The cascade flags let opacity and colour set on this node reach the sprite that draws
// the picture.
bool NineSliceSprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacity(true);
    setCascadeColor(true);
    m_sprite = Sprite::create();
    if (m_sprite == nullptr) return false;
    addChild(m_sprite);
    return true;
}

bool NineSliceSprite::loadSpritePicture(Sprite* sprite, const std::string& image, ResourceType type) {
    if (sprite == nullptr) return false;
    if (image.empty()) {
        sprite->setTexture(static_cast<Texture*>(nullptr));
        return false;
    }
    if (type == ResourceType::Frame) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrame(image);
        ENGINE_SOFT_ASSERT(frame != nullptr, "widget picture: sprite frame '" + image + "' is not cached");
        if (frame == nullptr) {
            sprite->setTexture(static_cast<Texture*>(nullptr));
            return false;
        }
        sprite->setSpriteFrame(frame);
        return true;
    }
    Texture* texture = TextureCache::getInstance()->addImage(image);
    ENGINE_SOFT_ASSERT(texture != nullptr, "widget picture: image '" + image + "' cannot be loaded");
    // After a failed load this passes null, which clears the picture just as an empty name does.
    sprite->setTexture(texture);
    return texture != nullptr;
}

bool NineSliceSprite::loadPicture(const std::string& image, ResourceType type) {
    // The name and type are stored even when loading fails, so getPictureName gives what was asked
    // for and hasPicture tells whether it is shown.
    m_pictureName = image;
    m_pictureType = type;
    loadSpritePicture(m_sprite, image, type);
    pictureChanged();
    return hasPicture();
}

void NineSliceSprite::setSpriteFrame(SpriteFrame* frame) {
    // A frame handed in directly comes without a name, so the name of the previous picture must
    // not linger.
    m_pictureName.clear();
    m_pictureType = ResourceType::Frame;
    if (frame != nullptr) {
        m_sprite->setSpriteFrame(frame);
    } else {
        m_sprite->setTexture(static_cast<Texture*>(nullptr));
    }
    pictureChanged();
}

void NineSliceSprite::copyPictureFrom(const NineSliceSprite& other) {
    // Takes the whole frame, since the one in the other sprite may be cropped to its fill. The
    // fill and the preferred size of this object stay as they are.
    if (other.m_fullFrame) {
        m_sprite->setSpriteFrame(other.m_fullFrame.get());
    } else {
        m_sprite->setTexture(static_cast<Texture*>(nullptr));
    }
    m_pictureName = other.m_pictureName;
    m_pictureType = other.m_pictureType;
    m_capInsets = other.m_capInsets;
    m_scale9Enabled = other.m_scale9Enabled;
    m_sprite->setFlippedX(other.isFlippedX());
    m_sprite->setFlippedY(other.isFlippedY());
    pictureChanged();
}

bool NineSliceSprite::hasPicture() const { return m_fullFrame != nullptr; }

// Must run right after m_sprite received a new picture and before layoutSprite can crop it;
// otherwise m_fullFrame would record a cropped part as the whole.
void NineSliceSprite::pictureChanged() {
    m_fullFrame = m_sprite->getSpriteFrame();
    m_originalSize = m_fullFrame ? m_sprite->getContentSize() : Size::ZERO;
    if (!m_preferredSizeSet) {
        // Calls Node's version because the override here would set m_preferredSizeSet and stop the
        // size from following later pictures.
        Node::setContentSize(m_originalSize);
    }
    layoutSprite();
}

void NineSliceSprite::setPreferredSize(const Size& size) {
    m_preferredSizeSet = true;
    Node::setContentSize(size);
    layoutSprite();
}

void NineSliceSprite::setContentSize(const Size& size) { setPreferredSize(size); }

// The flag affects the layout just for a fill below 1, where it rules out cropping.
void NineSliceSprite::setScale9Enabled(bool enabled) {
    m_scale9Enabled = enabled;
    layoutSprite();
}

void NineSliceSprite::setFill(float fraction, bool fromRight) {
    m_fill = std::clamp(fraction, 0.0f, 1.0f);
    m_fillFromRight = fromRight;
    layoutSprite();
}

void NineSliceSprite::setFlippedX(bool flipped) { m_sprite->setFlippedX(flipped); }
void NineSliceSprite::setFlippedY(bool flipped) { m_sprite->setFlippedY(flipped); }
bool NineSliceSprite::isFlippedX() const { return m_sprite->isFlippedX(); }
bool NineSliceSprite::isFlippedY() const { return m_sprite->isFlippedY(); }

void NineSliceSprite::layoutSprite() {
    const Size& size = getContentSize();
    if (!m_fullFrame) {
        m_sprite->setScale(1.0f);
        m_sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_sprite->setPosition(size.width / 2, size.height / 2);
        return;
    }
    // Scale from original to target size: a picture 100 wide shown 200 wide gets 2. A zero
    // original size falls back to 1 and avoids a division by zero.
    const float scaleX = m_originalSize.width > 0 ? size.width / m_originalSize.width : 1.0f;
    const float scaleY = m_originalSize.height > 0 ? size.height / m_originalSize.height : 1.0f;
    const Rect& rect = m_fullFrame->getRect();
    // A plain (untrimmed, unrotated) picture can be cropped by its rectangle; anything else
    // shrinks, as a nine-slice picture does.
    const bool croppable = !m_scale9Enabled && !m_fullFrame->isRotated() && rect.size == m_originalSize;
    // Setting the whole frame again undoes a crop left by an earlier, smaller fill.
    if (m_fill >= 1.0f) {
        m_sprite->setSpriteFrame(m_fullFrame.get());
        m_sprite->setScale(scaleX, scaleY);
        m_sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_sprite->setPosition(size.width / 2, size.height / 2);
        return;
    }
    RefPtr<SpriteFrame> full = m_fullFrame;  // setTextureRect replaces the sprite's frame
    m_sprite->setSpriteFrame(full.get());
    if (croppable) {
        // With a rectangle at x = 10, 100 wide, and a fill of 0.25 the crop is 25 wide, starting
        // at 10 from the left or at 85 from the right. The scale stays that of the whole picture,
        // so at scale 2 it covers 50 of 200 points.
        const float width = rect.size.width * m_fill;
        const float x = m_fillFromRight ? rect.origin.x + rect.size.width - width : rect.origin.x;
        m_sprite->setTextureRect(Rect(x, rect.origin.y, width, rect.size.height));
        m_sprite->setScale(scaleX, scaleY);
    } else {
        // The whole picture is squeezed into the filled part: 100 wide at scale 2 and fill 0.25
        // also gives 50 points.
        m_sprite->setScale(scaleX * m_fill, scaleY);
    }
    // The anchor sits on the side the fill starts from, so that edge stays put while the fill
    // changes.
    if (m_fillFromRight) {
        m_sprite->setAnchorPoint(Vec2(1.0f, 0.5f));
        m_sprite->setPosition(size.width, size.height / 2);
    } else {
        m_sprite->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_sprite->setPosition(0.0f, size.height / 2);
    }
}

}  // namespace engine::ui
