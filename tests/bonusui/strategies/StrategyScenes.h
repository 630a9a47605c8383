#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../grids/GridScenes.h"
#include "../hud/HudScenes.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/strategies/IBonusGameStrategy.h"
#include "bonusengine/strategies/IBonusGameStrategyDelegate.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "commonui/LocalizationHandler.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Layout.h"

namespace strategy_scenes {

using grid_scenes::SceneBuilder;
using grid_scenes::SceneNodeSpec;

// What the round layer hears from its strategy.
struct RecordingDelegate : IBonusGameStrategyDelegate {
    void onStrategyProcessEnd(IBonusGameStrategy* /*strategy*/, bool roundOver) override {
        reports.push_back(roundOver ? "over" : "goes on");
    }
    std::vector<std::string> reports;
};

// A round as the round layer drives it, without a HUD: the round layer (the target), its grid
// node as the grid's host, the round's logic and the game's outcome.
class StrategyFixture : public grid_scenes::GridFixture {
protected:
    StrategyFixture() { round.playerPicks = 3; }

    // A round layer of its own scene over the whole screen, with the grid host inside it.
    BasicCSBElement* makeTarget() {
        const std::string file = "RoundLayer" + std::to_string(++m_targets) + ".csb";
        BasicCSBElement* layer =
            BasicCSBElement::create(SceneBuilder(SceneNodeSpec("Node", "round").size(screen().width, screen().height))
                                        .duration(10)
                                        .write(file));
        if (layer == nullptr) return nullptr;
        layer->setContentSize(screen());
        scene->addChild(layer);
        host->removeFromParent(false);
        layer->addChild(host);
        return layer;
    }
    // The strategy of type S over `round` on a pick grid of one slot per logic instance, built,
    // entered and started; after useHud(), with the HUD on the round layer, shown at once.
    template <class S>
    std::unique_ptr<S> play(bool start = true) {
        auto strategy = std::make_unique<S>(kLevel, kBet, round, outcome, roundAssets);
        strategy->setDelegate(&delegate);
        int32_t slots = 0;
        for (const BonusGameBox& box : round.boxes) slots += box.instances;
        roundAssets.m_boxesPerIndex = {slots};
        if (roundAssets.m_gridConfig.m_type == BonusGameGridAssetsConfig::GridType::NONE) useMatrix(2, (slots + 1) / 2);
        target = fixedRound != nullptr ? fixedRound : makeTarget();
        if (target == nullptr) return nullptr;
        if (m_withHud && !strategy->initHUD(target, hud)) return nullptr;
        strategy->createGrid(host, target, looks, round.boxes);
        strategy->enterRound();
        strategy->updateHUDOnRoundEnter(target);
        if (m_withHud) strategy->processShow(false);
        if (start) strategy->startRound();
        return strategy;
    }
    // A HUD for the rounds played from now on: its scene holds the winnings panel, the
    // description node and the hint anchors; hint popups appear over ten frames and leave over ten.
    void useHud() {
        m_withHud = true;
        // The panels' captions.
        engine::FileUtils::getInstance()->addSearchPath("hud/");
        LocalizationHandler::reset();
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("hud/", "localizable");
        SceneNodeSpec root = SceneNodeSpec("Node", "hudRoot").size(2048, 1152);
        root.child(hud_scenes::layoutPanel("winningsPanel", 3).position(0, 1052));
        SceneNodeSpec hints = SceneNodeSpec("Node", "hints");
        hints.child(SceneNodeSpec("Node", "nodeHint").size(10, 10))
            .child(SceneNodeSpec("Node", "nodeBtnSpinBlocker").size(10, 10));
        root.child(SceneNodeSpec("Node", "nodeDescription").position(0, 500)).child(hints);
        hud.m_csbFile = SceneBuilder(root).animation("Show", 0, 10).duration(10).write("StrategyHud.csb");
    }
    // An end screen whose "Open" plays over 20 frames.
    std::string endScene(const std::string& file) const {
        return SceneBuilder(SceneNodeSpec("Node", "screen").size(400, 200))
            .animation("Open", 0, 20)
            .duration(20)
            .write(file);
    }
    // The screens of kind L on the round layer.
    template <class L>
    size_t screensOf() const {
        size_t screens = 0;
        for (const engine::Node* child : target->getChildren()) screens += dynamic_cast<const L*>(child) != nullptr;
        return screens;
    }
    void useMatrix(int32_t rows, int32_t cols) {
        roundAssets.m_gridConfig.m_type = BonusGameGridAssetsConfig::GridType::MATRIX;
        roundAssets.m_gridConfig.m_nRows = rows;
        roundAssets.m_gridConfig.m_nCols = cols;
    }
    bool tap(IBoxElement* box) {
        engine::ui::Layout* panel = box->getTouchPanel();
        return harness->tapAt(
            panel->toWorldSpace(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2)));
    }
    // Taps the box of `slot` and lets everything it starts play out.
    void pick(IBonusGameStrategy& strategy, size_t slot) {
        ASSERT_TRUE(tap(strategy.getGrid()->getBoxes()[slot])) << "slot " << slot;
        harness->stepSeconds(kSettle);
    }
    static size_t count(const IBoxesGrid& grid, IBoxElement::eBoxState state) {
        size_t n = 0;
        for (const IBoxElement* box : grid.getBoxes()) n += box->getState() == state;
        return n;
    }
    // The crash-report lines of commands started, by command name.
    std::vector<std::string> executed() const {
        std::vector<std::string> names;
        const std::string prefix = "Executing command: ";
        for (const std::string& line : javaPart->crashLogLines()) {
            if (line.rfind(prefix, 0) == 0) names.push_back(line.substr(prefix.size()));
        }
        return names;
    }
    bool executed(const std::string& name) const {
        const auto names = executed();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    int64_t coins() const { return outcome.getBonusGameReward().coins; }

    static constexpr int32_t kLevel = 7;
    static constexpr int64_t kBet = 100;
    // Long enough for an opening, its flights and a round's end sequence.
    static constexpr double kSettle = 4.0;

    GenericBonusGameData round;
    GenericBonusGameOutput outcome;
    BonusGameHUDAssetsConfig hud;
    RecordingDelegate delegate;
    BasicCSBElement* target = nullptr;
    BasicCSBElement* fixedRound = nullptr;  // the round scene of a fixed-position grid, when used

private:
    int m_targets = 0;
    bool m_withHud = false;
};

inline BonusGameBox coinBox(float betMultiplier, int32_t instances = 1) {
    BonusGameBox box;
    box.bonusReward.betMultiplier = betMultiplier;
    box.instances = instances;
    return box;
}

// A coin box that counts towards ending the round.
inline BonusGameBox completingBox(int32_t instances) {
    BonusGameBox box = coinBox(1.0f, instances);
    box.completesRound = true;
    return box;
}

}  // namespace strategy_scenes
