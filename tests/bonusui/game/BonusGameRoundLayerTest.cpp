/*
 * Checks a single round without the game layer around it: layout, background, start and finish
 * reports, music and the timing of its HUD. A recording delegate takes the game layer's place and
 * turns each callback into a short text, so tests can check how often and in which order things
 * happened. The fixture builds the round from its configuration lists, attaches it to the scene
 * and runs its appear animation. A round with special settings has to be added before it is built,
 * because the default one is added only while the list is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "bonusengine/ui/IBonusGameRoundDelegate.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "engine/audio/AudioEngine.h"
#include "engine/editor/Timeline.h"

using namespace game_scenes;
using strategy_scenes::coinBox;

namespace {

// What the bonus game layer hears from a round.
struct RecordingRoundDelegate : IBonusGameRoundDelegate {
    void onRoundStarted(BonusGameRoundLayer*) override { events.push_back("started"); }
    // The index goes into the text, and -1 means that no further round was won.
    void onRoundFinished(BonusGameRoundLayer*, int32_t nextRound) override {
        events.push_back("finished, next " + std::to_string(nextRound));
    }
    void onRoundBgMusicStarted(BonusGameRoundLayer*, int32_t audioId) override {
        events.push_back(audioId != engine::AudioEngine::kInvalidAudioId ? "music started" : "no music");
    }
    // A valid id means the music is still playing and the receiver now has to stop it. An invalid
    // id means the round has ended it or had none.
    void onRoundBgMusicEnded(BonusGameRoundLayer*, int32_t audioId, int32_t) override {
        handedMusic = audioId;
        events.push_back(audioId != engine::AudioEngine::kInvalidAudioId ? "music handed over" : "music ended");
    }
    std::vector<std::string> events;
    int32_t handedMusic = engine::AudioEngine::kInvalidAudioId;
};

class BonusGameRoundLayerTest : public BonusGameFixture {
protected:
    BonusGameRoundLayer* makeRound(const RoundSceneParts& parts = {}, int32_t picks = 1) {
        // The parts and the number of picks count only when the default round is added here. They
        // have no effect once a test has added its own.
        if (rounds.empty()) addPickRound({coinBox(1.0f, 2)}, picks, parts);
        BonusGameRoundLayer* round = BonusGameRoundLayer::create(assets.m_roundConfigs[0], assets.m_boxConfigs,
                                                                 huds, kLevel, kBet, rounds[0], outcome);
        if (round != nullptr) round->setDelegate(&roundDelegate);
        return round;
    }
    // On the running scene, through its appear animation.
    BonusGameRoundLayer* showRound(const RoundSceneParts& parts = {}, int32_t picks = 1) {
        BonusGameRoundLayer* round = makeRound(parts, picks);
        if (round == nullptr) return nullptr;
        roundHolder = engine::Node::create();
        scene->addChild(roundHolder);
        round->show(roundHolder);
        // Half a second covers the appear animation, so the round has reported its start when this
        // returns.
        harness->stepSeconds(0.5);
        return round;
    }
    void pick(BonusGameRoundLayer& round, size_t slot) {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(tap(round.getStrategy()->getGrid()->getBoxes()[slot]));
        harness->stepSeconds(kSettle);
    }
    size_t count(const std::string& event) const {
        return static_cast<size_t>(std::count(roundDelegate.events.begin(), roundDelegate.events.end(), event));
    }

    // Each round gets the address of this object, so loops clear it by assigning a fresh value and
    // the address stays valid.
    RecordingRoundDelegate roundDelegate;
    engine::Node* roundHolder = nullptr;
    // Empty unless a test fills it. A round picks its HUD from this list by index.
    std::vector<BonusGameHUDAssetsConfig> huds;
};

TEST_F(BonusGameRoundLayerTest, ScaleContentShrinksAWideContainerToTheWindowAndKeepsItsBackgroundCovering) {
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        for (const float ratio : {4.0f / 3.0f, 0.5f}) {
            SCOPED_TRACE(std::to_string(frameSize.height) + " x" + std::to_string(ratio));
            startAt(frameSize);
            resetGame();
            RoundSceneParts parts;
            parts.containerWidth = screen().width * ratio;
            BonusGameRoundAssetsConfig& config = addPickRound({coinBox(1.0f, 2)}, 1, parts);
            config.m_scaleContent = true;
            config.m_background = "rewards/background.png";  // 8 x 4
            BonusGameRoundLayer* round = makeRound();
            ASSERT_NE(round, nullptr);
            engine::Node* container = harness->find("**/centerContainer", round);
            engine::Node* background = harness->find("**/centerContainer/nodeBG", round);
            ASSERT_NE(background, nullptr);
            // A container 4/3 as wide as the window shrinks to 3/4, which is 0.75. One half as
            // wide already fits and is not enlarged, so it stays at 1.
            const float expected = ratio > 1 ? 0.75f : 1.0f;
            EXPECT_NEAR(container->getScaleX(), expected, 1e-4);
            // The larger ratio wins, so that both sides are covered. A screen of 1600 x 900 would
            // need 200 for the width and 225 for the height, and 225 is taken.
            const float cover = std::max(screen().width / 8, screen().height / 4);
            // The background sits inside the container and shrinks with it, so its own scale is
            // divided by the container's to fill the screen all the same. The values run into the
            // hundreds, hence the wider tolerance.
            EXPECT_NEAR(background->getScaleX(), cover / expected, 1e-2);
        }
    }
}

