/*
 * Exercises SlotAnimationBank, the frame-by-frame AnimationView and the win border pairs against
 * skeleton files and a sprite sheet supplied by the fixtures. Nodes are attached to the fixture's
 * scene, so its child count tells whether a failed or read-only call left anything behind.
 * Contract violations are caught by expectViolation and matched by message, while the crash report
 * is read separately through crashLines(). Time moves only through harness.step(), and the
 * durations checked here make one step 1/60 s.
 */
#include <string>
#include <vector>

#include "AnimationBankTestSupport.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/testing/ContractAssertions.h"
#include "levelassets/AnimationView.h"
#include "levelassets/CombinedIWinBorderAnimationView.h"
#include "levelassets/SlotAnimationBank.h"
#include "levelassets/TileBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderAnimationView.h"

namespace {

using engine::testing::expectViolation;

TEST_F(AnimationBankTest, ASkeletonIsCreatedCentredInItsParentPlayingTheAskedAnimation) {
    const std::string file = writeSkeleton("Seven", {"idle", "loop"});
    // Both values are run because the flag has to arrive unchanged in the track entry; a
    // hard-coded true or false would pass one round and fail the other.
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        engine::SkeletonNode* first =
            SlotAnimationBank::createSkeletonAnimation(file, engine::Vec2(40, 60), scene, 7, "loop", loop);
        engine::SkeletonNode* second =
            SlotAnimationBank::createSkeletonAnimation(file, engine::Vec2(40, 60), scene, 7, "loop", loop);
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second);  // nothing is cached: every call loads its own node
        EXPECT_EQ(first->getParent(), scene);
        EXPECT_EQ(first->getLocalZOrder(), 7);
        EXPECT_EQ(first->getPosition(), engine::Vec2(40, 60));
        EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(first->getTimeScale(), 1.0f);
        // Checked with ASSERT, as the next two lines dereference the entry of track 0.
        ASSERT_NE(first->getCurrent(0), nullptr);
        EXPECT_EQ(first->getCurrent(0)->animation, "loop");
        EXPECT_EQ(first->getCurrent(0)->loop, loop);
    }
    EXPECT_TRUE(crashLines().empty());
}

TEST_F(AnimationBankTest, AMissingSkeletonFileOrAnimationIsNamedInTheCrashReportBeforeTheGameStops) {
    const std::string file = writeSkeleton("Seven", {"loop"});
    const std::string noAtlas = writeSkeleton("NoAtlas", {"loop"});
    // writeSkeleton returns the path without an extension. Deleting only the atlas leaves the rest
    // of the skeleton on disk, so the second case shows that an incomplete set of files is
    // reported in the same words as an absent one.
    ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(noAtlas + ".atlas"));
    struct Case {
        std::string file;
        std::string animation;
        std::string crashLine;
        std::string message;
    };
    const std::vector<Case> cases = {
        {harness.writablePath() + "Absent", "loop",
         "Animation file " + harness.writablePath() + "Absent was not found to be created",
         "Animation file missing in the bundle"},
        {noAtlas, "loop", "Animation file " + noAtlas + " was not found to be created",
         "Animation file missing in the bundle"},
        {file, "win", "Animation with name win was not found in the animation file " + file,
         "Animation missing in spine project"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.animation);
        // Crash lines pile up over the cases, so each case compares with the count before its own
        // call. Exactly one line may be added: a missing file must not also be reported as a
        // missing animation.
        const size_t before = crashLines().size();
        expectViolation(
            [&] { SlotAnimationBank::createSkeletonAnimation(c.file, engine::Vec2(), scene, 0, c.animation, true); },
            c.message);
        ASSERT_EQ(crashLines().size(), before + 1);
        EXPECT_EQ(crashLines().back(), c.crashLine);
    }
}

TEST_F(AnimationBankTest, AskingForAnAnimationInAFileAddsNothingAndAnswersFalseWhenTheFileDoesNotLoad) {
    const std::string file = writeSkeleton("Seven", {"loop", "start_x2"});
    EXPECT_TRUE(SlotAnimationBank::isSkeletonAnimationFoundInFile(file, "start_x2"));
    EXPECT_FALSE(SlotAnimationBank::isSkeletonAnimationFoundInFile(file, "start_x3"));
    // The multiplier view falls back; the creation that follows reports the file itself.
    EXPECT_FALSE(SlotAnimationBank::isSkeletonAnimationFoundInFile(harness.writablePath() + "Absent", "loop"));
    // The question is answered without side effects, even for the absent file: no node joins the
    // scene and no crash line is written.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(crashLines().empty());
}

// 12 pictures "sparkle1.png" … "sparkle12.png" of the fixture sheet.
class AnimationViewTest : public AnimationBankTest {
protected:
    // Creates the view at 1/60 s per picture, so the default 12 pictures last 12 / 60 = 0.2 s. The
    // view joins the scene only when creation gave one, which lets the failure test expect an
    // empty scene.
    AnimationView* sparkle(int frames = 12) {
        AnimationView* view = AnimationView::create("frames/sparkle.plist", frames, 1.0f / 60.0f, "sparkle");
        if (view != nullptr) {
            scene->addChild(view);
        }
        return view;
    }
    // Picture numbers start at 1, as in the sheet. The tests compare the returned pointer with the
    // view's current frame, so both must come from the shared frame cache.
    static engine::SpriteFrame* frame(int index) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrame("sparkle" + std::to_string(index) + ".png");
    }
};

