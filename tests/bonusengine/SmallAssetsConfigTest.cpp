/*
 * Pins the parsers of five small records: the success popup, a symbol, a game description, the
 * box-to-HUD animation and the auto pick roulette. The tests parse a minimal text to read the
 * defaults, then a fuller one to see given values stored. Refused texts are paired with their
 * messages, and where one text breaks two rules the expected message fixes which rule is checked
 * first.
 */
#include <string>

#include "AssetsTestSupport.h"
#include "bonusengine/parsers/AutoPickConfigParser.h"
#include "bonusengine/parsers/BonusGameDescriptionParser.h"
#include "bonusengine/parsers/BoxToHudAnimationParser.h"
#include "bonusengine/parsers/SuccessPopupConfigParser.h"
#include "bonusengine/parsers/SymbolConfigParser.h"

namespace {

// A record can have a field and still refuse the matching key: the popup holds m_disappearSfx, yet
// "disappear_sfx" gets this message.
constexpr const char* kUnknownKey = "Cannot find appropriate parser for config's field";

// The scene is the one key a popup cannot do without, and its path is stored as written, folder
// included.
TEST_F(BonusAssetsTest, ASuccessPopupWithOnlyItsSceneTakesEveryDefault) {
    const BonusGameSuccessPopupAssetsConfig popup =
        SuccessPopupConfigParser().parseString(R"({"csb_file": "popups/success.csb"})");
    EXPECT_EQ(popup.m_csbFile, "popups/success.csb");
    EXPECT_EQ(popup.m_appearAnimationName, "Appear");
    EXPECT_EQ(popup.m_idleAnimationName, "Idle");
    EXPECT_EQ(popup.m_disappearAnimationName, "Disappear");
    EXPECT_EQ(popup.m_appearSfx, "");
    EXPECT_EQ(popup.m_disappearSfx, "");
    // This flag starts true and the next one false. The storing test flips both, so neither can
    // pass there by being ignored.
    EXPECT_TRUE(popup.m_showAfterEndTransition);
    EXPECT_FALSE(popup.m_autoHideAfterDelay);
    EXPECT_EQ(popup.m_comment, "");

    const BonusGameRewardNodes& nodes = popup.m_rewardNodes;
    EXPECT_EQ(nodes.m_oneRewardNode, "oneRewardNode");
    EXPECT_EQ(nodes.m_twoRewardsNode, "twoRewardsNode");
    EXPECT_EQ(nodes.m_threeRewardsNode, "threeRewardsNode");
    EXPECT_EQ(nodes.m_fourRewardsNode, "fourRewardsNode");
    // The names for one to four rewards are filled in, but the one for five is empty, so a common
    // naming pattern must not be extended to it.
    EXPECT_EQ(nodes.m_fiveRewardsNode, "");
}

// Covers the keys the popup accepts, then its refusals. The required scene is checked on the value
// and not on the presence of the key.
TEST_F(BonusAssetsTest, ASuccessPopupStoresItsKeysAndNeedsAScene) {
    const SuccessPopupConfigParser parser;
    const BonusGameSuccessPopupAssetsConfig popup = parser.parseString(R"({"csb_file": "success.csb",
        "appear_sfx": "sfx/win.ogg", "show_after_end_transition": false, "auto_hide_after_delay": true,
        "comment": "end of game"})");
    EXPECT_EQ(popup.m_appearSfx, "sfx/win.ogg");
    EXPECT_FALSE(popup.m_showAfterEndTransition);
    EXPECT_TRUE(popup.m_autoHideAfterDelay);
    EXPECT_EQ(popup.m_comment, "end of game");
    EXPECT_EQ(popup.m_disappearSfx, "");  // no key sets it

    expectRule(parser, "{}", "'csb_file' is not specified");
    // An empty scene name counts as no scene, even when the rest of the object is fine.
    expectRule(parser, R"({"csb_file": "", "appear_sfx": "a.ogg"})", "'csb_file' is not specified");
    expectRule(parser, R"({"csb_file": "s.csb", "disappear_sfx": "d.ogg"})", kUnknownKey);
    // The text "true" is not converted to a flag; the value must be a JSON boolean.
    expectRule(parser, R"({"csb_file": "s.csb", "auto_hide_after_delay": "true"})",
               "'auto_hide_after_delay' should be true or false");
}

