#pragma once

#include <string>

#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"

namespace test_support {

// A cached frame of the given size under that name, on a texture of its own: what a view test
// needs where a sheet of the sample content has no such frame.
inline void addPlainFrame(const std::string& name, int width, int height) {
    engine::Texture* texture = engine::Texture::createWithSize(width, height);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height))),
        name);
}

}  // namespace test_support
