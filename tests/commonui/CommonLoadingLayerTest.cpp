/*
 * Checks the loading overlay that lies over a scene: its look and spin, the delayed close button,
 * its handling of the back key and of touches, and what it logs on entering and leaving. Most
 * overlays come from CommonModuleUtils, where an empty callback means no close button, and one is
 * created directly with its own colour. Time passes only through harness.step, where 60 steps make
 * a second.
 */
#include <functional>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModuleUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

using commonuitest::PopupTest;

namespace {

class CommonLoadingLayerTest : public PopupTest {};

TEST_F(CommonLoadingLayerTest, TheStandardOverlayIsTranslucentAndSpinsAFullTurnEveryHalfSecond) {
    CommonLoadingLayer* overlay = CommonModuleUtils::getLoadingLayer({});
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getColor(), engine::Color3B(0, 2, 12));
    EXPECT_EQ(overlay->getOpacity(), 180);
    EXPECT_EQ(overlay->getContentSize(), engine::Size(2048, 1152));
    scene->addChild(overlay);
    engine::Sprite* spinner = overlay->getSpinner();
    ASSERT_NE(spinner, nullptr);
    // The spinner sits at the centre of the overlay: 2048 / 2 and 1152 / 2.
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(1024, 576));
    EXPECT_NE(spinner->getSpriteFrame(), nullptr);
    // Half a second is 30 steps, so 15 steps make half a turn. The angle keeps growing instead of
    // wrapping, which is why 60 steps read 720 and not 0.
    harness.step(15);
    EXPECT_NEAR(spinner->getRotation(), 180.0f, 0.01f);
    harness.step(15);
    EXPECT_NEAR(spinner->getRotation(), 360.0f, 0.01f);
    harness.step(30);
    EXPECT_NEAR(spinner->getRotation(), 720.0f, 0.01f);
}

TEST_F(CommonLoadingLayerTest, TheCloseButtonExistsOnlyWithACallbackAndShowsAfterTenSeconds) {
    CommonLoadingLayer* plain = CommonModuleUtils::getLoadingLayer({});
    scene->addChild(plain);
    EXPECT_EQ(plain->getCloseButton(), nullptr);

    int closes = 0;
    CommonLoadingLayer* cancellable = CommonModuleUtils::getLoadingLayer([&closes] { ++closes; });
    scene->addChild(cancellable);
    engine::ui::Button* close = cancellable->getCloseButton();
    ASSERT_NE(close, nullptr);
    // In the top-right corner.
    const engine::Rect box = close->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMaxX(), 2048.0f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 1152.0f);

    // One step short of the 600 that make ten seconds. The button exists but is hidden, and a tap
    // on it must not reach the callback.
    harness.step(599);
    EXPECT_FALSE(close->isVisible());
    harness.tap(close);
    EXPECT_EQ(closes, 0);
    harness.step();
    EXPECT_TRUE(close->isVisible());
    harness.tap(close);
    EXPECT_EQ(closes, 1);
    // The second tap counts as well, so a tap neither removes the overlay nor disables its button.
    harness.tap(close);
    EXPECT_EQ(closes, 2);
    // Still only the spinner on the plain overlay.
    EXPECT_EQ(plain->getCloseButton(), nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 1u);
}

TEST_F(CommonLoadingLayerTest, TheBackKeyIsHandledOnlyWhenEnabled) {
    // passesOn tells whether the key also reaches the listener behind the overlay. It follows the
    // flag alone: with the flag on and no callback, the key is swallowed although nothing is
    // called.
    const struct {
        const char* what;
        bool enabled;
        bool withCallback;
        int callbacks;
        bool passesOn;
    } cases[] = {
        {"flag off, callback", false, true, 0, true},
        {"flag off, no callback", false, false, 0, true},
        {"flag on, no callback", true, false, 0, false},
        {"flag on, callback", true, true, 1, true},
    };
    int backsBehind = 0;
    listenForBackBehind(&backsBehind);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int callbacks = 0;
        std::function<void()> onClose;
        if (c.withCallback) {
            onClose = [&callbacks] { ++callbacks; };
        }
        engine::RefPtr<CommonLoadingLayer> overlay = CommonModuleUtils::getLoadingLayer(onClose);
        overlay->m_isBackKeyEnabled = c.enabled;
        scene->addChild(overlay.get());
        // The listener is registered once and its counter runs on through all the cases, so each
        // case looks at the difference.
        const int before = backsBehind;
        harness.pressBack();
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(backsBehind - before, c.passesOn ? 1 : 0);
        // An overlay left in the scene could still take the key meant for the next case.
        overlay->removeFromParent();
    }
}

TEST_F(CommonLoadingLayerTest, NothingUnderTheOverlayGetsATouch) {
    int behindTaps = 0;
    engine::ui::Button* behind = addButtonBehind(engine::Vec2(300, 300), engine::Size(200, 200), &behindTaps);
    CommonLoadingLayer* overlay = CommonModuleUtils::getLoadingLayer([] {});
    scene->addChild(overlay);
    // By now the close button is visible too, so the touches meet the overlay with everything
    // shown.
    harness.step(600);
    for (const engine::Vec2& point : {engine::Vec2(300, 300), engine::Vec2(1024, 576), engine::Vec2(1, 1)}) {
        EXPECT_TRUE(harness.tapAt(point));
    }
    harness.tap(behind);
    EXPECT_EQ(behindTaps, 0);
    overlay->removeFromParent();
    // The same tap gets through once the overlay is gone, which shows that the overlay was what
    // held it back and not the button's position.
    harness.tap(behind);
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(CommonLoadingLayerTest, EnteringAndLeavingAreWrittenToTheContextLog) {
    engine::RefPtr<CommonLoadingLayer> overlay = CommonModuleUtils::getLoadingLayer({});
    // Creating an overlay logs nothing; the states are written when it enters and leaves the
    // scene.
    EXPECT_TRUE(contextStates().empty());
    scene->addChild(overlay.get());
    EXPECT_EQ(contextStates(), std::vector<std::string>{"Opened"});
    overlay->removeFromParent();
    EXPECT_EQ(contextStates(), (std::vector<std::string>{"Opened", "Closed"}));
    EXPECT_NE(crashLogLines().front().find("CommonLoadingLayer"), std::string::npos);
}

TEST_F(CommonLoadingLayerTest, AnOverlayOfItsOwnColourWorksTheSame) {
    CommonLoadingLayer* overlay = CommonLoadingLayer::create(engine::Color4B(200, 10, 10, 90), {});
    ASSERT_NE(overlay, nullptr);
    // The colour is split up: red, green and blue become the node's colour, and the alpha of 90
    // becomes its opacity.
    EXPECT_EQ(overlay->getColor(), engine::Color3B(200, 10, 10));
    EXPECT_EQ(overlay->getOpacity(), 90);
    scene->addChild(overlay);
    EXPECT_TRUE(harness.tapAt(engine::Vec2(10, 10)));
}

}  // namespace