// The text sets just the scene name and the colour here, while the other eight fields checked come
// from the record itself. Even "comment", which the popup and the description accept, is refused
// for a symbol.
TEST_F(BonusAssetsTest, ASymbolTakesItsFixedNamesAndNeedsColourThenName) {
    const SymbolConfigParser parser;
    const BonusGameSymbolsAssetsConfig symbol = parser.parseString(R"({"symbol": "symbols/gem.csb", "color": "Red"})");
    EXPECT_EQ(symbol.m_symbolName, "symbols/gem.csb");
    EXPECT_EQ(symbol.m_color, "Red");
    EXPECT_EQ(symbol.m_iconNodeName, "Normal");
    EXPECT_EQ(symbol.m_counterPlaceholderNodeName, "IndicatorPanelPlaceholder");
    EXPECT_EQ(symbol.m_openAnimationName, "Open");
    EXPECT_EQ(symbol.m_matchAnimationName, "Match");
    EXPECT_EQ(symbol.m_revealAnimationName, "Reveal");
    EXPECT_EQ(symbol.m_flashMatchedAnimationName, "FlashMatched");
    EXPECT_EQ(symbol.m_shownFrame, 35);
    EXPECT_EQ(symbol.m_hiddenFrame, 0);

    // The cases lacking one key each show that both are required; the empty object, lacking both,
    // fixes the order of the two rules.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        // The colour rule runs first, so an empty object fails on the colour.
        {"{}", "the symbol 'color' is not specified"},
        {R"({"symbol": "gem.csb"})", "the symbol 'color' is not specified"},
        {R"({"color": "Red"})", "the symbol name ('symbol') is not specified"},
        {R"({"symbol": "gem.csb", "color": "Red", "comment": "a gem"})", kUnknownKey},
    };
    for (const auto& c : cases) {
        expectRule(parser, c.text, c.message);
    }
}

// The scale may be left out, which gives 1, but a given one must be above zero. An integer such as
// 2 is accepted and stored as 2.0f.
TEST_F(BonusAssetsTest, ADescriptionNeedsASceneAndAPositiveScale) {
    const BonusGameDescriptionParser parser;
    const BonusGameDescriptionAssetsConfig plain = parser.parseString(R"({"csb_file": "describe.csb"})");
    EXPECT_EQ(plain.m_scale, 1.0f);
    const BonusGameDescriptionAssetsConfig scaled =
        parser.parseString(R"({"csb_file": "describe.csb", "scale": 2, "comment": "twice"})");
    EXPECT_EQ(scaled.m_scale, 2.0f);
    EXPECT_EQ(scaled.m_comment, "twice");

    // Two cases share this message. The one with a valid scale shows that a good scale does not
    // make up for the missing scene.
    const std::string sceneRule = "a game description should name its scene ('csb_file')";
    // The bound is exclusive: 0 is refused just as -0.5 is, while 0.01 passes. The text "2" fails
    // on its type, so it gets the type's message and not the range's.
    const struct {
        const char* text;
        std::string message;  // empty: accepted
    } cases[] = {
        {R"({"csb_file": "d.csb", "scale": 0})", "'scale' should be > 0.f"},
        {R"({"csb_file": "d.csb", "scale": -0.5})", "'scale' should be > 0.f"},
        {R"({"csb_file": "d.csb", "scale": 0.01})", ""},
        {R"({"scale": 1.5})", sceneRule},
        {"{}", sceneRule},
        {R"({"csb_file": "d.csb", "scale": "2"})", "'scale' should be a number within the range of a 32-bit float"},
    };
    // expectOutcome is used because this table mixes accepted and refused texts, which expectRule,
    // always given a message here, does not cover.
    for (const auto& c : cases) {
        expectOutcome(parser, c.text, c.message);
    }
}

