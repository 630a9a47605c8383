/*
 * Checks how HUDConfigParser turns the JSON of a bonus game's HUD into a config: first the
 * defaults, then each nested object landing in its field, then the refusals with their messages.
 * The successful tests compare fields of the returned config, while the tables of bad texts hand
 * parser, text and expected message to expectRule. The hud() helper supplies the required scene,
 * so in the rows that use it the error must come from the members added after it.
 */
#include <string>

#include "AssetsTestSupport.h"
#include "bonusengine/parsers/HUDConfigParser.h"

namespace {

// Keys the parser does not know are refused, not skipped, so a misspelt key cannot pass unnoticed.
constexpr const char* kUnknownKey = "Cannot find appropriate parser for config's field";
// Expected both for the HUD's own scene and for that of a hint popup.
constexpr const char* kNoScene = "'csb_file' is not specified properly";

// A HUD object with a scene and the members `rest`.
std::string hud(const std::string& rest) { return R"({"csb_file": "hud.csb", )" + rest + "}"; }

// Describes a popup that the text leaves out. Its scene stays empty without an error, whereas a
// popup that is given must name one: "hint_popup": {} is refused below.
void expectDefaultPopup(const BonusGameHUDHintPopupConfig& popup) {
    EXPECT_EQ(popup.m_csbFile, "");
    EXPECT_EQ(popup.m_appearAnimationName, "Appear");
    EXPECT_EQ(popup.m_idleAnimationName, "Idle");
    EXPECT_EQ(popup.m_disappearAnimationName, "Disappear");
    EXPECT_EQ(popup.m_appearSfx, "");
    EXPECT_EQ(popup.m_appearSfx2, "");
}

TEST_F(BonusAssetsTest, AHUDWithOnlyItsSceneTakesTheFixedNamesAndEveryDefault) {
    const BonusGameHUDAssetsConfig config = HUDConfigParser().parseString(R"({"csb_file": "hud.csb"})");
    EXPECT_EQ(config.m_csbFile, "hud.csb");
    // These node and animation names come from the config itself. They are not settable under
    // names of their own: a 'rewards_panel' key, for example, is refused as unknown.
    EXPECT_EQ(config.m_winningsPanelNodeName, "winningsPanel");
    EXPECT_EQ(config.m_rewardsPanelNodeName, "rewardsPanel");
    EXPECT_EQ(config.m_transitionRewardsPanelNodeName, "transitionRewardsPanel");
    EXPECT_EQ(config.m_multipleRewardsPanelNodeName, "multipleRewardsPanel");
    EXPECT_EQ(config.m_descriptionNodeName, "nodeDescription");
    EXPECT_EQ(config.m_showAnimationName, "Show");
    EXPECT_EQ(config.m_hideAnimationName, "Hide");
    EXPECT_EQ(config.m_rewardUpdateAnimationName, "RewardUpdate");
    EXPECT_EQ(config.m_hintNodeName, "nodeHint");
    EXPECT_EQ(config.m_spinBlockerNodeName, "nodeBtnSpinBlocker");
    EXPECT_EQ(config.m_rewardNodes.m_oneRewardNode, "oneRewardNode");
    EXPECT_EQ(config.m_rewardNodes.m_fourRewardsNode, "fourRewardsNode");
    EXPECT_EQ(config.m_rewardNodes.m_fiveRewardsNode, "");

    // The list holds pointers, so the loop looks at the config's own members without copying them.
    for (const BonusGameDescriptionAssetsConfig* description :
         {&config.m_playerPicksDescription, &config.m_playerMatchesDescription,
          &config.m_playerPicksUntilRoundOverDescription, &config.m_verticalWheelSpinDescription,
          &config.m_autoPickDescription, &config.m_circularWheelSpinDescription, &config.m_randomNumberDescription}) {
        EXPECT_EQ(description->m_csbFile, "");
        EXPECT_EQ(description->m_scale, 1.0f);
    }
    for (const BoxToHudAnimationAssetsConfig* flight :
         {&config.m_picksAnimation, &config.m_multiplierAnimation, &config.m_coinsAnimation,
          &config.m_transitionMultiplierAnimation, &config.m_freeSpinsAnimation}) {
        EXPECT_EQ(flight->m_flyAnimation, "");
        EXPECT_EQ(flight->m_hitRewardAnimation, "");
        EXPECT_EQ(flight->m_hitHudAnimation, "");
        EXPECT_FALSE(flight->m_showRewardOnFly);
        // An omitted duration reads as -1, so code using a flight must expect a negative value
        // here and not take it for a length of time.
        EXPECT_EQ(flight->m_movementDuration, -1.0f);
    }
    expectDefaultPopup(config.m_hintPopup);
    expectDefaultPopup(config.m_interSpinHintPopup);
    expectDefaultPopup(config.m_startSpinHintPopup);
    EXPECT_TRUE(config.m_picksLeftSfx.empty());
    EXPECT_EQ(config.m_comment, "");
}

// Each nested key lands in its own field: a mixed-up handler would show here.
TEST_F(BonusAssetsTest, EachNestedKeyOfAHUDReplacesItsOwnField) {
    // Every nested object carries a different file name, with d for descriptions, f for flights
    // and h for popups, so two exchanged fields cannot compare equal. One description and one
    // flight also set a number, to show that a second member arrives in the same object.
    const BonusGameHUDAssetsConfig config = HUDConfigParser().parseString(hud(R"(
        "player_picks_description": {"csb_file": "d1.csb"},
        "player_matches_description": {"csb_file": "d2.csb"},
        "player_picks_until_round_over_description": {"csb_file": "d3.csb"},
        "vertical_wheel_spin_description": {"csb_file": "d4.csb"},
        "auto_pick_description": {"csb_file": "d5.csb"},
        "circular_wheel_spin_description": {"csb_file": "d6.csb"},
        "random_number_description": {"csb_file": "d7.csb", "scale": 0.5},
        "picks_animation": {"fly_to_hud_animation": "f1.csb"},
        "multiplier_animation": {"fly_to_hud_animation": "f2.csb"},
        "coins_animation": {"fly_to_hud_animation": "f3.csb"},
        "transition_multiplier_animation": {"fly_to_hud_animation": "f4.csb"},
        "free_spins_animation": {"fly_to_hud_animation": "f5.csb", "movement_duration": 0.5},
        "hint_popup": {"csb_file": "h1.csb"},
        "hint_popup_interSpin": {"csb_file": "h2.csb"},
        "hint_popup_startSpin": {"csb_file": "h3.csb"},
        "comment": "the HUD")"));
    EXPECT_EQ(config.m_playerPicksDescription.m_csbFile, "d1.csb");
    EXPECT_EQ(config.m_playerMatchesDescription.m_csbFile, "d2.csb");
    EXPECT_EQ(config.m_playerPicksUntilRoundOverDescription.m_csbFile, "d3.csb");
    EXPECT_EQ(config.m_verticalWheelSpinDescription.m_csbFile, "d4.csb");
    EXPECT_EQ(config.m_autoPickDescription.m_csbFile, "d5.csb");
    EXPECT_EQ(config.m_circularWheelSpinDescription.m_csbFile, "d6.csb");
    EXPECT_EQ(config.m_randomNumberDescription.m_csbFile, "d7.csb");
    EXPECT_EQ(config.m_randomNumberDescription.m_scale, 0.5f);
    EXPECT_EQ(config.m_picksAnimation.m_flyAnimation, "f1.csb");
    EXPECT_EQ(config.m_multiplierAnimation.m_flyAnimation, "f2.csb");
    EXPECT_EQ(config.m_coinsAnimation.m_flyAnimation, "f3.csb");
    EXPECT_EQ(config.m_transitionMultiplierAnimation.m_flyAnimation, "f4.csb");
    EXPECT_EQ(config.m_freeSpinsAnimation.m_flyAnimation, "f5.csb");
    EXPECT_EQ(config.m_freeSpinsAnimation.m_movementDuration, 0.5f);
    EXPECT_EQ(config.m_hintPopup.m_csbFile, "h1.csb");
    EXPECT_EQ(config.m_interSpinHintPopup.m_csbFile, "h2.csb");
    EXPECT_EQ(config.m_startSpinHintPopup.m_csbFile, "h3.csb");
    EXPECT_EQ(config.m_hintPopup.m_idleAnimationName, "Idle");  // a given popup keeps its fixed names
    EXPECT_EQ(config.m_comment, "the HUD");
}

TEST_F(BonusAssetsTest, AHintPopupKeepsEachAppearSoundInItsOwnFieldInEitherOrder) {
    const HUDConfigParser parser;
    // 'appear_sfx' is the beginning of 'appear_sfx_2', so matching keys by prefix would mix the
    // two up. Trying both orders also shows that the later key does not overwrite the earlier one.
    for (const char* popup : {R"({"csb_file": "hint.csb", "appear_sfx": "first", "appear_sfx_2": "second"})",
                              R"({"appear_sfx_2": "second", "csb_file": "hint.csb", "appear_sfx": "first"})"}) {
        const BonusGameHUDAssetsConfig config = parser.parseString(hud(R"("hint_popup": )" + std::string(popup)));
        EXPECT_EQ(config.m_hintPopup.m_appearSfx, "first") << popup;
        EXPECT_EQ(config.m_hintPopup.m_appearSfx2, "second") << popup;
    }
}

TEST_F(BonusAssetsTest, PicksLeftSoundsAreReadInOrderWithAnEmptySecondAudioByDefault) {
    const HUDConfigParser parser;
    // An empty array is valid here, in contrast to the 'reels' and 'wheels' of a grid, and gives
    // the same empty list as leaving the key out.
    EXPECT_TRUE(parser.parseString(hud(R"("picks_left_sfx": [])")).m_picksLeftSfx.empty());

    const BonusGameHUDAssetsConfig config = parser.parseString(hud(R"("picks_left_sfx": [
        {"firstAudio": "one_left"}, {"secondAudio": "then", "firstAudio": "two_left"}])"));
    // ASSERT ends the test on a wrong size, because the indexing below would otherwise read past
    // the end of the list.
    ASSERT_EQ(config.m_picksLeftSfx.size(), 2u);
    EXPECT_EQ(config.m_picksLeftSfx[0].m_firstAudio, "one_left");
    EXPECT_EQ(config.m_picksLeftSfx[0].m_secondAudio, "");
    EXPECT_EQ(config.m_picksLeftSfx[1].m_firstAudio, "two_left");
    EXPECT_EQ(config.m_picksLeftSfx[1].m_secondAudio, "then");
}

TEST_F(BonusAssetsTest, AHUDBreaksItsRulesWithTheirMessages) {
    const HUDConfigParser parser;
    // A 'comment' is accepted on the HUD itself but is an unknown key inside a picks_left_sfx
    // entry. The popup rows get the missing-scene message although hud() has given the HUD its
    // scene, so each popup is checked on its own.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{}", kNoScene},
        {R"({"csb_file": ""})", kNoScene},
        {R"({"comment": "no scene"})", kNoScene},
        {hud(R"("hint_popup": {})"), kNoScene},
        {hud(R"("hint_popup_startSpin": {"appear_sfx": "s"})"), kNoScene},
        {hud(R"("hint_popup": "hint.csb")"), "'hint_popup' should be an object"},
        {hud(R"("picks_left_sfx": {})"), "picks should be an array"},
        {hud(R"("picks_left_sfx": [{"firstAudio": "a", "comment": "c"}])"), kUnknownKey},
        {hud(R"("picks_left_sfx": ["a"])"), "'picks_left_sfx[0]' should be an object"},
        {hud(R"("hint_popup_interspin": {"csb_file": "h.csb"})"), kUnknownKey},  // key case matters
        {hud(R"("hint_popup": {"csb_file": "h.csb", "idle_animation": "Loop"})"), kUnknownKey},
        {hud(R"("rewards_panel": "panel")"), kUnknownKey},  // a fixed name, not a key
        {R"({"csb_file": 3})", "'csb_file' should be a string"},
        {hud(R"("coins_animation": {"movement_duration": "1"})"),
         "'movement_duration' should be a number within the range of a 32-bit float"},
    };
    for (const auto& c : cases) {
        expectRule(parser, c.text, c.message);
    }
}

TEST_F(BonusAssetsTest, EveryFileNameOfAHUDMustStayInsideTheBundle) {
    const HUDConfigParser parser;
    // Starts with the quote that closes the file name, since the key and the name are put in front
    // of it for each row.
    const std::string outside = "\" should name a file inside the bundle (no '..' part, leading '/', backslash or NUL)";
    // Sounds follow the same rule as scenes, at the top level and inside popups and array entries.
    // The message names the innermost key, so a popup's scene is reported as 'csb_file' with no
    // mention of the popup.
    const struct {
        std::string text;
        const char* key;
    } cases[] = {
        {R"({"csb_file": "/etc/hud.csb"})", "csb_file"},
        {hud(R"("hint_popup": {"csb_file": "/etc/hud.csb"})"), "csb_file"},
        {hud(R"("hint_popup": {"csb_file": "h.csb", "appear_sfx": "/etc/hud.csb"})"), "appear_sfx"},
        {hud(R"("hint_popup": {"csb_file": "h.csb", "appear_sfx_2": "/etc/hud.csb"})"), "appear_sfx_2"},
        {hud(R"("picks_left_sfx": [{"firstAudio": "/etc/hud.csb"}])"), "firstAudio"},
        {hud(R"("picks_left_sfx": [{"secondAudio": "/etc/hud.csb"}])"), "secondAudio"},
    };
    for (const auto& c : cases) {
        // For the first row this builds: 'csb_file' "/etc/hud.csb" should name a file inside the
        // bundle, and so on.
        expectRule(parser, c.text, "'" + std::string(c.key) + "' \"/etc/hud.csb" + outside);
    }
}

}  // namespace
