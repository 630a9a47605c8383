#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../../support/PlayedSounds.h"
#include "../boxes/BoxScenes.h"
#include "bonusengine/ui/BasicCSBElement.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "engine/app/Director.h"

namespace grid_scenes {

using box_scenes::SceneBuilder;
using box_scenes::SceneNodeSpec;

// A box scene like the boxes' own, whose "Reveal" can be left out: a box without it finishes its
// reveal in the call that starts it.
inline SceneBuilder boxSceneRevealing(bool reveal) {
    SceneNodeSpec rewards("Node", "nodeReward");
    rewards.position(100, 150).child(SceneNodeSpec("Layout", "rewardsPanel").size(150, 300));
    SceneNodeSpec root("Node", "rootNode");
    root.child(SceneNodeSpec("Layout", "touchPanel").size(200, 300)).child(std::move(rewards));
    SceneBuilder builder(SceneNodeSpec("Node", "box").size(200, 300).child(std::move(root)));
    builder.animation("Idle", 0, 10).animation("Open", box_scenes::kOpenStart, box_scenes::kOpenEnd);
    if (reveal) builder.animation("Reveal", 51, 60);
    return builder.event("", box_scenes::kRewardShownFrame, "RewardShownEvent").duration(60);
}

constexpr int kStartRouletteFrame = 5;

// The box elements anywhere under `node`.
inline size_t boxesUnder(const engine::Node* node) {
    size_t count = 0;
    for (const engine::Node* child : node->getChildren()) {
        count += (dynamic_cast<const IBoxElement*>(child) != nullptr) + boxesUnder(child);
    }
    return count;
}

// What the round strategy hears from its grid, each entry naming the box by its slot.
struct RecordingGridListener : IBoxesGridListener {
    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override { events.push_back("picked " + slotOf(grid, box)); }
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override { events.push_back("opened " + slotOf(grid, box)); }
    static std::string slotOf(const IBoxesGrid* grid, const IBoxElement* box) {
        const auto& boxes = grid->getBoxes();
        const auto found = std::find(boxes.begin(), boxes.end(), box);
        return found == boxes.end() ? "?" : std::to_string(found - boxes.begin());
    }
    std::vector<std::string> events;
};

// A round animator that writes each step into `events`, beside the listener's entries. The
// selected step's completion is kept for the test to run when `holdSelected`, run at once
// otherwise; the other steps finish at once.
struct RecordingAnimator : IRoundAnimator {
    explicit RecordingAnimator(std::vector<std::string>& events, bool holdSelected = false)
        : IRoundAnimator(nullptr), events(events), holdSelected(holdSelected) {}
    void playBoxPreselectionAnimation(std::function<void()> done) override {
        events.push_back(done ? "preselection, then" : "preselection");
        if (done) done();
    }
    void playBoxSelectionAnimation() override { events.push_back("selection"); }
    void playBoxSelectedAnimation(std::function<void()> done) override {
        events.push_back("selected");
        if (holdSelected) {
            held = std::move(done);
        } else if (done) {
            done();
        }
    }
    std::vector<std::string>& events;
    bool holdSelected;
    std::function<void()> held;
};

// A round on the running scene: its scene's grid node as the host, as large as the visible
// screen, one box look per entry of `looks` and the round's logic boxes in `logic`.
class GridFixture : public box_scenes::BoxSceneFixture {
protected:
    GridFixture() { setUpRound(); }

    // Everything anew on a screen of `frameSize`.
    void startAt(const engine::Size& frameSize) {
        start(frameSize);
        box_scenes::writeRewardScenes();
        setUpRound();
    }
    // `count` box looks, look i highlighting with the sound "highlight<i>".
    void useLooks(size_t count) {
        looks.assign(count, boxAssets);
        for (size_t i = 0; i < count; ++i) {
            looks[i].m_highlightSfx = "highlight" + std::to_string(i);
            writeSound(looks[i].m_highlightSfx);
        }
    }
    // `count` logic boxes of one instance, each giving coins.
    void useLogic(size_t count) {
        logic.assign(count, BonusGameBox{});
        for (BonusGameBox& box : logic) box.bonusReward.betMultiplier = 1.0f;
    }
    // A round scene whose grid node holds `placeholders` placeholders 400 apart, the host of a
    // fixed-position grid; the round adds its background beside them, as the round layer does.
    // Its "Intro" keys the auto-pick preview's "StartRoulette" at frame 5.
    BasicCSBElement* useFixedRound(int placeholders) {
        SceneNodeSpec gridNode = SceneNodeSpec("Node", "gridNode").size(1200, 800).position(400, 200);
        for (int i = 0; i < placeholders; ++i) {
            gridNode.child(SceneNodeSpec("Node", "p" + std::to_string(i)).position(200.0f + 400.0f * i, 400));
        }
        const std::string file = "Fixed" + std::to_string(placeholders) + ".csb";
        BasicCSBElement* round = BasicCSBElement::create(SceneBuilder(SceneNodeSpec("Node", "round").child(gridNode))
                                                             .animation("Intro", 0, 10)
                                                             .event("", kStartRouletteFrame, "StartRoulette")
                                                             .duration(10)
                                                             .write(file));
        if (round == nullptr) return nullptr;
        scene->addChild(round);
        host = harness->find("**/gridNode", round);
        engine::Node* background = engine::Node::create();
        background->setName("nodeBG");
        host->addChild(background, -1);
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::FIXED_POSITION;
        return round;
    }
    // The visible screen.
    static engine::Size screen() { return engine::Director::getInstance()->getVisibleSize(); }
    std::vector<std::string> sounds() const { return test_support::playedSounds(harness->audio()); }

    std::vector<BonusGameBoxAssetsConfig> looks;
    std::vector<BonusGameBox> logic;
    engine::Node* host = nullptr;
    RecordingGridListener gridListener;

private:
    void setUpRound() {
        useBoxScene();
        roundAssets = BonusGameRoundAssetsConfig{};
        roundAssets.m_csbFile = "RoundScene.csb";
        useLooks(1);
        useLogic(0);
        host = engine::Node::create();
        host->setName("gridNode");
        host->setContentSize(screen());
        scene->addChild(host);
    }
};

}  // namespace grid_scenes