// An empty object is valid here, unlike for the popup. The record counts as an animation when it
// has one of three scenes or shows the reward in flight; a duration, a sound or a comment does not
// make it one.
TEST_F(BonusAssetsTest, ABoxToHudRecordTravelsOnlyWithASceneOrTheRewardShown) {
    const BoxToHudAnimationParser parser;
    const BoxToHudAnimationAssetsConfig defaults = parser.parseString("{}");
    // The default has to be negative to be told apart from a given value, since 0 is accepted and
    // stored as a duration further down.
    EXPECT_EQ(defaults.m_movementDuration, -1.0f);
    EXPECT_FALSE(defaults.hasAnimation());

    // A duration alone is no animation.
    const BoxToHudAnimationAssetsConfig timed = parser.parseString(R"({"movement_duration": 0.5})");
    EXPECT_EQ(timed.m_movementDuration, 0.5f);
    EXPECT_FALSE(timed.hasAnimation());
    EXPECT_FALSE(parser.parseString(R"({"fly_to_hud_sfx": "fly.ogg", "comment": "quiet"})").hasAnimation());

    // Each text sets a single key, which proves that any one of the four is enough without the
    // others.
    for (const char* travelling : {R"({"fly_to_hud_animation": "fly/coin.csb"})",
                                   R"({"hit_reward_animation": "hit_box.csb"})",
                                   R"({"hit_hud_animation": "hit_hud.csb"})", R"({"show_reward_on_fly": true})"}) {
        // The trace adds the text to a failure, as the assertion alone would not tell which of the
        // four keys failed.
        SCOPED_TRACE(travelling);
        EXPECT_TRUE(parser.parseString(travelling).hasAnimation());
    }

    // Sets the keys together with distinct scene names, so that the fly, HUD and box scenes cannot
    // be mixed up unnoticed.
    const BoxToHudAnimationAssetsConfig full = parser.parseString(R"({"fly_to_hud_animation": "fly.csb",
        "hit_hud_animation": "hud.csb", "hit_reward_animation": "box.csb", "show_reward_on_fly": true,
        "movement_duration": 0, "fly_to_hud_sfx": "fly.ogg"})");
    EXPECT_EQ(full.m_flyAnimation, "fly.csb");
    EXPECT_EQ(full.m_hitHudAnimation, "hud.csb");
    EXPECT_EQ(full.m_hitRewardAnimation, "box.csb");
    EXPECT_TRUE(full.m_showRewardOnFly);
    EXPECT_EQ(full.m_movementDuration, 0.0f);
    EXPECT_EQ(full.m_flySfx, "fly.ogg");
}

// Both defaults are positive, so an empty object meets the record's own rules. Zero is refused
// here, although the box-to-HUD duration allows it.
TEST_F(BonusAssetsTest, AnAutoPickRouletteNeedsPositiveDurations) {
    const AutoPickConfigParser parser;
    const BonusGameAutoPickConfig defaults = parser.parseString("{}");
    EXPECT_EQ(defaults.m_roulettePreviewDuration, 1.0f);
    EXPECT_EQ(defaults.m_rouletteDuration, 2.0f);
    EXPECT_TRUE(defaults.m_clockwise);
    const BonusGameAutoPickConfig given =
        parser.parseString(R"({"roulette_preview_duration": 0.25, "roulette_duration": 4, "clockwise": false})");
    // 0.25 has an exact float form, so a plain equality check is enough.
    EXPECT_EQ(given.m_roulettePreviewDuration, 0.25f);
    EXPECT_EQ(given.m_rouletteDuration, 4.0f);
    EXPECT_FALSE(given.m_clockwise);

    const std::string runRule = "auto pick roulette duration should be a possitive number";
    const std::string previewRule = "auto pick roulette preview duration should be a possitive number";
    // The first two cases break one duration and leave the other at its valid default, so each
    // message is tied to its own key. The third breaks both to show the order.
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {R"({"roulette_duration": 0})", runRule},
        {R"({"roulette_preview_duration": -1})", previewRule},
        // The run's rule comes first.
        {R"({"roulette_duration": -1, "roulette_preview_duration": 0})", runRule},
        {R"({"comment": "roulette"})", kUnknownKey},
    };
    for (const auto& c : cases) {
        expectRule(parser, c.text, c.message);
    }
}

}  // namespace
