#include "shell/tasks/PreloadGameAssets.h"

#include <string>

#include "commonui/CommonModule.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "hud/taptile/TapTileManager.h"

namespace {

// The sheet beside a texture, named as the win-border views load it: the texture's name with
// ".plist" for its extension, in the same folder.
std::string sheetOf(const std::string& textureName) {
    const size_t dot = textureName.rfind('.');
    return (dot == std::string::npos ? textureName : textureName.substr(0, dot)) + ".plist";
}

}  // namespace

void PreloadGameAssets::process() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    textures->addImageAsync(kBigWinFontTexture);
    textures->addImageAsync(kGoldWinFontTexture);
    CommonModule::preLoadLevelGraphics();
    const std::string tapTile = TapTileManager::tapTileAnimationName;
    // Created only to fill the skeleton caches; the autorelease pool lets it go.
    engine::SkeletonNode::createFromFiles(tapTile + ".json", tapTile + ".atlas", 1.0f);
    textures->addImageAsync(kWinBorderTexture, [](engine::Texture* texture) {
        if (texture != nullptr) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(sheetOf(kWinBorderTexture));
        }
    });
}
