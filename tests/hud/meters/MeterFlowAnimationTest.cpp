/*
 * Checks the particles that fly from reel tiles to a meter and the burst that follows their
 * arrival. A manager is built from tile configs, and a run takes tile positions with tile names,
 * the cell size and a callback. Each tile gets a copy of its kind's template, or of the default
 * one if its name has no config. The copies fly for about a second and remove themselves, then the
 * kind's burst restarts and the callback is called once. Broken setups are reported either when
 * the manager is built or when a run starts, and the tests pin down which.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MeterTestSupport.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/testing/ContractAssertions.h"
#include "hud/meters/MeterFlowAnimationManager.h"

namespace {

using engine::testing::expectViolation;

// The Gauge meter's flows: coin tiles with their own templates, sound and start, and the default kind.
class MeterFlowAnimationTest : public metertest::MeterSceneTest {
protected:
    // The scene holds templates and bursts for two kinds, "Coin" and the default. A node that is
    // missing or of another type would leave its pointer null.
    MeterFlowAnimationTest() {
        sounds.setMeterName("Gauge");
        content = find("allContent");
        flowTemplate = dynamic_cast<engine::QuadParticleSystem*>(find("flowParticleAnimation"));
        coinTemplate = dynamic_cast<engine::QuadParticleSystem*>(find("coinFlow"));
        meterBurst = dynamic_cast<engine::QuadParticleSystem*>(find("allContent/flowExplosionParticle"));
        coinBurst = dynamic_cast<engine::QuadParticleSystem*>(find("allContent/coinExplosion"));
    }

    // The start is an offset from the tile's position in half cells, so the default of zero starts
    // the flight on the tile itself.
    static MeterTileConfig coinConfig(const engine::Vec2& start = {0, 0}) {
        return MeterTileConfig("Coin", "coinFlow", "coinExplosion", start, "Coin_Flow_Sound");
    }
    // Held by pointer so that a test can destroy the manager in the middle of a run.
    std::unique_ptr<MeterFlowAnimationManager> manager(const MeterFlowAnimationManager::MeterTileConfigs& configs) {
        return std::make_unique<MeterFlowAnimationManager>(configs, sounds, meterNode, content);
    }
    // The flying copies of a template: its siblings made from the same file.
    std::vector<engine::Node*> flights(const engine::QuadParticleSystem* of) const {
        std::vector<engine::Node*> found;
        for (engine::Node* child : of->getParent()->getChildren()) {
            auto* system = dynamic_cast<engine::QuadParticleSystem*>(child);
            // Copies are told apart from their template by address and recognised by file name, so
            // the template itself is never counted. Another sibling loaded from the same file
            // would be.
            if (system != nullptr && system != of && system->getFileName() == of->getFileName()) {
                found.push_back(child);
            }
        }
        return found;
    }

    MeterSoundManager sounds;
    engine::Node* content = nullptr;
    engine::QuadParticleSystem* flowTemplate = nullptr;
    engine::QuadParticleSystem* coinTemplate = nullptr;
    engine::QuadParticleSystem* meterBurst = nullptr;
    engine::QuadParticleSystem* coinBurst = nullptr;
    const engine::Size cell{100, 80};
};

TEST_F(MeterFlowAnimationTest, TilesFlyForASecondThenTheirKindsBurstOnceAndTheCallerHearsOfItOnce) {
    auto flows = manager({coinConfig()});
    EXPECT_FALSE(coinBurst->isActive());  // stopped until its burst
    // Restarts are counted because a burst that is merely active does not show how often it was
    // set off.
    const unsigned resetsBefore = coinBurst->getResetCount();
    int finished = 0;
    flows->runFlowAnimation({{engine::Vec2(200, 100), "Coin"}, {engine::Vec2(300, 100), "Coin"}}, cell,
                            [&] { ++finished; });
    std::vector<engine::Node*> flying = flights(coinTemplate);
    ASSERT_EQ(flying.size(), 2u);
    EXPECT_TRUE(flying[0]->isVisible());

    // 59 frames stop just short of the one-second flight and two more pass it. Two tiles of one
    // kind still give one burst and one callback.
    harness.step(59);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(coinBurst->getResetCount(), resetsBefore);
    harness.step(2);  // the flights end about 1.0 s after the start
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(coinBurst->getResetCount(), resetsBefore + 1);
    EXPECT_TRUE(coinBurst->isActive());
    EXPECT_TRUE(flights(coinTemplate).empty());  // each flight removed itself on arrival

    harness.step(60);  // the burst lasts longer; the caller is not called again
    EXPECT_EQ(finished, 1);
    // The burst is given time to run out before the manager and the scene are taken down.
    harness.stepSeconds(3);
}

TEST_F(MeterFlowAnimationTest, AFlightLandsOnItsKindsExplosionAndStartsWhereTheConfigSays) {
    struct Case {
        engine::Vec2 relative;
        engine::Vec2 start;  // from a tile at (200, 100) in a 100 × 80 cell
    };
    // Half a cell is 50 by 40, so an offset of (1, -1) from (200, 100) gives (250, 60), and (-1,
    // 1) gives (150, 140).
    for (const Case& c : {Case{{0, 0}, {200, 100}}, Case{{1, -1}, {250, 60}}, Case{{-1, 1}, {150, 140}}}) {
        SCOPED_TRACE(c.relative.x);
        auto flows = manager({coinConfig(c.relative)});
        bool done = false;
        flows->runFlowAnimation({{engine::Vec2(200, 100), "Coin"}}, cell, [&] { done = true; });
        std::vector<engine::Node*> flying = flights(coinTemplate);
        ASSERT_EQ(flying.size(), 1u);
        const engine::Vec2 start = flying[0]->getWorldPosition();
        EXPECT_NEAR(start.x, c.start.x, 0.01);
        EXPECT_NEAR(start.y, c.start.y, 0.01);
        // One frame before landing the copy must be within 10 units of its burst. It is read now
        // because the copy removes itself on arrival and the pointer is of no use afterwards.
        harness.step(59);
        const engine::Vec2 near = flying[0]->getWorldPosition();
        EXPECT_NEAR(near.x, coinBurst->getWorldPosition().x, 10);
        EXPECT_NEAR(near.y, coinBurst->getWorldPosition().y, 10);
        harness.step(2);
        EXPECT_TRUE(done);
        harness.stepSeconds(3);
    }
}

TEST_F(MeterFlowAnimationTest, ATileWithoutConfigFliesAsTheDefaultKindAndItsSoundStays) {
    auto flows = manager({coinConfig()});
    // "Bell" has no config, so it uses the default template and burst and starts exactly at the
    // tile's position.
    flows->runFlowAnimation({{engine::Vec2(200, 100), "Bell"}}, cell, [] {});
    std::vector<engine::Node*> flying = flights(flowTemplate);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(flying[0]->getWorldPosition().x, 200, 0.01);
    EXPECT_NEAR(flying[0]->getWorldPosition().y, 100, 0.01);
    harness.step();
    // The coin sound plays although no coin tile is in the run, and it comes before the default
    // sound.
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Coin_Flow_Sound", "MeeterSystem_Flow_Sound"}));
    const unsigned resetsBefore = meterBurst->getResetCount();
    harness.step(60);
    EXPECT_EQ(meterBurst->getResetCount(), resetsBefore + 1);
    harness.stepSeconds(3);

    // Every configured kind sounds on every run, whether its tiles are in the run or not.
    harness.audio().clear();
    flows->runFlowAnimation({{engine::Vec2(200, 100), "Coin"}}, cell, [] {});
    harness.step();
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"Coin_Flow_Sound", "MeeterSystem_Flow_Sound"}));
    harness.stepSeconds(4);
}

TEST_F(MeterFlowAnimationTest, AnEmptyRunIsRefusedBeforeAnythingIsCreated) {
    auto flows = manager({coinConfig()});
    // The child count and the sound list together show that the refusal comes before any copy is
    // made or sound started.
    const size_t children = meterNode->getChildrenCount();
    expectViolation([&] { flows->runFlowAnimation({}, cell, [] {}); },
                    "tile name to global positions must be not empty");
    EXPECT_EQ(meterNode->getChildrenCount(), children);
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(MeterFlowAnimationTest, AConfiguredExplosionMissingFromTheSceneStopsInOrder) {
    const size_t before = crashLogLines().size();
    // A configured burst is looked up while the manager is being built, so the failure comes
    // without a run. The lookup writes its own log line first, and then the contract stops
    // construction.
    expectViolation([&] { manager({MeterTileConfig("Coin", "coinFlow", "noSuchBurst", {0, 0}, "")}); },
                    "Flow exlposion particle is not defind for tile");
    ASSERT_EQ(crashLogLines().size(), before + 1);
    EXPECT_NE(crashLogLines().back().find("UIChildCaster::getChildByName"), std::string::npos);
}

TEST_F(MeterFlowAnimationTest, BrokenSetsAndTemplatesAreRefused) {
    expectViolation([&] { manager({}); }, "MeterTileConfig should be not empty");

    // A configured kind whose template is missing: the lookup's line, then the run stops.
    auto flows = manager({MeterTileConfig("Coin", "noSuchFlow", "coinExplosion", {0, 0}, "")});
    expectViolation([&] { flows->runFlowAnimation({{engine::Vec2(1, 1), "Coin"}}, cell, [] {}); },
                    "Invalid tile name");
}

TEST_F(MeterFlowAnimationTest, ADefaultTileWithoutTheDefaultExplosionStopsInOrder) {
    auto flows = manager({coinConfig()});
    // The burst goes after the manager is built, so it is the run that has to notice. The
    // unchanged child count shows that it does so before any copy is added.
    meterBurst->removeFromParent();
    const size_t children = meterNode->getChildrenCount();
    expectViolation([&] { flows->runFlowAnimation({{engine::Vec2(1, 1), "Bell"}}, cell, [] {}); },
                    "Flow exlposion particle is not defind for tile");
    EXPECT_EQ(meterNode->getChildrenCount(), children);
}

TEST_F(MeterFlowAnimationTest, AManagerGoneBeforeItsRunEndsIsNotCalled) {
    auto flows = manager({coinConfig()});
    int finished = 0;
    flows->runFlowAnimation({{engine::Vec2(200, 100), "Coin"}}, cell, [&] { ++finished; });
    const unsigned resetsBefore = coinBurst->getResetCount();
    // The copies are already in the air and belong to the scene, so their flight ends without the
    // manager. No burst follows, but the callback is still called.
    flows.reset();
    harness.step(61);
    EXPECT_EQ(coinBurst->getResetCount(), resetsBefore);
    // Whatever a callback captures must therefore outlive the flight and not just the manager.
    EXPECT_EQ(finished, 1);  // the caller's callback is the caller's
    harness.stepSeconds(3);
}

}  // namespace
