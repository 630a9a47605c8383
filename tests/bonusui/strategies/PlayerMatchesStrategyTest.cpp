/*
 * Plays match rounds through PlayerMatchesStrategy and checks the lights beside each symbol
 * against the picks made. The fixture fills the shared round and roundAssets with box kinds and
 * symbols, builds a scene for the side panel, and hands its centre node to the strategy through
 * initExtraPanels before startRound. Picks then drive the strategy, and the tests read back lit
 * lights, coins, delegate reports and the queued or executed commands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../matches/MatchScenes.h"
#include "StrategyScenes.h"
#include "bonusengine/strategies/PlayerMatchesStrategy.h"
#include "bonusui/matches/PlayerMatchesButton.h"
#include "bonusui/matches/PlayerMatchesCounterPanel.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "engine/editor/SceneLoader.h"

using namespace strategy_scenes;

namespace {

// A match round with its symbols and the counter panel in the round's centre container, whose
// 400 x 600 "sidePanel" holds a content node: one cell per box kind, lights beside each symbol.
class PlayerMatchesStrategyTest : public StrategyFixture {
protected:
    // Has to run before play, initExtraPanels and litLights: it fills the symbol assets and sets
    // centre. Pass one symbol per entry in round.boxes, because litLights looks cells up by kind
    // index.
    void useSymbols(size_t kinds) {
        bonusui_test::writeLightScene();
        roundAssets.m_matchCounterCsb = bonusui_test::counterScene(3).write("IndicatorPanel.csb");
        for (size_t i = 0; i < kinds; ++i) {
            BonusGameSymbolsAssetsConfig symbol;
            symbol.m_symbolName = bonusui_test::symbolScene(60).write("Symbol" + std::to_string(i) + ".csb");
            symbol.m_color = "Red";
            roundAssets.m_symbols.push_back(symbol);
        }
        SceneNodeSpec side = SceneNodeSpec("Node", "sidePanel").size(400, 600);
        side.child(SceneNodeSpec("Node", "content").size(400, 600));
        const std::string file =
            SceneBuilder(SceneNodeSpec("Node", "root").child(SceneNodeSpec("Node", "centre").child(side)))
                .withoutTimeline()
                .write("MatchCentre.csb");
        engine::Node* root = engine::SceneLoader::createNode(file);
        scene->addChild(root);
        centre = root->getChildByName("centre");
    }
    // The lights the player sees lit beside the symbol of box kind i.
    int litLights(size_t i) const {
        // Walks centre, sidePanel, content by taking first children, so the side panel must stay
        // the first child of centre and the content node the first child of the panel.
        engine::Node* content = centre->getChildren().front()->getChildren().front();
        auto* symbol = dynamic_cast<PlayerMatchesSymbol*>(content->getChildren().at(i)->getChildren().front());
        engine::Node* panel = symbol != nullptr ? harness->find("**/rootPanel", symbol) : nullptr;
        int lit = 0;
        // A missing symbol or panel also counts as zero lights, so an expected zero alone does not
        // prove that the panel was built.
        if (panel == nullptr) return 0;
        for (engine::Node* child : panel->getChildren()) {
            if (auto* light = dynamic_cast<PlayerMatchesButton*>(child)) lit += harness->find("root/lit", light)->isVisible();
        }
        return lit;
    }
    static BonusGameBox matchBox(float betMultiplier, int32_t instances, int32_t matches) {
        BonusGameBox box = coinBox(betMultiplier, instances);
        box.playerMatches = matches;
        return box;
    }

    // Points into the tree that useSymbols adds to the scene; null until that call.
    engine::Node* centre = nullptr;
};

TEST_F(PlayerMatchesStrategyTest, EachPickTicksItsKindAndTheFirstMatchEndsTheRoundGreyingOutTheRest) {
    // Slots A A B B B; A needs 2 copies, B 3. Picks A, B, B leave both a copy short.
    const struct {
        size_t lastPick;
        std::vector<int> lights;  // per kind, at the end
        int64_t coins;
        // Boxes in the revealed state at the end. Picked boxes of the losing kind count too: when
        // A wins, slots 2, 3 and 4 give 3 although 2 and 3 were already picked.
        size_t greyedOut;
    } cases[] = {{1, {2, 2}, 100, 3}, {4, {1, 3}, 200, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastPick);
        startAt(engine::Size(2048, 1152));
        delegate.reports.clear();
        outcome = GenericBonusGameOutput{};
        round.boxes = {matchBox(1.0f, 2, 2), matchBox(2.0f, 3, 3)};
        useSymbols(2);
        auto strategy = play<PlayerMatchesStrategy>(false);
        ASSERT_NE(strategy, nullptr);
        // The panels are set up before the round starts, so the first pick already has lights to
        // tick.
        strategy->initExtraPanels(centre);
        strategy->startRound();
        const std::vector<std::vector<int>> ticks = {{1, 0}, {1, 1}, {1, 2}};
        const size_t picks[] = {0, 2, 3};
        for (size_t i = 0; i < ticks.size(); ++i) {
            pick(*strategy, picks[i]);
            EXPECT_EQ((std::vector<int>{litLights(0), litLights(1)}), ticks[i]) << "pick " << i;
        }
        // Picks that complete nothing neither report nor pay. The winning kind then pays once and
        // not per copy: B gives 2 x 100 = 200 for its three boxes.
        EXPECT_TRUE(delegate.reports.empty());
        EXPECT_EQ(coins(), 0);
        pick(*strategy, c.lastPick);
        EXPECT_EQ((std::vector<int>{litLights(0), litLights(1)}), c.lights);
        EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(count(*strategy->getGrid(), IBoxElement::eBoxState::revealed), c.greyedOut);
        EXPECT_EQ(strategy->getQueuedCommandCount(), 0u);
    }
}

TEST_F(PlayerMatchesStrategyTest, AWinAllMatchTicksOnlyPickedBoxesAndGreysOutNothingWhenAllWereApplied) {
    BonusGameBox winAll = matchBox(2.0f, 1, 1);
    winAll.winAll = true;
    round.boxes = {matchBox(1.0f, 2, 2), winAll};  // slots A A W
    useSymbols(2);
    auto strategy = play<PlayerMatchesStrategy>(false);
    ASSERT_NE(strategy, nullptr);
    strategy->initExtraPanels(centre);
    ASSERT_NE(strategy->getCounterPanel(), nullptr);
    strategy->startRound();
    pick(*strategy, 0);
    EXPECT_EQ(litLights(0), 1);
    EXPECT_TRUE(delegate.reports.empty());
    // The win-all box needs a single match, so this one pick completes it and applies the unpicked
    // A as well: 100 + 100 + 200 = 400.
    pick(*strategy, 2);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(coins(), 400);  // both A boxes and the win-all box
    EXPECT_EQ(litLights(0), 1);  // the second A opened without a pick
    EXPECT_EQ(litLights(1), 1);
    // With all three boxes applied no unmatched box remains, and the grey-out step is left out,
    // while the matched symbol is still shown.
    EXPECT_FALSE(executed("GreyOutUnmatchedBoxesCommand"));
    EXPECT_TRUE(executed("ShowMatchedSymbolCommand"));
}

}  // namespace
