/*
 * Checks the positions, scales and turns that the placing algorithms give to boxes in a matrix, in
 * rows, on the placeholders of a round scene, on a reel and on a pie. For the grid algorithms the
 * fixture builds a Stage, a host node with a grid over it that holds the boxes. A test fills in
 * the config, calls placeBoxes and reads the boxes back, converting into the host's space where
 * other nodes lie between. Tests that run on several frame sizes restart the harness first and
 * only then build their stages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../boxes/BoxScenes.h"
#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/BoxesPlacingAlgoCircularWheel.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmFixedPosition.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmMatrix.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmRowBasedGrid.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmVerticalWheel.h"
#include "engine/editor/SceneLoader.h"
#include "engine/scene/Sprite.h"

using namespace box_scenes;

namespace {

// The single quotes are part of the text looked for in the log.
const char* const kGridTooSmall = "'Grid is too small to place all the boxes'";
constexpr float kPi = 3.14159265f;

// A box of a given size that is no scene: what reels and pie wheels hold, as far as placing
// sees them (a size, a sector's half-angle, no "nodeReward").
class ShapedBox : public IBoxElement {
public:
    // The half-angle is in radians: the pie test passes kPi / 8 and expects turns of 45 degrees.
    // The box is autoreleased, so a test adds it to a parent and does not delete it.
    static ShapedBox* create(float width, float height, float sectorHalfAngle = 0) {
        auto* box = new ShapedBox();
        // The qualified call runs Node's own init and bypasses any override of it.
        box->engine::Node::init();
        box->setContentSize(engine::Size(width, height));
        box->setSectorHalfAngle(sectorHalfAngle);
        box->autorelease();
        return box;
    }
};

// The round's grid host as the round leaves it before placing: the host, the grid over it
// holding the boxes.
struct Stage {
    // These pointers own nothing; the nodes live through the scene tree. The boxes are listed in
    // the order they were created, which is also the order they are handed to the algorithm.
    engine::Node* host = nullptr;
    engine::Node* grid = nullptr;
    std::vector<IBoxElement*> boxes;
};

// The centre of a cell, in cells from the host's bottom-left corner.
struct Cell {
    // Multiplied by the cell size this gives the expected position: 1.5 across with cells 200 wide
    // is x = 300.
    float x;
    float y;
};

class BoxesPlacingAlgorithmTest : public BoxSceneFixture {
protected:
    BoxesPlacingAlgorithmTest() {
        useBoxScene();  // boxes of 200 x 300
        logic.bonusReward.betMultiplier = 1.0f;
    }

    // Another screen: a new harness, with the scenes written again into its folder.
    void restartAt(const engine::Size& frame) {
        // The order matters: start sets up the harness whose folder the two calls after it fill.
        // Stages have to be built after this, on the new scene.
        start(frame);
        writeRewardScenes();
        useBoxScene();
    }
    // A host of `size`, holding a grid of the same size that holds `count` pickable boxes.
    Stage stage(engine::Node* host, size_t count) {
        // The host needs its content size before this call, because the grid copies it. The grid
        // is left at its default position in the host.
        Stage made;
        made.host = host;
        scene->addChild(host);
        made.grid = engine::Node::create();
        made.grid->setContentSize(host->getContentSize());
        host->addChild(made.grid);
        for (size_t i = 0; i < count; ++i) {
            IBoxElement* box = PickableBoxElement::create(1000, logic, boxAssets, roundAssets);
            // A box that could not be made fails the test but is not stored, so the list can be
            // shorter than `count` and holds no null.
            EXPECT_NE(box, nullptr);
            if (box == nullptr) continue;
            made.grid->addChild(box);
            made.boxes.push_back(box);
        }
        return made;
    }
    Stage plainStage(const engine::Size& size, size_t count) {
        engine::Node* host = engine::Node::create();
        host->setContentSize(size);
        return stage(host, count);
    }
    // The round scene's "gridNode" with `placeholders` (name, node) children, then the round's
    // background and the grid added to it as the round does.
    Stage sceneStage(std::vector<SceneNodeSpec> placeholders, size_t count) {
        SceneNodeSpec host("Node", "gridNode");
        host.size(800, 600);
        for (SceneNodeSpec& placeholder : placeholders) host.child(std::move(placeholder));
        // The counter gives each call a file name of its own, so one round scene does not
        // overwrite another within a test.
        const std::string file = SceneBuilder(SceneNodeSpec("Node", "round").child(std::move(host)))
                                     .withoutTimeline()
                                     .write("Round" + std::to_string(++m_rounds) + ".csb");
        engine::Node* root = engine::SceneLoader::createNode(file);
        EXPECT_NE(root, nullptr);
        engine::Node* gridHost = root->getChildByName("gridNode");
        // The host is taken out of the loaded scene to be put on the running one. Leaving its
        // parent could drop the last reference, so it is retained first; autorelease gives that
        // extra reference back later, after stage() has added the host to the scene.
        gridHost->retain();
        gridHost->removeFromParent();
        gridHost->autorelease();
        engine::Sprite* background = engine::Sprite::create();
        // The host's children end up as the placeholders, this background and the grid, so two
        // placeholders make four children.
        gridHost->addChild(background, -1, "nodeBG");
        return stage(gridHost, count);
    }
    static SceneNodeSpec placeholder(int i) {
        // Place 0 stands at x = 0, place 1 at 100, place 2 at 200, so a box's x tells which
        // placeholder it landed on.
        SceneNodeSpec node("Node", "place" + std::to_string(i));
        node.position(100.0f * static_cast<float>(i), 50);
        return node;
    }
    // Where a box's point lands in the host, whatever lies between them.
    static engine::Vec2 inHost(const Stage& stage, const engine::Node* node, const engine::Vec2& point) {
        return stage.host->toNodeSpace(node->toWorldSpace(point));
    }
    // Where the node's unit step `direction` goes in the host.
    static engine::Vec2 stepInHost(const Stage& stage, const engine::Node* node, const engine::Vec2& direction) {
        // Subtracting the mapped origin removes the translation and leaves turn and scale. The
        // length of the result is therefore the total scale between the node and the host.
        const engine::Vec2 origin = inHost(stage, node, engine::Vec2(0, 0));
        const engine::Vec2 end = inHost(stage, node, direction);
        return engine::Vec2(end.x - origin.x, end.y - origin.y);
    }

    // A matrix or rows of cells, and the algorithm that places on it.
    struct Shape {
        // Points at one of the fixture's own algorithm members, so a Shape must not outlive the
        // fixture. A matrix uses rows and cols and leaves dims empty; rows use dims and leave the
        // other two at 0.
        const IBoxesPlacingAlgorithm* algorithm;
        int rows;
        int cols;
        std::vector<int32_t> dims;
    };
    Shape matrixOf(int rows, int cols) const { return {&matrix, rows, cols, {}}; }
    Shape rowsOf(std::vector<int32_t> dims) const { return {&rowBased, 0, 0, std::move(dims)}; }
    bool place(const Shape& shape, const Stage& stage) {
        // All three fields are written on each call, so nothing of the previous shape stays
        // behind. The switches for centring and inverting and the content scale are not touched
        // here and must be set by the test.
        config.m_nRows = shape.rows;
        config.m_nCols = shape.cols;
        config.m_gridDims = shape.dims;
        return shape.algorithm->placeBoxes(config, stage.host, stage.boxes);
    }

    BonusGameBox logic;
    BonusGameGridAssetsConfig config;
    const BoxesPlacingAlgorithmMatrix matrix;
    const BoxesPlacingAlgorithmRowBasedGrid rowBased;

private:
    int m_rounds = 0;
};

TEST_F(BoxesPlacingAlgorithmTest, MatrixAndRowsDealBoxesIntoCellsFromTheBottomLeft) {
    struct Case {
        const char* what;
        Shape shape;
        bool centralize;
        bool invertRows;
        bool invertCols;
        size_t boxes;
        // The size of the expected grid, from which the cell size is worked out. Rows of 3, 5 and
        // 3 give 5 across, the longest row, and 3 up, the number of rows.
        int cellsAcross;
        int cellsUp;
        std::vector<Cell> cells;
    };
    // Centring shifts a short row by half its missing cells: four boxes in 2 x 3 leave one on top,
    // moved by (3 - 1) / 2 = 1 cell from 0.5 to 1.5. Mirroring turns x into 3 - x, which keeps
    // that box at 1.5. An empty row still takes its height, so in {2, 0, 2} the third row stands
    // at 2.5 and not at 1.5.
    const std::vector<Case> cases = {
        {"a matrix fills its bottom row first", matrixOf(2, 3), false, false, false, 4, 3, 2,
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {0.5f, 1.5f}}},
        {"centring moves the short top row", matrixOf(2, 3), true, false, false, 4, 3, 2,
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.5f, 0.5f}, {1.5f, 1.5f}}},
        {"centred and mirrored the lone box stays in the middle", matrixOf(2, 3), true, false, true, 4, 3, 2,
         {{2.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 0.5f}, {1.5f, 1.5f}}},
        {"inverted rows start at the top", matrixOf(2, 3), false, true, false, 4, 3, 2,
         {{0.5f, 1.5f}, {1.5f, 1.5f}, {2.5f, 1.5f}, {0.5f, 0.5f}}},
        {"a large matrix keeps its upper rows empty", matrixOf(3, 3), false, false, false, 2, 3, 3,
         {{0.5f, 0.5f}, {1.5f, 0.5f}}},
        {"rows of their own sizes, shorter ones centred", rowsOf({3, 5, 3}), true, false, false, 11, 5, 3,
         {{1.5f, 0.5f}, {2.5f, 0.5f}, {3.5f, 0.5f},
          {0.5f, 1.5f}, {1.5f, 1.5f}, {2.5f, 1.5f}, {3.5f, 1.5f}, {4.5f, 1.5f},
          {1.5f, 2.5f}, {2.5f, 2.5f}, {3.5f, 2.5f}}},
        {"a row of 0 stays empty", rowsOf({2, 0, 2}), false, false, false, 4, 2, 3,
         {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 2.5f}, {1.5f, 2.5f}}},
        {"a negative row is an empty row and takes no places", rowsOf({2, -3, 2}), false, false, false, 4, 2,
         3, {{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 2.5f}, {1.5f, 2.5f}}},
    };
    // Two screens and two hosts: cells are shares of the host, whatever the frame.
    for (const engine::Size frame : {engine::Size(2048, 1152), engine::Size(1136, 640)}) {
        restartAt(frame);
        // The second host follows the frame: 1024 x 384 on the first screen, 568 x 213.3 on the
        // second.
        for (const engine::Size host : {engine::Size(600, 400), engine::Size(frame.width / 2, frame.height / 3)}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + " on a host " + std::to_string(host.width) + " x " +
                             std::to_string(host.height) + ", frame width " + std::to_string(frame.width));
                config.m_centralize = c.centralize;
                config.m_invertRows = c.invertRows;
                config.m_invertCols = c.invertCols;
                config.m_contentScale = 0.5f;
                const Stage placed = plainStage(host, c.boxes);
                ASSERT_TRUE(place(c.shape, placed));
                const float cellWidth = host.width / static_cast<float>(c.cellsAcross);
                const float cellHeight = host.height / static_cast<float>(c.cellsUp);
                // A box of 200 x 300 is fitted to the tighter side of its cell, then reduced by
                // the content scale. On the 600 x 400 host with 3 x 2 cells, a cell is 200 x 200,
                // so the scale is min(1, 0.667) * 0.5 = 0.333 on both axes.
                const float scale = std::min(cellWidth / 200, cellHeight / 300) * 0.5f;
                // Stops here if a box could not be made, since the loop indexes the boxes by the
                // expected cells.
                ASSERT_EQ(placed.boxes.size(), c.cells.size());
                for (size_t i = 0; i < c.cells.size(); ++i) {
                    IBoxElement* box = placed.boxes[i];
                    EXPECT_NEAR(box->getPositionX(), c.cells[i].x * cellWidth, 1e-3) << "box " << i;
                    EXPECT_NEAR(box->getPositionY(), c.cells[i].y * cellHeight, 1e-3) << "box " << i;
                    EXPECT_FLOAT_EQ(box->getScaleX(), scale) << "box " << i;
                    EXPECT_FLOAT_EQ(box->getScaleY(), scale) << "box " << i;
                    // Centred on its cell: the box's middle is where it stands.
                    const engine::Vec2 middle = inHost(placed, box, engine::Vec2(100, 150));
                    EXPECT_NEAR(middle.x, c.cells[i].x * cellWidth, 1e-2) << "box " << i;
                    EXPECT_NEAR(middle.y, c.cells[i].y * cellHeight, 1e-2) << "box " << i;
                }
                // The next case builds a host of its own, so this one is taken off the scene with
                // its boxes.
                placed.host->removeFromParent();
            }
        }
    }
}

TEST_F(BoxesPlacingAlgorithmTest, AGridTooSmallForItsBoxesPlacesNone) {
    struct Case {
        const char* what;
        Shape shape;
        size_t boxes;
    };
    // A negative row counts as 0 places and is not subtracted from the others: {2, -1} offers 2
    // places for three boxes.
    const std::vector<Case> cases = {
        {"a matrix of four cells for five", matrixOf(2, 2), 5},
        {"rows of three places for four", rowsOf({2, 1}), 4},
        {"a negative row gives no places", rowsOf({2, -1}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Stage placed = plainStage(engine::Size(600, 400), c.boxes);
        // Opened after the stage is built, so that only messages from the placing are counted.
        engine::testing::LogCapture log;
        EXPECT_FALSE(place(c.shape, placed));
        EXPECT_EQ(log.errorsContaining(kGridTooSmall), 1u);
        // The refusal has to come before a single box is moved or scaled, including those that
        // would have fitted.
        for (IBoxElement* box : placed.boxes) {
            EXPECT_EQ(box->getPosition(), engine::Vec2(0, 0));
            EXPECT_FLOAT_EQ(box->getScale(), 1);
        }
    }
}

TEST_F(BoxesPlacingAlgorithmTest, FixedBoxesFillTheRoundScenePlaceholdersInOrder) {
    config.m_contentScale = 0.75f;
    std::vector<SceneNodeSpec> five;
    // Two placeholders more than boxes, so place3 and place4 must stay empty.
    for (int i = 0; i < 5; ++i) five.push_back(placeholder(i));
    const Stage placed = sceneStage(std::move(five), 3);
    ASSERT_TRUE(BoxesPlacingAlgorithmFixedPosition().placeBoxes(config, placed.host, placed.boxes));
    for (size_t i = 0; i < placed.boxes.size(); ++i) {
        IBoxElement* box = placed.boxes[i];
        // The box becomes a child of its placeholder, so its own position is 0, 0 and the
        // placeholder supplies the rest.
        EXPECT_EQ(box->getParent()->getName(), "place" + std::to_string(i));
        EXPECT_EQ(box->getPosition(), engine::Vec2(0, 0));
        EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(box->getScale(), 0.75f);
        // The box's middle is on its placeholder.
        const engine::Vec2 middle = inHost(placed, box, engine::Vec2(100, 150));
        EXPECT_NEAR(middle.x, 100.0f * static_cast<float>(i), 1e-3);
        EXPECT_NEAR(middle.y, 50, 1e-3);
    }
    EXPECT_EQ(placed.host->getChildByName("place3")->getChildrenCount(), 0u);
    EXPECT_EQ(placed.host->getChildByName("place4")->getChildrenCount(), 0u);
    EXPECT_EQ(placed.host->getChildByName("nodeBG")->getChildrenCount(), 0u);
    // The boxes were moved and not copied, which leaves the grid without children.
    EXPECT_EQ(placed.grid->getChildrenCount(), 0u);
    // Moved without losing its timeline: the box still opens where it now is.
    int opened = 0;
    placed.boxes[0]->openBox([&opened] { ++opened; }, false);
    // One frame more than the opening lasts, so that its end has been passed when the callback is
    // counted.
    harness->step(kOpenEnd - kOpenStart + 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(BoxesPlacingAlgorithmTest, TheBackgroundAndTheGridAreNoPlaceholders) {
    // Two placeholders, the background and the grid: four children for three boxes, still too few.
    std::vector<SceneNodeSpec> two = {placeholder(0), placeholder(1)};
    const Stage placed = sceneStage(std::move(two), 3);
    // Checked first, because the refusal below only proves something if the host has more children
    // than there are boxes.
    ASSERT_EQ(placed.host->getChildrenCount(), 4u);
    engine::testing::LogCapture log;
    EXPECT_FALSE(BoxesPlacingAlgorithmFixedPosition().placeBoxes(config, placed.host, placed.boxes));
    EXPECT_EQ(log.errorsContaining(kGridTooSmall), 1u);
    // Even the two boxes for which there was a placeholder stay in the grid: a refused placing
    // moves none.
    for (IBoxElement* box : placed.boxes) EXPECT_EQ(box->getParent(), placed.grid);
}

TEST_F(BoxesPlacingAlgorithmTest, ABoxTurnsWithItsPlaceholderWhileItsRewardsStayUpright) {
    config.m_contentScale = 0.75f;
    for (const engine::Size frame : {engine::Size(2048, 1152), engine::Size(960, 640)}) {
        restartAt(frame);
        SCOPED_TRACE("frame width " + std::to_string(frame.width));
        SceneNodeSpec turned("Node", "turned");
        turned.position(300, 200).scale(2).field("rotation", "30");
        const Stage placed = sceneStage({std::move(turned)}, 1);
        ASSERT_TRUE(BoxesPlacingAlgorithmFixedPosition().placeBoxes(config, placed.host, placed.boxes));
        IBoxElement* box = placed.boxes[0];
        // Twice the content scale, turned by 30 degrees (clockwise, so the axis points down).
        const engine::Vec2 boxAxis = stepInHost(placed, box, engine::Vec2(1, 0));
        // The length is 2 * 0.75 = 1.5. At 30 degrees it splits into 1.299 along x and 0.75 along
        // y; fabs leaves the direction of the turn out of the check.
        EXPECT_NEAR(std::hypot(boxAxis.x, boxAxis.y), 1.5f, 1e-4);
        EXPECT_NEAR(boxAxis.x, 1.5f * std::cos(kPi / 6), 1e-4);
        EXPECT_NEAR(std::fabs(boxAxis.y), 1.5f * std::sin(kPi / 6), 1e-4);
        // The rewards at the content scale and level.
        const engine::Vec2 across = stepInHost(placed, box->getRewardsNode(), engine::Vec2(1, 0));
        // Both axes are measured, as a level x axis alone would not rule out a flipped or squashed
        // y axis. Under a box that shows at 1.5, a result of 0.75 means the rewards node carries
        // half the scale and the opposite turn.
        const engine::Vec2 up = stepInHost(placed, box->getRewardsNode(), engine::Vec2(0, 1));
        EXPECT_NEAR(across.x, 0.75f, 1e-4);
        EXPECT_NEAR(across.y, 0, 1e-4);
        EXPECT_NEAR(up.x, 0, 1e-4);
        EXPECT_NEAR(up.y, 0.75f, 1e-4);
    }
}

TEST_F(BoxesPlacingAlgorithmTest, AFixedBoxWithoutRewardsNodeIsPlacedAndTurnsWhole) {
    SceneNodeSpec turned("Node", "turned");
    turned.scale(2).field("rotation", "30");
    // The stage is asked for no pickable boxes; the one box without a rewards node is added to the
    // grid by hand.
    const Stage placed = sceneStage({std::move(turned)}, 0);
    ShapedBox* box = ShapedBox::create(100, 100);
    placed.grid->addChild(box);
    engine::testing::LogCapture log;
    ASSERT_TRUE(BoxesPlacingAlgorithmFixedPosition().placeBoxes(config, placed.host, {box}));
    EXPECT_EQ(box->getParent()->getName(), "turned");
    // The lack of a rewards node is logged once but not as an error, and the box is placed all the
    // same.
    EXPECT_EQ(log.countContaining("has no nodeReward"), 1u);
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(BoxesPlacingAlgorithmTest, AReelStacksItsBoxesEdgeToEdgeFromTheBottom) {
    engine::Node* reel = engine::Node::create();
    reel->setContentSize(engine::Size(100, 1000));
    scene->addChild(reel);
    // Scaled to the reel's width: heights 100, 150 and 100.
    const std::vector<IBoxElement*> boxes = {ShapedBox::create(200, 200), ShapedBox::create(100, 150),
                                             ShapedBox::create(50, 50)};
    for (IBoxElement* box : boxes) reel->addChild(box);
    ASSERT_TRUE(BoxesPlacingAlgorithmVerticalWheel().placeBoxes(config, reel, boxes));
    // A centre is the sum of the heights below plus half the box's own: 100 / 2 = 50, 100 + 150 /
    // 2 = 175, 250 + 100 / 2 = 300.
    const std::vector<float> centres = {50, 175, 300};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_FLOAT_EQ(boxes[i]->getPositionX(), 50) << i;
        EXPECT_FLOAT_EQ(boxes[i]->getPositionY(), centres[i]) << i;
        // The bounding box includes the scale, which is 0.5, 1 and 2 for widths of 200, 100 and
        // 50.
        EXPECT_FLOAT_EQ(boxes[i]->getBoundingBox().size.width, 100) << i;
    }
}

TEST_F(BoxesPlacingAlgorithmTest, PieSectorsTurnOneSectorEach) {
    engine::Node* pie = engine::Node::create();
    scene->addChild(pie);
    std::vector<IBoxElement*> sectors;
    for (int i = 0; i < 8; ++i) {
        // A half-angle of pi / 8 is 22.5 degrees, so a sector spans 45 and eight of them close the
        // circle.
        sectors.push_back(ShapedBox::create(10, 10, kPi / 8));
        // A position other than the origin, so that the check below shows the algorithm turns the
        // sectors without moving them.
        sectors.back()->setPosition(5, 7);
        pie->addChild(sectors.back());
    }
    ASSERT_TRUE(BoxesPlacingAlgoCircularWheel().placeBoxes(config, pie, sectors));
    for (size_t i = 0; i < sectors.size(); ++i) {
        // Sector i is turned by i whole sectors, from 0 for the first to 315 degrees for the last.
        EXPECT_NEAR(sectors[i]->getRotation(), 45.0f * static_cast<float>(i), 1e-3) << i;
        EXPECT_EQ(sectors[i]->getPosition(), engine::Vec2(5, 7)) << i;
        EXPECT_FLOAT_EQ(sectors[i]->getScale(), 1) << i;
    }
}

}  // namespace
