#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/SkeletonFiles.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "gamescene/SpinItem.h"
#include "level/data/SlotTile.h"
#include "levelassets/SlotTileView.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/tiles/SimulationTile.h"

// A running scene on the manual clock (1/60 s a frame) whose crash-report lines are recorded. The
// sample content's "gfx/" folder is searched too, for the circular border's frame sheet.
class AnimationBankTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // `resourceRoot` "" is the fixtures folder.
    explicit AnimationBankTest(const std::string& resourceRoot = "")
        : harness(engine::testing::HarnessOptions{.resourceRoot = resourceRoot}) {
        platform::JavaPart::install(javaPart);
        engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_RESOURCES_DIR) + "gfx/");
        scene = harness.runScene();
        tile.id = 1;
        tile.name = "Tile1";
    }
    ~AnimationBankTest() override {
        platform::JavaPart::install(nullptr);
        AnalyticsHandler::destroyInstance();
    }

    // "<name>.json" and "<name>.atlas" in the writable folder, each animation 1 s long; the name
    // to create the skeleton by (a full path without extension).
    std::string writeSkeleton(const std::string& name, const std::vector<std::string>& animations) {
        return engine::testing::writeSkeletonFiles(harness.writablePath() + name, animations, 100, 100);
    }

    std::vector<std::string> crashLines() const { return javaPart->crashLogLines(); }

    // A one-cell spin item of `view` in the scene.
    SpinItem* spinItem(const SlotTileView& view) {
        engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
        if (!cache->hasSpriteFrame("1_item.png")) {
            cache->addSpriteFrame(
                engine::SpriteFrame::create(engine::Texture::createWithSize(150, 150), engine::Rect(0, 0, 150, 150)),
                "1_item.png");
        }
        SpinItem* item = SpinItem::create(SimulationTile(&tile, 1), view, engine::Size(150, 150), 1.0f, "1_item.png");
        EXPECT_NE(item, nullptr);
        scene->addChild(item);
        return item;
    }

    // Steps to `seconds` after the start (rounded to whole frames), counting from `frame`.
    void stepTo(double seconds, int& frame) {
        const int target = static_cast<int>(seconds / kFrame + 0.5);
        harness.step(target - frame);
        frame = target;
    }

    engine::testing::Harness harness;  // fixtures folder, throwing contract handler
    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
    engine::Scene* scene = nullptr;
    SlotTile tile;
};
