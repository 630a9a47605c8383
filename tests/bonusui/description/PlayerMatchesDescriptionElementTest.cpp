/*
 * Checks how the set of match counts changes two labels of a description scene. A single count is
 * written into the count label and leaves the prompt as designed; several counts empty that label
 * and close the gap that the prompt kept open for it. Each case writes its own scene, creates the
 * element from it and reads the texts back from the built tree.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ElementStage.h"
#include "bonusui/description/PlayerMatchesDescriptionElement.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/ui/BitmapText.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

TEST(PlayerMatchesDescriptionElementTest, OneMatchCountIsWrittenAndSeveralCloseThePromptsGap) {
    struct Case {
        std::set<int32_t> counts;
        std::string prompt;
        std::string shownCount;
        std::string shownPrompt;
    };
    // The designed gap has seven blanks, and taking six leaves the one between the words. In the
    // longer prompt eight blanks become two, while the second gap keeps its six. A prompt with
    // only single blanks has nothing to close.
    const std::vector<Case> cases = {
        {{3}, "MATCH       SYMBOLS", "3", "MATCH       SYMBOLS"},
        {{1234}, "MATCH       SYMBOLS", "1,234", "MATCH       SYMBOLS"},
        {{3, 4}, "MATCH       SYMBOLS", "", "MATCH SYMBOLS"},
        // Only the first gap closes, and only six of a longer run of blanks.
        {{2, 3, 5}, "A        B      C", "", "A  B      C"},
        {{3, 4}, "MATCH THEM ALL", "", "MATCH THEM ALL"},
    };
    bonusui_test::ElementStage stage;
    int scenes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt + " / " + std::to_string(c.counts.size()) + " counts");
        BonusGameDescriptionAssetsConfig record;
        // The prompt is part of the scene, so each case needs a file name of its own within the
        // shared stage.
        record.m_csbFile = SceneBuilder(SceneNodeSpec("Node", "root")
                                            .child(SceneNodeSpec("Node", "texts")
                                                       .child(bonusui_test::label("txtCountToMatch", "0"))
                                                       .child(bonusui_test::label("txtPrompt", c.prompt))))
                               .animation("Idle", 0, 10)
                               .write("MatchDescription" + std::to_string(++scenes) + ".csb");
        PlayerMatchesDescriptionElement* element = PlayerMatchesDescriptionElement::create(record, c.counts);
        ASSERT_NE(element, nullptr);
        stage.scene->addChild(element);
        EXPECT_EQ(stage.harness.findAs<engine::ui::BitmapText>("**/txtCountToMatch", element)->getString(),
                  c.shownCount);
        EXPECT_EQ(stage.harness.findAs<engine::ui::BitmapText>("**/txtPrompt", element)->getString(), c.shownPrompt);
    }
}

TEST(PlayerMatchesDescriptionElementTest, ASceneWithoutTheCountLabelLeavesItsPromptAlone) {
    bonusui_test::ElementStage stage;
    BonusGameDescriptionAssetsConfig record;
    record.m_csbFile =
        SceneBuilder(SceneNodeSpec("Node", "root").child(bonusui_test::label("txtPrompt", "FIND      NOW")))
            .animation("Idle", 0, 10)
            .write("MatchDescriptionWithoutCount.csb");
    // Two counts would normally close the gap, but with no count label there is no emptied place
    // to close up.
    PlayerMatchesDescriptionElement* element = PlayerMatchesDescriptionElement::create(record, {3, 4});
    ASSERT_NE(element, nullptr);
    stage.scene->addChild(element);
    EXPECT_EQ(stage.harness.findAs<engine::ui::BitmapText>("root/txtPrompt", element)->getString(), "FIND      NOW");
}

}  // namespace
