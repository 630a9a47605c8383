/*
 * Tests the flight of projectiles to grid tiles, from the record that configures it to the
 * callback at each tile. A provider takes a record and the target positions and builds one hidden
 * projectile per target under the layer, placed at its start point and turned to its tile. A
 * TransformIntoGridAnimationManager then takes the provider, and after its callback is set a
 * single play call sends the projectiles off, either all at once or one after another. Times are
 * checked by counting the frames stepped through the harness.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FeatureGridTestSupport.h"
#include "engine/app/Director.h"
#include "engine/testing/ContractAssertions.h"
#include "levelassets/TransformIntoGridAnimationData.h"
#include "levelassets/TransformIntoGridAnimationDataProvider.h"
#include "levelassets/TransformIntoGridAnimationManager.h"
#include "levelassets/TransformerTileIntoGridAnimationData.h"
#include "levelassets/TransformerTileIntoGridAnimationDataProvider.h"

namespace {

using engine::testing::expectViolation;
using Positions = std::vector<TilePosition>;

// The interval decides how the projectiles fly: 0 sends them all at once, anything above 0 is the
// delay in seconds from one start to the next.
std::shared_ptr<TransformIntoGridAnimationData> spark(float duration, float interval,
                                                      const std::string& name = "SparkProjectile") {
    return std::make_shared<TransformIntoGridAnimationData>(AnimationData(name, "Spark_Flight_Sound"), duration,
                                                            interval);
}
// x and y place the start point on the transforming tile in halves of its size, from the tile's
// centre. The record is returned as the base type, which is what the provider gets.
std::shared_ptr<TransformIntoGridAnimationData> wizard(float x, float y, const std::string& name = "WizardProjectile") {
    return std::make_shared<TransformerTileIntoGridAnimationData>(
        TransformIntoGridAnimationData(AnimationData(name, "Wizard_Flight_Sound"), 0.5f, 0.0f), engine::Vec2(x, y));
}

// Level 2's grid (not spun: the reels show their first tiles) with a projectile layer at the
// scene's origin. Level 2's projectile scenes loop "projectileTrail" over 20 frames, the
// "trail" child's opacity going 255, 128, 255.
class TransformIntoGridAnimationTest : public featuregrid::FeatureGridTest {
protected:
    TransformIntoGridAnimationTest() { harness.find("")->addChild(layer); }
    // A derived destructor runs before its base's, so the layer leaves the scene while the harness
    // still exists.
    ~TransformIntoGridAnimationTest() override { layer->removeFromParent(true); }

    const TilePositionProvider& tiles() const { return gridLayer()->getTilePositionProvider(); }
    // The provider's constructor does the building, so a bad record or a missing scene fails
    // inside this call. The scale is fixed at 0.5; without a start node the projectiles begin at
    // the top centre of the screen.
    std::shared_ptr<TransformIntoGridAnimationDataProvider> intoGrid(
        std::shared_ptr<TransformIntoGridAnimationData> data, const Positions& positions,
        const engine::Node* start = nullptr) {
        return std::make_shared<TransformIntoGridAnimationDataProvider>(layer, 0.5f, tiles(), std::move(data),
                                                                        positions, start);
    }
    // The pointers returned own nothing. A test that looks at a projectile after its flight needs
    // the provider's container to go on holding it.
    static std::vector<engine::Node*> nodesOf(const ITransformAnimationDataProvider& provider) {
        std::vector<engine::Node*> nodes;
        for (const auto& entry : provider.getTilePositionToProjectileNodeContainer()) nodes.push_back(entry.second.get());
        return nodes;
    }

    engine::Node* layer = engine::Node::create();
};

// --- The shared base ---------------------------------------------------------------------------

TEST_F(TransformIntoGridAnimationTest, TheBaseRefusesAMissingLayerAZeroScaleAndAMissingRecord) {
    // With no target positions there is no projectile to build, so it is the check of the
    // arguments that fails.
    expectViolation([&] { TransformIntoGridAnimationDataProvider(nullptr, 1.0f, tiles(), spark(0.5f, 0), {}, nullptr); },
                    "m_transformAnimationLayer != nullptr");
    expectViolation([&] { TransformIntoGridAnimationDataProvider(layer, 0.0f, tiles(), spark(0.5f, 0), {}, nullptr); },
                    "m_animationScale > 0.0f");
    expectViolation([&] { TransformIntoGridAnimationDataProvider(layer, 1.0f, tiles(), nullptr, {}, nullptr); },
                    "m_transformerTileIntoGridAnimationData != nullptr");
}

TEST_F(TransformIntoGridAnimationTest, TheRecordGivesTheSceneTheSoundTheTimesAndWhetherAllFlyAtOnce) {
    const auto provider = intoGrid(spark(0.5f, 0.2f), {});
    EXPECT_EQ(provider->getProjectileCsbName(), "SparkProjectile.csb");
    EXPECT_EQ(provider->getSoundName(), "Spark_Flight_Sound");
    EXPECT_FLOAT_EQ(provider->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(provider->getInterval(), 0.2f);
    const struct {
        float interval;
        bool parallel;
    } cases[] = {{0.0f, true}, {1e-7f, false}, {0.2f, false}};
    // Only an interval of exactly 0 means at once. The comparison has no tolerance: 1e-7 already
    // counts as one after another.
    for (const auto& c : cases) {
        EXPECT_EQ(intoGrid(spark(0.5f, c.interval), {})->isParallel(), c.parallel) << c.interval;
    }
}

TEST_F(TransformIntoGridAnimationTest, AProjectileIsTurnedToPointAtItsTile) {
    const TilePosition target(2, 1);
    const engine::Vec2 tile = tiles().getTileGlobalPosition(target);
    const auto provider = intoGrid(spark(0.5f, 0), {});
    const struct {
        const char* where;
        engine::Vec2 offset;
        float degrees;
    } cases[] = {
        {"above", {0, 300}, 0.0f}, {"right", {300, 0}, 90.0f}, {"left", {-300, 0}, -90.0f}, {"on it", {0, 0}, 0.0f},
        {"above and right", {300, 300}, 45.0f},
    };
    for (const auto& c : cases) {
        engine::Node* node = engine::Node::create();
        // The tile's global position can be used as a position in the layer because the layer sits
        // at the scene's origin.
        node->setPosition(tile + c.offset);
        layer->addChild(node);
        EXPECT_NEAR(provider->getProjectileRotation(node, target), c.degrees, 1e-3) << c.where;
    }
}

// --- Start points ------------------------------------------------------------------------------

TEST_F(TransformIntoGridAnimationTest, ProjectilesStartAtTheStartNodesOriginOrAtTheTopCentre) {
    // The start node is nested on purpose of the numbers: its place in the scene is (100 + 400, 50
    // + 900) = (500, 950), while its own position is only (400, 900).
    engine::Node* holder = engine::Node::create();
    holder->setPosition(engine::Vec2(100, 50));
    engine::Node* start = engine::Node::create();
    start->setPosition(engine::Vec2(400, 900));
    holder->addChild(start);
    harness.find("")->addChild(holder);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const Positions targets = {{0, 0}, {3, 2}};
    const struct {
        const char* title;
        const engine::Node* start;
        engine::Vec2 expected;
    } cases[] = {{"start node", start, engine::Vec2(500, 950)},
                 {"none", nullptr, engine::Vec2(visible.width / 2, visible.height)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto provider = intoGrid(spark(0.5f, 0), targets, c.start);
        const auto nodes = nodesOf(*provider);
        ASSERT_EQ(nodes.size(), targets.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The container keeps the order of the given positions, which is also the order in
            // which the projectiles take off.
            EXPECT_EQ(provider->getTilePositionToProjectileNodeContainer()[i].first, targets[i]);
            EXPECT_EQ(nodes[i]->getPosition(), c.expected);
            EXPECT_EQ(nodes[i]->getParent(), layer);
            EXPECT_FALSE(nodes[i]->isVisible()) << "hidden until its flight";
            EXPECT_FLOAT_EQ(nodes[i]->getScale(), 0.5f);
            // The angle is already set for the start point, so it has to be worked out after the
            // projectile was placed there.
            EXPECT_NEAR(nodes[i]->getRotation(), provider->getProjectileRotation(nodes[i], targets[i]), 1e-4);
        }
    }
    holder->removeFromParent(true);
}

TEST_F(TransformIntoGridAnimationTest, TransformerProjectilesStartOnTheirTransformerAtTheRecordsRelativePoint) {
    const TilePosition transformer(1, 1);
    // The first position is the tile to be transformed, where the projectile flies to; the second
    // is the transformer it starts from.
    const TransformationPositionData transformation{TilePosition(3, 0), transformer};
    layer->setPosition(engine::Vec2(20, 10));  // the tile's place is taken into the layer's space
    const engine::Vec2 tile = layer->toNodeSpace(tiles().getTileGlobalPosition(transformer));
    const engine::Size size = tiles().getSpinItemAtPosition(transformer)->getBoundingBox().size;
    const struct {
        engine::Vec2 relative;
        engine::Vec2 expected;
    } cases[] = {
        {{0, 0}, tile},
        {{-1, 0}, tile + engine::Vec2(-size.width / 2, 0)},
        {{1, 1}, tile + engine::Vec2(size.width / 2, size.height / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.relative.x) + ", " + std::to_string(c.relative.y));
        TransformerTileIntoGridAnimationDataProvider provider(layer, 1.0f, tiles(), wizard(c.relative.x, c.relative.y),
                                                              {transformation});
        const auto container = provider.getTilePositionToProjectileNodeContainer();
        ASSERT_EQ(container.size(), 1u);
        EXPECT_EQ(container[0].first, transformation.position) << "flies to the tile it transforms";
        EXPECT_EQ(container[0].second->getPosition(), c.expected);
    }
}

TEST_F(TransformIntoGridAnimationTest, AnUnconfiguredRecordOrAMissingSceneStopsEitherKind) {
    const TransformationPositionData transformation{TilePosition(3, 0), TilePosition(1, 1)};
    // A record built without arguments counts as not configured. It can be handed to both
    // providers because it derives from the record that the plain one takes.
    const auto unconfigured = std::make_shared<TransformerTileIntoGridAnimationData>();
    expectViolation([&] { intoGrid(unconfigured, {{0, 0}}); },
                    "transformerTileIntoGridAnimationData->isAnimationConfigured()");
    expectViolation([&] { TransformerTileIntoGridAnimationDataProvider(layer, 1.0f, tiles(), unconfigured, {transformation}); },
                    "transformerTileIntoGridAnimationData->isAnimationConfigured()");
    // A scene that cannot be found is noticed when a projectile is built from it, which is why
    // each call has one target.
    expectViolation([&] { intoGrid(spark(0.5f, 0, "NoSuchProjectile"), {{0, 0}}); }, "projectileNode != nullptr");
    expectViolation(
        [&] { TransformerTileIntoGridAnimationDataProvider(layer, 1.0f, tiles(), wizard(0, 0, "NoSuchProjectile"), {transformation}); },
        "projectileNode != nullptr");
}

// --- Flights -----------------------------------------------------------------------------------

TEST_F(TransformIntoGridAnimationTest, OneAfterAnotherEachProjectileSoundsFliesAndCallsBackInListOrder) {
    const Positions targets = {{0, 0}, {2, 1}, {4, 2}};
    const auto provider = intoGrid(spark(0.5f, 0.2f), targets);
    const auto nodes = nodesOf(*provider);
    TransformIntoGridAnimationManager manager(layer, tiles(), provider);
    std::vector<std::pair<int, TilePosition>> arrivals;
    // The callback captures this variable by reference, so the loop below must count with it and
    // not declare its own, or each arrival would be recorded with frame 0.
    int frame = 0;
    manager.setTransformIntoGridAnimationCallback([&](const TilePosition& position) {
        arrivals.emplace_back(frame, position);
        // The arrival was just added, so its index is size() - 1. It picks the right node only
        // because the projectiles arrive in list order.
        EXPECT_EQ(nodes[arrivals.size() - 1]->getParent(), nullptr) << "removed before its callback";
    });
    manager.playProjectileAnimation();
    // With an interval, even the first sound waits for the first frame. When all fly at once, it
    // plays inside the call.
    EXPECT_EQ(timesPlayed("Spark_Flight_Sound"), 0);

    std::vector<int> soundFrames;
    for (frame = 1; frame <= 70; ++frame) {
        const int before = timesPlayed("Spark_Flight_Sound");
        harness.step();
        if (timesPlayed("Spark_Flight_Sound") > before) soundFrames.push_back(frame);
        if (frame == 1) {
            EXPECT_TRUE(nodes[0]->isVisible());
            EXPECT_FALSE(nodes[1]->isVisible()) << "waits hidden at the start point";
            EXPECT_FALSE(nodes[2]->isVisible());
        }
        // The opacity returns to 255 at the end of a pass, so a trail that stopped after one pass
        // would show 255 here. A lower value means that it went round again.
        if (frame == 25) {
            // Past the trail's 20 frames: each projectile loops a timeline of its own.
            for (engine::Node* node : nodes) EXPECT_LT(node->getChildByName("trail")->getOpacity(), 255) << frame;
        }
    }
    // In the first frame, then at 0.2 and 0.4 s (frames 12 and 24); the callbacks at 0.5, 0.7 and
    // 0.9 s, each a frame after its arrival for the removal's 0.001 s.
    EXPECT_EQ(soundFrames, (std::vector<int>{1, 12, 24}));
    ASSERT_EQ(arrivals.size(), 3u);
    // At 60 frames a second a flight of 0.5 s takes 30 frames. With starts 12 frames apart the
    // arrivals fall on 30, 42 and 54, and the frame for the removal makes 31, 43 and 55.
    const std::vector<std::pair<int, TilePosition>> expected = {{31, targets[0]}, {43, targets[1]}, {55, targets[2]}};
    EXPECT_EQ(arrivals, expected);
}

// Three projectiles share one start, so the sound is played once and not per projectile, while the
// callback still comes once for each tile.
TEST_F(TransformIntoGridAnimationTest, AtOnceOneSoundPlaysAndEveryCallbackComesAfterTheDuration) {
    const Positions targets = {{0, 0}, {2, 1}, {4, 2}};
    TransformIntoGridAnimationManager manager(layer, tiles(), intoGrid(spark(0.5f, 0.0f), targets));
    std::vector<int> arrivals;
    int frame = 0;
    manager.setTransformIntoGridAnimationCallback([&](const TilePosition&) { arrivals.push_back(frame); });
    manager.playProjectileAnimation();
    EXPECT_EQ(timesPlayed("Spark_Flight_Sound"), 1) << "inside the call";
    for (frame = 1; frame <= 40; ++frame) harness.step();
    EXPECT_EQ(timesPlayed("Spark_Flight_Sound"), 1);
    EXPECT_EQ(arrivals, (std::vector<int>{31, 31, 31}));
}

TEST_F(TransformIntoGridAnimationTest, TheManagerPlaysOnceNeedsPositionsAndACallback) {
    TransformIntoGridAnimationManager once(layer, tiles(), intoGrid(spark(0.5f, 0.0f), {{0, 0}}));
    expectViolation([&] { once.setTransformIntoGridAnimationCallback(nullptr); }, "callback");
    once.setTransformIntoGridAnimationCallback([](const TilePosition&) {});
    once.playProjectileAnimation();
    // The manager's container has to be empty before a play and filled by it. A second play breaks
    // the first condition, a provider without positions the second.
    expectViolation([&] { once.playProjectileAnimation(); }, "m_tilePositionToProjectileNodeContainer.empty()");
    // The flight and its callback need 31 frames, so 40 finish it before the next managers use the
    // same layer.
    harness.step(40);

    TransformIntoGridAnimationManager empty(layer, tiles(), intoGrid(spark(0.5f, 0.0f), {}));
    expectViolation([&] { empty.playProjectileAnimation(); }, "!m_tilePositionToProjectileNodeContainer.empty()");

    // A null callback is refused when it is set, but one that was never set is missed only on
    // arrival: the play call passes and the violation comes out of the step.
    TransformIntoGridAnimationManager silent(layer, tiles(), intoGrid(spark(0.5f, 0.0f), {{0, 0}}));
    silent.playProjectileAnimation();
    expectViolation([&] { harness.step(40); }, "m_animationCallback");
    // The provider is null as well, yet the message is about the layer, so the layer is checked
    // first.
    expectViolation([&] { TransformIntoGridAnimationManager(nullptr, tiles(), nullptr); },
                    "m_transformAnimationLayer != nullptr");
}

TEST_F(TransformIntoGridAnimationTest, AFlightOutlivingItsManagerCallsNothing) {
    int calls = 0;
    {
        TransformIntoGridAnimationManager manager(layer, tiles(), intoGrid(spark(0.5f, 0.2f), {{0, 0}, {1, 0}}));
        manager.setTransformIntoGridAnimationCallback([&](const TilePosition&) { ++calls; });
        manager.playProjectileAnimation();
        // The first projectile takes off in frame 1 and the second would in frame 12. After 10
        // frames the manager is destroyed with one in flight and one still waiting.
        harness.step(10);
    }
    // Long enough to pass the second start at frame 12 and both callbacks, due at 31 and 43. The
    // counter is declared outside the block, so a late call would still be counted.
    harness.step(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timesPlayed("Spark_Flight_Sound"), 1) << "the second projectile's sound came after";
}

}  // namespace
