/*
 * Checks a wheel of fortune whose sectors are the boxes of a round: how sectors and borders are
 * laid out, how a sector is cut to its wedge, and what happens from the draw to the opened box.
 * The helpers write a sector, a border and a round scene, and wheelOf builds a grid on them in
 * which one sector can be drawn. selectBox settles and reports the winner at once, the wheel then
 * turns until that sector stands at the picker, and the sector opens. Listener and round animator
 * write into one list of events, which the tests compare and wait on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GridScenes.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/algorithms/CircularWheelSpinStrategyDefault.h"
#include "bonusui/boxes/SectorBoxElement.h"
#include "bonusui/grids/CircularWheelGrid.h"
#include "bonusui/grids/PieBorder.h"
#include "bonusui/grids/PieWheel.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "engine/base/Random.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"

using namespace grid_scenes;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Switching a part off leaves its node out of the sector scene: the background sprite, or the node
// the wedge is attached to.
struct SectorSceneParts {
    bool background = true;
    bool clipper = true;
};

// A sector scene: "rootNode" > {"touchPanel" 200 x 300 > {"nodeBG", "nodeClipper",
// "nodeClipped"}, "nodeReward" > "rewardsPanel"}, "Open" ending at frame 30.
SceneBuilder sectorScene(const SectorSceneParts& parts) {
    SceneNodeSpec panel("Layout", "touchPanel");
    panel.size(200, 300);
    if (parts.background) panel.child(SceneNodeSpec("Sprite", "nodeBG").size(200, 300));
    // The middle of the lower edge of the 200 wide panel, where the tip of the wedge belongs.
    if (parts.clipper) panel.child(SceneNodeSpec("Node", "nodeClipper").position(100, 0));
    panel.child(SceneNodeSpec("Node", "nodeClipped"));
    // The rewards start beside the panel, not in it. Cutting the sector moves them under the
    // clipper; a sector that is not cut leaves them here.
    SceneNodeSpec rewards("Node", "nodeReward");
    rewards.position(100, 150).child(SceneNodeSpec("Layout", "rewardsPanel").size(150, 300));
    SceneNodeSpec root("Node", "rootNode");
    root.child(std::move(panel)).child(std::move(rewards));
    return SceneBuilder(SceneNodeSpec("Node", "sector").size(200, 300).child(std::move(root)))
        .animation("Idle", 0, 10)
        .animation("Open", box_scenes::kOpenStart, box_scenes::kOpenEnd)
        .duration(box_scenes::kOpenEnd);
}

class CircularWheelGridTest : public GridFixture {
protected:
    CircularWheelGridTest() {
        BonusRandom::seed(11);
        // A second source of randomness besides BonusRandom, fixed to one seed so that runs can be
        // repeated. Both are shared state, so the destructor puts them back.
        engine::Random::setDeviceSeedSource([] { return 5u; });
        cacheFrames();
        writeSound("open_box");
        setUpWheel();
    }
    ~CircularWheelGridTest() override {
        engine::Random::setDeviceSeedSource({});
        BonusRandom::reset();
    }

    // The sector backgrounds, in the cache of the running harness.
    static void cacheFrames() {
        for (const char* name : {"sectorBg", "fireSectorBg"}) {
            // Each name gets a frame object of its own, which is what lets frameOf tell the two
            // backgrounds apart although their sizes are equal.
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::create(engine::Texture::createWithSize(20, 20), engine::Rect(0, 0, 20, 20)), name);
        }
    }
    void setUpWheel(const SectorSceneParts& parts = {}) {
        // A new file name for each call, so setting the wheel up again within a test does not
        // write over the sector scene in use before.
        boxAssets.m_csbFile = sectorScene(parts).write("Sector" + std::to_string(++sectorScenes) + ".csb");
        boxAssets.m_openSfx = "open_box";
        boxAssets.m_background = "sectorBg";
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL;
        // Replaces the records by a single default one, which also undoes what an earlier case
        // changed in them.
        roundAssets.m_gridConfig.m_wheelConfigs.assign(1, BonusGameGridWheelConfig{});
        wheelConfig().m_pieBorderCsb =
            SceneBuilder(SceneNodeSpec("Node", "border").size(4, 300)).animation("Open", 0, 10).duration(10).write(
                "Border.csb");
        wheelConfig().m_fireSectorBg = "fireSectorBg";
        useLooks(1);
    }
    // Needs the record that setUpWheel made. One test clears the list, and until setUpWheel has
    // run again there is nothing to refer to.
    BonusGameGridWheelConfig& wheelConfig() { return roundAssets.m_gridConfig.m_wheelConfigs[0]; }

    // A round scene: "gridNode" (the screen's size) > "nodeDynamic" > "nodePieItems" at its middle.
    BasicCSBElement* useWheelRound(bool dynamic = true, bool pieItems = true) {
        SceneNodeSpec items("Node", "nodePieItems");
        items.position(screen().width / 2, screen().height / 2);
        // A missing "nodeDynamic" is made by giving the node another name, so its child is still
        // there and the name is the one thing that differs.
        SceneNodeSpec dynamicNode("Node", dynamic ? "nodeDynamic" : "nodeStatic");
        if (pieItems) dynamicNode.child(std::move(items));
        SceneNodeSpec gridNode("Node", "gridNode");
        gridNode.size(screen().width, screen().height).child(std::move(dynamicNode));
        const std::string file = "WheelRound" + std::to_string(++roundScenes) + ".csb";
        BasicCSBElement* round =
            BasicCSBElement::create(SceneBuilder(SceneNodeSpec("Node", "round").child(gridNode)).duration(10).write(file));
        if (round == nullptr) return nullptr;
        scene->addChild(round);
        // Searched below this round, so that a node of the same name elsewhere in the scene is not
        // taken. The grid built afterwards has to go under this host.
        host = harness->find("**/gridNode", round);
        return round;
    }
    // `slots` sectors of one look, slot i showing logic box i; only `winner` can be drawn, and
    // it gives `winnerExtraPicks`.
    CircularWheelGrid* wheelOf(size_t slots, int32_t winner, bool winnerReselectable = true,
                               int32_t winnerExtraPicks = 0) {
        round = useWheelRound();
        useLogic(slots);
        for (size_t i = 0; i < slots; ++i) logic[i].weight = static_cast<int32_t>(i) == winner ? 1 : 0;
        logic[static_cast<size_t>(winner)].allowReselection = winnerReselectable;
        // Extra picks are what turns a sector into a fire sector on a wheel of type "firewheel";
        // on other wheels the background stays the normal one.
        logic[static_cast<size_t>(winner)].extraPicks = winnerExtraPicks;
        roundAssets.m_boxesPerIndex = {static_cast<int32_t>(slots)};
        CircularWheelGrid* grid = CircularWheelGrid::create(host, roundAssets);
        if (grid == nullptr) return nullptr;
        host->addChild(grid);
        // Null stands for a grid that could not be created as well as for one that could not be
        // placed. In the second case the grid remains a child of the host.
        if (!grid->placeBoxes(1000, looks, logic)) return nullptr;
        grid->setListener(&gridListener);
        grid->setRoundAnimator(std::make_shared<RecordingAnimator>(gridListener.events));
        return grid;
    }
    SectorBoxElement* sector(CircularWheelGrid* grid, size_t i) const {
        return dynamic_cast<SectorBoxElement*>(grid->getBoxes()[i]);
    }
    // Answers in words, including the two cases without a frame, so a failed comparison says what
    // was on the sector. The frames are compared as objects with those in the cache.
    static std::string frameOf(const SectorBoxElement* box) {
        engine::Sprite* background = box->getBackground();
        if (background == nullptr) return "(no background)";
        if (background->getSpriteFrame() == nullptr) return "(no frame)";
        auto* cache = engine::SpriteFrameCache::getInstance();
        for (const char* name : {"sectorBg", "fireSectorBg"}) {
            if (background->getSpriteFrame() == cache->getSpriteFrame(name)) return name;
        }
        return "(another frame)";
    }
    // Frames until the listener hears `event`, at most a minute of them.
    int stepUntilHeard(const std::string& event) {
        int frames = 0;
        // Looks at the latest event alone: if it is the one wanted already, no frame is stepped,
        // and one followed by another within the same frame would be missed. The limit is 3600
        // frames, 60 s at 60 a second, so a wheel that never stops fails the next check instead of
        // hanging the test.
        while ((gridListener.events.empty() || gridListener.events.back() != event) && frames < 3600) {
            harness->step();
            ++frames;
        }
        return frames;
    }
    // "Open" is the one animation of the border scene, so a running timeline means that the border
    // is lit.
    static bool playsOpen(const PieBorder* border) { return border->getTimeline()->isPlaying(); }

    BasicCSBElement* round = nullptr;
    int sectorScenes = 0;
    int roundScenes = 0;
};

