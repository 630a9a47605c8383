#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Ref.h"
#include "shell/ILoadingTask.h"

namespace engine {
class Texture;
}

// Starts loading the textures that the lobby and every game share (fonts, the HUD, the game
// buttons) and keeps each, with every frame of its sprite sheet, for the rest of the run, so that
// dropping unused textures or frames never unloads them. The chain does not wait: the loads finish
// on the texture loader while the next tasks run. A texture that fails is skipped silently.
class PreloadGameCommonAssets final : public ILoadingTask {
public:
    static const std::vector<std::string>& getTextureNames();

    explicit PreloadGameCommonAssets(int weight) : ILoadingTask(weight) {}

    void process() override;

    // The sheet beside a texture: its file name without folders and extension, + ".plist"
    // ("fonts/Foo.png" gives "Foo.plist").
    static std::string sheetNameFor(const std::string& texturePath);
    // What the loads keep; released when the game factory goes, at the end of the run.
    static const std::vector<engine::RefPtr<engine::Ref>>& getKeptAssets() { return keptAssets(); }
    static void releaseKeptAssets() { keptAssets().clear(); }

private:
    static void onTextureLoaded(engine::Texture* texture);
    static std::vector<engine::RefPtr<engine::Ref>>& keptAssets();
};
