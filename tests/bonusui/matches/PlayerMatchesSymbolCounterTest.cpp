/*
 * Tests the row of lights that counts found copies of one symbol. Creating a counter turns the
 * leading placeholders of its scene into lights, and each itemMatched() call lights the next one
 * and returns the number found so far. The tests compare the lights by position after every match,
 * and check that a scene lacking the panel or enough placeholders yields a logged error and no
 * counter.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../description/ElementStage.h"
#include "MatchScenes.h"
#include "bonusui/matches/PlayerMatchesButton.h"
#include "bonusui/matches/PlayerMatchesSymbolCounter.h"

namespace {

// The lights of a counter by their x, each with whether the player sees it lit.
std::map<float, bool> lights(const engine::testing::Harness& harness, PlayerMatchesSymbolCounter* counter) {
    // Keyed by x, which works because the placeholders are 20 apart; lights at the same x would
    // merge into one entry.
    std::map<float, bool> lit;
    for (engine::Node* child : harness.find("root/rootPanel", counter)->getChildren()) {
        // The hidden placeholders are children of the same panel and are skipped here.
        if (auto* light = dynamic_cast<PlayerMatchesButton*>(child)) {
            lit[light->getPosition().x] = harness.find("root/lit", light)->isVisible();
        }
    }
    return lit;
}

TEST(PlayerMatchesSymbolCounterTest, TheFirstPlaceholdersBecomeLightsThatLightInOrder) {
    bonusui_test::ElementStage stage;
    bonusui_test::writeLightScene();
    const std::string scene = bonusui_test::counterScene(5).write("IndicatorPanel.csb");
    // Three copies in a scene with five placeholders, so two are left over.
    PlayerMatchesSymbolCounter* counter = PlayerMatchesSymbolCounter::create(scene, "Red", 3);
    ASSERT_NE(counter, nullptr);
    stage.scene->addChild(counter);

    // Placeholders 4 and 5 are gone, the first three hidden behind their lights.
    engine::Node* panel = stage.harness.find("root/rootPanel", counter);
    for (const std::string name : {"p0", "p1", "p2"}) {
        ASSERT_NE(panel->getChildByName(name), nullptr) << name;
        EXPECT_FALSE(panel->getChildByName(name)->isVisible()) << name;
    }
    EXPECT_EQ(panel->getChildByName("p3"), nullptr);
    EXPECT_EQ(panel->getChildByName("p4"), nullptr);
    EXPECT_EQ(lights(stage.harness, counter), (std::map<float, bool>{{0, false}, {20, false}, {40, false}}));

    const std::vector<std::map<float, bool>> afterEachMatch = {
        {{0, true}, {20, false}, {40, false}},
        {{0, true}, {20, true}, {40, false}},
        {{0, true}, {20, true}, {40, true}},
    };
    for (size_t match = 0; match < afterEachMatch.size(); ++match) {
        // Asked before each match, the last included, so the counter may not report completion one
        // match early.
        EXPECT_FALSE(counter->areAllInstancesMatched());
        EXPECT_EQ(counter->itemMatched(), static_cast<int32_t>(match + 1));
        // Ten steps take the "Red" animation past frame 5, where the "lit" node becomes visible.
        stage.harness.step(10);
        EXPECT_EQ(lights(stage.harness, counter), afterEachMatch[match]) << "match " << match + 1;
    }
    EXPECT_TRUE(counter->areAllInstancesMatched());
    // A match past the last light changes nothing.
    EXPECT_EQ(counter->itemMatched(), 3);
    EXPECT_TRUE(counter->areAllInstancesMatched());
}

TEST(PlayerMatchesSymbolCounterTest, ACounterWithoutRoomForItsLightsIsAContentError) {
    struct Case {
        const char* label;
        engine::testing::SceneBuilder scene;
        std::string message;
    };
    // The second scene has placeholders enough, but below a node of another name, so the lookup of
    // the panel itself fails.
    const std::vector<Case> cases = {
        {"two placeholders", bonusui_test::counterScene(2), "\"rootPanel\" holds 2 placeholders for 3 matches"},
        {"no root panel", bonusui_test::counterScene(5, "panel"), "no \"rootPanel\" below the scene's root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bonusui_test::ElementStage stage;
        bonusui_test::writeLightScene();
        const std::string scene = c.scene.write("IndicatorPanel.csb");
        engine::testing::LogCapture log;
        EXPECT_EQ(PlayerMatchesSymbolCounter::create(scene, "Red", 3), nullptr);
        // Exactly one error is expected, led by the scene's file name so that the broken content
        // can be found.
        EXPECT_EQ(bonusui_test::gameErrors(log), std::vector<std::string>{scene + ": " + c.message});
    }
}

}  // namespace