TEST_F(CircularWheelGridTest, SectorsAndBordersFanOutFromThePickerAtEveryFrameSize) {
    struct Case {
        engine::Size frame;
        size_t slots;
        float picker;
    };
    const std::vector<Case> cases = {
        {engine::Size(2048, 1152), 8, 0.0f},
        {engine::Size(1024, 768), 8, 0.0f},
        {engine::Size(1280, 720), 4, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + " x " + std::to_string(c.frame.height));
        startAt(c.frame);
        // The cache and the scene files have to be prepared again after startAt, before the wheel
        // that uses them is built.
        cacheFrames();
        setUpWheel();
        wheelConfig().m_pickerAngle = c.picker;
        CircularWheelGrid* grid = wheelOf(c.slots, 0);
        ASSERT_NE(grid, nullptr);
        PieWheel* wheel = grid->getWheel();
        const float sectorAngle = 360.0f / c.slots;
        EXPECT_FLOAT_EQ(wheel->getSectorAngle(), sectorAngle);
        // The wheel is the grid node's size, its centre on "nodePieItems".
        EXPECT_EQ(wheel->getContentSize(), host->getContentSize());
        engine::Node* items = harness->find("**/nodePieItems", round);
        // The two nodes have different parents, so their positions can be compared only in world
        // space.
        const engine::Vec2 centre = wheel->getRotatingNode()->toWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 itemsOrigin = items->toWorldSpace(engine::Vec2::ZERO);
        EXPECT_NEAR(centre.x, itemsOrigin.x, 1e-3);
        EXPECT_NEAR(centre.y, itemsOrigin.y, 1e-3);

        ASSERT_EQ(grid->getBoxes().size(), c.slots);
        ASSERT_EQ(grid->getBorders().size(), c.slots);
        // The scale follows the sector's angle: 45 degrees give 45 * 0.01111 = 0.49995, and 90
        // degrees give 0.9999, so rewards shrink as sectors get narrower.
        const float scale = static_cast<float>(sectorAngle * 0.01111);
        for (size_t i = 0; i < c.slots; ++i) {
            SCOPED_TRACE(i);
            SectorBoxElement* box = sector(grid, i);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getParent(), wheel->getRotatingNode());
            // Half a sector in radians, unlike the rotations around it, which are in degrees: pi /
            // 8 for eight sectors is 22.5 degrees.
            EXPECT_FLOAT_EQ(box->getSectorHalfAngle(), static_cast<float>(kPi / c.slots));
            EXPECT_FLOAT_EQ(box->getRotation(), sectorAngle * i);
            // The picker's angle is put on the root inside the box, not on the box. The box's own
            // rotation stays a plain multiple of the sector angle.
            EXPECT_FLOAT_EQ(box->getRootNode()->getRotation(), c.picker);
            // Border i stands on the edge between sector i and the next one. With 8 sectors and
            // the picker at 0, border 0 is at 22.5 and border 7 at 337.5, just before sector 0.
            // With 4 sectors and the picker at 90, border 0 is at 90 + 45 = 135.
            EXPECT_FLOAT_EQ(grid->getBorders()[i]->getRotation(), c.picker + sectorAngle / 2 + sectorAngle * i);
            EXPECT_EQ(grid->getBorders()[i]->getParent(), wheel->getRotatingNode());
            // The coins are shown at the sector's scale, upright against the picker's turn.
            IBoxRewardElement* coins = nullptr;
            for (engine::Node* child : box->getRewardsNode()->getChildren()) {
                // The node may hold other children besides the reward, so the cast picks out the
                // one that is a reward element.
                if (auto* reward = dynamic_cast<IBoxRewardElement*>(child)) coins = reward;
            }
            ASSERT_NE(coins, nullptr);
            EXPECT_FLOAT_EQ(coins->getRewardNode()->getScale(), scale);
            EXPECT_FLOAT_EQ(coins->getBoundNode()->getScale(), scale);
            EXPECT_FLOAT_EQ(coins->getRewardNode()->getRotation(), -c.picker);
            EXPECT_EQ(frameOf(box), "sectorBg");
        }
        if (c.slots == 8) {
            EXPECT_FLOAT_EQ(scale, 0.49995f);
        }
        round->removeFromParent();
    }
}

