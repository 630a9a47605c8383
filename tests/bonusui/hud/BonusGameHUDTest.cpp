/*
 * Checks the HUD of a bonus round: the rewards it decides to show, the labels of its panels, its
 * timed multiplier and flight animations, the spin button and the places for hint popups. The
 * fixture owns the assets, the output and the round values; a test changes them after the HUD is
 * built, and the HUD reads the new values at its next call. Labels thus change when updateRewards
 * runs, a frame event fires or a flight lands, not when a value is set. Scenes are written for
 * each test, and time passes by stepping the harness.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../boxes/BoxScenes.h"
#include "HudScenes.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"
#include "bonusui/hud/hints/HintPopUpTextConfig.h"
#include "engine/editor/Timeline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"

using namespace hud_scenes;

namespace {

using Map = IHUDPanel::RewardsMap;

// HUD timeline: "Show" 0–10, "Hide" 11–20, "RewardUpdate" 21–30, then the multiplier animation
// 31–60 with the multiplier dropping at 40 and the totals applied at 50.
constexpr int kShowEnd = 10;
constexpr int kSwitchFrame = 40;
constexpr int kApplyFrame = 50;

// What the HUD scene contains. Clearing a flag leaves that piece out, so a test can see how the
// HUD copes without it; the defaults give a complete scene except for the two round-end panels.
struct HudSceneSpec {
    bool winnings = true;
    bool rewards = true;
    bool multiplierAnimation = true;  // false: the same frames are called "Outro"
    bool show = true;
    bool spinBlocker = true;
    bool roundEndPanels = false;  // "transitionRewardsPanel" and "multipleRewardsPanel"
};

SceneBuilder hudScene(const HudSceneSpec& spec = {}) {
    SceneNodeSpec root = SceneNodeSpec("Node", "hudRoot").size(2048, 1152);
    if (spec.winnings) root.child(layoutPanel("winningsPanel", 3).position(0, 1052));
    if (spec.rewards) root.child(layoutPanel("rewardsPanel", 3));
    if (spec.roundEndPanels) {
        root.child(layoutPanel("transitionRewardsPanel", 4))
            .child(SceneNodeSpec("Node", "multipleRewardsPanel").size(1024, 100).child(slot("nodeSpinsLeft")));
    }
    // The shift and the half scale are there for the anchor tests: a child only covers the window,
    // or reaches the world's zero line, if the transform of this parent is taken into account.
    SceneNodeSpec hints = SceneNodeSpec("Node", "hints").scale(0.5f).position(100, 100);
    hints.child(SceneNodeSpec("Node", "nodeHint").size(10, 10));
    if (spec.spinBlocker) hints.child(SceneNodeSpec("Node", "nodeBtnSpinBlocker").size(10, 10));
    root.child(SceneNodeSpec("Node", "nodeDescription")).child(hints);
    SceneBuilder scene(root);
    if (spec.show) scene.animation("Show", 0, kShowEnd);
    scene.animation("Hide", 11, 20).animation("RewardUpdate", 21, 30);
    // Both names cover the same frames, and the two events below stay where they are, so playing
    // "Outro" also runs over frames 40 and 50.
    scene.animation(spec.multiplierAnimation ? BonusGameHUD::kApplyMultiplierAnimation : "Outro", 31, 60);
    return scene.event("", kSwitchFrame, BonusGameHUD::kSwitchValueTo1xEvent)
        .event("", kApplyFrame, BonusGameHUD::kApplyMultiplierEvent)
        .duration(60);
}

// The round scene: a spin button with its particles, and the HUD on top.
SceneNodeSpec spinButton() {
    // Belongs to the round scene, not to the HUD, so the HUD has to look for it outside its own
    // scene.
    return SceneNodeSpec("Button", BonusGameHUD::kSpinButton)
        .field("scale9", "true")
        .size(200, 100)
        .position(1024, 100)
        .child(SceneNodeSpec("ParticleSystem", BonusGameHUD::kSpinParticles)
                   .field("file", engine::testing::jsonString("spinPressed.plist")));
}

class BonusGameHUDTest : public OnEveryScreen {
protected:
    // Writes the HUD scene under `file` and puts the HUD next to the spin button in a round scene.
    // Without the button it hangs directly on the stage's scene. The result is null when the HUD
    // cannot be created, so tests check it first.
    BonusGameHUD* buildHud(HudStage& stage, const HudSceneSpec& spec, const std::string& file, bool withButton = true) {
        assets.m_csbFile = hudScene(spec).write(file);
        round = stage.scene;
        if (withButton) {
            // "Hud.csb" gets a round scene named "RoundHud.csb", so the two scenes do not share a
            // file name.
            BasicCSBElement* roundScene = BasicCSBElement::create(
                SceneBuilder(SceneNodeSpec("Node", "round").child(spinButton())).write("Round" + file));
            stage.scene->addChild(roundScene);
            round = roundScene->getCsbNode();
        }
        BonusGameHUD* hud = BonusGameHUD::create(assets, roundData, output, values);
        if (hud != nullptr) round->addChild(hud);
        return hud;
    }
    std::string coinsShown(const BonusGameHUD* hud) const {
        return shown(hud->getNodeForReward(BonusRewardType::Coins), hud);
    }
    std::string multiplierShown(const BonusGameHUD* hud) const {
        return shown(hud->getNodeForReward(BonusRewardType::OutcomeMultiplier), hud);
    }
    // Steps forward only, for at most 200 frames, and then demands the exact frame, so a timeline
    // that has stopped or is already past it fails instead of hanging. The ASSERT leaves this
    // helper but not the test that called it.
    static void stepToFrame(HudStage& stage, const BonusGameHUD* hud, int frame) {
        for (int i = 0; i < 200 && hud->getTimeline()->getCurrentFrame() < frame; ++i) stage.harness.step();
        ASSERT_EQ(hud->getTimeline()->getCurrentFrame(), frame);
    }
    engine::ui::Button* button(HudStage& stage) const { return stage.harness.findAs<engine::ui::Button>("**/btnSpin"); }
    engine::ParticleSystem* particles(HudStage& stage) const {
        return stage.harness.findAs<engine::ParticleSystem>("**/btnSpin/pressedSpinParticleEffect");
    }

    // A box of the round on the stage, its reward scenes and a flight effect scene written.
    static PickableBoxElement* boxOnStage(HudStage& stage, const BonusGameBox& logic, const std::string& file) {
        // The file name is the one that the flight tests put into their animation records, so
        // boxOnStage has to run before a flight starts.
        SceneBuilder(SceneNodeSpec("Node", "effect").size(40, 40)).animation("animation", 0, 30).write("Fly.csb");
        box_scenes::writeRewardScenes();
        BonusGameBoxAssetsConfig boxAssets;
        boxAssets.m_csbFile = box_scenes::boxScene().write(file);
        const BonusGameRoundAssetsConfig roundAssets;
        PickableBoxElement* box = PickableBoxElement::create(1000, logic, boxAssets, roundAssets);
        if (box != nullptr) stage.scene->addChild(box);
        return box;
    }

    // The HUD works on these objects rather than on copies: tests change assets, output and values
    // after create and see the effect, and the multiplier animation writes 1 back into values.
    // They are members of the fixture, so they outlive the stage that each test declares locally.
    BonusGameHUDAssetsConfig assets;
    GenericBonusGameData roundData;
    GenericBonusGameOutput output;
    BonusRoundRewardValues values;
    engine::Node* round = nullptr;
};