TEST_F(AnimationViewTest, AFrameAnimationIsShownWhilePlayingItsFramesOnceThenHides) {
    AnimationView* view = sparkle();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_FLOAT_EQ(view->getAnimation()->getDuration(), 0.2f);

    view->play();
    EXPECT_TRUE(view->isVisible());
    // Picture 1 shows from the start and picture n after n - 1 steps, so 11 steps reach picture
    // 12. That last picture still gets its own full step before the view hides.
    harness.step(11);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->getSpriteFrame(), frame(12));
    harness.step();  // 0.2 s
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);

    view->play();  // plays again from the first picture
    // One step after the restart shows picture 2, which proves that play() went back to picture 1
    // and did not go on from picture 12.
    harness.step();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->getSpriteFrame(), frame(2));
}

TEST_F(AnimationViewTest, StoppingHidesAtOnceAndNothingFollows) {
    AnimationView* view = sparkle();
    view->play();
    harness.step(3);
    view->stop();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
    // Only 3 of the 12 steps had passed at the stop, so 9 were left. Running 12 more goes past the
    // old end and would reveal an action that was still alive.
    harness.step(12);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(AnimationViewTest, ARunOfFramesTheSheetDoesNotGiveCannotBeBuilt) {
    // The sheet holds 12 pictures, so a run of 13 lacks its last one. The second call goes round
    // the helper because it names a different sheet, one that does not exist.
    expectViolation([&] { sparkle(13); }, "Failed to create Animation");
    expectViolation([&] { AnimationView::create("frames/absent.plist", 2, 0.1f, "sparkle_"); },
                    "Failed to create Animation");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The sample border with Lb 2, Le 2, Cb 3, Ce 3 on cells of 150 × 100.
class BorderPairTest : public AnimationBankTest {
protected:
    // The request carries the address of the fixture's tile view and the centre of the top cell at
    // (300, 500); height counts rows and width counts reels.
    TileBorderAnimationData request(int height, int width) {
        return TileBorderAnimationData{&view, engine::Vec2(300, 500), height, width};
    }
    // The border data is passed by address, so a test that changes data.type first sees the change
    // in the next pair it makes.
    CombinedIWinBorderAnimationView pair(int height, int width) {
        return SlotAnimationBank::createWinBorderAnimationsForSpinItem(&data, request(height, width), scene,
                                                                       engine::Size(150, 100), 1.0f);
    }

    CircularWinBorderAnimationData data{WinBorderAnimationId::MagicalLightning, 2, 2, 3, 3, "MagicalLightning"};
    SlotTileView view;
};

TEST_F(BorderPairTest, TheTwoViewsAreCentredOnTheSymbolsCellsTheSecondTurnedHalfway) {
    // With cells of 150 x 100 the centre is x = 300 + (width - 1) * 75 and y = 500 - (height - 1)
    // * 50. For 2 x 2 that gives 375 and 450.
    struct Case {
        int height;
        int width;
        engine::Vec2 centre;
    };
    const std::vector<Case> cases = {
        {1, 1, {300, 500}},  // one cell: on the given centre of the top cell
        {3, 1, {300, 400}},  // three rows: one cell height below it
        {1, 2, {375, 500}},  // two reels: half a cell to the right
        {2, 2, {375, 450}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " x " + std::to_string(c.width));
        const CombinedIWinBorderAnimationView views = pair(c.height, c.width);
        ASSERT_TRUE(views.hasBothViews());
        for (IWinBorderAnimationView* view : {views.getNormalView(), views.getReverseView()}) {
            EXPECT_EQ(view->getParent(), scene);
            EXPECT_EQ(view->getPosition(), c.centre);
            const auto* circular = dynamic_cast<CircularWinBorderAnimationView*>(view);
            ASSERT_NE(circular, nullptr);
            // Cell views are stored by row first: the outer size is the height and the inner size
            // is the width.
            EXPECT_EQ(circular->getCellViews().size(), static_cast<size_t>(c.height));
            EXPECT_EQ(circular->getCellViews().front().size(), static_cast<size_t>(c.width));
        }
        EXPECT_EQ(views.getNormalView()->getRotation(), 0.0f);
        EXPECT_EQ(views.getReverseView()->getRotation(), 180.0f);
        // Empties the scene for the next case. The views of this round must not be used after this
        // point.
        scene->removeAllChildren();
    }
    EXPECT_TRUE(harness.softAssertions().empty());
}

TEST_F(BorderPairTest, OnlyTheCircularTypeHasViewsAndAPairTakesBothOrNone) {
    // A value other than Circular is forced in by a cast, to reach the branch that has no views to
    // offer.
    data.type = static_cast<WinBorderAnimationType>(1);
    CombinedIWinBorderAnimationView views;
    expectViolation([&] { views = pair(1, 1); }, "Undefined win border animation type");
    // The failed call assigned nothing, so the pair is still as it was default-constructed, with
    // both pointers null.
    EXPECT_FALSE(views.hasBothViews());
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    EXPECT_EQ(views.getNormalView(), nullptr);
    EXPECT_EQ(views.getReverseView(), nullptr);
    data.type = WinBorderAnimationType::Circular;
    const CombinedIWinBorderAnimationView made = pair(1, 1);
    // Each refused call also passes one valid view, the reverse first and then the normal one. If
    // setViews stored the valid half before checking the other, the two calls together would
    // complete the pair and the last check would fail.
    expectViolation([&] { views.setViews(nullptr, made.getReverseView()); }, "normal should not be NULL");
    expectViolation([&] { views.setViews(made.getNormalView(), nullptr); }, "reverse should not be NULL");
    EXPECT_FALSE(views.hasBothViews());
}

}  // namespace
