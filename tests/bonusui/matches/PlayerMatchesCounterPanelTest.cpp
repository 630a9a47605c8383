/*
 * Runs the panel that lays out match symbols in a round scene and counts the player's picks. A
 * configurable round writes its scenes to files, fills the assets and box data, and loads the
 * round scene; the panel is then created from those three. The tests read the result back from the
 * scene tree: the cell grid and scale, the lights lit after each pick, and the untouched scene
 * when creation fails. A round has to be built before its panel is created, because building is
 * what sets the centre node and the scene names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/ScreenSizes.h"
#include "../description/ElementStage.h"
#include "MatchScenes.h"
#include "bonusui/matches/PlayerMatchesButton.h"
#include "bonusui/matches/PlayerMatchesCounterPanel.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "bonusui/matches/PlayerMatchesSymbolCounter.h"
#include "engine/editor/SceneLoader.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

// A match round on a stage: its symbols (one scene per icon height), their counters and lights,
// and the round scene whose 400×600 "sidePanel" holds a content node of the same size.
struct MatchRound {
    // One symbol is built per entry. The tallest icon, 125, decides the scale shared by all
    // symbols.
    std::vector<float> iconHeights = {50, 80, 125, 40, 60};
    // Paired with the icon heights by index: symbol 1 needs two copies, and symbol 2 needs none
    // and so gets no counter.
    std::vector<int32_t> matches = {3, 2, 0, 3, 1};  // of the box definitions
    // When false the panel node is still built, under another name, so that a lookup for
    // "sidePanel" finds nothing.
    bool withSidePanel = true;
    bool withContentNode = true;
    std::string brokenSymbolScene;  // when set, replaces symbol 1's scene
    int counterPlaceholders = 5;

    BonusGameRoundAssetsConfig assets;
    GenericBonusGameData data;
    engine::Node* centre = nullptr;

    // Meant to run once per round: symbols and boxes are appended, so a second call would double
    // them. Tests change the settings above before calling it, as they are read here.
    void build(bonusui_test::ElementStage& stage) {
        bonusui_test::writeLightScene();
        assets.m_matchCounterCsb = bonusui_test::counterScene(counterPlaceholders).write("IndicatorPanel.csb");
        for (size_t i = 0; i < iconHeights.size(); ++i) {
            BonusGameSymbolsAssetsConfig symbol;
            symbol.m_symbolName =
                bonusui_test::symbolScene(iconHeights[i]).write("Symbol" + std::to_string(i) + ".csb");
            symbol.m_color = "Red";
            assets.m_symbols.push_back(symbol);
        }
        // Swapped in after the loop, so the round needs at least two symbols; at(1) throws
        // otherwise.
        if (!brokenSymbolScene.empty()) assets.m_symbols.at(1).m_symbolName = brokenSymbolScene;
        for (const int32_t count : matches) {
            BonusGameBox box;
            box.playerMatches = count;
            data.boxes.push_back(box);
        }
        data.gameType = GenericBonusGameType::PlayerMatches;
        SceneNodeSpec side = SceneNodeSpec("Node", withSidePanel ? "sidePanel" : "otherPanel").size(400, 600);
        // Same size as the side panel, so a test can tell by the size whether the content was
        // resized.
        if (withContentNode) side.child(SceneNodeSpec("Node", "content").size(400, 600));
        assets.m_csbFile =
            SceneBuilder(SceneNodeSpec("Node", "root").child(SceneNodeSpec("Node", "centre").child(side)))
                .withoutTimeline()
                .write("Round.csb");
        engine::Node* round = engine::SceneLoader::createNode(assets.m_csbFile);
        stage.scene->addChild(round);
        centre = round->getChildByName("centre");
    }
    // Goes by position and not by name, so it also works for "otherPanel". It must not be called
    // when the content node was left out, as front() on an empty list is undefined.
    engine::Node* content() const { return centre->getChildren().front()->getChildren().front(); }
    // A cell's first child is its symbol. The cast gives null for another kind of node, and at(i)
    // throws when there is no such cell.
    PlayerMatchesSymbol* symbolInCell(size_t i) const {
        return dynamic_cast<PlayerMatchesSymbol*>(content()->getChildren().at(i)->getChildren().front());
    }
    // The lights the player sees lit beside symbol i.
    int litLights(const engine::testing::Harness& harness, size_t i) const {
        int lit = 0;
        engine::Node* panel = harness.find("**/rootPanel", symbolInCell(i));
        // A symbol that needs no copies has no counter and so no "rootPanel"; it counts as zero
        // lights.
        if (panel == nullptr) return 0;
        for (engine::Node* child : panel->getChildren()) {
            // Hidden placeholders share the panel with the lights, and the cast leaves them out.
            if (auto* light = dynamic_cast<PlayerMatchesButton*>(child))
                lit += harness.find("root/lit", light)->isVisible();
        }
        return lit;
    }
};

