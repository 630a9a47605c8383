/*
 * Tests a single match symbol in its two uses: in a box, where it rests hidden until revealed, and
 * beside a counter, where it rests shown and passes matches on. Which one it is depends on the
 * arguments given to create. The icon's opacity tells which frame the symbol's timeline stands on,
 * and the number of children below the placeholder tells whether a counter was attached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../description/ElementStage.h"
#include "MatchScenes.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"

namespace {

class PlayerMatchesSymbolTest : public ::testing::Test {
protected:
    // The stage is a member, so it already exists when this body writes the scenes. Tests copy the
    // record when they need a different scene.
    PlayerMatchesSymbolTest() {
        bonusui_test::writeLightScene();
        counterFile = bonusui_test::counterScene(5).write("IndicatorPanel.csb");
        record.m_symbolName = bonusui_test::symbolScene(80).write("Gem.csb");
        record.m_color = "Red";
    }
    // The scene's track makes this a frame reading: 0 at the start, 255 at frame 35 and 128 at
    // frame 45.
    int iconOpacity(PlayerMatchesSymbol* symbol) { return stage.harness.find("root/Normal", symbol)->getOpacity(); }
    size_t countersBelowPlaceholder(PlayerMatchesSymbol* symbol) {
        return stage.harness.find("root/IndicatorPanelPlaceholder", symbol)->getChildrenCount();
    }

    bonusui_test::ElementStage stage;
    std::string counterFile;
    BonusGameSymbolsAssetsConfig record;
};

TEST_F(PlayerMatchesSymbolTest, ABoxsSymbolRestsHiddenWithoutCounterUntilItIsRevealed) {
    PlayerMatchesSymbol* symbol = PlayerMatchesSymbol::create(record);
    ASSERT_NE(symbol, nullptr);
    stage.scene->addChild(symbol);
    // Forty steps would carry a running timeline past frame 35, so an opacity of 0 afterwards
    // shows that it is at rest.
    stage.harness.step(40);
    EXPECT_EQ(iconOpacity(symbol), 0);
    EXPECT_EQ(countersBelowPlaceholder(symbol), 0u);
    // Without a counter a match is not counted and the symbol never becomes complete.
    EXPECT_EQ(symbol->itemMatched(), 0);
    EXPECT_FALSE(symbol->areAllSymbolInstancesMatched());
    EXPECT_EQ(symbol->getIconSize(), engine::Size(60, 80));
    symbol->setHiddenState(false);
    EXPECT_EQ(iconOpacity(symbol), 255);
    symbol->triggerOpenAnimation();
    // "Open" runs from frame 36 to 45, so twenty steps reach its end with room to spare.
    stage.harness.step(20);
    EXPECT_EQ(iconOpacity(symbol), 128);  // the end of "Open"
}

TEST_F(PlayerMatchesSymbolTest, ACountedSymbolRestsShownWithItsCounterBesideIt) {
    for (const int32_t instances : {2, 0}) {
        SCOPED_TRACE(instances);
        PlayerMatchesSymbol* symbol = PlayerMatchesSymbol::create(record, instances, counterFile);
        ASSERT_NE(symbol, nullptr);
        stage.scene->addChild(symbol);
        stage.harness.step(40);
        EXPECT_EQ(iconOpacity(symbol), 255);
        EXPECT_EQ(countersBelowPlaceholder(symbol), instances > 0 ? 1u : 0u);
        // Does not run for 0 instances, where no counter exists.
        for (int32_t match = 1; match <= instances; ++match) {
            EXPECT_FALSE(symbol->areAllSymbolInstancesMatched());
            EXPECT_EQ(symbol->itemMatched(), match);
        }
        // Zero instances do not count as all found: without a counter the answer stays false.
        EXPECT_EQ(symbol->areAllSymbolInstancesMatched(), instances > 0);
        // In a 200 by 100 cell the symbol goes to 30 percent of the width and half the height.
        symbol->setRelativePosition(engine::Size(200, 100));
        EXPECT_FLOAT_EQ(symbol->getPosition().x, 60);
        EXPECT_FLOAT_EQ(symbol->getPosition().y, 50);
    }
}

TEST_F(PlayerMatchesSymbolTest, ASymbolWithoutTheNodesItNeedsIsAContentError) {
    struct Case {
        const char* label;
        engine::testing::SceneBuilder scene;
        int32_t instances;
        std::string message;
    };
    // The icon is required even with 0 instances, while the placeholder is required once a counter
    // has to be attached.
    const std::vector<Case> cases = {
        {"no icon", bonusui_test::symbolScene(80, false), 0, "no icon sprite \"Normal\" in the scene"},
        {"no placeholder for a counter", bonusui_test::symbolScene(80, true, false), 2,
         "no \"IndicatorPanelPlaceholder\" in the scene for the counter"},
    };
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BonusGameSymbolsAssetsConfig broken = record;
        // A new number per case gives each scene its own file, "Broken1.csb" and then
        // "Broken2.csb".
        broken.m_symbolName = c.scene.write("Broken" + std::to_string(++scenes) + ".csb");
        engine::testing::LogCapture log;
        EXPECT_EQ(PlayerMatchesSymbol::create(broken, c.instances, counterFile), nullptr);
        EXPECT_EQ(bonusui_test::gameErrors(log), std::vector<std::string>{broken.m_symbolName + ": " + c.message});
    }
    // Without a counter the placeholder is not needed.
    BonusGameSymbolsAssetsConfig plain = record;
    plain.m_symbolName = bonusui_test::symbolScene(80, true, false).write("Plain.csb");
    EXPECT_NE(PlayerMatchesSymbol::create(plain), nullptr);
}

}  // namespace