TEST_F(CircularWheelGridTest, EachSectorIsCutToAWedgeWithItsApexAtTheWheelsCentre) {
    CircularWheelGrid* grid = wheelOf(8, 0);
    ASSERT_NE(grid, nullptr);
    SectorBoxElement* box = sector(grid, 3);
    // The box is twice as high as its panel of 300, while the clipper checked below keeps the
    // panel's own 200 x 300.
    EXPECT_EQ(box->getContentSize(), engine::Size(200, 600));
    engine::Node* clipperHost = harness->find("**/nodeClipper", box);
    ASSERT_EQ(clipperHost->getChildren().size(), 1u);
    auto* clipper = dynamic_cast<engine::ClippingNode*>(clipperHost->getChildren().front());
    ASSERT_NE(clipper, nullptr);
    EXPECT_EQ(clipper->getContentSize(), engine::Size(200, 300));
    EXPECT_EQ(clipper->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    auto* stencil = dynamic_cast<engine::DrawNode*>(clipper->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getPrimitives().size(), 1u);
    const auto& triangle = stencil->getPrimitives().front();
    EXPECT_EQ(triangle.kind, engine::DrawNode::Primitive::Kind::Triangle);
    // Half the width of the wedge at its far end: 300 * tan(22.5 degrees) is about 124.3. That is
    // more than the 100 from the panel's middle to its side, so the upper corners of the wedge lie
    // outside the panel.
    const float c = 300.0f * std::tan(static_cast<float>(kPi / 8));
    ASSERT_EQ(triangle.points.size(), 3u);
    EXPECT_EQ(triangle.points[0], engine::Vec2(-c, 300));
    EXPECT_EQ(triangle.points[1], engine::Vec2(0, 0));
    EXPECT_EQ(triangle.points[2], engine::Vec2(c, 300));
    // The triangle is drawn with its tip at the origin, and this shift puts the tip on the middle
    // of the clipper's lower edge.
    EXPECT_EQ(stencil->getPosition(), engine::Vec2(100, 0));
    // The clipped art and the rewards now live inside the wedge.
    engine::Node* clipped = harness->find("**/nodeClipped", box);
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->getParent(), clipper);
    EXPECT_EQ(clipped->getPosition(), engine::Vec2(100, 0));
    EXPECT_EQ(box->getRewardsNode()->getParent(), clipper);
    EXPECT_FALSE(box->getRewardsNode()->getChildren().empty());
}

