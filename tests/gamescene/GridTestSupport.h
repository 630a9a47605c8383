/*
 * Provides a fixture for grid tests that need no level: a harness with a running scene, a recorder
 * in place of the platform's Java part, and helpers that build a small reel layout, tiles and
 * settings by hand. The recorder is installed before the scene runs and taken out again on
 * teardown, so a test can read what was posted from the start.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Layout.h"
#include "level/settings/GameplaySettingsData.h"
#include "level/data/SlotTile.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "support/PlainFrames.h"

namespace gridtest {

// A harness whose crash-report lines and non-fatal errors are recorded.
class GridTest : public ::testing::Test {
protected:
    // Static because the constructor calls it in its initialiser list, before any member exists.
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        return options;
    }
    // Both members are built before this body runs, so the recorder exists when it is installed.
    GridTest() : harness(options()) {
        engine::FileUtils::getInstance()->addSearchPath("gfx/");
        platform::JavaPart::install(javaPart);
        harness.runScene();
    }
    // Runs before the members are destroyed, so the recorder is uninstalled while it still exists.
    ~GridTest() override { platform::JavaPart::install(nullptr); }

    // A cached frame of the given size, on a texture of its own.
    static void addFrame(const std::string& name, int width, int height) { test_support::addPlainFrame(name, width, height); }

    // "slotgrid" with one 150 × 450 reel rectangle per reel, side by side, in a root named "GridLayer".
    engine::ui::Layout* gridLayout(int reels, float reelHeight = 450, float identifierWidth = 0) {
        engine::Node* root = engine::Node::create();
        root->setName("GridLayer");
        // Attached to the running scene, which keeps the nodes alive; the caller gets a pointer it
        // does not own.
        harness.find("")->addChild(root);
        engine::ui::Layout* layout = engine::ui::Layout::create();
        layout->setName("slotgrid");
        root->addChild(layout);
        for (int reel = 0; reel < reels; ++reel) {
            engine::ui::Layout* rect = engine::ui::Layout::create();
            rect->setName("reelRect" + std::to_string(reel));
            rect->setContentSize(engine::Size(150, reelHeight));
            // Reels touch without a gap: reel 0 starts at x = 0, reel 3 at 450.
            rect->setPosition(engine::Vec2(static_cast<float>(reel) * 150.0f, 10.0f));
            layout->addChild(rect);
        }
        // The default width of 0 leaves the identifier out, which gives a test a layout without
        // one.
        if (identifierWidth > 0) {
            engine::Node* identifier = engine::Node::create();
            identifier->setName("tileSizeidentifier");
            identifier->setContentSize(engine::Size(identifierWidth, identifierWidth));
            layout->addChild(identifier);
        }
        return layout;
    }

    static SlotTile plainTile(int id) {
        SlotTile tile;
        tile.id = id;
        tile.name = "Tile" + std::to_string(id);
        return tile;
    }

    static GameplaySettingsData gameplaySettings() { return GameplaySettingsData(SpinSettingsPerType(), false, DelayBeforeWinAnimations(false, 0.5f)); }

    // Picks the non-fatal errors out of the recorded messages by name.
    std::vector<platform::RecordingJavaPart::Message> nonFatalErrors() const {
        return javaPart->messagesNamed("_postNonFatalError");
    }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart = std::make_shared<platform::RecordingJavaPart>();
};

}  // namespace gridtest
