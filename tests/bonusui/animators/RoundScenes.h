/*
 * Builds the round and HUD scenes that the animator tests play, and a stage that puts them on a
 * running scene. The scenes give each animation a frame range of its own, and playing() turns the
 * range a timeline is running back into a name, so tests can compare names instead of frames. A
 * test calls addRound() and, if it needs one, addHud(), then hands the resulting pointers to an
 * animator and steps the harness.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../hud/HudScenes.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "engine/editor/Timeline.h"

namespace round_scenes {

using hud_scenes::SceneBuilder;
using hud_scenes::SceneNodeSpec;

// The round scene's animations: "GlowFx" 0–10, "Spinning" 11–20, "BoxSelected" 21–30.
constexpr int kGlowEnd = 10;

// Without the glow the other two animations keep their frames, so a test can use the same numbers
// for both scenes.
inline SceneBuilder roundScene(bool glow = true) {
    SceneBuilder scene(SceneNodeSpec("Node", "round").size(2048, 1152));
    if (glow) scene.animation("GlowFx", 0, kGlowEnd);
    return scene.animation("Spinning", 11, 20).animation("BoxSelected", 21, 30).duration(30);
}

// The HUD's: "Idle" 0–10, "RewardsUpdated" 11–20 and the multiplier animation 21–40, with the
// outcome multiplier in the top bar and the coins in the rewards panel.
constexpr int kMultiplierEnd = 40;

inline SceneBuilder hudScene() {
    return SceneBuilder(SceneNodeSpec("Node", "hudRoot")
                            .size(2048, 1152)
                            .child(hud_scenes::layoutPanel("winningsPanel", 3).position(0, 1052))
                            .child(hud_scenes::layoutPanel("rewardsPanel", 3)))
        .animation("Idle", 0, 10)
        .animation("RewardsUpdated", 11, 20)
        .animation(BonusGameHUD::kApplyMultiplierAnimation, 21, kMultiplierEnd)
        .duration(kMultiplierEnd);
}

// The name of the animation `element` plays now; "" while it rests.
inline std::string playing(const BasicCSBElement* element) {
    const engine::Timeline* timeline = element->getTimeline();
    if (!timeline->isPlaying()) return "";
    for (const std::string& name : timeline->getAnimationNames()) {
        const engine::TimelineAnimation* animation = timeline->getAnimation(name);
        // Both ends must match. A timeline running 11 to 20 in the round scene gives "Spinning",
        // while one running 0 to 30 matches no entry and falls through to the text below.
        if (animation->startFrame == timeline->getStartFrame() && animation->endFrame == timeline->getEndFrame()) {
            return name;
        }
    }
    // Differs from every animation name and from the resting "", so a comparison with either fails
    // with a readable value.
    return "(a range of no animation)";
}

// A round scene and, when asked, a HUD over it whose coins wait for the multiplier 2.
class RoundStage : public hud_scenes::HudStage {
public:
    explicit RoundStage(const engine::Size& frameSize = engine::Size(2048, 1152)) : HudStage(frameSize) {}

    BasicCSBElement* addRound(bool glow = true) {
        // The two variants need separate file names because a scene is loaded once per name; under
        // a shared name a second call could get the first variant back.
        round = BasicCSBElement::create(roundScene(glow).write(glow ? "Round.csb" : "RoundWithoutGlow.csb"));
        if (round != nullptr) scene->addChild(round);
        return round;
    }
    BonusGameHUD* addHud() {
        hudAssets.m_csbFile = hudScene().write("RoundHud.csb");
        // The box, the output and the multiplier are filled in before create() receives them. The
        // panel and the rewards are set up after the HUD has joined the scene.
        roundData.boxes.assign(1, hud_scenes::coinsBox(1.0f));
        output = hud_scenes::outcomeWith(500);
        values.outcomeMultiplier = 2.0f;
        hud = BonusGameHUD::create(hudAssets, roundData, output, values);
        if (hud == nullptr) return nullptr;
        scene->addChild(hud);
        hud->initWinningsPanel(true, true);
        hud->updateRewards(BonusRewardType::All);
        return hud;
    }

    // Both pointers stay null until their add call succeeds. A second addRound() moves this
    // pointer to the new scene and leaves the earlier one among the scene's children.
    BasicCSBElement* round = nullptr;
    BonusGameHUD* hud = nullptr;
    BonusGameHUDAssetsConfig hudAssets;
    GenericBonusGameData roundData;
    GenericBonusGameOutput output;
    BonusRoundRewardValues values;
};

}  // namespace round_scenes