TEST_F(BonusGameRoundLayerTest, ABackgroundIsScaledUpToCoverItsAreaButNeverDown) {
    const struct {
        engine::Size minimum;
        float scale;
    } cases[] = {{engine::Size(16, 20), 5.0f}, {engine::Size(40, 4), 5.0f}, {engine::Size(4, 2), 1.0f}};
    for (const auto& c : cases) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(100, 50));
        BonusGameRoundLayer::setBackground(node, "rewards/background.png", c.minimum);
        engine::Node* background = node->getChildByName("nodeBG");
        ASSERT_NE(background, nullptr);
        EXPECT_FLOAT_EQ(background->getScaleX(), c.scale);
        // A negative order puts the background behind children that have the default order of 0.
        EXPECT_EQ(background->getLocalZOrder(), -1);
        // The middle of the 100 x 50 node.
        EXPECT_FLOAT_EQ(background->getPosition().x, 50);
        EXPECT_FLOAT_EQ(background->getPosition().y, 25);
    }
    engine::Node* node = engine::Node::create();
    // An empty image name adds no child at all.
    BonusGameRoundLayer::setBackground(node, "", engine::Size(10, 10));
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

TEST_F(BonusGameRoundLayerTest, AnEndRoundEventInTheDisappearAnimationFinishesTheRoundOnce) {
    for (const bool endRoundEvent : {true, false}) {
        SCOPED_TRACE(endRoundEvent);
        resetGame();
        roundDelegate.events.clear();
        RoundSceneParts parts;
        // With the event, the round could finish twice, once at the event and once at the end of
        // the animation. Only one report may come either way.
        parts.endRoundEvent = endRoundEvent;
        BonusGameRoundLayer* round = showRound(parts);
        ASSERT_NE(round, nullptr);
        // Finishing takes the round off its parent, and this reference keeps it alive for the
        // calls below.
        engine::RefPtr<BonusGameRoundLayer> keep(round);
        pick(*round, 0);
        EXPECT_EQ(count("finished, next -1"), 1u);
        EXPECT_EQ(roundDelegate.events.front(), "started");
        EXPECT_EQ(round->getParent(), nullptr);
        // Finishing again still returns true, but sends no second report.
        EXPECT_TRUE(round->finishRound());
        EXPECT_EQ(count("finished, next -1"), 1u);
    }
}

TEST_F(BonusGameRoundLayerTest, TheDelayBeforeEndWaitsBeforeTheDisappearAnimation) {
    // The five seconds outlast the settling time of the pick, so nothing has been reported right
    // after it. The six seconds further down cover the rest of the delay and the disappear
    // animation.
    addPickRound({coinBox(1.0f, 2)}, 1).m_endDelay = 5.0f;
    BonusGameRoundLayer* round = showRound();
    ASSERT_NE(round, nullptr);
    pick(*round, 0);
    EXPECT_EQ(count("finished, next -1"), 0u);
    harness->stepSeconds(6.0);
    EXPECT_EQ(count("finished, next -1"), 1u);
}