TEST_F(CircularWheelGridTest, TheWinnerIsReportedBeforeTheWheelTurnsAndOpenedAfterItStops) {
    CircularWheelGrid* grid = wheelOf(8, 2);
    ASSERT_NE(grid, nullptr);
    PieWheel* wheel = grid->getWheel();
    grid->selectBox();
    EXPECT_EQ(gridListener.events, (std::vector<std::string>{"preselection, then", "selection", "picked 2"}));
    // The winner has been reported while the wheel has not moved yet, so the result does not
    // depend on where the wheel comes to rest.
    EXPECT_EQ(wheel->getRotatingNode()->getRotation(), 0.0f);
    EXPECT_TRUE(grid->isSpinning());
    grid->selectBox();  // spinning: nothing
    EXPECT_EQ(gridListener.events.size(), 3u);

    stepUntilHeard("selected");
    // Sector 2 of 8 is placed at 2 * 45 = 90 degrees, so the wheel has to end at 360 - 90 = 270 to
    // bring it to the picker at 0. The full turns made on the way are not left in the angle, which
    // is why an exact comparison works.
    EXPECT_EQ(wheel->getRotatingNode()->getRotation(), 270.0f);
    EXPECT_FALSE(grid->isSpinning());
    EXPECT_EQ(grid->getBoxes()[2]->getState(), IBoxElement::eBoxState::opened);
    EXPECT_EQ(timesPlayed("open_box"), 1u);
    // Winning lights the borders on both edges of the sector, and only those.
    for (size_t i = 0; i < grid->getBorders().size(); ++i) {
        // Sector 2 covers 67.5 to 112.5 degrees, and those are the places of borders 1 and 2:
        // sector i lies between border i - 1 and border i.
        EXPECT_EQ(playsOpen(grid->getBorders()[i].get()), i == 1 || i == 2) << i;
    }
    // Opened only at the end of "Open".
    harness->step(box_scenes::kOpenEnd - box_scenes::kOpenStart - 2);
    EXPECT_EQ(gridListener.events.back(), "selected");
    // The check above stands two frames before the end of "Open" and this step leads one frame
    // past it, so the report is tied to the end of the animation.
    harness->step(3);
    EXPECT_EQ(gridListener.events.back(), "opened 2");
    EXPECT_FALSE(grid->getBoxes()[2]->isOpenedWithoutPick());
}