class PlayerMatchesCounterPanelTest : public ::testing::TestWithParam<engine::Size> {};

// Cells of half the width and a sixth of the height, filled left to right from the top; every
// symbol at 0.9 of the smallest cell-to-icon ratio (100 / 125 here).
TEST_P(PlayerMatchesCounterPanelTest, FiveSymbolsStandTwoToARowFromTheTop) {
    bonusui_test::ElementStage stage(GetParam());
    MatchRound round;
    round.build(stage);
    PlayerMatchesCounterPanel* panel = PlayerMatchesCounterPanel::create(round.centre, round.assets, round.data);
    ASSERT_NE(panel, nullptr);
    stage.scene->addChild(panel);
    stage.harness.step();

    // Five symbols in two columns take three rows of 600 / 6 = 100, so the content shrinks from
    // 600 to 300 in height.
    EXPECT_EQ(round.content()->getContentSize(), engine::Size(400, 300));
    ASSERT_EQ(round.content()->getChildrenCount(), 5u);
    // Y grows upwards: the top row's centre is 300 - 50 = 250, and the fifth symbol stands alone
    // on the left of the last row at 50.
    const std::vector<engine::Vec2> cellCentres = {{100, 250}, {300, 250}, {100, 150}, {300, 150}, {100, 50}};
    for (size_t i = 0; i < cellCentres.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Node* cell = round.content()->getChildren().at(i);
        EXPECT_EQ(cell->getContentSize(), engine::Size(200, 100));
        EXPECT_EQ(cell->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(cell->getPosition().x, cellCentres[i].x);
        EXPECT_FLOAT_EQ(cell->getPosition().y, cellCentres[i].y);
        PlayerMatchesSymbol* symbol = round.symbolInCell(i);
        ASSERT_NE(symbol, nullptr);
        // The icon size is the unscaled one from the scene, so it can be used to work out the
        // scale.
        EXPECT_EQ(symbol->getIconSize().height, round.iconHeights[i]);
        EXPECT_EQ(symbol->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The same spot that setRelativePosition gives for a 200 by 100 cell: left of the middle,
        // and centred in height.
        EXPECT_FLOAT_EQ(symbol->getPosition().x, 60);
        EXPECT_FLOAT_EQ(symbol->getPosition().y, 50);
        // 100 / 125 = 0.8, times 0.9 gives 0.72. The 125 icon ends up 90 high in its 100 high
        // cell, and the 50 one 36, since the scale is common to all.
        EXPECT_FLOAT_EQ(symbol->getScale(), 0.9f * 0.8f);
        EXPECT_EQ(stage.harness.find("root/Normal", symbol)->getOpacity(), 255);  // shown
        // A box needing no copies gets no counter; the others as many lights as copies.
        engine::Node* placeholder = stage.harness.find("root/IndicatorPanelPlaceholder", symbol);
        // Asserted, because front() below needs a child to be there.
        ASSERT_EQ(placeholder->getChildrenCount(), round.matches[i] > 0 ? 1u : 0u);
        if (round.matches[i] > 0) {
            auto* counter = dynamic_cast<PlayerMatchesSymbolCounter*>(placeholder->getChildren().front());
            ASSERT_NE(counter, nullptr);
            // Anchored at the middle of its left edge, so the counter extends to the right of its
            // position.
            EXPECT_EQ(counter->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
            size_t lights = 0;
            for (engine::Node* child : stage.harness.find("root/rootPanel", counter)->getChildren()) {
                // Surplus placeholders are removed and used ones hidden, so the visible children
                // are the lights.
                lights += child->isVisible() ? 1 : 0;
            }
            EXPECT_EQ(lights, static_cast<size_t>(round.matches[i]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerMatchesCounterPanelTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

// Kept in a suite of its own, as plain tests cannot share a suite with a parameterized fixture.
// The counting is checked on one stage size.
TEST(PlayerMatchesCounterPanelCountTest, ASymbolIsMatchedOnlyOnceAllItsCopiesAreFound) {
    bonusui_test::ElementStage stage;
    MatchRound round;
    round.build(stage);
    PlayerMatchesCounterPanel* panel = PlayerMatchesCounterPanel::create(round.centre, round.assets, round.data);
    ASSERT_NE(panel, nullptr);
    stage.scene->addChild(panel);
    struct Pick {
        int32_t index;
        std::vector<int> lit;  // per symbol, after the pick
        const char* matched;   // the matched symbol's scene, or null
    };
    // The picks build on each other, so their order matters. Symbol 1 needs two copies: its first
    // pick lights one lamp without a match, its second completes it. Symbol 4 is complete after
    // one pick, yet symbol 1 is still the one reported.
    const std::vector<Pick> picks = {
        {0, {1, 0, 0, 0, 0}, nullptr},       {5, {1, 0, 0, 0, 0}, nullptr},  // past the last symbol
        {-1, {1, 0, 0, 0, 0}, nullptr},      {2, {1, 0, 0, 0, 0}, nullptr},  // a symbol without counter
        {3, {1, 0, 0, 1, 0}, nullptr},       {1, {1, 1, 0, 1, 0}, nullptr},
        {1, {1, 2, 0, 1, 0}, "Symbol1.csb"}, {4, {1, 2, 0, 1, 1}, "Symbol1.csb"},  // the first complete symbol in order
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.index);
        panel->symbolPicked(p.index);
        // A light shows at frame 5 of its "Red" animation, so the lights are read after enough
        // steps for it to finish.
        stage.harness.step(10);
        for (size_t i = 0; i < p.lit.size(); ++i) EXPECT_EQ(round.litLights(stage.harness, i), p.lit[i]) << i;
        const BonusGameSymbolsAssetsConfig* matched = panel->getMatchedSymbol();
        if (p.matched == nullptr) {
            EXPECT_EQ(matched, nullptr);
        } else {
            ASSERT_NE(matched, nullptr);
            EXPECT_EQ(matched->m_symbolName, p.matched);
        }
    }
}

// A round that cannot be shown whole is one content error, no panel, and a round scene as it was.
TEST(PlayerMatchesCounterPanelCountTest, ABrokenRoundGetsNoPanelAndKeepsItsScene) {
    struct Case {
        const char* label;
        MatchRound round;
        std::string error;
    };
    MatchRound moreSymbols;
    // One box fewer than there are symbols, so the last symbol has no copy count.
    moreSymbols.matches = {3, 2, 0, 3};
    MatchRound noContent;
    noContent.withContentNode = false;
    MatchRound noIcon;
    noIcon.brokenSymbolScene = "NoIcon.csb";
    MatchRound fewPlaceholders;
    // Enough for the symbols needing two copies or fewer, too few for those needing three.
    fewPlaceholders.counterPlaceholders = 2;
    const std::vector<Case> cases = {
        {"five symbols for four boxes", moreSymbols, "Round.csb: 5 match symbols for 4 box definitions"},
        {"a side panel without content node", noContent,
         "Round.csb: \"sidePanel\" has no content node for the match symbols"},
        {"a symbol without icon", noIcon, "NoIcon.csb: no icon sprite \"Normal\" in the scene"},
        {"a counter too short", fewPlaceholders,
         "IndicatorPanel.csb: \"rootPanel\" holds 2 placeholders for 3 matches"},
    };
    // Copied, because building changes the round and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.label);
        bonusui_test::ElementStage stage;
        bonusui_test::symbolScene(80, false).write("NoIcon.csb");
        c.round.build(stage);
        // Capturing starts after the build, so what is compared below comes from creating the
        // panel.
        engine::testing::LogCapture log;
        EXPECT_EQ(PlayerMatchesCounterPanel::create(c.round.centre, c.round.assets, c.round.data), nullptr);
        EXPECT_EQ(bonusui_test::gameErrors(log), std::vector<std::string>{c.error});
        engine::Node* side = stage.harness.find("**/sidePanel");
        EXPECT_EQ(side->getContentSize(), engine::Size(400, 600));
        if (c.round.withContentNode) {
            // Symbol 1 is the one with the broken scene, so cells for the symbols around it must
            // not stay behind either.
            EXPECT_EQ(c.round.content()->getChildrenCount(), 0u);
            EXPECT_EQ(c.round.content()->getContentSize(), engine::Size(400, 600));
        }
    }
}

TEST(PlayerMatchesCounterPanelCountTest, ARoundWithoutSidePanelOrSymbolsShowsNoCounters) {
    MatchRound noSidePanel;
    noSidePanel.withSidePanel = false;
    MatchRound noSymbols;
    // The five boxes stay: no symbols at all is accepted whatever the number of boxes, unlike five
    // symbols for four boxes.
    noSymbols.iconHeights.clear();
    for (MatchRound round : {noSidePanel, noSymbols}) {
        SCOPED_TRACE(round.withSidePanel ? "no symbols" : "no side panel");
        bonusui_test::ElementStage stage;
        round.build(stage);
        PlayerMatchesCounterPanel* panel = PlayerMatchesCounterPanel::create(round.centre, round.assets, round.data);
        ASSERT_NE(panel, nullptr);
        // A pick has no counter to reach here and must pass without effect.
        panel->symbolPicked(0);
        EXPECT_EQ(panel->getMatchedSymbol(), nullptr);
        EXPECT_EQ(round.content()->getChildrenCount(), 0u);
        EXPECT_EQ(round.content()->getContentSize(), engine::Size(400, 600));
    }
}

}  // namespace
