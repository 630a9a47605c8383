/*
 * Checks the concrete box rewards against small scenes written to disk, one scene for each reward
 * built. A test hands build() a factory; build() lays out the nodes, writes the scene, calls the
 * factory with the resulting configuration and puts the element on the running scene, and the test
 * then reads labels, panel widths or timeline frames back from it. Texts come from the language
 * file that the fixture loads before a test body runs, and crash-report lines come from the
 * recording Java part. Expected widths rest on the test font, where a character is 10 wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RewardSceneSupport.h"
#include "bonusui/rewards/CoinsBoxRewardElement.h"
#include "bonusui/rewards/CompletesRoundBoxElement.h"
#include "bonusui/rewards/ExtraPicksBoxRewardElement.h"
#include "bonusui/rewards/FreeSpinsTransBoxRewardElement.h"
#include "bonusui/rewards/GameModeTransBoxRewardElement.h"
#include "bonusui/rewards/GemsBoxRewardElement.h"
#include "bonusui/rewards/JackpotBoxRewardElement.h"
#include "bonusui/rewards/LevelUpBoxElement.h"
#include "bonusui/rewards/MultiplierTransBoxRewardElement.h"
#include "bonusui/rewards/NextRoundOutcomeMultiplierBoxRewardElement.h"
#include "bonusui/rewards/NextRoundPicksBoxRewardElement.h"
#include "bonusui/rewards/OutcomeMultiplierBoxRewardElement.h"
#include "bonusui/rewards/RubiesBoxRewardElement.h"
#include "bonusui/rewards/WinAllBoxElement.h"
#include "bonusui/rewards/XPMultiplierTransBoxRewardElement.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"

using namespace reward_scenes;

namespace {

using Make = std::function<IBoxRewardElement*(const BoxRewardElementConfig&)>;

// Name labels start with this text instead of an empty one, so a label that was never written can
// be told from one that was written with an empty name.
const char* const kUntouched = "-";
// Every name label any kind writes, each in the scene once.
const std::vector<std::string> kNameLabels = {
    "txtRubies",       "txtRubiesReveal",       "txtPicks",      "txtPicksReveal",
    "txtFreeSpins",    "txtFreeSpinsReveal",    "txtMultiplier", "txtMultiplierReveal",
    "txtXPMultiplier", "txtXPMultiplierReveal", "txtGameMode",   "txtGameModeReveal",
    "txtJackpot",      "txtJackpotReveal"};

// Adds scene building and label reading to the shared fixture. GoogleTest constructs a new fixture
// object for each test, so the scene counter starts again at zero every time.
class BoxRewardKindsTest : public RewardSceneFixture {
protected:
    // A reward node with an amount label inside "panelOpen" (200 wide, the label anchored at its
    // middle) and every name label outside it.
    IBoxRewardElement* build(const Make& make, const std::string& userData) {
        // The user data goes on the reward node itself, which is where these tests put requests
        // such as "FORMAT_WITH_COMMAS" and "ADJUST_PANEL".
        SceneNodeSpec reward = rewardNode(userData);
        // Bounds of 1000 keep fitting out of the picture: the longest amount used here,
        // "12,345,678,901", has 14 characters and is 140 wide. The label starts empty, so the
        // whole width of the amount counts as growth when a panel is stretched.
        reward.child(SceneNodeSpec("Node", "panelOpen")
                         .size(200, 40)
                         .child(label("txtAmount"))
                         .child(boundsOf("txtAmount", 1000)));
        for (const std::string& name : kNameLabels) reward.child(label(name, kUntouched));
        // The counter gives Kind1.csb, Kind2.csb and so on, so no scene in a test replaces the
        // file of an earlier one. A factory that returns null passes through show() unchanged,
        // which lets a test expect null from build().
        return show(make(configFor(rewardScene(reward), "Kind" + std::to_string(++m_scenes) + ".csb")));
    }
    // The path is relative to the reward node, and the element must not be null. A null node or
    // one that is no BitmapText gives "(no label)", which equals neither kUntouched nor an empty
    // name, so a missing label cannot pass for an unwritten one.
    std::string textOf(IBoxRewardElement* element, const std::string& path) {
        auto* text = dynamic_cast<engine::ui::BitmapText*>(find(path, element->getRewardNode()));
        return text != nullptr ? text->getString() : "(no label)";
    }

private:
    int m_scenes = 0;
};

// Runs all kinds through one table. Besides the labels a kind should write, it checks that the
// remaining name labels still hold kUntouched, so a kind that writes into another kind's label
// fails too.
TEST_F(BoxRewardKindsTest, EveryKindWritesItsAmountAndItsName) {
    // nameLabels holds the labels that must end up with `name`. When it is empty, as for coins and
    // gems, `name` is not used and no name label may change.
    struct Case {
        const char* kind;
        Make make;
        std::string userData;
        std::string amount;
        std::vector<std::string> nameLabels;
        std::string name;
    };
    // Extra picks and next-round picks write the same two labels; their amounts differ, "+1"
    // against "1".
    const std::vector<std::string> picks = {"txtPicks", "txtPicksReveal"};
    // Shared by the plain multiplier and both outcome multipliers, which are told apart by the
    // text they write, "multiplier" or "outcome multiplier".
    const std::vector<std::string> multiplier = {"txtMultiplier", "txtMultiplierReveal"};
    // Coins are shortened, 1234567 to "1.23M", unless the user data is "FORMAT_WITH_COMMAS" in
    // exactly that case; gems are written in full without asking. 12345678901 is beyond 32 bits,
    // so it also shows that the gem amount is not cut on its way to the label. Names are singular
    // for exactly 1, so zero picks read "picks".
    const std::vector<Case> cases = {
        {"coins", [](auto& c) { return CoinsBoxRewardElement::create(c, 1234567); }, "", "1.23M", {}, ""},
        {"coins in full",
         [](auto& c) { return CoinsBoxRewardElement::create(c, 1234567); },
         "FORMAT_WITH_COMMAS",
         "1,234,567",
         {},
         ""},
        {"coins, lower-case user data",
         [](auto& c) { return CoinsBoxRewardElement::create(c, 1234567); },
         "format_with_commas",
         "1.23M",
         {},
         ""},
        {"gems", [](auto& c) { return GemsBoxRewardElement::create(c, 1234567); }, "", "1,234,567", {}, ""},
        {"large gems",
         [](auto& c) { return GemsBoxRewardElement::create(c, 12345678901); },
         "",
         "12,345,678,901",
         {},
         ""},
        {"one ruby",
         [](auto& c) { return RubiesBoxRewardElement::create(c, 1); },
         "",
         "1",
         {"txtRubies", "txtRubiesReveal"},
         "ruby"},
        {"rubies",
         [](auto& c) { return RubiesBoxRewardElement::create(c, 2500); },
         "",
         "2,500",
         {"txtRubies", "txtRubiesReveal"},
         "rubies"},
        {"one extra pick", [](auto& c) { return ExtraPicksBoxRewardElement::create(c, 1); }, "", "+1", picks, "pick"},
        {"extra picks", [](auto& c) { return ExtraPicksBoxRewardElement::create(c, 3); }, "", "+3", picks, "picks"},
        {"one next-round pick", [](auto& c) { return NextRoundPicksBoxRewardElement::create(c, 1); }, "", "1", picks,
         "pick"},
        {"no next-round picks", [](auto& c) { return NextRoundPicksBoxRewardElement::create(c, 0); }, "", "0", picks,
         "picks"},
        {"one free spin",
         [](auto& c) { return FreeSpinsTransBoxRewardElement::create(c, 1); },
         "",
         "1",
         {"txtFreeSpins", "txtFreeSpinsReveal"},
         "free spin"},
        {"free spins",
         [](auto& c) { return FreeSpinsTransBoxRewardElement::create(c, 1000); },
         "",
         "1,000",
         {"txtFreeSpins", "txtFreeSpinsReveal"},
         "free spins"},
        {"multiplier", [](auto& c) { return MultiplierTransBoxRewardElement::create(c, 1); }, "", "1", multiplier,
         "multiplier"},
        {"experience multiplier",
         [](auto& c) { return XPMultiplierTransBoxRewardElement::create(c, 2); },
         "",
         "2",
         {"txtXPMultiplier", "txtXPMultiplierReveal"},
         "xp multiplier"},
        {"game mode",
         [](auto& c) { return GameModeTransBoxRewardElement::create(c, "FreeSpins"); },
         "",
         "FreeSpins",
         {"txtGameMode", "txtGameModeReveal"},
         "GAME MODE"},
        {"whole outcome multiplier", [](auto& c) { return OutcomeMultiplierBoxRewardElement::create(c, 2.0f); }, "",
         "X2", multiplier, "outcome multiplier"},
        {"half outcome multiplier", [](auto& c) { return OutcomeMultiplierBoxRewardElement::create(c, 1.5f); }, "",
         "X1.5", multiplier, "outcome multiplier"},
        // 3.25 lies halfway; one decimal is written, rounded as the C library rounds a tie.
        {"quarter outcome multiplier", [](auto& c) { return OutcomeMultiplierBoxRewardElement::create(c, 3.25f); }, "",
         "X3.2", multiplier, "outcome multiplier"},
        {"large outcome multiplier", [](auto& c) { return OutcomeMultiplierBoxRewardElement::create(c, 1000.0f); }, "",
         "X1,000", multiplier, "outcome multiplier"},
        {"next-round outcome multiplier",
         [](auto& c) { return NextRoundOutcomeMultiplierBoxRewardElement::create(c, 1.5f); }, "", "X1.5", multiplier,
         "outcome multiplier"},
        {"first jackpot",
         [](auto& c) { return JackpotBoxRewardElement::create(c, 1); },
         "",
         "JACKPOT",
         {"txtJackpot", "txtJackpotReveal"},
         "jackpot"},
        {"second jackpot",
         [](auto& c) { return JackpotBoxRewardElement::create(c, 2); },
         "",
         "JACKPOT",
         {"txtJackpot", "txtJackpotReveal"},
         "jackpot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The crash lines are counted per case. The first three cases are all coins, so lines kept
        // from one case would push the next count above 1.
        javaPart->clear();
        IBoxRewardElement* element = build(c.make, c.userData);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(textOf(element, "panelOpen/txtAmount"), c.amount);
        for (const std::string& name : kNameLabels) {
            // True when this case expects the label to be written; otherwise the label must still
            // read "-".
            const bool named = std::find(c.nameLabels.begin(), c.nameLabels.end(), name) != c.nameLabels.end();
            EXPECT_EQ(textOf(element, name), named ? c.name : kUntouched) << name;
        }
        // rfind with position 0 can only match at the start, so this asks whether the case name
        // begins with "coins". The names therefore carry meaning: a new coins case must start with
        // that word, and no other case may.
        const bool coins = std::string(c.kind).rfind("coins", 0) == 0;
        EXPECT_EQ(crashLines("BonusGameEngine : Inside CoinsBoxRewardElement when Graphic Not Null"), coins ? 1u : 0u);
    }
}

// The panel starts 200 wide and gains 10 for each character of the amount when it is stretched.
// Coins, gems and both kinds of picks do so unasked, others only on request, and the last three
// kinds in the table not even then.
TEST_F(BoxRewardKindsTest, KindsStretchTheirPanelsAsTheyAreMeantTo) {
    struct Case {
        const char* kind;
        Make make;
        std::string userData;
        float panelWidth;  // 200 plus the amount's width when stretched
    };
    // Separators and signs count as characters: "1.23M" and "1,000" have five and give 250, "+12"
    // gives 230 and "12" gives 220. The request is matched without regard to case but as a whole,
    // so "ADJUST_PANELS" leaves the panel at 200.
    const std::vector<Case> cases = {
        {"coins", [](auto& c) { return CoinsBoxRewardElement::create(c, 1234567); }, "", 250},
        {"gems", [](auto& c) { return GemsBoxRewardElement::create(c, 1000); }, "", 250},
        {"extra picks", [](auto& c) { return ExtraPicksBoxRewardElement::create(c, 12); }, "", 230},
        {"next-round picks", [](auto& c) { return NextRoundPicksBoxRewardElement::create(c, 12); }, "", 220},
        {"free spins", [](auto& c) { return FreeSpinsTransBoxRewardElement::create(c, 10); }, "", 200},
        {"free spins, asked in lower case", [](auto& c) { return FreeSpinsTransBoxRewardElement::create(c, 10); },
         "adjust_panel", 220},
        {"multiplier, asked", [](auto& c) { return MultiplierTransBoxRewardElement::create(c, 3); }, "ADJUST_PANEL",
         210},
        {"experience multiplier", [](auto& c) { return XPMultiplierTransBoxRewardElement::create(c, 3); }, "", 200},
        {"experience multiplier, asked", [](auto& c) { return XPMultiplierTransBoxRewardElement::create(c, 3); },
         "Adjust_Panel", 210},
        {"game mode, asked", [](auto& c) { return GameModeTransBoxRewardElement::create(c, "Bonus"); }, "ADJUST_PANEL",
         250},
        {"game mode, something else asked", [](auto& c) { return GameModeTransBoxRewardElement::create(c, "Bonus"); },
         "ADJUST_PANELS", 200},
        {"rubies never", [](auto& c) { return RubiesBoxRewardElement::create(c, 3); }, "ADJUST_PANEL", 200},
        {"outcome multiplier never", [](auto& c) { return OutcomeMultiplierBoxRewardElement::create(c, 2.0f); },
         "ADJUST_PANEL", 200},
        {"jackpot never", [](auto& c) { return JackpotBoxRewardElement::create(c, 1); }, "ADJUST_PANEL", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        IBoxRewardElement* element = build(c.make, c.userData);
        ASSERT_NE(element, nullptr);
        // Reads the width of the panel, not of the text, since the stretching is applied to the
        // node around the label.
        EXPECT_FLOAT_EQ(find("panelOpen", element->getRewardNode())->getContentSize().width, c.panelWidth);
    }
}

// Indexes 0 and 3 lie just outside 1 and 2, the two that give a name in the table above. Creation
// must return null and log the reason.
TEST_F(BoxRewardKindsTest, AJackpotWithoutANameIsNotBuilt) {
    for (const int index : {0, 3}) {
        SCOPED_TRACE(index);
        // Made inside the loop so that each index starts with an empty capture and the count of 1
        // belongs to it alone.
        engine::testing::LogCapture log;
        EXPECT_EQ(build([index](auto& c) { return JackpotBoxRewardElement::create(c, index); }, ""), nullptr);
        // build() chooses the file name itself, so only the extension is available to match the
        // scene part of the message.
        EXPECT_EQ(linesWith(log, "jackpot name not found for index", ".csb"), 1u);
    }
}

TEST_F(BoxRewardKindsTest, ANameMissingFromTheLanguageFileLeavesItEmpty) {
    // Drops the texts that the fixture loaded. This has to come before build(), because the name
    // is looked up while the reward is being created.
    LocalizationHandler::reset();
    engine::testing::LogCapture log;
    IBoxRewardElement* element = build([](auto& c) { return ExtraPicksBoxRewardElement::create(c, 2); }, "");
    ASSERT_NE(element, nullptr);
    // Empty rather than "-": the label was written, but with nothing. The amount below does not
    // depend on the language file and still reads "+2".
    EXPECT_EQ(textOf(element, "txtPicks"), "");
    EXPECT_EQ(textOf(element, "panelOpen/txtAmount"), "+2");
    // One line is expected although the scene holds two pick labels, so the missing text is
    // reported once per reward and not once per label.
    EXPECT_EQ(log.countContaining("PICK_LABEL_PLURAL"), 1u);
}

// The flag passed to playOpenAnimation picks the animation for this kind: true plays "Reveal",
// false plays "Open". The other two kinds serve as the contrast, with weight 1 and "Open" even
// when the flag is true.
TEST_F(BoxRewardKindsTest, ACompletesRoundRewardOpensByWhoOpenedItAndTakesDoubleRoom) {
    for (const bool byTheGame : {true, false}) {
        SCOPED_TRACE(byTheGame);
        IBoxRewardElement* element = build([](auto& c) { return CompletesRoundBoxElement::create(c); }, "");
        ASSERT_NE(element, nullptr);
        EXPECT_FLOAT_EQ(element->getMixingWeight(), 2.0f);
        int opened = 0;
        element->playOpenAnimation([&] { ++opened; }, byTheGame);
        // Thirty steps outlast a ten-frame animation, so the timeline has come to rest on its last
        // frame and the callback has had time to run, once.
        harness->step(30);
        // "Open" ends on frame 20, "Reveal" on 30.
        EXPECT_EQ(element->getTimeline()->getCurrentFrame(), byTheGame ? 30 : 20);
        EXPECT_EQ(opened, 1);
    }
    // Wrapping both lambdas in Make gives them a common type, which the braced list needs because
    // every lambda has a type of its own.
    for (const Make& other : {Make([](auto& c) { return LevelUpBoxElement::create(c); }),
                              Make([](auto& c) { return WinAllBoxElement::create(c); })}) {
        IBoxRewardElement* element = build(other, "");
        ASSERT_NE(element, nullptr);
        EXPECT_FLOAT_EQ(element->getMixingWeight(), 1.0f);
        // A null callback is accepted here; the animation still runs to its end.
        element->playOpenAnimation(nullptr, true);
        harness->step(30);
        EXPECT_EQ(element->getTimeline()->getCurrentFrame(), 20);
    }
}

}  // namespace
