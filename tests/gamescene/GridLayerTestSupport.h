#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SpinLineTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/testing/SkeletonFiles.h"
#include "gamescene/GridLayer.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/TileViewProperties.h"
#include "levelassets/winanimations/WinAnimationsManager.h"

namespace gridlayertest {

// A grid layer over the spin lines of a sample level: the five-reel fixture grid scene (reels
// 150 wide, 10 apart, cells of 150; a "ReelStop" timeline per reel) for level 1, the three-reel
// one for level 3. Spin settings keep their defaults: first stop after 2.0 s, then 0.5 s between
// reels, 0.2 s when fast-stopped. The tension file is level 1's "ReelTension" ("loop_3").
// Frames are 1/60 s; every time below is seconds since the spin started.
class GridLayerTest : public spinlinetest::SpinLineTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GridLayerTest() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(SLOT_TEST_FIXTURES_DIR);
        files->addSearchPath("levels/level1/gfx/HDR/");
        gridFile = "GridLayer5.csb";
    }
    ~GridLayerTest() override {
        if (gridLayer != nullptr) {
            gridLayer->removeFromParent(true);
        }
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (engine::EventListener* listener : ownListeners) {
            dispatcher->removeEventListener(listener);
        }
    }

    // Opens the level with or without "TensionSequence" and puts its grid layer into the scene.
    void openGrid(const std::string& name, bool tension = true, bool cascading = false) {
        if (name == "level3") {
            gridFile = "GridLayer3.csb";
        }
        open(name, cascading);
        assets.hasTensionSequence = tension;
        assets.tensionSequenceName = tension ? "ReelTension" : "";
        createGridLayer();
    }
    void createGridLayer() {
        engine::Node* levelAnimations = layout->getChildByName(LevelReelAnimationManager::LevelAnimationLayerName);
        reelAnimations.init(levelAnimations, static_cast<int>(lines.size()));
        gridLayer = GridLayer::create(grid, lines, gridAnimations, winAnimations, *spinner, soundEngine, assets,
                                      itemFactory, reelAnimations, spinSettings);
        ASSERT_NE(gridLayer, nullptr);
        harness.find("")->addChild(gridLayer);
    }

    // Every reel's tile views take `view` (the items made from now on show it).
    void setAllViews(const SlotTileView& view) {
        for (auto& [id, properties] : assets.tileIdToTileViewPropertiesMap) {
            properties = TileViewProperties();
            for (TileViewDataKey key : {TileViewDataKey::Default, TileViewDataKey::Multiplier}) {
                properties.addTileView(key, view, id);
            }
        }
    }

    // A new outcome, with tension from `tensionReel` when it is not -1, then the spin starts.
    void startSpin(int tensionReel = -1, bool newOutcome = true) {
        if (newOutcome) spin();
        if (tensionReel > 0) {
            spinner->getTensionDetector().updateStartReelPosition(tensionReel - 1, static_cast<int>(lines.size()));
        }
        spinStart = elapsed;
        stopTimes.assign(lines.size(), -1);
        ended = 0;
        endTime = -1;
        gridLayer->startSpin();
    }

    // Steps frame by frame up to `seconds` after the spin start, noting when each reel is told to
    // stop and when each lands.
    void stepTo(double seconds) {
        while (elapsed - spinStart < seconds - kFrame / 2) {
            harness.step();
            elapsed += kFrame;
            for (size_t reel = 0; reel < lines.size(); ++reel) {
                if (stopTimes[reel] < 0 && lines[reel]->getSpinLineStatus() != SpinLineStatus::Spinning) {
                    stopTimes[reel] = elapsed - spinStart;
                }
            }
        }
    }
    // Steps until a reel lands; its reel index, or -1 after `limit` seconds since the spin start.
    int stepUntilLanding(double limit = 20) {
        const size_t before = stops.size();
        while (stops.size() == before && elapsed - spinStart < limit) stepTo(elapsed - spinStart + kFrame);
        return stops.size() == before ? -1 : stops.back();
    }
    void stepUntilEnded(double limit = 20) {
        while (ended == 0 && elapsed - spinStart < limit) stepTo(elapsed - spinStart + kFrame);
    }

    void listenForEnds() {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        ownListeners.push_back(dispatcher->addCustomEventListener(GridLayer::kSpinEndedEvent, [this](engine::CustomEvent*) {
            ++ended;
            endTime = elapsed - spinStart;
        }));
        ownListeners.push_back(dispatcher->addCustomEventListener(GridLayer::kGridTouchedEvent,
                                                                 [this](engine::CustomEvent*) { ++touched; }));
    }

    // The skeletal animations in the layer, in child order.
    static std::vector<engine::SkeletonNode*> skeletonsIn(const engine::Node* layer) {
        std::vector<engine::SkeletonNode*> found;
        for (engine::Node* child : layer->getChildren()) {
            if (auto* skeleton = dynamic_cast<engine::SkeletonNode*>(child)) found.push_back(skeleton);
        }
        return found;
    }

    // "<name>.json" and ".atlas" in the writable folder; the name to load it by.
    std::string writeSkeleton(const std::string& name, const std::vector<std::string>& animations) {
        return engine::testing::writeSkeletonFiles(harness.writablePath() + name, animations, 150, 450);
    }
    int countOf(const std::vector<std::string>& names, const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    int crashLinesContaining(const std::string& text) const {
        const std::vector<std::string> lines = javaPart->crashLogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    GridAnimationManager gridAnimations;
    WinAnimationsManager winAnimations;
    LevelReelAnimationManager reelAnimations{soundEngine};
    GridLayer* gridLayer = nullptr;
    std::vector<engine::EventListener*> ownListeners;
    double elapsed = 0;
    double spinStart = 0;
    std::vector<double> stopTimes;
    int ended = 0;
    double endTime = -1;
    int touched = 0;
};

}  // namespace gridlayertest
