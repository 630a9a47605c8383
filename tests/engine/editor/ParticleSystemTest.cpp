/*
 * Checks when a particle system emits, how many particles it reports and when it leaves its
 * parent. The timed tests load a description from the editor fixtures, add the system to the
 * running scene and advance it with harness.step, 60 steps to the second. The glow fixture emits
 * for 0.5 s and then removes itself, while sparkle emits until it is stopped and by default stays
 * in the scene. Expected counts are worked out from rate, total, life and life variance, so
 * changing a fixture file changes the numbers here.
 */
#include <gtest/gtest.h>

#include "EditorTest.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;
using editor_test::EditorTest;
using editor_test::LogCapture;

namespace {

class ParticleSystemTest : public EditorTest {
protected:
    // The base SetUp has to run first: it empties the caches, then adds the search path and the
    // sprite sheet for the loads that follow.
    void SetUp() override {
        EditorTest::SetUp();
        scene = harness.runScene();
    }
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(ParticleSystemTest, DescriptionKeysAndDefaults) {
    QuadParticleSystem* glow = QuadParticleSystem::create("fx/glow.plist");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->isActive());
    EXPECT_FLOAT_EQ(glow->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(glow->getLife(), 1.0f);
    EXPECT_FLOAT_EQ(glow->getLifeVariance(), 0.0f);
    EXPECT_EQ(glow->getTotalParticles(), 20);
    // 20 particles ÷ 1.0 s of life would give 20, so this 30 is not the derived rate that sparkle
    // gets below.
    EXPECT_FLOAT_EQ(glow->getEmissionRate(), 30.0f);
    EXPECT_TRUE(glow->isAutoRemoveOnFinish());
    EXPECT_NE(glow->getTexture(), nullptr);
    EXPECT_EQ(glow->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Keys a renderer reads stay available.
    EXPECT_DOUBLE_EQ(glow->getProperties().at("speed").asDouble(), 120.0);
    EXPECT_EQ(glow->getProperties().at("startColor").asString(), "{255,220,120,255}");

    QuadParticleSystem* sparkle = QuadParticleSystem::create("fx/sparkle.plist");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FLOAT_EQ(sparkle->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_FLOAT_EQ(sparkle->getEmissionRate(), 60.0f);  // maxParticles ÷ life
    EXPECT_FALSE(sparkle->isAutoRemoveOnFinish());
    EXPECT_EQ(sparkle->getTexture(), nullptr);

    // A system made from another's file is the same description.
    QuadParticleSystem* again = QuadParticleSystem::create(glow->getFileName());
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->getDuration(), 0.5f);
    EXPECT_EQ(again->getTotalParticles(), 20);

    QuadParticleSystem* empty = QuadParticleSystem::createEmpty();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->isActive());
    EXPECT_EQ(empty->getParticleCount(), 0);
    EXPECT_EQ(empty->getFileName(), "");
}

TEST_F(ParticleSystemTest, UnusableFilesGiveNull) {
    for (const char* file : {"fx/nowhere.plist", "fx/list.plist", "bad/Malformed.csb", ""}) {
        SCOPED_TRACE(file);
        // A new capture for each file starts empty, so the count of one below would also show a
        // failure that is reported twice.
        LogCapture capture;
        EXPECT_EQ(QuadParticleSystem::create(file), nullptr);
        EXPECT_EQ(capture.lines.size(), 1u);
    }
}

TEST_F(ParticleSystemTest, FiniteEmissionStopsThenAutoRemovesWhenTheLastParticlesDie) {
    QuadParticleSystem* glow = QuadParticleSystem::create("fx/glow.plist");
    scene->addChild(glow);
    // 15 steps are 0.25 s, and 30 × 0.25 = 7.5 is reported as 7: a particle counts once it is
    // complete.
    harness.step(15);
    EXPECT_TRUE(glow->isActive());
    EXPECT_EQ(glow->getParticleCount(), 7);  // 30 per second for 0.25 s
    harness.step(14);
    EXPECT_TRUE(glow->isActive());
    harness.step(1);  // 0.5 s
    EXPECT_FALSE(glow->isActive());
    EXPECT_EQ(glow->getParticleCount(), 15);
    // The last particle starts at 0.5 s and lives 1.0 s without variance, so it dies at 1.5 s,
    // which is step 90. These steps reach 89.
    harness.step(59);  // 1.483 s: the last particles are still alive
    EXPECT_EQ(glow->getParent(), scene);
    EXPECT_EQ(glow->getParticleCount(), 15);
    // Auto-removal drops the parent's reference on the next step; this one keeps the system alive
    // for the checks after it.
    RefPtr<QuadParticleSystem> keep(glow);
    harness.step(1);  // 1.5 s
    EXPECT_EQ(keep->getParent(), nullptr);
    EXPECT_EQ(keep->getParticleCount(), 0);
}

TEST_F(ParticleSystemTest, EndlessEmissionCountsUpToTheTotalAndStopsOnRequest) {
    QuadParticleSystem* sparkle = QuadParticleSystem::create("fx/sparkle.plist");
    scene->addChild(sparkle);
    harness.step(15);
    EXPECT_EQ(sparkle->getParticleCount(), 15);
    // 615 steps are 10.25 s, which at 60 per second would give 615 particles. The count has to
    // hold at the total of 30 while the system stays active.
    harness.step(600);
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getParticleCount(), 30);
    sparkle->stopSystem();
    EXPECT_FALSE(sparkle->isActive());
    harness.step(44);  // life 0.5 + variance 0.25
    EXPECT_EQ(sparkle->getParticleCount(), 30);
    harness.step(1);
    EXPECT_EQ(sparkle->getParticleCount(), 0);
    EXPECT_EQ(sparkle->getParent(), scene);  // no auto-remove
}

TEST_F(ParticleSystemTest, ResetRestartsEmissionAndCounts) {
    QuadParticleSystem* glow = QuadParticleSystem::create("fx/glow.plist");
    glow->setAutoRemoveOnFinish(false);
    scene->addChild(glow);
    // 40 steps are about 0.67 s: emission has ended, but the particles would live until 1.5 s. The
    // reset therefore has to drop living particles too.
    harness.step(40);
    EXPECT_FALSE(glow->isActive());
    EXPECT_EQ(glow->getResetCount(), 0u);
    glow->resetSystem();
    EXPECT_TRUE(glow->isActive());
    EXPECT_EQ(glow->getResetCount(), 1u);
    EXPECT_EQ(glow->getParticleCount(), 0);
    harness.step(30);
    EXPECT_FALSE(glow->isActive());
    glow->resetSystem();
    EXPECT_EQ(glow->getResetCount(), 2u);
}

TEST_F(ParticleSystemTest, AStoppedSystemWithNoParticlesLeftStillRestartsAndAutoRemoves) {
    QuadParticleSystem* sparkle = QuadParticleSystem::create("fx/sparkle.plist");
    scene->addChild(sparkle);
    harness.step(30);
    sparkle->stopSystem();
    harness.step(600);  // long after the last particles died
    EXPECT_EQ(sparkle->getParticleCount(), 0);

    // The reset has to start the clock again: 15 steps give 15 particles, and the 10 idle seconds
    // have no influence.
    sparkle->resetSystem();
    harness.step(15);
    EXPECT_TRUE(sparkle->isActive());
    EXPECT_EQ(sparkle->getParticleCount(), 15);

    sparkle->stopSystem();
    harness.step(45);
    EXPECT_EQ(sparkle->getParticleCount(), 0);
    harness.step(60);
    RefPtr<QuadParticleSystem> keep(sparkle);
    // Switching auto-remove on does not detach a system that has already finished; the next step
    // does.
    keep->setAutoRemoveOnFinish(true);
    EXPECT_EQ(keep->getParent(), scene);
    harness.step(1);
    EXPECT_EQ(keep->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ALongerLifeAfterTheParticlesDiedCountsOnlyTheTimeOnStage) {
    QuadParticleSystem* sparkle = QuadParticleSystem::create("fx/sparkle.plist");
    scene->addChild(sparkle);
    harness.step(600);
    sparkle->stopSystem();
    harness.step(45);  // life 0.5 + variance 0.25
    EXPECT_EQ(sparkle->getParticleCount(), 0);
    harness.step(15);  // 1 s since the last emission
    RefPtr<QuadParticleSystem> keep(sparkle);
    keep->removeFromParent(false);
    harness.step(120);  // off the stage nothing passes for the particles
    scene->addChild(keep.get());
    harness.step(15);  // 1.25 s

    // The count depends on the time since the last emission and the current life, so a longer life
    // brings the particles back without a step. The limit is now 1.75 + 0.25 = 2 s with 1.25 s
    // passed, which leaves 45 steps.
    keep->setLife(1.75f);  // alive until 2 s after the last emission
    EXPECT_EQ(keep->getParticleCount(), 30);
    harness.step(44);
    EXPECT_EQ(keep->getParticleCount(), 30);
    harness.step(1);
    EXPECT_EQ(keep->getParticleCount(), 0);

    // The limit moves to 1.75 + 1.0 = 2.75 s. From the 2 s reached so far that is 45 steps again.
    keep->setLifeVariance(1.0f);  // and now until 2.75 s
    harness.step(44);
    EXPECT_EQ(keep->getParticleCount(), 30);
    harness.step(1);
    EXPECT_EQ(keep->getParticleCount(), 0);
}
