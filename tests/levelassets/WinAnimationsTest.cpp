/*
 * Checks win border animations from their JSON description to the pieces seen on screen. The first
 * group of tests puts a file in place and builds a WinAnimationsManager, whose constructor reads
 * it, then looks at the resulting data or at the contract violation and crash line. The second
 * group skips the file: it hands fixed data to the border views, starts them and steps the
 * harness, noting on which frames each piece is visible. Expected times are worked out in seconds
 * and turned into frames at 60 a second.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnimationBankTestSupport.h"
#include "engine/testing/ContractAssertions.h"
#include "levelassets/AnimationView.h"
#include "levelassets/winanimations/CircularWinBorderAnimationData.h"
#include "levelassets/winanimations/CircularWinBorderAnimationView.h"
#include "levelassets/winanimations/CircularWinBorderSpinItemView.h"
#include "levelassets/winanimations/WinAnimationsManager.h"

namespace {

using engine::testing::expectViolation;

// An unknown id makes the lookup throw, while an entry of another type makes the cast give null.
// The result refers to the manager's entry, so keep the manager alive while using it.
const CircularWinBorderAnimationData& circularOf(const WinAnimationsManager& manager) {
    const auto* data = dynamic_cast<const CircularWinBorderAnimationData*>(
        manager.getWinBorderAnimationDataById(WinBorderAnimationId::MagicalLightning));
    EXPECT_NE(data, nullptr);
    return *data;
}

// Tests must put their file in place before they construct a manager, because construction does
// the reading.
class WinAnimationsFileTest : public AnimationBankTest {
protected:
    // The writable folder is the only one searched, holding "data/WinAnimations.json" with `text`
    // (or no file).
    void useFile(const std::optional<std::string>& text) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(harness.writablePath());
        files->setSearchPaths({});
        // Drops what earlier lookups remembered, so that a file written or removed between two
        // cases is looked for afresh.
        files->purgeCache();
        // No text and empty text differ: the first writes nothing, the second writes an empty
        // file, which exists but can't be parsed. A file left by an earlier call isn't deleted
        // here, so the caller has to remove it.
        if (text) {
            ASSERT_TRUE(files->createDirectory(harness.writablePath() + "data"));
            ASSERT_TRUE(files->writeText(harness.writablePath() + "data/WinAnimations.json", *text));
        }
    }
    // Builds one array element in which the line begin count can vary, so that two borders of the
    // same name can be told apart. The strings are pasted in unescaped and must not contain quotes
    // or backslashes.
    static std::string border(const std::string& type, const std::string& name, int lineBegin = 2) {
        return R"({"BorderAnimationType": ")" + type + R"(", "AnimationName": ")" + name +
               R"(", "LineBeginFrameCount": )" + std::to_string(lineBegin) +
               R"(, "LineEndingFrameCount": 2, "CurveBeginFrameCount": 3, "CurveEndingFrameCount": 3})";
    }
    // Several elements have to arrive already joined by commas, since the text is put between the
    // brackets as it is.
    static std::string borders(const std::string& elements) { return R"({"WinBorderAnimations": [)" + elements + "]}"; }
};

TEST_F(WinAnimationsFileTest, TheWinAnimationsFileGivesTheCircularBorderItsTimingAndPictures) {
    const WinAnimationsManager manager;  // the fixture's copy of the sample file
    const CircularWinBorderAnimationData& data = circularOf(manager);
    EXPECT_EQ(data.type, WinBorderAnimationType::Circular);
    EXPECT_EQ(data.id, WinBorderAnimationId::MagicalLightning);
    EXPECT_EQ(data.animationName, "MagicalLightning");
    EXPECT_EQ(std::vector<int>({data.lineBeginFrameCount, data.lineEndingFrameCount, data.curveBeginFrameCount,
                                data.curveEndingFrameCount}),
              std::vector<int>({2, 2, 3, 3}));
    EXPECT_EQ(manager.getWinBorderAnimationsDataList().size(), 1u);
    // An id with no entry is reported by an exception, not by a null pointer.
    EXPECT_THROW(manager.getWinBorderAnimationDataById(static_cast<WinBorderAnimationId>(2)), std::out_of_range);
    EXPECT_TRUE(crashLines().empty());
}

TEST_F(WinAnimationsFileTest, ALaterBorderOfTheSameNameReplacesTheEarlierOne) {
    // The entries differ only in their line begin count, 5 and then 7, so reading 7 below shows
    // which one was kept.
    useFile(borders(border("Circular", "MagicalLightning", 5) + ", " + border("Circular", "MagicalLightning", 7)));
    const WinAnimationsManager manager;
    EXPECT_EQ(manager.getWinBorderAnimationsDataList().size(), 1u);
    EXPECT_EQ(circularOf(manager).lineBeginFrameCount, 7);
}

TEST_F(WinAnimationsFileTest, AMissingOrBrokenFileIsNamedInTheCrashReportBeforeTheGameStops) {
    struct Case {
        std::optional<std::string> text;
        // Empty means that the case must add no crash line at all.
        std::string crashLine;  // its beginning
        std::string message;
    };
    // The unknown type comes after a valid border, so a good first entry must not keep a later bad
    // one from being refused.
    const std::vector<Case> cases = {
        {std::nullopt, "WinAnimations JSON file data/WinAnimations.json was not found",
         "WinAnimations JSON file is missing."},
        {R"({"WinBorderAnimations": [)", "WinAnimations JSON file data/WinAnimations.json: ",
         "WinAnimations JSON file contains error."},
        {"", "WinAnimations JSON file data/WinAnimations.json: ", "WinAnimations JSON file contains error."},
        {borders(border("Circular", "MagicalLightning") + ", " + border("Other", "MagicalLightning")),
         "WinAnimations JSON: unknown BorderAnimationType Other", "WinBorderAnimationType doesn't exist"},
        {borders(border("Circular", "Thunder")), "WinAnimations JSON: unknown AnimationName Thunder",
         "WinBorderAnimation doesn't exist"},
        // A missing or mistyped key fails in the JSON reader's own checks.
        {borders(R"({"BorderAnimationType": "Circular", "AnimationName": "MagicalLightning"})"), "", "JSON: false"},
        {R"({"WinBorderAnimations": {}})", "", "JSON: IsArray()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(no file)"));
        useFile(c.text);
        // Crash lines pile up over the cases, so each case is measured against the count just
        // before it.
        const size_t before = crashLines().size();
        expectViolation([] { WinAnimationsManager manager; }, c.message);
        if (c.crashLine.empty()) {
            EXPECT_EQ(crashLines().size(), before);
        } else {
            ASSERT_EQ(crashLines().size(), before + 1);
            // Searching backwards from index 0 can match only at the start, which makes this a
            // prefix test; the rest of the line, such as the parser's own message, stays open.
            EXPECT_EQ(crashLines().back().rfind(c.crashLine, 0), 0u) << crashLines().back();
        }
        if (c.text) {
            // Without this the next case could still find this case's file.
            ASSERT_TRUE(engine::FileUtils::getInstance()->removeFile(harness.writablePath() + "data/WinAnimations.json"));
        }
    }
}

// The sample border (Lb 2, Le 2, Cb 3, Ce 3, pictures of 64 × 64) on cells of 150 × 150, drawn in 1.0 s.
class CircularBorderTest : public AnimationBankTest {
protected:
    // Takes the height first, then the width, both in cells. The view joins the scene so that
    // stepping the harness advances its actions; the last argument turns repeating off.
    CircularWinBorderAnimationView* border(int height, int width) {
        CircularWinBorderAnimationView* view =
            CircularWinBorderAnimationView::create(&data, 1.0f, engine::Size(150, 150), height, width, false);
        EXPECT_NE(view, nullptr);
        scene->addChild(view);
        return view;
    }

    // The frame on which a piece shown at `seconds` after play first shows: the first step runs
    // one frame after play, and a moment between frames is reached on the frame after it.
    static int frameOf(double seconds) { return std::max(1, static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

    // For each piece, the frames on which it was visible, over `frames` frames after play.
    std::map<AnimationView*, std::vector<int>> visibleFrames(CircularWinBorderAnimationView* view, int frames) {
        // The pieces are collected before playing, and the map gets an entry only when a piece is
        // seen. A piece that never shows is therefore absent: count() gives 0 and at() throws.
        std::vector<AnimationView*> pieces;
        for (const auto& row : view->getCellViews()) {
            for (CircularWinBorderSpinItemView* cell : row) {
                pieces.insert(pieces.end(), {cell->getHorizontalLineView(), cell->getVerticalLineView(),
                                             cell->getFirstCornerView(), cell->getSecondCornerView()});
            }
        }
        std::map<AnimationView*, std::vector<int>> shown;
        // Playing comes before the first step, so frame 1 is the first frame after play, the same
        // numbering that frameOf uses.
        view->playAnimation();
        for (int frame = 1; frame <= frames; ++frame) {
            harness.step();
            for (AnimationView* piece : pieces) {
                if (piece->isVisible()) {
                    shown[piece].push_back(frame);
                }
            }
        }
        return shown;
    }

    // The four numbers are Lb, Le, Cb and Ce in that order. The views are given this object's
    // address, so it belongs to the fixture and not to a helper's local scope.
    CircularWinBorderAnimationData data{WinBorderAnimationId::MagicalLightning, 2, 2, 3, 3, "MagicalLightning"};
};

TEST_F(CircularBorderTest, OnOneCellTheLightRunsRoundTheBottomAndRightInThirteenEqualFrames) {
    CircularWinBorderAnimationView* view = border(1, 1);
    // The general count is Lb × (height + width) + 2 × Cb + Ce, here 2 × 2 + 2 × 3 + 3 = 13
    // frames.
    const double t = 1.0 / 13;
    EXPECT_FLOAT_EQ(view->getFrameTime(), static_cast<float>(t));
    CircularWinBorderSpinItemView* cell = view->getCellViews()[0][0];
    // 90 frames are 1.5 s, half a second beyond the animation, so a piece that lingered or came
    // back would be noticed.
    const auto shown = visibleFrames(view, 90);

    struct Piece {
        const char* name;
        AnimationView* view;
        double start;
        double length;
        float rotation;
    };
    // An edge lasts Lb + Le = 4 frames of t and a corner Cb + Ce = 6. Each piece starts when its
    // predecessor's begin part is over, so they overlap: the corner at 2, the right edge at 2 + 3
    // = 5, the last corner at 5 + 2 = 7, ending at 7 + 6 = 13.
    const std::vector<Piece> pieces = {
        {"bottom edge", cell->getHorizontalLineView(), 0, 4 * t, 180},
        {"bottom-right corner", cell->getFirstCornerView(), 2 * t, 6 * t, 180},
        {"right edge", cell->getVerticalLineView(), 5 * t, 4 * t, 90},
        {"top-right corner", cell->getSecondCornerView(), 7 * t, 6 * t, 90},  // ends at 1.0 s
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        ASSERT_EQ(shown.count(piece.view), 1u);
        const std::vector<int>& frames = shown.at(piece.view);
        // For the bottom-right corner, 2/13 s is 9.23 frames, so it first shows on frame 10; the
        // bottom edge starts at 0 and is raised to frame 1.
        EXPECT_EQ(frames.front(), frameOf(piece.start));
        // Shown on consecutive frames for the piece's length, within one frame.
        EXPECT_EQ(frames.back() - frames.front() + 1, static_cast<int>(frames.size()));
        // The lengths aren't whole frames: 4/13 s is 18.46 frames, so 18 and 19 are both accepted.
        EXPECT_NEAR(static_cast<double>(frames.size()), piece.length * 60, 1.0);
        EXPECT_EQ(piece.view->getRotation(), piece.rotation);
    }
    EXPECT_NEAR(shown.at(cell->getSecondCornerView()).back(), 60, 1);
    EXPECT_EQ(shown.size(), 4u);  // one view draws half the frame
}

TEST_F(CircularBorderTest, ATallSymbolLightsItsRightEdgeFromBottomToTopOneLineBeginApart) {
    CircularWinBorderAnimationView* view = border(3, 1);
    const double t = 1.0 / 17;  // Lb × (3 + 1) + 2 × Cb + Ce frames
    EXPECT_FLOAT_EQ(view->getFrameTime(), static_cast<float>(t));
    const auto shown = visibleFrames(view, 90);
    std::vector<int> starts;
    for (int row = 0; row < 3; ++row) {
        // Row 0 is the bottom row, so the starts are gathered in the direction in which the light
        // climbs.
        starts.push_back(shown.at(view->getCellViews()[static_cast<size_t>(row)][0]->getVerticalLineView()).front());
    }
    // The bottom edge's Lb of 2 and the corner's Cb of 3 pass first; 5/17 s is 17.65 frames, hence
    // frame 18.
    EXPECT_EQ(starts[0], frameOf(5 * t));
    for (size_t i = 1; i < starts.size(); ++i) {
        // Two steps of 1/17 s are 7.06 frames, and starts fall on whole frames, so the gap may be
        // off by one.
        EXPECT_NEAR(starts[i] - starts[i - 1], 2 * t * 60, 1.0) << "row " << i;
    }
    // The top-right corner follows the right edge's three cells.
    EXPECT_EQ(shown.at(view->getCellViews()[2][0]->getSecondCornerView()).front(), frameOf(11 * t));
    EXPECT_EQ(shown.count(view->getCellViews()[2][0]->getHorizontalLineView()), 0u);  // the top is the other view's
}

TEST_F(CircularBorderTest, CellsAreLaidOutRowsFromTheBottomCentredOnTheViewScaledToTheGridCells) {
    CircularWinBorderAnimationView* view = border(3, 2);
    const auto& cells = view->getCellViews();
    ASSERT_EQ(cells.size(), 3u);
    const engine::Size frame = cells[0][0]->getSize();
    EXPECT_EQ(frame, engine::Size(64, 64));
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(cells[static_cast<size_t>(r)].size(), 2u);
        for (int c = 0; c < 2; ++c) {
            CircularWinBorderSpinItemView* cell = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            EXPECT_EQ(cell->getParent(), view);
            // A cell's position is its lower left corner, measured from the view's centre in
            // unscaled picture units. With 3 rows and 2 columns, the first cell is at (-64, -96)
            // and the cell in row 2, column 1 at (0, 32).
            EXPECT_EQ(cell->getPosition(), engine::Vec2(-2 * 64 / 2.0f + static_cast<float>(c) * 64,
                                                        -3 * 64 / 2.0f + static_cast<float>(r) * 64));
            EXPECT_EQ(cell->getHorizontalLineView()->getPosition(), engine::Vec2(32, 32));
        }
    }
    // The scale applies to the whole view, making each 64 unit cell 165 wide on a 150 grid cell.
    // The border therefore spreads a tenth beyond the symbols it surrounds.
    EXPECT_FLOAT_EQ(view->getScale(), 150 * 1.1f / 64);
}

TEST_F(CircularBorderTest, EachPieceIsTurnedToTheEdgeOrCornerItDraws) {
    CircularWinBorderSpinItemView* cell = CircularWinBorderSpinItemView::create(&data, 0.1f);
    ASSERT_NE(cell, nullptr);
    scene->addChild(cell);
    // The picture counts are the begin and ending parts added up: 2 + 2 for a straight piece, 3 +
    // 3 for a corner.
    EXPECT_EQ(cell->getHorizontalLineView()->getFrameCount(), 4);
    EXPECT_EQ(cell->getFirstCornerView()->getFrameCount(), 6);
    struct Case {
        const char* name;
        std::function<void()> play;
        AnimationView* piece;
        float rotation;
    };
    // Four views serve eight places: opposite edges share a view, as do diagonally opposite
    // corners, and only the rotation tells them apart.
    const std::vector<Case> cases = {
        {"top", [&] { cell->playEdgeAnimation(BorderEdge::Top); }, cell->getHorizontalLineView(), 0},
        {"bottom", [&] { cell->playEdgeAnimation(BorderEdge::Bottom); }, cell->getHorizontalLineView(), 180},
        {"left", [&] { cell->playEdgeAnimation(BorderEdge::Left); }, cell->getVerticalLineView(), 270},
        {"right", [&] { cell->playEdgeAnimation(BorderEdge::Right); }, cell->getVerticalLineView(), 90},
        {"top left", [&] { cell->playCornerAnimation(BorderCorner::TopLeft); }, cell->getFirstCornerView(), 0},
        {"bottom right", [&] { cell->playCornerAnimation(BorderCorner::BottomRight); }, cell->getFirstCornerView(), 180},
        {"bottom left", [&] { cell->playCornerAnimation(BorderCorner::BottomLeft); }, cell->getSecondCornerView(), 270},
        {"top right", [&] { cell->playCornerAnimation(BorderCorner::TopRight); }, cell->getSecondCornerView(), 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        EXPECT_TRUE(c.piece->isVisible());
        EXPECT_EQ(c.piece->getRotation(), c.rotation);
        // The next case may reuse this view, so it has to be hidden again for the visibility check
        // to mean anything; the final check also relies on all four being hidden.
        c.piece->stop();
    }
    cell->playEdgeAnimation(static_cast<BorderEdge>(0));  // draws nothing
    cell->playCornerAnimation(static_cast<BorderCorner>(5));
    for (AnimationView* piece : {cell->getHorizontalLineView(), cell->getVerticalLineView(),
                                 cell->getFirstCornerView(), cell->getSecondCornerView()}) {
        EXPECT_FALSE(piece->isVisible());
    }
}

// The two straight pieces show the same pictures, as do the two corners: played together, each
// pair shows the same frame of its sheet on every frame, and a cell's pieces stay four views.
TEST_F(CircularBorderTest, BothPiecesOfAPairShowTheSameFramesFrameByFrame) {
    CircularWinBorderSpinItemView* cell = CircularWinBorderSpinItemView::create(&data, 0.1f);
    ASSERT_NE(cell, nullptr);
    scene->addChild(cell);
    EXPECT_EQ(cell->getChildren().size(), 4u);
    const std::pair<AnimationView*, AnimationView*> pairs[] = {
        {cell->getHorizontalLineView(), cell->getVerticalLineView()},
        {cell->getFirstCornerView(), cell->getSecondCornerView()},
    };
    for (const auto& [first, second] : pairs) {
        EXPECT_EQ(second->getFrameCount(), first->getFrameCount());
        EXPECT_EQ(second->getSpriteSheet(), first->getSpriteSheet());
        EXPECT_EQ(second->getFrameTime(), first->getFrameTime());
    }
    // All four start with no step in between, so the two pieces of a pair have the same starting
    // moment and can be compared frame by frame.
    cell->playEdgeAnimation(BorderEdge::Top);
    cell->playEdgeAnimation(BorderEdge::Left);
    cell->playCornerAnimation(BorderCorner::TopLeft);
    cell->playCornerAnimation(BorderCorner::TopRight);
    std::set<engine::SpriteFrame*> lineFrames;
    // At 0.1 s a picture, the six corner pictures take 36 frames and the four straight ones 24, so
    // 40 frames see both pairs through to the end.
    for (int frame = 1; frame <= 40; ++frame) {
        harness.step();
        for (const auto& [first, second] : pairs) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(second->isVisible(), first->isVisible());
            EXPECT_EQ(second->getSpriteFrame(), first->getSpriteFrame());
        }
        if (cell->getHorizontalLineView()->isVisible()) {
            lineFrames.insert(cell->getHorizontalLineView()->getSpriteFrame());
        }
    }
    EXPECT_EQ(lineFrames.size(), 4u);  // every picture of the straight piece, in turn
    EXPECT_FALSE(cell->getVerticalLineView()->isVisible());
    EXPECT_FALSE(cell->getSecondCornerView()->isVisible());
}

TEST_F(CircularBorderTest, ARepeatingBorderStartsOverEverySecond) {
    // Created directly because the helper always turns repeating off.
    CircularWinBorderAnimationView* view =
        CircularWinBorderAnimationView::create(&data, 1.0f, engine::Size(150, 150), 1, 1, true);
    scene->addChild(view);
    // Starts are expected near frames 1, 61 and 121, so 130 frames hold exactly three; a fourth
    // would come near 181.
    const auto shown = visibleFrames(view, 130);
    const std::vector<int>& bottom = shown.at(view->getCellViews()[0][0]->getHorizontalLineView());
    std::vector<int> starts = {bottom.front()};
    for (size_t i = 1; i < bottom.size(); ++i) {
        // The bottom edge shows for only about 18 frames in each second, so a gap in its visible
        // frames marks the start of a new round.
        if (bottom[i] != bottom[i - 1] + 1) {
            starts.push_back(bottom[i]);
        }
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1] - starts[0], 60, 1);
    EXPECT_NEAR(starts[2] - starts[1], 60, 1);
}

TEST_F(CircularBorderTest, StoppingTakesTheCellsOffAndCancelsWhatWasStillToCome) {
    CircularWinBorderAnimationView* view = border(2, 2);
    view->playAnimation();
    // With 2 × 4 + 6 + 3 = 17 steps to the second, 12 frames are 0.2 s or about 3.4 steps, so the
    // border is stopped early, with calls still pending.
    harness.step(12);
    view->stopAnimation();
    EXPECT_TRUE(view->getCellViews().empty());
    EXPECT_EQ(view->getChildrenCount(), 0u);
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
    harness.step(60);  // the corners' calls would have come now
    // Stopping discarded the cells, and playing again doesn't rebuild them: a stopped view stays
    // empty.
    view->playAnimation();
    harness.step(60);
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

}  // namespace
