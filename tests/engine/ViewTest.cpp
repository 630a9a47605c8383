/*
 * Tests how a View maps a frame in pixels onto a design resolution, and how that mapping reaches
 * the Director and input events. A table gives, for each frame and policy, the adjusted design
 * size, the visible area and the world positions of two opposite frame corners. Frame pixels count
 * down from the top left while world coordinates count up from the bottom left, so conversions
 * flip y. The input test sends touches and keys through a View and reads them back from listeners
 * on the Director's dispatcher.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class ViewTest : public engine::testing::EngineTest {};

struct PolicyCase {
    Size frame;
    ResolutionPolicy policy;
    Size design;         // after the policy adjusted it
    Size visible;
    Vec2 origin;
    // Expected horizontal scale, in frame pixels per design unit; the vertical one is not
    // compared.
    float scale;
    Vec2 topLeftWorld;   // frame pixel (0, 0)
    Vec2 bottomRightWorld;  // frame pixel (width, height)
};

// Wide enough for table values rounded to two decimals, such as 2730.67 for 2730.666...
constexpr float kTolerance = 0.01f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectNear(const Size& actual, const Size& expected) {
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

}  // namespace

TEST_F(ViewTest, PolicyTableWithFrameCorners) {
    const float third = 2.0f / 3.0f;
    // The ratios for 2560x1080 are 2560 / 2048 = 1.25 and 1080 / 1152 = 0.9375. ShowAll takes the
    // smaller: the design covers 1920 pixels, leaving 320 on each side, or 320 / 0.9375 = 341.33
    // units, hence the corner at x = -341.33. NoBorder takes the larger: 1080 / 1.25 = 864 units
    // stay visible, starting at (1152 - 864) / 2 = 144. FixedHeight keeps 1152 and widens the
    // design to 2560 / 0.9375 = 2730.67.
    const PolicyCase cases[] = {
        // Same aspect as the design: every policy is the identity.
        {{2048, 1152}, ResolutionPolicy::FixedHeight, {2048, 1152}, {2048, 1152}, {0, 0}, 1, {0, 1152}, {2048, 0}},
        {{2048, 1152}, ResolutionPolicy::ShowAll, {2048, 1152}, {2048, 1152}, {0, 0}, 1, {0, 1152}, {2048, 0}},
        {{2048, 1152}, ResolutionPolicy::NoBorder, {2048, 1152}, {2048, 1152}, {0, 0}, 1, {0, 1152}, {2048, 0}},
        // Wider frame.
        {{2560, 1080}, ResolutionPolicy::FixedHeight, {2730.67f, 1152}, {2730.67f, 1152}, {0, 0}, 0.9375f,
         {0, 1152}, {2730.67f, 0}},
        {{2560, 1080}, ResolutionPolicy::ShowAll, {2048, 1152}, {2048, 1152}, {0, 0}, 0.9375f, {-341.33f, 1152},
         {2389.33f, 0}},
        {{2560, 1080}, ResolutionPolicy::NoBorder, {2048, 1152}, {2048, 864}, {0, 144}, 1.25f, {0, 1008}, {2048, 144}},
        // Narrower frame (4:3).
        {{1024, 768}, ResolutionPolicy::FixedHeight, {1536, 1152}, {1536, 1152}, {0, 0}, third, {0, 1152}, {1536, 0}},
        {{1024, 768}, ResolutionPolicy::ShowAll, {2048, 1152}, {2048, 1152}, {0, 0}, 0.5f, {0, 1344}, {2048, -192}},
        {{1024, 768}, ResolutionPolicy::NoBorder, {2048, 1152}, {1536, 1152}, {256, 0}, third, {256, 1152}, {1792, 0}},
        // The remaining two policies, once each.
        {{1024, 768}, ResolutionPolicy::FixedWidth, {2048, 1536}, {2048, 1536}, {0, 0}, 0.5f, {0, 1536}, {2048, 0}},
        {{2560, 1080}, ResolutionPolicy::ExactFit, {2048, 1152}, {2048, 1152}, {0, 0}, 1.25f, {0, 1152}, {2048, 0}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height << " policy "
                                          << static_cast<int>(c.policy));
        // A new View for each row, so no frame or policy is left over from the previous one.
        RefPtr<View> view = View::create("test");
        // The design size is set after the frame here; the next test changes the frame afterwards.
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(2048, 1152, c.policy);
        expectNear(view->getDesignResolutionSize(), c.design);
        expectNear(view->getVisibleSize(), c.visible);
        expectNear(view->getVisibleOrigin(), c.origin);
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-4f);
        expectNear(view->frameToWorld(Vec2(0, 0)), c.topLeftWorld);
        expectNear(view->frameToWorld(Vec2(c.frame.width, c.frame.height)), c.bottomRightWorld);
    }
}

TEST_F(ViewTest, FrameSizeChangeKeepsTheRequestedDesign) {
    RefPtr<View> view = View::create("resizing");
    EXPECT_EQ(view->getFrameSize(), Size(2048, 1152));
    // No design size has been requested yet, so the View reports its frame size.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(2048, 1152)) << "follows the frame until set";
    view->setDesignResolutionSize(2048, 1152, ResolutionPolicy::FixedHeight);
    // The policy is applied again on a frame change, without another call to
    // setDesignResolutionSize.
    view->setFrameSize(2560, 1080);
    EXPECT_NEAR(view->getDesignResolutionSize().width, 2730.67f, kTolerance);
    view->setFrameSize(2048, 1152);
    // The scale is back to 1152 / 1152 = 1, so the width returns to exactly 2048 and the earlier
    // 2730.67 leaves no trace.
    EXPECT_EQ(view->getDesignResolutionSize(), Size(2048, 1152));
    EXPECT_EQ(view->getName(), "resizing");
}

TEST_F(ViewTest, DirectorSizesComeFromTheView) {
    Director* director = Director::getInstance();
    // Holds before this test installs its own View, so the fixture has already provided one.
    EXPECT_NEAR(director->getWinSize().width, 2048, kTolerance);
    RefPtr<View> view = View::create("other");
    view->setFrameSize(2560, 1080);
    view->setDesignResolutionSize(2048, 1152, ResolutionPolicy::NoBorder);
    director->setView(view.get());
    EXPECT_EQ(director->getView(), view.get());
    // The window size is the design size, not the 2560x1080 frame; the visible area is the cropped
    // part of it.
    expectNear(director->getWinSize(), Size(2048, 1152));
    expectNear(director->getVisibleSize(), Size(2048, 864));
    expectNear(director->getVisibleOrigin(), Vec2(0, 144));
    director->setView(nullptr);
    // Without a View the Director reports zero sizes and a zero origin.
    EXPECT_EQ(director->getWinSize(), Size());
    EXPECT_EQ(director->getVisibleOrigin(), Vec2());
}

TEST_F(ViewTest, InputInFramePixelsArrivesInWorldCoordinates) {
    RefPtr<View> view = View::create("input");
    // Half the design size in both directions, so one pixel is two world units and there are no
    // bars.
    view->setFrameSize(1024, 576);
    view->setDesignResolutionSize(2048, 1152, ResolutionPolicy::ShowAll);
    std::vector<Vec2> seen;
    std::vector<KeyCode> keys;
    auto* touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch* touch, Event*) {
        seen.push_back(touch->getLocation());
        // Accepts the touch; the move and the end of the same touch are then expected here as
        // well.
        return true;
    };
    touches->onTouchMoved = [&](Touch* touch, Event*) { seen.push_back(touch->getLocation()); };
    // Records the start rather than the current point, which shows that the touch still knows
    // where it began.
    touches->onTouchEnded = [&](Touch* touch, Event*) { seen.push_back(touch->getStartLocation()); };
    auto* keyboard = KeyboardListener::create();
    keyboard->onKeyReleased = [&](KeyCode code, Event*) { keys.push_back(code); };
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touches, -1);
    dispatcher->addEventListenerWithFixedPriority(keyboard, -1);
    // The three calls share the id 0, which ties them together as one touch.
    view->touchBegan(0, Vec2(0, 576));  // bottom-left pixel
    // x = 512 / 0.5 = 1024 and y = (576 - 288) / 0.5 = 576.
    view->touchMoved(0, Vec2(512, 288));
    view->touchEnded(0, Vec2(1024, 0));
    view->keyPressed(KeyCode::Back);
    view->keyReleased(KeyCode::Back);
    // Fatal, because the lines below index the vector. It also shows that events are delivered
    // during the calls, not queued for later.
    ASSERT_EQ(seen.size(), 3u);
    expectNear(seen[0], Vec2(0, 0));
    expectNear(seen[1], Vec2(1024, 576));
    // The touch ended at world (2048, 1152), but the handler stored its start.
    expectNear(seen[2], Vec2(0, 0));
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Back});
    // The handlers refer to the local vectors above, so they must be out of the shared dispatcher
    // before this function returns.
    dispatcher->removeEventListener(touches);
    dispatcher->removeEventListener(keyboard);
}
