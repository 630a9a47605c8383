/*
 * Writes small scene files for a bonus game, its rounds and its success popup, and offers a
 * fixture that plays a whole game on them. The part structs leave out single nodes or event keys,
 * so that a test can see how the game copes without them. A test adds its rounds, then creates or
 * shows the game, picks boxes and collects; rounds have to be added first because create hands
 * over the lists as they stand. The placer and the finish callback write down what the game asked
 * for and when.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/HudScenes.h"
#include "../strategies/StrategyScenes.h"
#include "bonusengine/config/BonusGameAssetsConfig.h"
#include "bonusengine/game/BonusGameLayer.h"
#include "bonusengine/strategies/IBonusGameStrategy.h"
#include "bonusengine/ui/BonusGameRoundLayer.h"
#include "bonusengine/ui/BonusGameSuccessPopup.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "gamescene/IBonusGamePlacer.h"

namespace game_scenes {

using strategy_scenes::SceneBuilder;
using strategy_scenes::SceneNodeSpec;

// What the slot's game scene is asked by a bonus game: each call with its flag, the layer put on
// the running scene and taken off it as the game scene does.
struct RecordingPlacer : IBonusGamePlacer {
    // The scene is a plain pointer that the placer does not own. A placer made before the running
    // scene changed would add layers to the old one, so resetGame makes a new one.
    explicit RecordingPlacer(engine::Node* scene) : scene(scene) {}
    void placeBonusGameLayer(engine::Node* layer, bool showTopPanel) override {
        // The flag becomes part of the recorded text, so comparing the list checks the order of
        // the calls and their arguments at once.
        calls.push_back(std::string("place ") + (showTopPanel ? "with top bar" : "without top bar"));
        scene->addChild(layer);
    }
    void removeBonusGameLayer(engine::Node* layer, bool keepButtonsDisabled) override {
        calls.push_back(std::string("remove ") + (keepButtonsDisabled ? "transition" : "no transition"));
        layer->removeFromParent(true);
    }
    void hideViviDozaComponents() override { calls.push_back("hide"); }
    void showViviDozaComponents() override { calls.push_back("show"); }
    engine::Node* scene;
    std::vector<std::string> calls;
};

// The scenes' frames: every animation is 10 frames; the round switch keys "SwitchRound" at its
// middle, a round's "Disappear" keys "EndRound" at its middle when asked.
struct GameSceneParts {
    bool roundsContainer = true;
    // Without it frame 15 carries no "SwitchRound" key, so the flash between two rounds plays
    // through without announcing its middle.
    bool switchEvent = true;
};
struct RoundSceneParts {
    float containerWidth = 0;  // 0: the screen's
    bool endRoundEvent = false;
    bool showHudEvent = false;
    bool gridHost = true;
    // "gridNode" is a child of this container, so leaving the container out removes the grid's
    // host as well, whatever gridHost says.
    bool centerContainer = true;
};
struct PopupSceneParts {
    bool collectButton = true;
    // Writes the first n of the four layouts, layout n having n slots. Keep it between 0 and 4,
    // since it is also the bound for reading a table of four names.
    int layouts = 4;
};

inline std::string writeGameScene(const std::string& file, const GameSceneParts& parts = {}) {
    SceneNodeSpec root = SceneNodeSpec("Node", "game").size(2048, 1152);
    // The middle of the 2048 x 1152 root: 1024 = 2048 / 2 and 576 = 1152 / 2. It has to be added
    // before the root is moved into the builder below.
    if (parts.roundsContainer) root.child(SceneNodeSpec("Node", "nodeRound").position(1024, 576));
    SceneBuilder scene(std::move(root));
    scene.animation("Appear", 0, 10).animation("flashTransition", 11, 20).animation("Disappear", 21, 30);
    if (parts.switchEvent) scene.event("", 15, "SwitchRound");
    return scene.duration(30).write(file);
}

inline std::string writeRoundScene(const std::string& file, const engine::Size& screen, const RoundSceneParts& parts = {}) {
    // Zero or less falls back to the screen's width. A width of its own narrows the container and
    // the grid's node, while the root keeps the size of the screen.
    const float width = parts.containerWidth > 0 ? parts.containerWidth : screen.width;
    SceneNodeSpec container = SceneNodeSpec("Layout", "centerContainer").size(width, screen.height);
    if (parts.gridHost) container.child(SceneNodeSpec("Node", "gridNode").size(width, screen.height));
    SceneNodeSpec root = SceneNodeSpec("Node", "round").size(screen.width, screen.height);
    if (parts.centerContainer) root.child(std::move(container));
    SceneBuilder scene(std::move(root));
    scene.animation("Appear", 0, 10).animation("Idle", 11, 20).animation("Disappear", 21, 30);
    // Frame 25 lies inside "Disappear" (21 to 30) and frame 5 inside "Appear" (0 to 10), so each
    // key is passed only while its own animation plays.
    if (parts.endRoundEvent) scene.event("", 25, "EndRound");
    if (parts.showHudEvent) scene.event("", 5, "ShowHud");
    return scene.duration(30).write(file);
}

// A reward slot: amount fitted into its bounds, and an icon 40 wide.
inline SceneNodeSpec popupSlot(const std::string& name) {
    // The icon is anchored at its middle, so its position is its centre. The popup test relies on
    // that when it measures the gap to the text.
    return SceneNodeSpec("Node", name)
        .size(400, 80)
        .child(hud_scenes::label("txtAmount", 200))
        .child(SceneNodeSpec("Node", "txtAmountBounds").size(300, 40))
        .child(SceneNodeSpec("Sprite", "icon").size(40, 40).anchor(0.5f, 0.5f).position(0, 20));
}

inline std::string writePopupScene(const std::string& file, const PopupSceneParts& parts = {}) {
    static const char* const names[] = {"oneRewardNode", "twoRewardsNode", "threeRewardsNode", "fourRewardsNode"};
    SceneNodeSpec popup = SceneNodeSpec("Node", "popup").size(1000, 600);
    popup.child(SceneNodeSpec("Sprite", "X5Multiplire").size(10, 10));
    if (parts.collectButton) {
        // The label sits at (100, 40), the middle of the 200 x 80 button, and collect taps that
        // same local point. Changing the size here means changing the tap there too.
        popup.child(SceneNodeSpec("Button", "btnCollect")
                        .field("scale9", "true")
                        .size(200, 80)
                        .position(500, 50)
                        .child(hud_scenes::label("label", 100).position(100, 40))
                        .child(SceneNodeSpec("Node", "labelBounds").size(180, 60)));
    }
    for (int i = 0; i < parts.layouts; ++i) {
        SceneNodeSpec layout = SceneNodeSpec("Node", names[i]).position(300, 300);
        // Layout i gets the slots reward1 to reward(i + 1), 100 apart in height. For i = 2,
        // "threeRewardsNode" holds reward1, reward2 and reward3 at 100, 200 and 300.
        for (int k = 1; k <= i + 1; ++k) layout.child(popupSlot("reward" + std::to_string(k)).position(0, 100.0f * k));
        popup.child(std::move(layout));
    }
    SceneNodeSpec root = SceneNodeSpec("Node", "successPopup").size(2048, 1152);
    // Centres the 1000 x 600 container on the root: (2048 - 1000) / 2 = 524 and (1152 - 600) / 2 =
    // 276.
    root.child(SceneNodeSpec("Node", "centerContainer").size(1000, 600).position(524, 276).child(std::move(popup)));
    return SceneBuilder(std::move(root))
        .animation("Appear", 0, 10)
        .animation("Idle", 11, 20)
        .animation("Disappear", 21, 30)
        .duration(30)
        .write(file);
}

// A bonus game of pick rounds on fixture scenes, over the running scene, with a recording placer
// and the outcomes the finish callback got.
class BonusGameFixture : public strategy_scenes::StrategyFixture {
protected:
    // Gives each test a game without rounds. A test that calls startAt later has to call resetGame
    // again, as the placer made here belongs to the earlier scene.
    BonusGameFixture() { resetGame(); }

    void resetGame() {
        placer = std::make_shared<RecordingPlacer>(scene);
        // A fresh config also drops the round configs, and the round data is cleared below. The
        // two lists are matched by index, so they have to be emptied together and filled together.
        assets = BonusGameAssetsConfig{};
        assets.m_csbFile = writeGameScene(next("Game"));
        assets.m_boxConfigs = looks;
        assets.m_successPopupConfig.m_csbFile = writePopupScene(next("Popup"));
        rounds.clear();
        finished.clear();
        // The collect button's text comes with the shell's own texts.
        if (!LocalizationHandler::hasLocalizedValue("common_collect_text")) {
            LocalizationHandler::loadCurrentLanguageFile("game/", "localizable");
        }
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(std::string(SLOT_RESOURCES_DIR) +
                                                                         "gfx/CommonResource8.plist");
    }
    // A pick round of `boxes` on a 2 x n matrix, `picks` picks.
    BonusGameRoundAssetsConfig& addPickRound(std::vector<BonusGameBox> boxes, int32_t picks,
                                             const RoundSceneParts& parts = {}) {
        GenericBonusGameData data;
        data.gameType = GenericBonusGameType::PlayerPicks;
        data.playerPicks = picks;
        data.boxes = std::move(boxes);
        int32_t slots = 0;
        // Slots count instances, not boxes: one box with 3 instances fills three places of the
        // grid.
        for (const BonusGameBox& box : data.boxes) slots += box.instances;
        rounds.push_back(data);
        BonusGameRoundAssetsConfig config;
        config.m_csbFile = writeRoundScene(next("Round"), screen(), parts);
        config.m_boxesPerIndex = {slots};
        config.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::MATRIX;
        config.m_gridConfig.m_nRows = 2;
        // Rounds up, so that an odd count still fits in two rows: 5 slots give (5 + 1) / 2 = 3
        // columns, 6 places for 5 boxes, and 6 slots give 3 columns as well.
        config.m_gridConfig.m_nCols = (slots + 1) / 2;
        assets.m_roundConfigs.push_back(config);
        // The caller may adjust the config through this reference until the next round is added.
        // That can move the list's elements and leave the reference dangling.
        return assets.m_roundConfigs.back();
    }
    BonusGameLayer* create() {
        return BonusGameLayer::create(kLevel, kBet, rounds, assets,
                                      [this](const GenericBonusGameOutput& output) {
                                          finished.push_back(output);
                                          // Copies the calls made up to this moment, so a test can
                                          // tell what the game had asked of the placer before it
                                          // reported its end from what came after.
                                          callsAtFinish = placer->calls;
                                      },
                                      placer);
    }
    // Created and shown, through its appear animation into round 0.
    BonusGameLayer* showGame() {
        BonusGameLayer* layer = create();
        if (layer == nullptr) return nullptr;
        layer->show();
        harness->stepSeconds(1.0);
        return layer;
    }
    // Taps the first closed box of the round shown now and lets its opening play out.
    void pickIn(BonusGameLayer& layer) {
        // The index is cast to an unsigned type, so a negative one would read far outside the
        // list. Call this only while a round is current, for example after showGame.
        BonusGameRoundLayer* round = layer.getRoundLayers()[static_cast<size_t>(layer.getCurrentRoundIndex())].get();
        ASSERT_NE(round->getStrategy(), nullptr);
        for (IBoxElement* box : round->getStrategy()->getGrid()->getBoxes()) {
            if (box->getState() == IBoxElement::eBoxState::closed) {
                // A failed ASSERT leaves this helper, not the test that called it, which goes on
                // with its next line. The same holds for collect.
                ASSERT_TRUE(tap(box));
                harness->stepSeconds(kSettle);
                // One call makes one pick; without the return the loop would go on and open the
                // remaining boxes too.
                return;
            }
        }
        ADD_FAILURE() << "no closed box";
    }
    engine::ui::Button* collectButton() const { return harness->findAs<engine::ui::Button>("**/btnCollect"); }
    BonusGameSuccessPopup* popup() const {
        // "successPopup" is the root of the written scene, and the popup object is the node that
        // holds it, hence the parent. With no popup in the scene, the cast gets null and returns
        // null.
        return dynamic_cast<BonusGameSuccessPopup*>(harness->find("**/successPopup") != nullptr
                                                        ? harness->find("**/successPopup")->getParent()
                                                        : nullptr);
    }
    void collect() {
        engine::ui::Button* button = collectButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(harness->tapAt(button->toWorldSpace(engine::Vec2(100, 40))));
    }
    // One counter serves the game, round and popup scenes, so a number is not used twice within a
    // fixture and a later scene cannot overwrite an earlier file. The first resetGame takes
    // "Game1.csb" and "Popup2.csb".
    std::string next(const std::string& kind) { return kind + std::to_string(++m_files) + ".csb"; }

    std::shared_ptr<RecordingPlacer> placer;
    BonusGameAssetsConfig assets;
    std::vector<GenericBonusGameData> rounds;
    std::vector<GenericBonusGameOutput> finished;
    std::vector<std::string> callsAtFinish;

private:
    int m_files = 0;
};

}  // namespace game_scenes
