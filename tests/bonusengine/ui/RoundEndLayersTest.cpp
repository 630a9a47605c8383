/*
 * Drives the two layers shown at the end of a bonus round frame by frame and checks when they
 * sound, leave the scene and call back. The fixture installs a recording Java part, runs a scene
 * and copies a sound into the harness's writable folder. A test then writes a small screen file,
 * creates a layer from it and displays it on that scene. Frames are advanced by hand, so the
 * checks fall shortly before and shortly after the end of the Open animation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../support/PlayedSounds.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/ui/CompletesRoundLayer.h"
#include "bonusengine/ui/RoundOverLayer.h"
#include "core/SingletonRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/testing/Harness.h"
#include "engine/testing/SceneBuilder.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

// Step counts are built on this length: after kOpenFrames - 2 = 28 steps the animation is still
// running, and 4 more make 32, past its end.
constexpr int kOpenFrames = 30;

class RoundEndLayersTest : public engine::testing::ContractTest {
protected:
    // The harness is declared first among the members, so it exists when this body runs. The Java
    // part is installed before the scene is started.
    RoundEndLayersTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::JavaPart::install(javaPart);
        scene = harness.runScene();
        // Any valid sound will do: the name is what the test listens for.
        std::filesystem::copy_file(std::string(SLOT_RESOURCES_DIR) + "sfx/btn-click.ogg",
                                   harness.writablePath() + "/roundOver.ogg",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // This body runs before the members are destroyed, so the singletons go while the harness and
    // the Java part are still there. The Java part is uninstalled last for the same reason.
    ~RoundEndLayersTest() override {
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
    }

    // An end screen with "Open" over frames 0..30, or without any animation.
    std::string endScene(bool withOpen, const std::string& file) const {
        SceneBuilder builder(SceneNodeSpec("Node", "screen").size(400, 200));
        // Without Open the file still lasts 30 frames, so a screen that leaves at once does so for
        // want of the animation and not of a duration.
        if (withOpen) builder.animation("Open", 0, kOpenFrames);
        return builder.duration(kOpenFrames).write(file);
    }
    std::vector<std::string> sounds() { return test_support::playedSounds(harness.audio()); }

    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    engine::Scene* scene = nullptr;
};

TEST_F(RoundEndLayersTest, TheRoundOverScreenPlaysThenHidesAndCallsBackBeforeItLeaves) {
    BonusGameRoundAssetsConfig round;
    round.m_roundOverCsb = endScene(true, "RoundOver.csb");
    round.m_roundOverSfx = "roundOver";
    RoundOverLayer* layer = RoundOverLayer::create(round);
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> seen;
    // The callback reads the layer at the moment it fires, so it needs the layer alive then. The
    // two strings keep that state, which has changed by the time the steps return.
    layer->display(scene, [&] {
        seen.push_back(layer->isVisible() ? "closed while visible" : "closed hidden");
        seen.push_back(layer->getParent() == scene ? "still on the scene" : "gone");
    });
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(sounds(), std::vector<std::string>{"roundOver"});
    harness.step(kOpenFrames - 2);
    EXPECT_TRUE(seen.empty());
    harness.step(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"closed hidden", "still on the scene"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(RoundEndLayersTest, WithoutOpenAScreenLeavesAtOnceAndAnEmptySoundPlaysNothing) {
    BonusGameRoundAssetsConfig round;
    round.m_roundOverCsb = endScene(false, "Still.csb");
    RoundOverLayer* over = RoundOverLayer::create(round);
    ASSERT_NE(over, nullptr);
    int closed = 0;
    over->display(scene, [&] { ++closed; });
    // No frame has been stepped yet: the callback has to come from within display itself.
    EXPECT_EQ(closed, 1);
    CompletesRoundLayer* completes = CompletesRoundLayer::create(round.m_roundOverCsb, "");
    ASSERT_NE(completes, nullptr);
    completes->display(scene);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_TRUE(sounds().empty());
}

TEST_F(RoundEndLayersTest, TheCompletesRoundScreenStaysForItsOpenThenLeaves) {
    CompletesRoundLayer* layer = CompletesRoundLayer::create(endScene(true, "Completes.csb"), "roundOver");
    ASSERT_NE(layer, nullptr);
    layer->display(scene);
    EXPECT_EQ(sounds(), std::vector<std::string>{"roundOver"});
    harness.step(kOpenFrames - 2);
    // The one child is the layer, still up after 28 steps.
    EXPECT_EQ(scene->getChildren().size(), 1u);
    harness.step(4);
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(RoundEndLayersTest, AScreenThatCannotBeBuiltIsNotMadeAndAMissingParentIsRefused) {
    BonusGameRoundAssetsConfig round;
    round.m_roundOverCsb = "NoSuchScene.csb";
    EXPECT_EQ(RoundOverLayer::create(round), nullptr);
    EXPECT_EQ(CompletesRoundLayer::create("NoSuchScene.csb", ""), nullptr);
    // Now the screen file is a good one, which leaves the null parent as the only reason to
    // refuse.
    round.m_roundOverCsb = endScene(true, "Refused.csb");
    RoundOverLayer* over = RoundOverLayer::create(round);
    CompletesRoundLayer* completes = CompletesRoundLayer::create(round.m_roundOverCsb, "");
    ASSERT_NE(over, nullptr);
    ASSERT_NE(completes, nullptr);
    engine::testing::expectViolation([&] { over->display(nullptr, {}); }, "'parentNode' cannot be nullptr here");
    engine::testing::expectViolation([&] { completes->display(nullptr); }, "'parentNode' cannot be nullptr here");
}

}  // namespace
