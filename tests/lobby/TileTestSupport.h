#pragma once

#include <string>

#include "CatalogueTestSupport.h"
#include "engine/scene/Scene.h"
#include "lobby/LevelButtonDownloader.h"

namespace tiletest {

using namespace cataloguetest;

// The app's own scenes, pictures and level 1's button parts, behind the test's fixtures.
inline void addAppResources() {
    const std::string resources = SLOT_RESOURCES_DIR;
    engine::FileUtils::getInstance()->addSearchPath(resources + "gfx/CSB/");
    engine::FileUtils::getInstance()->addSearchPath(resources + "gfx/");
    engine::FileUtils::getInstance()->addSearchPath(resources);
}

// The catalogue's fixtures with the app's own scenes, pictures and level 1's button parts behind
// them, and a running scene to put tiles in.
class TileTest : public CatalogueTest {
protected:
    TileTest() {
        addAppResources();
        scene = harness.runScene();
    }
    static Value partsRow(int level) { return row(level, {{"LevelButtonParts_HDR", fileObject("b/parts.zip")}}); }
    // A downloaded parts description: its folder in the writable path becomes the parts folder.
    void downloadParts(int level, const std::string& text) {
        writeFile(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(level), text);
    }

    engine::Scene* scene = nullptr;
};

}  // namespace tiletest
