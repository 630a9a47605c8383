/*
 * Checks the loading scene that draws its progress with engine widgets and, for two rules of
 * create, the one with a native screen as well. A test that needs a special screen file chooses it
 * before calling create, which gives null when the file lacks something required. The progress
 * tests call setProgress and read the caption, bar and marker straight back from the node tree,
 * with no frame in between. The close button tests show the scene through ViewManager and step
 * simulated time, because the button waits for a delay.
 */
#include <string>
#include <vector>

#include "LoadingSceneTestSupport.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "shell/LoadingSceneWithEngineUI.h"
#include "shell/LoadingSceneWithNativeUI.h"

namespace {

using engine::testing::expectViolation;

class EngineUILoadingSceneTest : public shelltest::LoadingSceneTest {
protected:
    engine::Node* loadingNode(LoadingSceneWithEngineUI* scene) const { return scene->getLoadingNode(); }
    std::string caption(LoadingSceneWithEngineUI* scene) const {
        auto* text = harness.findAs<engine::ui::BitmapText>("txtLoadingProgress", scene->getLoadingNode());
        return text != nullptr ? text->getString() : "<no caption>";
    }
    // Searched at any depth: the sliding style puts a clipping node between the loading node and
    // the bar, so a search among direct children would miss it there.
    engine::Sprite* movingBar(LoadingSceneWithEngineUI* scene) const {
        return harness.findAs<engine::Sprite>("**/progressMoveBar", scene->getLoadingNode());
    }
    // The marker is a child of the background, so its x is measured within the background, from 0
    // up to the background's width.
    engine::Sprite* marker(LoadingSceneWithEngineUI* scene) const {
        return harness.findAs<engine::Sprite>("progressBarBg/progressMarker", scene->getLoadingNode());
    }
    engine::ui::LoadingBar* fillBar(LoadingSceneWithEngineUI* scene) const {
        return harness.findAs<engine::ui::LoadingBar>("progressFillBar", scene->getLoadingNode());
    }
    engine::ui::Button* closeButton(LoadingSceneWithEngineUI* scene) const {
        return harness.findAs<engine::ui::Button>("btnClose", scene->getRootNode());
    }
};

TEST_F(EngineUILoadingSceneTest, TheRootsTextPicksTheBarStyleInAnyLetterCase) {
    const struct {
        const char* style;  // "" = the root carries no text at all
        bool created;
        bool sliding;
    } cases[] = {
        {"bar_fill", true, false},   {"BAR_FILL", true, false}, {"Bar_Move", true, true},
        {"bar_slide", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Each pass puts its own folder at the front of the search path, so the newest copy wins
        // over those of the passes before.
        useSlidingScreenWithStyle(c.style);
        engine::RefPtr<LoadingSceneWithEngineUI> scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
        ASSERT_EQ(scene != nullptr, c.created);
        if (!scene) {
            continue;
        }
        // The type is reported as the file spells it: "Bar_Move" selects sliding but is not folded
        // to "bar_move".
        EXPECT_EQ(scene->getProgressBarType(), c.style);
        // Only the sliding style moves the bar into a clipping node.
        engine::Node* barParent = movingBar(scene.get())->getParent();
        EXPECT_EQ(dynamic_cast<engine::ClippingNode*>(barParent) != nullptr, c.sliding);
    }
}

TEST_F(EngineUILoadingSceneTest, TheArtworkSitsInItsSlotAndTheCaptionShowsTheTruncatedPercentage) {
    engine::RefPtr<LoadingSceneWithEngineUI> scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
    ASSERT_TRUE(scene);
    EXPECT_NE(harness.find("centerContainer/levelButtonNode/artwork", scene->getRootNode()), nullptr);
    EXPECT_EQ(caption(scene.get()), "LOADING... 0%");
    const struct {
        float progress;
        const char* caption;
    } cases[] = {
        {42.9f, "LOADING... 42%"}, {99.99f, "LOADING... 99%"}, {100, "LOADING... 100%"}, {0.5f, "LOADING... 0%"}};
    for (const auto& c : cases) {
        // Fractions are cut off, not rounded: 99.99 reads 99%, so 100% appears only once loading
        // is complete, and 0.5 still reads 0%.
        scene->setProgress(c.progress);
        EXPECT_EQ(caption(scene.get()), c.caption) << c.progress;
    }
}

TEST_F(EngineUILoadingSceneTest, TheSlidingBarComesInFromTheBackgroundsLeftEdgeClippedByIt) {
    useFixtureScenes("sliding");
    engine::RefPtr<LoadingSceneWithEngineUI> scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
    ASSERT_TRUE(scene);
    engine::Sprite* bar = movingBar(scene.get());
    ASSERT_NE(bar, nullptr);
    // The bar already stands at its start before any setProgress. From there it moves 4 units per
    // percent: 300 + 4 × 50 = 500 and 300 + 4 × 100 = 700.
    EXPECT_FLOAT_EQ(bar->getPositionX(), 300);
    scene->setProgress(50);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 500);
    scene->setProgress(100);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 700);