TEST_F(CircularWheelGridTest, SectorZeroSitsBetweenTheLastBorderAndItsOwn) {
    CircularWheelGrid* grid = wheelOf(4, 0);
    ASSERT_NE(grid, nullptr);
    grid->selectBox();
    stepUntilHeard("selected");
    // For sector 0 the border before it wraps round to the last: border 3 stands at 45 + 3 * 90 =
    // 315 degrees, border 0 at 45.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(playsOpen(grid->getBorders()[i].get()), i == 0 || i == 3) << i;
}

TEST_F(CircularWheelGridTest, NothingIsSelectedWhilePickingIsOffOrNoBoxIsLeftToDraw) {
    CircularWheelGrid* grid = wheelOf(4, 1, false);
    ASSERT_NE(grid, nullptr);
    grid->allowPicking(false);
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isSpinning());

    grid->allowPicking(true);
    EXPECT_TRUE(grid->canSelectBox());
    grid->selectBox();
    // Waits until the sector has reported itself opened, so that the refusal below is due to the
    // draw and not to a wheel still turning.
    stepUntilHeard("opened 1");
    // Box 1 is drawn once only; every box left weighs nothing.
    EXPECT_FALSE(grid->canSelectBox());
    gridListener.events.clear();
    engine::testing::LogCapture log;
    grid->selectBox();
    EXPECT_TRUE(gridListener.events.empty());
    EXPECT_FALSE(grid->isSpinning());
    EXPECT_EQ(linesWith(log, "no box is left to draw", "RoundScene.csb"), 1u);
    harness->stepSeconds(1);
    // A second later there is still no event, so the refused call did not start a spin that would
    // report itself later.
    EXPECT_TRUE(gridListener.events.empty());
}

