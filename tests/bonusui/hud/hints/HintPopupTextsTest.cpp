/*
 * Checks which texts the hint popups write into which labels of their scenes. The fixture supplies
 * one set of texts and builds scenes that hold just the labels a test asks for, and the results
 * are read back by label name. The round hint is tried with and without separate suffix labels,
 * and the two spin hints are run through the same expectations. The popups are never shown or put
 * on a scene, so the texts have to be in place once create returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HintScenes.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"

using namespace hint_scenes;

namespace {

class HintPopupTextsTest : public HintSceneFixture {
protected:
    // Every text is different, so a label filled from the wrong field shows up; "picks left" and
    // "picks" in particular tell the counter suffix from the plain one.
    static HintPopUpTextConfig texts() {
        HintPopUpTextConfig texts;
        texts.picksCounterText = "2";
        texts.picksTotalText = "5";
        texts.freeSpinsAmountText = "10";
        texts.picksCounterSuffixText = "picks left";
        texts.picksSuffixText = "picks";
        texts.freeSpinsSuffixText = "free spins";
        texts.descriptionText = "Pick a box";
        return texts;
    }
    // The labels decide the layout being tested: the popup writes only to those that the scene
    // contains.
    BasicHintPopup* roundHint(const std::vector<std::string>& labels) {
        record.m_csbFile = hintScene(labels).write(nextFile());
        return BonusGameHUDHintPopup::create(record, texts());
    }

    BonusGameHUDHintPopupConfig record;
};

TEST_F(HintPopupTextsTest, TheRoundHintWritesAnAmountWithItsSuffixBesideOrWithinIt) {
    BasicHintPopup* apart = roundHint({"txtDescription", "txtFreeSpinsAmount", "txtFreeSpinsSuffix", "txtPicksAmount",
                                       "txtPicksSuffix"});
    ASSERT_NE(apart, nullptr);
    EXPECT_EQ(textOf(apart, "txtDescription"), "Pick a box");
    EXPECT_EQ(textOf(apart, "txtFreeSpinsAmount"), "10");
    EXPECT_EQ(textOf(apart, "txtFreeSpinsSuffix"), "free spins");
    // The round hint shows the total, "5", and not the counter, "2".
    EXPECT_EQ(textOf(apart, "txtPicksAmount"), "5");
    EXPECT_EQ(textOf(apart, "txtPicksSuffix"), "picks");

    // Without suffix labels the suffix joins the amount after a space, so "10" and "free spins"
    // become "10 free spins".
    BasicHintPopup* within = roundHint({"txtFreeSpinsAmount", "txtPicksAmount"});
    ASSERT_NE(within, nullptr);
    EXPECT_EQ(textOf(within, "txtFreeSpinsAmount"), "10 free spins");
    EXPECT_EQ(textOf(within, "txtPicksAmount"), "5 picks");

    // A scene with none of the labels is still a popup.
    EXPECT_NE(roundHint({}), nullptr);
}

TEST_F(HintPopupTextsTest, TheSpinHintsWriteThePickTheTotalAndTheCounterSuffix) {
    const std::vector<std::string> labels = {"txtPicksCounter", "txtPicksTotal", "txtPicksSuffix"};
    BonusGameHUDAssetsConfig hud;
    // Both records get the same labels but different file names, which lets the config checks at
    // the end tell the two records apart.
    hud.m_interSpinHintPopup.m_csbFile = hintScene(labels).write(nextFile());
    hud.m_startSpinHintPopup.m_csbFile = hintScene(labels).write(nextFile());
    using Make = std::function<BasicHintPopup*()>;
    const std::vector<std::pair<const char*, Make>> kinds = {
        {"inter-spin", [&] { return BonusGameInterSpinHintPopup::create(hud, texts()); }},
        {"start-spin", [&] { return BonusGameStartSpinHintPopup::create(hud, texts()); }},
    };
    // The suffix label here takes the counter suffix, "picks left", where the round hint writes
    // "picks" into a label of the same name.
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        BasicHintPopup* popup = make();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(textOf(popup, "txtPicksCounter"), "2");
        EXPECT_EQ(textOf(popup, "txtPicksTotal"), "5");
        EXPECT_EQ(textOf(popup, "txtPicksSuffix"), "picks left");
    }
    // Each kind takes its own record.
    EXPECT_EQ(BonusGameInterSpinHintPopup::create(hud, texts())->getConfig().m_csbFile,
              hud.m_interSpinHintPopup.m_csbFile);
    EXPECT_EQ(BonusGameStartSpinHintPopup::create(hud, texts())->getConfig().m_csbFile,
              hud.m_startSpinHintPopup.m_csbFile);
}

}  // namespace