    auto* clip = dynamic_cast<engine::ClippingNode*>(bar->getParent());
    ASSERT_NE(clip, nullptr);
    engine::Node* background = harness.find("progressBarBg", loadingNode(scene.get()));
    EXPECT_EQ(clip->getStencil(), background);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(clip->getParent(), loadingNode(scene.get()));
    // The background serves as the stencil and still stays a child of the loading node.
    EXPECT_EQ(background->getParent(), loadingNode(scene.get()));

    // A hidden bar is no longer moved: 25% would put it at 400, but it keeps the 700 of the last
    // call while the caption goes on.
    bar->setVisible(false);
    scene->setProgress(25);
    EXPECT_FLOAT_EQ(bar->getPositionX(), 700);
    EXPECT_EQ(caption(scene.get()), "LOADING... 25%");
}

TEST_F(EngineUILoadingSceneTest, TheFillingBarFillsAndItsMarkerRidesOnTheBackgroundAboveEverything) {
    engine::RefPtr<LoadingSceneWithEngineUI> scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
    ASSERT_TRUE(scene);
    engine::Sprite* riding = marker(scene.get());
    ASSERT_NE(riding, nullptr);
    const float width = harness.find("progressBarBg", loadingNode(scene.get()))->getBoundingBox().size.width;
    EXPECT_FLOAT_EQ(riding->getGlobalZOrder(), 1000);
    for (float progress : {0.0f, 37.5f, 100.0f}) {
        scene->setProgress(progress);
        // Position and fill keep the fraction that the caption drops, so 37.5 gives 37.5% of the
        // width.
        EXPECT_FLOAT_EQ(riding->getPositionX(), width * progress / 100) << progress;
        EXPECT_FLOAT_EQ(fillBar(scene.get())->getPercent(), progress) << progress;
    }
    // Hiding the marker freezes it at the full width left by the loop's last pass, while the fill
    // bar still follows to 10.
    riding->setVisible(false);
    scene->setProgress(10);
    EXPECT_FLOAT_EQ(riding->getPositionX(), width);
    EXPECT_FLOAT_EQ(fillBar(scene.get())->getPercent(), 10);
}

TEST_F(EngineUILoadingSceneTest, AScreenWithoutMarkerAndFillBarStillShowsItsCaption) {
    useFixtureScenes("no-marker");
    engine::RefPtr<LoadingSceneWithEngineUI> scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
    ASSERT_TRUE(scene);
    scene->setProgress(30);
    EXPECT_EQ(caption(scene.get()), "LOADING... 30%");
    // One line for each of the two missing widgets; neither stops the scene from being created.
    EXPECT_EQ(crashLines("UIChildCaster::getChildByName"), 2u);
}

TEST_F(EngineUILoadingSceneTest, ProgressOutsideTheRangeIsReportedOnceAndAppliedAsItIs) {
    engine::RefPtr<LoadingSceneWithEngineUI> scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
    ASSERT_TRUE(scene);
    const float width = harness.find("progressBarBg", loadingNode(scene.get()))->getBoundingBox().size.width;
    // Emptied here so that the count below covers only the call with 120.
    engine::clearSoftAssertionRecord();
    scene->setProgress(120);
    EXPECT_EQ(harness.softAssertions().size(), 1u);
    // The marker is not held back and ends a fifth of the width beyond the right edge.
    EXPECT_FLOAT_EQ(marker(scene.get())->getPositionX(), width * 1.2f);
    EXPECT_FLOAT_EQ(fillBar(scene.get())->getPercent(), 100);  // the bar widget holds itself at full
    EXPECT_EQ(caption(scene.get()), "LOADING... 120%");
    // Far beyond any percentage the caption still reads a number instead of overflowing.
    scene->setProgress(1e20f);
    // This is the largest 32-bit int. Converting 1e20 to int directly is undefined in C++, so the
    // value has to be limited before the conversion.
    EXPECT_EQ(caption(scene.get()), "LOADING... 2147483647%");
}