TEST_F(CircularWheelGridTest, AFireSectorFadesBackToItsOwnBackgroundBeforeItReportsOpened) {
    struct Case {
        const char* wheelType;
        bool fire;
    };
    // The type is compared letter by letter: "FireWheel" with capitals gives an ordinary wheel,
    // just as an empty type does.
    for (const Case& c : std::vector<Case>{{"firewheel", true}, {"", false}, {"FireWheel", false}}) {
        SCOPED_TRACE(c.wheelType);
        wheelConfig().m_wheelType = c.wheelType;
        // The listener is shared by the cases, and the last event of one case would otherwise
        // still be there when the next one starts.
        gridListener.events.clear();
        CircularWheelGrid* grid = wheelOf(4, 1, true, 1);
        ASSERT_NE(grid, nullptr);
        SectorBoxElement* won = sector(grid, 1);
        EXPECT_EQ(frameOf(won), c.fire ? "fireSectorBg" : "sectorBg");
        // Being on a fire wheel is not enough: sector 0 gives no extra pick and keeps the normal
        // background.
        EXPECT_EQ(frameOf(sector(grid, 0)), "sectorBg");
        EXPECT_EQ(won->isFireSector(), c.fire);

        grid->selectBox();
        // The pick is reported inside selectBox, so this returns without a step. The loop below is
        // what waits for the wheel, by watching the sector leave its closed state.
        stepUntilHeard("picked 1");
        for (int frame = 0; frame < 3600 && won->getState() == IBoxElement::eBoxState::closed; ++frame) harness->step();
        harness->step(box_scenes::kOpenEnd - box_scenes::kOpenStart + 1);
        if (!c.fire) {
            EXPECT_EQ(gridListener.events.back(), "opened 1");
            round->removeFromParent();
            continue;
        }
        // Out over 0.2 s, the sector's own frame, in over 0.2 s, then the report.
        EXPECT_EQ(gridListener.events.back(), "selected");
        // Six frames are 0.1 s, half of the fade out: the opacity has dropped, and the fire frame
        // is still on the sprite.
        harness->step(6);
        EXPECT_LT(won->getBackground()->getOpacity(), 255);
        EXPECT_EQ(frameOf(won), "fireSectorBg");
        // Thirteen frames in all, about 0.22 s, are just past the fade out. The frame is exchanged
        // at that point, when the sprite cannot be seen, and nothing has been reported yet.
        harness->step(7);
        EXPECT_EQ(frameOf(won), "sectorBg");
        EXPECT_EQ(gridListener.events.back(), "selected");
        // Twenty-five frames, about 0.42 s, are just past both fades. The report waits for them,
        // so a listener does not act on a sector that is still changing.
        harness->step(12);
        EXPECT_EQ(gridListener.events.back(), "opened 1");
        EXPECT_EQ(won->getBackground()->getOpacity(), 255);
        EXPECT_FALSE(won->isFireSector());
        round->removeFromParent();
    }
}