TEST_F(BonusGameRoundLayerTest, TheRoundsMusicStopsAtItsEndUnlessItIsHandedOver) {
    writeSound("round_music");
    for (const bool keepMusic : {true, false}) {
        SCOPED_TRACE(keepMusic);
        resetGame();
        roundDelegate = RecordingRoundDelegate{};
        BonusGameRoundAssetsConfig& config = addPickRound({coinBox(1.0f, 2)}, 1);
        config.m_backgroundMusic = "round_music";
        config.m_overrideBgMusic = keepMusic;
        BonusGameRoundLayer* round = showRound();
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(count("music started"), 1u);
        pick(*round, 0);
        EXPECT_EQ(count(keepMusic ? "music handed over" : "music ended"), 1u);
        const auto state = engine::AudioEngine::getState(roundDelegate.handedMusic);
        // Both sides are truth values: the sound must be playing when it was handed over and must
        // not be when the round ended it.
        EXPECT_EQ(state == engine::AudioEngine::AudioState::Playing, keepMusic);
        // Music that was handed over belongs to the delegate, so the test stops it in that role.
        if (keepMusic) engine::AudioEngine::stop(roundDelegate.handedMusic);
    }
}

TEST_F(BonusGameRoundLayerTest, AnAnimatedHudWaitsForTheShowHudEventAndAnotherShowsAtOnce) {
    const struct {
        bool animated;
        bool showHudEvent;
        bool shownAtOnce;
        bool shownLater;
    } cases[] = {{false, false, true, true}, {true, true, false, true}, {true, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.animated) + std::to_string(c.showHudEvent));
        resetGame();
        roundDelegate = RecordingRoundDelegate{};
        BonusGameHUDAssetsConfig hud;
        hud.m_csbFile = SceneBuilder(SceneNodeSpec("Node", "hud").size(100, 100))
                            .animation("Show", 0, 10)
                            .animation("Hide", 11, 20)
                            .duration(20)
                            .write(next("Hud"));
        huds = {hud};
        RoundSceneParts parts;
        parts.showHudEvent = c.showHudEvent;
        BonusGameRoundAssetsConfig& config = addPickRound({coinBox(1.0f, 2)}, 1, parts);
        config.m_hudIndex = 0;
        config.m_hudAnimated = c.animated;
        BonusGameRoundLayer* round = makeRound();
        ASSERT_NE(round, nullptr);
        roundHolder = engine::Node::create();
        scene->addChild(roundHolder);
        // Shown by hand and not through the fixture's helper, which would run half a second and
        // hide the difference between at once and later.
        round->show(roundHolder);
        const engine::Timeline* timeline = round->getStrategy()->getHUD()->getTimeline();
        EXPECT_EQ(timeline->getCurrentFrame() == 10, c.shownAtOnce);
        harness->stepSeconds(1.0);
        EXPECT_EQ(timeline->getCurrentFrame() == 10, c.shownLater);
        round->removeFromParent(true);
    }
}

TEST_F(BonusGameRoundLayerTest, FinishingARoundWithoutADelegateReportsNothing) {
    BonusGameRoundLayer* round = makeRound();
    ASSERT_NE(round, nullptr);
    engine::RefPtr<BonusGameRoundLayer> keep(round);
    // The helper has set a delegate, so it is taken away again. Without one the round refuses to
    // finish and its state stays unchanged.
    round->setDelegate(nullptr);
    EXPECT_FALSE(round->finishRound());
    EXPECT_FALSE(round->isRoundFinished());
}

TEST_F(BonusGameRoundLayerTest, ItsContentSizeIsItsScenesAndItStartsAfterItsAppearAnimation) {
    BonusGameRoundLayer* round = showRound();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getContentSize().width, screen().width);
    // The whole list is compared, so a start reported twice or a stray music report would fail
    // here.
    EXPECT_EQ(roundDelegate.events, std::vector<std::string>{"started"});
}

TEST_F(BonusGameRoundLayerTest, BrokenRoundRulesStopWithTheirMessages) {
    addPickRound({coinBox(1.0f, 2)}, 1);
    engine::testing::expectViolation(
        [&] { BonusGameRoundLayer::create(assets.m_roundConfigs[0], assets.m_boxConfigs, {}, kLevel, 0, rounds[0], outcome); },
        "current bet should be > 0");
    // Data left at its defaults holds no boxes, which stops the creation before a round exists.
    GenericBonusGameData empty;
    engine::testing::expectViolation(
        [&] { BonusGameRoundLayer::create(assets.m_roundConfigs[0], assets.m_boxConfigs, {}, kLevel, kBet, empty, outcome); },
        "Boxes are empty!");
    // This round never gets a parent, so the reference has to keep it alive.
    engine::RefPtr<BonusGameRoundLayer> round(makeRound());
    ASSERT_TRUE(round);
    engine::testing::expectViolation([&] { round->show(nullptr); }, "container shouldn't be nullptr");
}

}  // namespace