// Null artwork breaks the contract of create and is reported as a violation, unlike an incomplete
// screen file, which only gives a null scene.
TEST_F(EngineUILoadingSceneTest, ANullArtworkNodeIsACallersError) {
    expectViolation([] { LoadingSceneWithEngineUI::create(nullptr, nullptr); },
                    "displayImagePath cannot be a blank string");
    expectViolation([] { LoadingSceneWithNativeUI::create(nullptr, nullptr, nullptr); },
                    "displayImagePath cannot be a blank string");
}

TEST_F(EngineUILoadingSceneTest, AScreenWithoutARequiredNodeGivesNoSceneOfEitherKind) {
    useFixtureScenes("no-loading-node");
    EXPECT_EQ(LoadingSceneWithEngineUI::create(artwork(), [] {}), nullptr);
    EXPECT_EQ(LoadingSceneWithNativeUI::create(artwork(), nullptr, nullptr), nullptr);
    // One line from each of the two create calls above.
    EXPECT_EQ(crashLines("UIChildCaster::getChildByName"), 2u);
}

TEST_F(EngineUILoadingSceneTest, WithoutACloseCallbackTheCloseButtonKeepsTheEditorsState) {
    useFixtureScenes("sliding");
    LoadingSceneWithEngineUI* scene = LoadingSceneWithEngineUI::create(artwork(), nullptr);
    ASSERT_NE(scene, nullptr);
    ViewManager::showScene(scene);
    // Longer than the ten seconds after which a button with a callback appears, so a timer started
    // by mistake would show up here.
    harness.stepSeconds(11);
    engine::ui::Button* button = closeButton(scene);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->getPosition(), engine::Vec2(10, 10));
}

TEST_F(EngineUILoadingSceneTest, TheCloseButtonAppearsAfterTenSecondsInTheCornerAndWorksOnce) {
    useFixtureScenes("sliding");
    int closes = 0;
    LoadingSceneWithEngineUI* scene = LoadingSceneWithEngineUI::create(artwork(), [&closes] { ++closes; });
    ASSERT_NE(scene, nullptr);
    engine::ui::Button* button = closeButton(scene);
    EXPECT_FALSE(button->isVisible());
    // The fixture's button is 80 x 60 in a 2048 x 1152 visible area.
    EXPECT_EQ(button->getPosition(), engine::Vec2(2048 - 40, 1152 - 30));

    ViewManager::showScene(scene);
    // The two steps end at 9.9 and 10.1 seconds, on either side of the ten-second delay.
    harness.stepSeconds(9.9);
    EXPECT_FALSE(button->isVisible());
    harness.stepSeconds(0.2);
    EXPECT_TRUE(button->isVisible());

    // Touching down alone does not close; the press counts when the touch ends.
    scene->closeButtonPressed(button, engine::ui::Widget::TouchEventType::Began);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(harness.tap(button));
    // The button stays visible and still takes the second tap, so it is the scene that has to
    // ignore the repeat.
    EXPECT_TRUE(harness.tap(button));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(button->isVisible());
}

TEST_F(EngineUILoadingSceneTest, ACloseCallbackThatPressesAgainOrLeavesTheSceneRunsOnce) {
    useFixtureScenes("sliding");
    int closes = 0;
    // Declared before the callback, which captures it by reference and reads it only when pressed,
    // after create has assigned it.
    LoadingSceneWithEngineUI* scene = nullptr;
    scene = LoadingSceneWithEngineUI::create(artwork(), [&] {
        ++closes;
        // A press from inside the callback: the scene must note that it has closed before it runs
        // the callback, or this call would recurse without end.
        scene->closeButtonPressed(nullptr, engine::ui::Widget::TouchEventType::Ended);
        ViewManager::showScene(engine::Scene::create());
    });
    ASSERT_NE(scene, nullptr);
    ViewManager::showScene(scene);
    harness.stepSeconds(10.1);
    harness.tap(closeButton(scene));
    EXPECT_EQ(closes, 1);
    harness.step();
    // Only the address is compared, since the scene may already be gone after the switch.
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), scene);
}

}  // namespace
