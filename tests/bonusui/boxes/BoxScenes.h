#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../rewards/RewardSceneSupport.h"
#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/boxes/PickableBoxElement.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/BitmapText.h"

namespace box_scenes {

using reward_scenes::SceneBuilder;
using reward_scenes::SceneNodeSpec;

// Frames of the box scene's animations: "Open" keys "OpenRewardEvent" at 15 and
// "RewardShownEvent" at 25, "FlashMatched" its event at 45, "Reveal" its event at 55.
constexpr int kOpenStart = 11;
constexpr int kOpenEnd = 30;
constexpr int kOpenRewardFrame = 15;
constexpr int kRewardShownFrame = 25;

struct BoxSceneParts {
    bool rootNode = true;
    bool touchPanel = true;
    bool rewardsNode = true;
    bool rewardsPanel = true;
    bool rewardShownEvent = true;
    float panelHeight = 300;
};

// A box 200 x 300: "rootNode" > {"touchPanel", "nodeReward" (at the box's middle) > "rewardsPanel"}.
inline SceneBuilder boxScene(const BoxSceneParts& parts = {}) {
    SceneNodeSpec rewards("Node", "nodeReward");
    rewards.position(100, 150);
    if (parts.rewardsPanel) rewards.child(SceneNodeSpec("Layout", "rewardsPanel").size(150, parts.panelHeight));
    SceneNodeSpec root("Node", "rootNode");
    if (parts.touchPanel) root.child(SceneNodeSpec("Layout", "touchPanel").size(200, 300));
    if (parts.rewardsNode) root.child(std::move(rewards));
    SceneNodeSpec scene("Node", "box");
    scene.size(200, 300);
    if (parts.rootNode) scene.child(std::move(root));
    SceneBuilder builder(std::move(scene));
    builder.animation("Idle", 0, 10)
        .animation("Open", kOpenStart, kOpenEnd)
        .animation("Highlight", 31, 40)
        .animation("FlashMatched", 41, 50)
        .animation("Reveal", 51, 60)
        .event("", kOpenRewardFrame, "OpenRewardEvent")
        .event("", 45, "FlashMatchedEvent")
        .event("", 55, "RevealRewardEvent")
        .duration(60);
    if (parts.rewardShownEvent) builder.event("", kRewardShownFrame, "RewardShownEvent");
    return builder;
}

// A reward scene: an amount label that writes full numbers, and an "itemBound" of `boundHeight`.
inline std::string writeRewardScene(const std::string& file, float boundHeight) {
    SceneNodeSpec reward = reward_scenes::rewardNode("FORMAT_WITH_COMMAS");
    reward.child(reward_scenes::label("txtAmount")).child(reward_scenes::boundsOf("txtAmount", 1000));
    return SceneBuilder(SceneNodeSpec("Node", "scene")
                            .child(SceneNodeSpec("Node", "rootNode")
                                       .child(SceneNodeSpec("Node", "itemBound").size(120, boundHeight))
                                       .child(std::move(reward))))
        .animation("Idle", 0, 10)
        .animation("Open", 11, 20)
        .animation("Reveal", 21, 30)
        .animation("FlashMatched", 31, 40)
        .duration(40)
        .write(file);
}

// The scene of every reward kind, under its default file name.
inline void writeRewardScenes() {
    const char* const files[] = {"nodeXp.csb",         "nodeCoins.csb",        "nodeGems.csb",
                                 "nodeExtraPicks.csb", "nodeNextRoundPicks.csb", "nodeOutcomeMultiplier.csb",
                                 "nodeNextRoundOutcomeMultiplier.csb",         "nodeJackpot.csb",
                                 "nodeCompletesRound.csb", "nodeLevelUp.csb",  "nodeWinAll.csb",
                                 "nodeFreeSpinCount.csb",  "nodeMultiplier.csb", "nodeXPMultiplier.csb",
                                 "nodeGameMode.csb"};
    for (const char* file : files) writeRewardScene(file, 80);
}

// What a grid hears from its boxes.
struct RecordingListener : IBoxElementListener {
    void onBoxPicked(IBoxElement* /*box*/) override { ++picked; }
    void onBoxOpened(IBoxElement* /*box*/) override { ++opened; }
    int picked = 0;
    int opened = 0;
};

// A harness with the reward scenes, a box kind and a round, and sounds that resolve.
class BoxSceneFixture : public reward_scenes::RewardSceneFixture {
protected:
    BoxSceneFixture() { writeRewardScenes(); }

    // Scenes load once per file name, so each box scene gets a name of its own.
    void useBoxScene(const BoxSceneParts& parts = {}) {
        boxAssets.m_csbFile = boxScene(parts).write("Box" + std::to_string(++m_boxScenes) + ".csb");
    }
    // A sound file named `name` in the writable folder, so that playing `name` is heard.
    void writeSound(const std::string& name) const {
        // Any valid sound will do; the name is what a test listens for.
        std::filesystem::copy_file(std::string(SLOT_RESOURCES_DIR) + "sfx/btn-click.ogg",
                                   harness->writablePath() + "/" + name + ".ogg",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    size_t timesPlayed(const std::string& name) const {
        size_t count = 0;
        for (const auto& call : harness->audio().calls()) {
            count += call.op == "open" && call.file.size() >= name.size() + 4 &&
                     call.file.compare(call.file.size() - name.size() - 4, std::string::npos, name + ".ogg") == 0;
        }
        return count;
    }
    // The box on the running scene, with the listener.
    PickableBoxElement* makeBox(const BonusGameBox& logic, int64_t bet = 1000) {
        PickableBoxElement* box = show(PickableBoxElement::create(bet, logic, boxAssets, roundAssets));
        if (box != nullptr) box->setListener(&listener);
        return box;
    }
    std::string amountOf(IBoxRewardElement* reward) const {
        auto* text = dynamic_cast<engine::ui::BitmapText*>(find("txtAmount", reward->getRewardNode()));
        return text != nullptr ? text->getString() : "(no label)";
    }

    BonusGameBoxAssetsConfig boxAssets;
    BonusGameRoundAssetsConfig roundAssets;
    RecordingListener listener;

private:
    int m_boxScenes = 0;
};

}  // namespace box_scenes
