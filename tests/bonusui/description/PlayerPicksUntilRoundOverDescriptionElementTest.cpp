/*
 * Checks the row of lights that shows how many completing picks are left before a round ends. The
 * element looks for a counter background in its own scene or in the HUD it is given, fills it with
 * one light per pick, and resizes the background and its frame to fit. Helpers write the scenes,
 * which must exist before an element is created, and read the lights back as a pattern of enabled
 * buttons. The remaining tests cover the countdown, a missing background and lights that fail to
 * build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/ScreenSizes.h"
#include "ElementStage.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusui/description/CompletesRoundCounterButton.h"
#include "bonusui/description/PlayerPicksUntilRoundOverDescriptionElement.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"

using engine::testing::SceneBuilder;
using engine::testing::SceneNodeSpec;

namespace {

// A 100×40 counter background in a 300×80 frame.
SceneNodeSpec counterFrame() {
    // The frame is 200 wider than the background, and that margin is what the resizing has to
    // preserve.
    return SceneNodeSpec("Node", "counterFrame")
        .size(300, 80)
        .child(SceneNodeSpec("Node", "counterBackground").size(100, 40));
}

// The light: a 50×50 button (nine-slice, so that its size holds without a picture).
SceneBuilder lightScene(SceneNodeSpec button = SceneNodeSpec("Button", "Button").field("scale9", "true").size(50, 50)) {
    // The button can be replaced, which is how the failure cases obtain a scene with the wrong
    // node type or with a button that has no size.
    return SceneBuilder(SceneNodeSpec("Node", "root").child(std::move(button))).animation("Idle", 0, 10);
}

// The label starts as "?", so a threshold read from it later must have been written by the
// element. Leaving out the background makes the HUD the only place where one can be found.
std::string writeDescription(const std::string& file, bool withBackground) {
    SceneNodeSpec root = SceneNodeSpec("Node", "root").child(bonusui_test::label("txtRoundOverThreshold", "?"));
    if (withBackground) root.child(counterFrame());
    return SceneBuilder(root).animation("Idle", 0, 10).write(file);
}

// A HUD whose top bar holds the counter background, or holds nothing.
BonusGameHUD* addHud(bonusui_test::ElementStage& stage, BonusGameHUDAssetsConfig& assets, bool withBackground) {
    // The bare bar keeps the frame node and lacks only the background inside it, so a search for
    // the frame alone would still succeed.
    SceneNodeSpec bar = withBackground ? counterFrame() : SceneNodeSpec("Node", "counterFrame").size(300, 80);
    // Fills in the caller's record, and uses a different file name for each variant so that both
    // can be loaded in one stage.
    assets.m_csbFile = SceneBuilder(SceneNodeSpec("Node", "root").size(2048, 1152).child(bar))
                           .animation("Show", 0, 10)
                           .write(withBackground ? "Hud.csb" : "BareHud.csb");
    // A round that gives nothing: the HUD shows no panel.
    static const GenericBonusGameData round;
    // Static, like the round above, so that these objects outlive every HUD created from them.
    static GenericBonusGameOutput output;
    static BonusRoundRewardValues values;
    BonusGameHUD* hud = BonusGameHUD::create(assets, round, output, values);
    if (hud != nullptr) stage.scene->addChild(hud);
    return hud;
}

// Looks at direct children only and keeps their order, so index 0 is the first light added.
// Children of other types are skipped. The result is a separate list, which stays valid to loop
// over while lights are being removed from the background.
std::vector<CompletesRoundCounterButton*> lightsIn(engine::Node* background) {
    std::vector<CompletesRoundCounterButton*> lights;
    for (engine::Node* child : background->getChildren()) {
        if (auto* light = dynamic_cast<CompletesRoundCounterButton*>(child)) lights.push_back(light);
    }
    return lights;
}

// Which lights the player sees lit: their scene's button enabled.
std::vector<bool> litPattern(const engine::testing::Harness& harness, engine::Node* background) {
    // One entry per light in child order: {false, true, true} means that only the first of three
    // is dark.
    std::vector<bool> lit;
    for (CompletesRoundCounterButton* light : lightsIn(background)) {
        lit.push_back(harness.findAs<engine::ui::Button>("root/Button", light)->isEnabled());
    }
    return lit;
}

// The parameter is the screen's frame size; the expected numbers are the same for each of them.
class PlayerPicksUntilRoundOverDescriptionElementTest : public ::testing::TestWithParam<engine::Size> {};

TEST_P(PlayerPicksUntilRoundOverDescriptionElementTest, OneLightPerCompletingPickSideBySideInAGrownFrame) {
    struct Case {
        int threshold;
        bool backgroundInHud;
    };
    bonusui_test::ElementStage stage(GetParam());
    // The lights load their scene from this fixed name, so it has to be written before the first
    // element is created.
    lightScene().write(CompletesRoundCounterButton::kSceneFile);
    BonusGameHUDAssetsConfig hudAssets;
    BonusGameHUD* hud = addHud(stage, hudAssets, true);
    ASSERT_NE(hud, nullptr);
    int scenes = 0;
    // One HUD serves all four cases, so the last two share its background and the first of them
    // has to clean up after itself.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{3, true}, Case{1, true}}) {
        SCOPED_TRACE(std::to_string(c.threshold) + (c.backgroundInHud ? " in the HUD" : " in the description"));
        BonusGameDescriptionAssetsConfig record;
        record.m_csbFile = writeDescription("UntilRoundOver" + std::to_string(++scenes) + ".csb", !c.backgroundInHud);
        auto* element = PlayerPicksUntilRoundOverDescriptionElement::create(record, hud, c.threshold);
        ASSERT_NE(element, nullptr);
        stage.scene->addChild(element);
        stage.harness.step();

        auto* label = stage.harness.findAs<engine::ui::BitmapText>("root/txtRoundOverThreshold", element);
        EXPECT_EQ(label->getString(), std::to_string(c.threshold) + "x");
        // With a single pick the text "1x" is still written, but the label is hidden.
        EXPECT_EQ(label->isVisible(), c.threshold > 1);
        // The lights go into whichever tree holds the background, so the search starts at the HUD
        // or at the description accordingly.
        engine::Node* frame =
            stage.harness.find("**/counterFrame", c.backgroundInHud ? static_cast<engine::Node*>(hud) : element);
        engine::Node* background = frame->getChildByName("counterBackground");
        // Each light scaled to the background's height (40 / 50), so 40 wide.
        const std::vector<CompletesRoundCounterButton*> lights = lightsIn(background);
        ASSERT_EQ(lights.size(), static_cast<size_t>(c.threshold));
        for (size_t i = 0; i < lights.size(); ++i) {
            EXPECT_FLOAT_EQ(lights[i]->getScale(), 0.8f);
            EXPECT_EQ(lights[i]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
            // Three lights stand at x = 20, 60 and 100, each in the middle of its own 40-wide
            // slot.
            EXPECT_FLOAT_EQ(lights[i]->getPosition().x, (static_cast<float>(i) + 0.5f) * 40) << i;
            EXPECT_FLOAT_EQ(lights[i]->getPosition().y, 20) << i;
        }
        EXPECT_EQ(background->getContentSize(), engine::Size(40.0f * static_cast<float>(c.threshold), 40));
        // The frame changes by as much as the background does. Three lights need 120, so it grows
        // to 300 + 120 - 100 = 320; one light needs 40, so it shrinks to 240.
        EXPECT_EQ(frame->getContentSize(), engine::Size(300 + 40.0f * static_cast<float>(c.threshold) - 100, 80));
        EXPECT_EQ(litPattern(stage.harness, background), std::vector<bool>(static_cast<size_t>(c.threshold), true));
        // The HUD's background takes the lights of one description only.
        if (c.backgroundInHud) {
            for (CompletesRoundCounterButton* light : lights) light->removeFromParent();
            // Back to the designed sizes: the next case computes its expected width from 100 and
            // 300 again.
            background->setContentSize(engine::Size(100, 40));
            frame->setContentSize(engine::Size(300, 80));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerPicksUntilRoundOverDescriptionElementTest,
                         ::testing::ValuesIn(test_support::screenSizes()), test_support::screenSizeName);

TEST(PlayerPicksUntilRoundOverDescriptionElementCountTest, TheLightsGoDarkFromTheFirstAsCompletingBoxesAreFound) {
    bonusui_test::ElementStage stage;
    lightScene().write(CompletesRoundCounterButton::kSceneFile);
    BonusGameDescriptionAssetsConfig record;
    record.m_csbFile = writeDescription("UntilRoundOver.csb", true);
    // No HUD is needed here, because the description's own scene holds the background.
    auto* element = PlayerPicksUntilRoundOverDescriptionElement::create(record, nullptr, 3);
    ASSERT_NE(element, nullptr);
    stage.scene->addChild(element);
    engine::Node* background = stage.harness.find("**/counterBackground", element);
    struct Step {
        int left;
        std::vector<bool> lit;
    };
    // Light i is lit when i >= 3 - left, so 2 left darkens only light 0. Giving 2 twice changes
    // nothing and going from 0 back to 3 lights all of them: the pattern depends on the number
    // given, not on the calls before it.
    for (const Step& s : {Step{2, {false, true, true}}, Step{2, {false, true, true}}, Step{1, {false, false, true}},
                          Step{0, {false, false, false}}, Step{3, {true, true, true}}}) {
        element->setCompletesRoundThreshold(s.left);
        EXPECT_EQ(litPattern(stage.harness, background), s.lit) << s.left << " left";
    }
}

TEST(PlayerPicksUntilRoundOverDescriptionElementCountTest, WithoutACounterBackgroundOnlyTheThresholdIsWritten) {
    bonusui_test::ElementStage stage;
    lightScene().write(CompletesRoundCounterButton::kSceneFile);
    BonusGameHUDAssetsConfig hudAssets;
    BonusGameHUD* bareHud = addHud(stage, hudAssets, false);
    ASSERT_NE(bareHud, nullptr);
    BonusGameDescriptionAssetsConfig record;
    record.m_csbFile = writeDescription("UntilRoundOverBare.csb", false);
    // The cast gives both list entries the same pointer type, which the braced list needs in order
    // to compile.
    for (const BonusGameHUD* hud : {static_cast<BonusGameHUD*>(nullptr), bareHud}) {
        SCOPED_TRACE(hud != nullptr ? "a HUD without background" : "no HUD");
        // A missing background is not an error: the element is still built and writes its
        // threshold, unlike a light that fails to build.
        auto* element = PlayerPicksUntilRoundOverDescriptionElement::create(record, hud, 4);
        ASSERT_NE(element, nullptr);
        stage.scene->addChild(element);
        EXPECT_EQ(stage.harness.findAs<engine::ui::BitmapText>("root/txtRoundOverThreshold", element)->getString(),
                  "4x");
        element->setCompletesRoundThreshold(2);  // no lights to darken
        EXPECT_EQ(stage.harness.find("**/counterBackground"), nullptr);
    }
}

// A light that cannot be built is the light scene's one content error; the description is not
// built either, and the HUD's background keeps no light and its size.
TEST(PlayerPicksUntilRoundOverDescriptionElementCountTest, ALightThatCannotBeBuiltLeavesTheHudAsItWas) {
    // With writeLight false the light member is not used and only fills its place; message is the
    // text expected after the scene file's name.
    struct Case {
        const char* label;
        bool writeLight;
        SceneBuilder light;
        const char* message;
    };
    // The cases fail at successive needs of a light: its scene, the timeline, a node of button
    // type, and a size to scale from. The last button has no nine-slice field and no size.
    const std::vector<Case> cases = {
        {"no light scene", false, lightScene(), "csbNode is not loaded from CSB file"},
        {"no timeline", true, lightScene().withoutTimeline(), "Timeline is not loaded from CSB file"},
        {"no button", true, lightScene(SceneNodeSpec("Node", "Button").size(50, 50)),
         "no button \"Button\" in the scene"},
        {"a button without size", true, lightScene(SceneNodeSpec("Button", "Button")),
         "the button \"Button\" has no size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs its own stage, because the light scene has a fixed name and would
        // otherwise come from the cache as an earlier case left it.
        bonusui_test::ElementStage stage;
        if (c.writeLight) c.light.write(CompletesRoundCounterButton::kSceneFile);
        BonusGameHUDAssetsConfig hudAssets;
        BonusGameHUD* hud = addHud(stage, hudAssets, true);
        ASSERT_NE(hud, nullptr);
        BonusGameDescriptionAssetsConfig record;
        record.m_csbFile = writeDescription("UntilRoundOver.csb", false);
        // Starts after the HUD has been built, so only lines logged while the description is being
        // created are counted.
        engine::testing::LogCapture log;
        EXPECT_EQ(PlayerPicksUntilRoundOverDescriptionElement::create(record, hud, 3), nullptr);
        // Three lights are asked for, yet exactly one error is expected, so the failure must not
        // be repeated for each light.
        EXPECT_EQ(bonusui_test::gameErrors(log),
                  std::vector<std::string>{std::string(CompletesRoundCounterButton::kSceneFile) + ": " + c.message});
        engine::Node* background = stage.harness.find("**/counterBackground", hud);
        // Lights added before a failure would show up here, and a background or frame resized too
        // early would fail the two size checks.
        EXPECT_EQ(background->getChildrenCount(), 0u);
        EXPECT_EQ(background->getContentSize(), engine::Size(100, 40));
        EXPECT_EQ(background->getParent()->getContentSize(), engine::Size(300, 80));
    }
}

}  // namespace
