#include "shell/startup/PreloadGameCommonAssets.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

const std::vector<std::string>& PreloadGameCommonAssets::getTextureNames() {
    // Levels 0 and 4 have no add-ons sheet.
    static const std::vector<std::string> names = {
        "BebasNeue_WhiteBlack_font_128.png",
        "BebasNeue_WhiteBlue_font_128.png",
        "Impact_GoldWin_font_250.png",
        "Impact_GreyWin_font_128.png",
        "Neuron_White_font_128.png",
        "Neuron_WhiteBlack_font_128.png",
        "Neuron_WhiteBlue_font_128.png",
        "MoreGames/MoreGameButtonAssets.png",
        "HUD.png",
        "levelButtonGfx/ComingSoonButton.png",
        "levelButtonGfx/Level0ButtonGraphics.png",
        "levelButtonGfx/Level1ButtonAddOns.png",
        "levelButtonGfx/Level1ButtonGraphics.png",
        "levelButtonGfx/Level2ButtonAddOns.png",
        "levelButtonGfx/Level2ButtonGraphics.png",
        "levelButtonGfx/Level3ButtonAddOns.png",
        "levelButtonGfx/Level3ButtonGraphics.png",
        "levelButtonGfx/Level4ButtonGraphics.png",
    };
    return names;
}

void PreloadGameCommonAssets::process() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::string& name : getTextureNames()) {
        textures->addImageAsync(name, &PreloadGameCommonAssets::onTextureLoaded);
    }
}

std::string PreloadGameCommonAssets::sheetNameFor(const std::string& texturePath) {
    const size_t slash = texturePath.rfind('/');
    std::string name = slash == std::string::npos ? texturePath : texturePath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.resize(dot);
    }
    return name + ".plist";
}

void PreloadGameCommonAssets::onTextureLoaded(engine::Texture* texture) {
    if (texture == nullptr) {
        return;
    }
    keptAssets().emplace_back(texture);
    const std::string sheet = sheetNameFor(texture->getPath());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesFromFile(sheet);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathFor(sheet);
    if (fullPath.empty()) {
        return;
    }
    const engine::ValueMap sheetMap = files->readValueMap(fullPath);
    const auto found = sheetMap.find("frames");
    if (found == sheetMap.end() || !found->second.isMap()) {
        return;
    }
    for (const auto& [frameName, frame] : found->second.asValueMap()) {
        if (engine::SpriteFrame* spriteFrame = frames->getSpriteFrame(frameName)) {
            keptAssets().emplace_back(spriteFrame);
        }
    }
}

std::vector<engine::RefPtr<engine::Ref>>& PreloadGameCommonAssets::keptAssets() {
    static std::vector<engine::RefPtr<engine::Ref>> assets;
    return assets;
}