TEST_F(CircularWheelGridTest, ARoundThatCannotBePlacedLeavesNoSectorAndDrawsNothing) {
    struct Case {
        const char* message;
        // Chooses the scene name the log line is expected to carry: the sector's own scene or that
        // of the round.
        bool inSectorScene;  // else in the round's
        std::function<void(BonusGameRoundAssetsConfig&)> change;
    };
    const std::vector<Case> cases = {
        {"Background Texture for the Wheel Spin Sector does not exist!", true,
         [](BonusGameRoundAssetsConfig& round) {
             round.m_gridConfig.m_wheelConfigs[0].m_wheelType = "firewheel";
             round.m_gridConfig.m_wheelConfigs[0].m_fireSectorBg.clear();
         }},
        {"the grid has no wheel record", false,
         [](BonusGameRoundAssetsConfig& round) { round.m_gridConfig.m_wheelConfigs.clear(); }},
        {"Placing algorithm is not registered for current grid type", false,
         [](BonusGameRoundAssetsConfig& round) {
             round.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::MATRIX;
         }},
        {"the wheel's border \"NoBorder.csb\" cannot be built", false,
         [](BonusGameRoundAssetsConfig& round) { round.m_gridConfig.m_wheelConfigs[0].m_pieBorderCsb = "NoBorder.csb"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Restores a complete wheel before the case spoils one thing in it, so the damage of the
        // case before does not add up.
        setUpWheel();
        c.change(roundAssets);
        round = useWheelRound();
        useLogic(4);
        // Makes sector 2 a fire sector in the case of type "firewheel", which is what makes the
        // missing fire background matter. In the other cases it has no effect on the look.
        logic[2].extraPicks = 1;
        roundAssets.m_boxesPerIndex = {4};
        CircularWheelGrid* grid = CircularWheelGrid::create(host, roundAssets);
        // Creation succeeds in these cases; the faults are noticed when the boxes are placed.
        ASSERT_NE(grid, nullptr);
        host->addChild(grid);
        engine::testing::LogCapture log;
        EXPECT_FALSE(grid->placeBoxes(1000, looks, logic));
        EXPECT_EQ(linesWith(log, c.message, c.inSectorScene ? boxAssets.m_csbFile : "RoundScene.csb"), 1u);
        // Sectors that could have been built must not stay behind either: in the first case
        // sectors 0 and 1 do not need the fire background.
        EXPECT_EQ(boxesUnder(round), 0u);
        EXPECT_TRUE(grid->getBorders().empty());
        EXPECT_FALSE(grid->canSelectBox());
        grid->selectBox();
        EXPECT_FALSE(grid->isSpinning());
        round->removeFromParent();
        harness->step();
    }
}

TEST_F(CircularWheelGridTest, ARoundSceneWithoutTheWheelsNodesBuildsNoGrid) {
    struct Case {
        bool dynamic;
        bool pieItems;
    };
    // The first case has "nodePieItems" under a node of the wrong name, the second has
    // "nodeDynamic" with nothing in it. Both end in the same message and in no grid.
    for (const Case& c : std::vector<Case>{{false, true}, {true, false}}) {
        round = useWheelRound(c.dynamic, c.pieItems);
        engine::testing::LogCapture log;
        EXPECT_EQ(CircularWheelGrid::create(host, roundAssets), nullptr);
        EXPECT_EQ(linesWith(log, "gridNode should contain a nodeDynamic which contains the rotating child",
                            "RoundScene.csb"),
                  1u);
        round->removeFromParent();
    }
}

TEST_F(CircularWheelGridTest, ASectorWithoutBackgroundOrClipperKeepsItsLookAndStillOpens) {
    setUpWheel(SectorSceneParts{false, false});
    // The winner gives 2 extra picks and so would be a fire sector, but there is no sprite to
    // fade. The opening has to reach its report without the fade.
    wheelConfig().m_wheelType = "firewheel";
    CircularWheelGrid* grid = wheelOf(4, 3, true, 2);
    ASSERT_NE(grid, nullptr);
    SectorBoxElement* won = sector(grid, 3);
    EXPECT_EQ(won->getBackground(), nullptr);
    // At least one line for each of the four sectors, written when a child is looked up by name
    // and not found.
    EXPECT_GE(crashLines("UIChildCaster::getChildByName"), 4u);
    // Not cut: the rewards stay where the scene put them.
    EXPECT_EQ(won->getRewardsNode()->getParent(), won->getRootNode());
    grid->selectBox();
    stepUntilHeard("opened 3");
    // The full list is compared, so the missing nodes may neither swallow an event nor repeat one
    // or change the order.
    EXPECT_EQ(gridListener.events, (std::vector<std::string>{"preselection, then", "selection", "picked 3",
                                                             "selected", "opened 3"}));
}

}  // namespace