TEST_P(BonusGameHUDTest, ARoundCanGiveWhatOneOfItsBoxesGives) {
    // setUp fills an empty round, and flag reads the one entry of the resulting map that the case
    // is about.
    struct Case {
        const char* what;
        std::function<void(GenericBonusGameData&)> setUp;
        std::function<bool(const Map&)> flag;
        bool expected;
    };
    // Adds two boxes and fills the last one, so a check that looked at the first box alone would
    // miss the reward. The filler is captured by value because the returned function runs long
    // after this call.
    auto withBox = [](std::function<void(BonusGameBox&)> fill) {
        return [fill](GenericBonusGameData& round) {
            round.boxes.emplace_back();
            round.boxes.emplace_back();
            fill(round.boxes.back());
        };
    };
    // A box is added even for 0 extra picks, since a round without boxes reports no picks at all.
    auto picks = [](int32_t playerPicks, int32_t extraPicks) {
        return [=](GenericBonusGameData& round) {
            round.playerPicks = playerPicks;
            round.boxes.emplace_back().extraPicks = extraPicks;
        };
    };
    // Three picks are more than the two that already set the picks flag, so in "picks without
    // boxes" the missing boxes alone turn it off.
    auto wheel = [](GenericBonusGameType type, bool withBoxes) {
        return [=](GenericBonusGameData& round) {
            round.gameType = type;
            round.playerPicks = 3;
            if (withBoxes) round.boxes.emplace_back();
        };
    };
    // The limits differ by reward. An outcome multiplier of 1.0 does not count and 1.5 does, while
    // a transition multiplier of 1 is enough. A single pick does not count unless a box adds extra
    // ones: 1 with 0 extra is false, 1 with 2 extra is true. Of the three spinning types listed,
    // the random number round is not spin based.
    const Case cases[] = {
        {"coins", withBox([](BonusGameBox& b) { b.bonusReward.betMultiplier = 0.5f; }),
         [](const Map& m) { return m.coins; }, true},
        {"no coins", withBox([](BonusGameBox&) {}), [](const Map& m) { return m.coins; }, false},
        {"gems", withBox([](BonusGameBox& b) { b.bonusReward.gems = 1; }), [](const Map& m) { return m.gems; }, true},
        {"rubies", withBox([](BonusGameBox& b) { b.bonusReward.rubies = 1; }), [](const Map& m) { return m.rubies; },
         true},
        {"multiplier 1.0", withBox([](BonusGameBox& b) { b.outcomeMultiplier = 1.0f; }),
         [](const Map& m) { return m.outcomeMultiplier; }, false},
        {"multiplier 1.5", withBox([](BonusGameBox& b) { b.outcomeMultiplier = 1.5f; }),
         [](const Map& m) { return m.outcomeMultiplier; }, true},
        {"free spins", withBox([](BonusGameBox& b) { b.transitionReward.freeSpinCount = 1; }),
         [](const Map& m) { return m.freeSpins; }, true},
        {"transition multiplier", withBox([](BonusGameBox& b) { b.transitionReward.multiplier = 1; }),
         [](const Map& m) { return m.transitionMultiplier; }, true},
        {"xp multiplier", withBox([](BonusGameBox& b) { b.transitionReward.xpMultiplier = 2; }),
         [](const Map& m) { return m.xpMultiplier; }, true},
        {"game mode", withBox([](BonusGameBox& b) { b.transitionReward.gameMode = "FreeSpins"; }),
         [](const Map& m) { return m.gameMode; }, true},
        {"one pick", picks(1, 0), [](const Map& m) { return m.picks; }, false},
        {"two picks", picks(2, 0), [](const Map& m) { return m.picks; }, true},
        {"one pick and extra picks", picks(1, 2), [](const Map& m) { return m.picks; }, true},
        {"wheel", wheel(GenericBonusGameType::WheelSpin, true), [](const Map& m) { return m.spinBased; }, true},
        {"vertical wheel", wheel(GenericBonusGameType::VerticalWheelSpin, true),
         [](const Map& m) { return m.spinBased; }, true},
        {"random number", wheel(GenericBonusGameType::RandomNumber, true), [](const Map& m) { return m.spinBased; },
         false},
        {"wheel without boxes", wheel(GenericBonusGameType::WheelSpin, false), [](const Map& m) { return m.spinBased; },
         false},
        {"picks without boxes", wheel(GenericBonusGameType::PlayerPicks, false), [](const Map& m) { return m.picks; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new round for every case, so no reward of an earlier case leaks into the next.
        GenericBonusGameData round;
        c.setUp(round);
        EXPECT_EQ(c.flag(BonusGameHUD::computeRewardsMap(round)), c.expected);
    }
}

TEST_P(BonusGameHUDTest, ItsPanelsShowTheRoundAndASingleRewardUpdatePlaysTheAnimation) {
    HudStage stage(GetParam());
    roundData.boxes.push_back(coinsBox(2.0f));
    BonusGameHUD* hud = buildHud(stage, {}, "Hud.csb");
    ASSERT_NE(hud, nullptr);
    // The second argument asks for the multiplier slot, without which there would be no "X2" to
    // read below.
    EXPECT_FLOAT_EQ(hud->initWinningsPanel(true, true), 0.0f);
    output = outcomeWith(1234567);
    values.picksLeft = 5;
    values.outcomeMultiplier = 2.0f;

    hud->updateRewards(BonusRewardType::All);
    EXPECT_EQ(coinsShown(hud), "1,234,567");
    EXPECT_EQ(shown(hud->getNodeForReward(BonusRewardType::Picks), hud), "5");
    EXPECT_EQ(multiplierShown(hud), "X2");
    EXPECT_FALSE(hud->getTimeline()->isPlaying());  // no "RewardUpdate"

    // Both values change but only the coins are asked for: the coins label goes to 7, while the
    // picks label keeps 5 although 4 are left.
    values.picksLeft = 4;
    output = outcomeWith(7);
    hud->updateRewards(BonusRewardType::Coins);
    EXPECT_EQ(coinsShown(hud), "7");
    EXPECT_EQ(shown(hud->getNodeForReward(BonusRewardType::Picks), hud), "5");
    EXPECT_TRUE(hud->getTimeline()->isPlaying());
    // "RewardUpdate" runs from frame 21 to 30, so 12 steps reach past its end; a looping animation
    // would be elsewhere by then.
    stage.harness.step(12);
    EXPECT_EQ(hud->getTimeline()->getCurrentFrame(), 30);  // "RewardUpdate" played to its end, once
    EXPECT_FALSE(hud->getTimeline()->isPlaying());
    // The scene has no transition rewards panel, so no panel shows free spins.
    EXPECT_EQ(hud->getNodeForReward(BonusRewardType::FreeSpins), nullptr);
}

TEST_P(BonusGameHUDTest, ThePanelsAreAskedInTheOrderTheyWereBuilt) {
    HudStage stage(GetParam());
    // Two picks make picks a reward of this round, so more than one panel has a label for them and
    // the order decides.
    roundData.playerPicks = 2;
    roundData.boxes.push_back(coinsBox(1.0f));
    HudSceneSpec spec;
    spec.roundEndPanels = true;
    BonusGameHUD* hud = buildHud(stage, spec, "AllPanelsHud.csb");
    ASSERT_NE(hud, nullptr);
    hud->initWinningsPanel(true, false);
    // Coins: rewards before transition; picks: transition before multiple before winnings.
    auto panelOf = [&](BonusRewardType type) {
        const engine::Node* node = hud->getNodeForReward(type);
        while (node != nullptr && node->getName().find("Panel") == std::string::npos) node = node->getParent();
        return node != nullptr ? node->getName() : std::string("<none>");
    };
    EXPECT_EQ(panelOf(BonusRewardType::Coins), "rewardsPanel");
    EXPECT_EQ(panelOf(BonusRewardType::Picks), "transitionRewardsPanel");
    // The panel is 1024 wide in the scene and is stretched to the visible width: at 2048 the scale
    // is 2.
    EXPECT_FLOAT_EQ(stage.harness.find("**/multipleRewardsPanel")->getScale(), stage.visibleWidth() / 1024);
}

TEST_P(BonusGameHUDTest, MissingPanelsAreSkippedAndAMissingSceneGivesNoHud) {
    HudStage stage(GetParam());
    HudSceneSpec bare;
    bare.winnings = bare.rewards = false;
    BonusGameHUD* hud = buildHud(stage, bare, "BareHud.csb");
    ASSERT_NE(hud, nullptr);
    EXPECT_FLOAT_EQ(hud->initWinningsPanel(true, true), 0.0f);
    EXPECT_EQ(hud->getNodeForReward(BonusRewardType::Picks), nullptr);
    // With no panel to refresh, the update must simply pass.
    hud->updateRewards(BonusRewardType::All);

    assets.m_csbFile = "NoSuchHud.csb";
    EXPECT_EQ(BonusGameHUD::create(assets, roundData, output, values), nullptr);
}

TEST_P(BonusGameHUDTest, TheAppliedMultiplierDropsTo1ThenTheCoinsTakeTheMultipliedTotal) {
    HudStage stage(GetParam());
    roundData.boxes.push_back(coinsBox(1.0f));
    BonusGameHUD* hud = buildHud(stage, {}, "MultiplierHud.csb");
    ASSERT_NE(hud, nullptr);
    hud->initWinningsPanel(true, true);
    output = outcomeWith(500);
    values.outcomeMultiplier = 2.0f;
    hud->updateRewards(BonusRewardType::All);
    ASSERT_TRUE(hud->hasApplyMultiplierToCoinsAnimation());

    // The output already holds the doubled total before the animation starts, yet the label keeps
    // 500 until frame 50, which separates the value from the moment it is shown.
    output.applyOutcomeMultiplier(2.0f);
    int done = 0;
    hud->triggerApplyMultiplierAnimation([&] { ++done; }, output);
    // Stopping at 39 and then at 40 pins the drop to the event's own frame.
    stepToFrame(stage, hud, kSwitchFrame - 1);
    EXPECT_EQ(multiplierShown(hud), "X2");
    stepToFrame(stage, hud, kSwitchFrame);
    // The HUD writes the 1 into the round's values themselves, not just into the label.
    EXPECT_FLOAT_EQ(values.outcomeMultiplier, 1.0f);
    EXPECT_EQ(multiplierShown(hud), "");  // "X1", hidden
    EXPECT_EQ(coinsShown(hud), "500");
    stepToFrame(stage, hud, kApplyFrame);
    EXPECT_EQ(coinsShown(hud), "1,000");
    // The callback belongs to the end of the animation at frame 60, not to the event at 50 that
    // changes the coins.
    EXPECT_EQ(done, 0);
    stepToFrame(stage, hud, 60);
    EXPECT_EQ(done, 1);
    stage.harness.step(10);
    EXPECT_EQ(done, 1);

    // The refresh ran: the frame events of a replay find nothing armed.
    values.outcomeMultiplier = 3.0f;
    output.applyOutcomeMultiplier(3.0f);
    // The replay starts at frame 31, so 40 steps pass both events. A refresh still armed would set
    // the multiplier from 3 to 1 and change the coins label.
    hud->playAnimationSafe(BonusGameHUD::kApplyMultiplierAnimation, nullptr, false);
    stage.harness.step(40);
    EXPECT_FLOAT_EQ(values.outcomeMultiplier, 3.0f);
    EXPECT_EQ(coinsShown(hud), "1,000");
}

TEST_P(BonusGameHUDTest, WithoutAMultiplierSlotOrItsAnimationTheTotalsShowAtOnceAndNothingStaysArmed) {
    struct Case {
        const char* what;
        bool multiplierSlot;
        bool multiplierAnimation;
        const char* laterAnimation;  // plays the frames of the two events afterwards
    };
    // Each case lacks one of the two things the animation needs. The later animation is one that
    // its scene does have, so frames 40 and 50 are really played.
    const Case cases[] = {
        {"no multiplier slot", false, true, BonusGameHUD::kApplyMultiplierAnimation},
        {"no multiplier animation", true, false, "Outro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudStage stage(GetParam());
        // The round is shared by both cases, so its boxes are replaced; push_back would leave the
        // second case with two.
        roundData.boxes.assign(1, coinsBox(1.0f));
        HudSceneSpec spec;
        spec.multiplierAnimation = c.multiplierAnimation;
        output = outcomeWith(500);
        values.outcomeMultiplier = 2.0f;
        BonusGameHUD* hud = buildHud(stage, spec, std::string("Quick") + (c.multiplierSlot ? "1" : "2") + ".csb");
        ASSERT_NE(hud, nullptr);
        hud->initWinningsPanel(true, c.multiplierSlot);
        hud->updateRewards(BonusRewardType::All);
        // Scene and slot are both required: the first case has the animation but no slot, the
        // second the slot but no animation.
        EXPECT_FALSE(hud->hasApplyMultiplierToCoinsAnimation());

        output.applyOutcomeMultiplier(2.0f);
        int done = 0;
        hud->triggerApplyMultiplierAnimation([&] { ++done; }, output);
        // No frame has been stepped since the call, so the callback ran inside it and the caller
        // does not wait for an animation that will not play.
        EXPECT_EQ(done, 1);
        EXPECT_EQ(coinsShown(hud), "1,000");
        EXPECT_FALSE(hud->getTimeline()->isPlaying());

        output.applyOutcomeMultiplier(2.0f);
        // Had the fallback left the refresh armed, the events at 40 and 50 would now set the
        // multiplier to 1, change the coins or call back a second time.
        hud->playAnimationSafe(c.laterAnimation, nullptr, false);
        stage.harness.step(40);
        EXPECT_FLOAT_EQ(values.outcomeMultiplier, 2.0f);
        EXPECT_EQ(coinsShown(hud), "1,000");
        EXPECT_EQ(done, 1);
    }
}

TEST_P(BonusGameHUDTest, ShowingWithoutMotionParksOnTheLastFrameOfShow) {
    HudStage stage(GetParam());
    BonusGameHUD* hud = buildHud(stage, {}, "ShowHud.csb");
    ASSERT_NE(hud, nullptr);
    hud->show(false);
    // No step is needed: the timeline is at frame 10 as soon as show returns, and the steps that
    // follow show that it also stays there.
    EXPECT_EQ(hud->getTimeline()->getCurrentFrame(), kShowEnd);
    stage.harness.step(5);
    EXPECT_EQ(hud->getTimeline()->getCurrentFrame(), kShowEnd);
    EXPECT_FALSE(hud->getTimeline()->isPlaying());
    hud->hide();
    // "Hide" covers frames 11 to 20, so 20 steps are more than enough for it to stop on its last
    // frame.
    stage.harness.step(20);
    EXPECT_EQ(hud->getTimeline()->getCurrentFrame(), 20);
    hud->show(true);
    EXPECT_TRUE(hud->getTimeline()->isPlaying());

    HudSceneSpec noShow;
    noShow.show = false;
    BonusGameHUD* plain = buildHud(stage, noShow, "NoShowHud.csb");
    ASSERT_NE(plain, nullptr);
    // Without a "Show" animation both ways of showing leave the timeline at frame 0 and stopped.
    plain->show(false);
    plain->show(true);
    EXPECT_EQ(plain->getTimeline()->getCurrentFrame(), 0);
    EXPECT_FALSE(plain->getTimeline()->isPlaying());
}

TEST_P(BonusGameHUDTest, TheSpinButtonSpinsOnATouchEndingOnIt) {
    HudStage stage(GetParam());
    BonusGameHUD* hud = buildHud(stage, {}, "SpinHud.csb");
    ASSERT_NE(hud, nullptr);
    int first = 0;
    int second = 0;
    ASSERT_TRUE(hud->initSpinButton([&] { ++first; }));
    // The particle system may have been reset before the test, so counts are compared with this
    // starting value.
    const unsigned resets = particles(stage)->getResetCount();
    EXPECT_TRUE(stage.harness.tap(button(stage)));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(particles(stage)->getResetCount(), resets + 1);
    EXPECT_EQ(stage.soundsPlayed("btn-click"), 1u);

    // A touch that moves off the button is cancelled: nothing.
    const engine::Vec2 centre = button(stage)->getWorldPosition();
    // The button is 100 high, so a move of 400 leaves it by far. The click count stays at 1
    // afterwards, which shows that a touch which only begins on the button makes no sound.
    stage.harness.touchDown(1, centre);
    stage.harness.touchMove(1, centre + engine::Vec2(0, 400));
    stage.harness.touchUp(1, centre + engine::Vec2(0, 400));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(stage.soundsPlayed("btn-click"), 1u);

    // A second wiring replaces the first.
    ASSERT_TRUE(hud->initSpinButton([&] { ++second; }));
    // The sum of both counters tells replacing from adding: if the first action were still wired,
    // it would stand at 2 now.
    stage.harness.tap(button(stage));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // An empty action makes the button do nothing at all.
    ASSERT_TRUE(hud->initSpinButton(nullptr));
    const unsigned before = particles(stage)->getResetCount();
    // Wiring an empty action still succeeds, but the tap must restart no particles, play no click
    // and run neither of the earlier actions.
    stage.harness.tap(button(stage));
    EXPECT_EQ(particles(stage)->getResetCount(), before);
    EXPECT_EQ(stage.soundsPlayed("btn-click"), 2u);
    EXPECT_EQ(second, 1);
}

TEST_P(BonusGameHUDTest, ATouchElsewhereOnlyMakesTheSpinButtonLookPressed) {
    HudStage stage(GetParam());
    BonusGameHUD* hud = buildHud(stage, {}, "PressHud.csb");
    ASSERT_NE(hud, nullptr);
    int spins = 0;
    ASSERT_TRUE(hud->initSpinButton([&] { ++spins; }));
    const unsigned resets = particles(stage)->getResetCount();
    // This path shows the press straight away: highlight, particles and click all come with Began,
    // whereas a real touch on the button clicks only when it ends there.
    hud->updateSpinButtonState(engine::ui::TouchEventType::Began);
    EXPECT_TRUE(button(stage)->isHighlighted());
    EXPECT_EQ(particles(stage)->getResetCount(), resets + 1);
    EXPECT_EQ(stage.soundsPlayed("btn-click"), 1u);
    for (auto type :
         {engine::ui::TouchEventType::Moved, engine::ui::TouchEventType::Ended, engine::ui::TouchEventType::Canceled}) {
        // Pressed again in every pass, so each of the three event types has to release the button
        // from its highlighted state.
        hud->updateSpinButtonState(engine::ui::TouchEventType::Began);
        hud->updateSpinButtonState(type);
        EXPECT_FALSE(button(stage)->isHighlighted());
    }
    EXPECT_EQ(spins, 0);
}

TEST_P(BonusGameHUDTest, ARoundSceneWithoutASpinButtonLeavesItUnwired) {
    HudStage stage(GetParam());
    BonusGameHUD* hud = buildHud(stage, {}, "LoneHud.csb", false);
    ASSERT_NE(hud, nullptr);
    int spins = 0;
    EXPECT_FALSE(hud->initSpinButton([&] { ++spins; }));
    // With no button found, the state changes must be harmless and silent, so that a caller can
    // forward touches without asking whether a button exists.
    hud->updateSpinButtonState(engine::ui::TouchEventType::Began);
    hud->updateSpinButtonState(engine::ui::TouchEventType::Ended);
    EXPECT_EQ(stage.soundsPlayed("btn-click"), 0u);
    EXPECT_EQ(spins, 0);
}

TEST_P(BonusGameHUDTest, HintAnchorsCoverTheWindowAndAMissingOneGivesNoPlaceForAPopup) {
    HudStage stage(GetParam());
    BonusGameHUD* hud = buildHud(stage, {}, "HintHud.csb");
    ASSERT_NE(hud, nullptr);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (const char* name : {"nodeHint", "nodeBtnSpinBlocker"}) {
        SCOPED_TRACE(name);
        engine::Node* anchor = hud->findHintAnchor(name);
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->getContentSize(), window);
        const engine::Vec2 origin = anchor->toWorldSpace(engine::Vec2(0, 0));
        // Measured between corners in world space because the content size alone proves little:
        // under the parent's scale of 0.5, a node as wide as the window would reach only half
        // across unless its own scale made up for it.
        EXPECT_NEAR(anchor->toWorldSpace(engine::Vec2(window.width, 0)).x - origin.x, window.width, 0.01);
        EXPECT_NEAR(anchor->toWorldSpace(engine::Vec2(0, window.height)).y - origin.y, window.height, 0.01);
    }

    HudSceneSpec noBlocker;
    noBlocker.spinBlocker = false;
    BonusGameHUD* partial = buildHud(stage, noBlocker, "NoBlockerHud.csb");
    ASSERT_NE(partial, nullptr);
    engine::testing::LogCapture log;
    EXPECT_EQ(partial->findHintAnchor("nodeBtnSpinBlocker"), nullptr);
    // The whole list is compared, so the missing anchor is reported exactly once and nothing else
    // is logged as an error.
    EXPECT_EQ(gameErrors(log), std::vector<std::string>{
                                   "NoBlockerHud.csb: no hint popup: its anchor node nodeBtnSpinBlocker is missing"});
    // One missing anchor does not affect the other.
    EXPECT_NE(partial->findHintAnchor("nodeHint"), nullptr);
}

TEST_P(BonusGameHUDTest, MovingANodeToTheWorldZeroKeepsItsX) {
    HudStage stage(GetParam());
    BonusGameHUD* hud = buildHud(stage, {}, "ZeroHud.csb");
    ASSERT_NE(hud, nullptr);
    engine::Node* node = hud->findHintAnchor("nodeHint");
    node->setPosition(engine::Vec2(30, 70));
    // The position is local to the parent, so the new y has to be worked back through it. With the
    // parent at y 100 and scale 0.5, and nothing above it moved, 70 becomes -200, because 100 +
    // 0.5 * -200 = 0.
    hud->setNodeToWorldZero(node);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_NEAR(node->getParent()->toWorldSpace(node->getPosition()).y, 0, 0.01);
}

TEST_P(BonusGameHUDTest, ThePicksLeftSoundsFollowTheRoundsCount) {
    HudStage stage(GetParam());
    assets.m_picksLeftSfx = {{"", ""}, {"two-left", ""}, {"three-left", "three-left-voice"}};
    BonusGameHUD* hud = buildHud(stage, {}, "SoundHud.csb");
    ASSERT_NE(hud, nullptr);
    // The count is read when the sound is asked for, and n picks left take entry n - 1: 2 picks
    // play entry 1, "two-left". The list of sounds played is compared as a whole, so no
    // neighbouring entry may sound as well.
    values.picksLeft = 2;
    hud->playPicksLeftSfx();
    stage.harness.step(5);
    EXPECT_EQ(test_support::playedSounds(stage.harness.audio()), std::vector<std::string>{"two-left"});
}

// An opened box holding coins and extra picks: both fly at once, coins first, each label shows its
// reward as it lands, and the HUD is done once, after the later flight.
TEST_P(BonusGameHUDTest, ABoxsRewardsFlyTogetherAndTheHudIsDoneOnceAfterTheLast) {
    HudStage stage(GetParam());
    assets.m_coinsAnimation.m_flyAnimation = "Fly.csb";
    // The two durations differ on purpose of the check below: about 15 frames for the coins and 30
    // for the picks, so the landings can be told apart.
    assets.m_coinsAnimation.m_movementDuration = 0.25f;
    assets.m_picksAnimation.m_flyAnimation = "Fly.csb";
    assets.m_picksAnimation.m_movementDuration = 0.5f;
    BonusGameBox logic = coinsBox(1.5f);
    logic.extraPicks = 2;
    roundData.boxes.push_back(logic);
    BonusGameHUD* hud = buildHud(stage, {}, "FlightHud.csb");
    ASSERT_NE(hud, nullptr);
    hud->initWinningsPanel(true, false);
    // Gives the labels their starting text before the totals change, so that a change seen later
    // comes from a landing.
    hud->updateRewards(BonusRewardType::All);
    PickableBoxElement* box = boxOnStage(stage, logic, "FlightBox.csb");
    ASSERT_NE(box, nullptr);

    // The totals are final before anything flies. The HUD must not show them yet, as the check
    // right after the call demands.
    output = outcomeWith(1500);
    values.picksLeft = 3;
    int done = 0;
    hud->playBoxAppliedAnimation(*box, [&done] { ++done; });
    EXPECT_NE(coinsShown(hud), "1,500") << "a label changes when its reward lands";

    int coinsLanded = -1;
    int picksLanded = -1;
    // Ends when the HUD reports that it is done, or after two seconds, so a lost callback fails
    // the checks instead of hanging the test.
    for (int frame = 1; frame <= 120 && done == 0; ++frame) {
        stage.harness.step();
        // The negative start value marks a reward that has not landed, so only the first frame
        // showing the new text is kept.
        if (coinsLanded < 0 && coinsShown(hud) == "1,500") coinsLanded = frame;
        if (picksLanded < 0 && shown(hud->getNodeForReward(BonusRewardType::Picks), hud) == "3") picksLanded = frame;

    }
    EXPECT_GT(coinsLanded, 0);
    EXPECT_GT(picksLanded, coinsLanded) << "the shorter flight lands first";
    // Two flights but one callback: the coins landing first must not count as the end.
    EXPECT_EQ(done, 1);
    // A further second shows that the callback does not come again.
    stage.harness.step(60);
    EXPECT_EQ(done, 1);

    // A box whose rewards no record animates: nothing flies and the HUD is done at once.
    assets.m_coinsAnimation = {};
    assets.m_picksAnimation = {};
    // A flight that had been started or left behind would show up as an extra child.
    const size_t children = hud->getChildrenCount();
    hud->playBoxAppliedAnimation(*box, [&done] { ++done; });
    // The count goes from 1 to 2 without a step, so a round with nothing to animate is not held
    // up.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(hud->getChildrenCount(), children);
}

// A HUD torn down while its flights are on the way calls no one back.
TEST_P(BonusGameHUDTest, FlightsOfAHudThatIsGoneReachNoOne) {
    HudStage stage(GetParam());
    assets.m_coinsAnimation.m_flyAnimation = "Fly.csb";
    assets.m_coinsAnimation.m_movementDuration = 0.5f;
    const BonusGameBox logic = coinsBox(1.5f);
    roundData.boxes.push_back(logic);
    BonusGameHUD* hud = buildHud(stage, {}, "GoneHud.csb", false);
    ASSERT_NE(hud, nullptr);
    PickableBoxElement* box = boxOnStage(stage, logic, "GoneBox.csb");
    ASSERT_NE(box, nullptr);
    int done = 0;
    hud->playBoxAppliedAnimation(*box, [&done] { ++done; });
    // Five frames into a flight of about 30, so the HUD goes while the coins are still on their
    // way.
    stage.harness.step(5);
    // The HUD may be destroyed here, so the pointer is not used again. The 120 frames that follow
    // last well beyond the landing, which would have raised done if the callback had survived.
    hud->removeFromParent();
    stage.harness.step(120);
    EXPECT_EQ(done, 0);
}

// Each hint popup hangs centred on its anchor, not yet shown; a record without a scene or a HUD
// without the anchor gives none.
TEST_P(BonusGameHUDTest, HintPopupsHangCentredOnTheirAnchorsOrAreNotMade) {
    HudStage stage(GetParam());
    SceneBuilder hint(SceneNodeSpec("Node", "hint").size(400, 300));
    hint.animation("Appear", 0, 10).animation("Idle", 11, 20).animation("Disappear", 21, 30).duration(30);
    const std::string file = hint.write("Hint.csb");
    HintPopUpTextConfig texts;

    BonusGameHUD* hud = buildHud(stage, {}, "HintsHud.csb");
    ASSERT_NE(hud, nullptr);
    // The records name no scene yet, so all three calls give null although both anchors exist.
    EXPECT_EQ(hud->createHintPopup(texts), nullptr);
    EXPECT_EQ(hud->createInterSpinHintPopup(texts), nullptr);
    EXPECT_EQ(hud->createStartSpinHintPopup(texts), nullptr);

    // Filled in after the HUD was built: it looks the records up at each call, so the same HUD can
    // now make its popups.
    assets.m_hintPopup.m_csbFile = file;
    assets.m_interSpinHintPopup.m_csbFile = file;
    assets.m_startSpinHintPopup.m_csbFile = file;
    struct Made {
        BasicHintPopup* popup;
        const char* anchor;
    };
    // Two of the popups share an anchor, and the plain hint is the one that hangs on the spin
    // blocker.
    const Made made[] = {{hud->createHintPopup(texts), "nodeBtnSpinBlocker"},
                         {hud->createInterSpinHintPopup(texts), "nodeHint"},
                         {hud->createStartSpinHintPopup(texts), "nodeHint"}};
    for (const Made& m : made) {
        SCOPED_TRACE(m.anchor);
        ASSERT_NE(m.popup, nullptr);
        engine::Node* anchor = hud->findHintAnchor(m.anchor);
        // Looking the anchor up again returns the node that already carries the popup, so repeated
        // lookups do not make new anchors.
        EXPECT_EQ(m.popup->getParent(), anchor);
        EXPECT_EQ(m.popup->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The anchor is as large as the window, so its centre is also the middle of the area it
        // covers.
        EXPECT_EQ(m.popup->getPosition(),
                  engine::Vec2(anchor->getContentSize().width / 2, anchor->getContentSize().height / 2));
        EXPECT_NEAR(anchor->getParent()->toWorldSpace(anchor->getPosition()).y, 0, 0.01);
        EXPECT_FALSE(m.popup->isShown());
    }

    HudSceneSpec noBlocker;
    noBlocker.spinBlocker = false;
    BonusGameHUD* partial = buildHud(stage, noBlocker, "NoBlockerHintsHud.csb");
    ASSERT_NE(partial, nullptr);
    engine::testing::LogCapture log;
    // The plain hint fails for want of its own anchor, although its scene is known; the start spin
    // hint below hangs on "nodeHint" and is still made.
    EXPECT_EQ(partial->createHintPopup(texts), nullptr);
    EXPECT_EQ(gameErrors(log), std::vector<std::string>{
                                   "NoBlockerHintsHud.csb: no hint popup: its anchor node nodeBtnSpinBlocker is missing"});
    EXPECT_NE(partial->createStartSpinHintPopup(texts), nullptr);
}

// Runs each TEST_P of this fixture once for every screen size, so panel widths, anchors and
// touches are checked on all of them. The name function labels the runs by screen.
INSTANTIATE_TEST_SUITE_P(Screens, BonusGameHUDTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
