/*
 * Plays the double-win gamble inside a running level 2 scene and checks that a doubled win is
 * booked exactly once. The fixture restores the search paths that choosing a resolution replaces,
 * so the gamble and the scene both find their assets. One test opens the offer straight from the
 * HUD's 2x press. The other opens it from a command in the scene's queue while auto-spin has a
 * respin due, and the queue must then wait until the gamble is over. Both tests finish through the
 * same helper, which guesses right and collects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commonui/ResolutionSelector.h"
#include "core/SingletonRegistry.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/Button.h"
#include "gamescene/GameScene.h"
#include "gamescene/Level2SceneTest.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "minigames/blackred/BRGame.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/blackred/Card.h"
#include "minigames/doublewin/Module2xWinHandler.h"

namespace {

// Level 2 entered and idle, with the real double-win offer behind the HUD's 2x button: no option
// is configured, so a press opens the plain gamble over the popup layer.
class GameSceneDoubleWinTest : public gamescenetest::Level2SceneTest {
protected:
    void SetUp() override {
        Level2SceneTest::SetUp();
        // The gamble's folder is per resolution; choosing one sets the search paths anew.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::vector<std::string> paths = files->getSearchPaths();
        ResolutionSelector::reset();  // the scene's parts chose it keeping their own paths
        ResolutionSelector::setResolution();
        // The copy was taken before the resolution was chosen, so the earlier paths go back behind
        // the ones just set.
        for (const std::string& path : paths) {
            files->addSearchPath(path);
        }
    }
    void TearDown() override {
        BRGameHandler::removeSearchPath();
        ResolutionSelector::reset();
        SingletonRegistry::destroyAll();
    }

    BRGame* gamble() const { return Module2xWinHandler::getInstance()->getOpenGamble(); }
    // A right colour on the card on the table, then the amount taken.
    void doubleAndTake() {
        // A failed ASSERT leaves only this helper and the calling test goes on, so the callers
        // check the gamble and the credits themselves afterwards.
        ASSERT_NE(gamble(), nullptr);
        const bool red = gamble()->getCurrentCard()->getCardColor() == Card::kRed;
        ASSERT_TRUE(harness.tap(harness.find(red ? "**/btnRed" : "**/btnBlack", gamble())));
        // Collecting has to wait until the card's turn is over and the gamble takes touches again,
        // for at most 240 frames.
        ASSERT_GE(stepUntil([this] { return gamble()->isTouchEnabled(); }, 240), 0);
        ASSERT_TRUE(harness.tap(harness.find("**/collectButton", gamble())));
    }
};

TEST_F(GameSceneDoubleWinTest, APressWithoutARespinOpensTheGambleAndItsGainIsBookedOnce) {
    ASSERT_TRUE(pressUntilWin());
    ASSERT_TRUE(settle());
    const long long win = spinWin();
    // The win is already in these credits, so collecting the doubled amount may add only one more
    // win: with 1000 credits and a win of 300, the end is 1300, not 1600.
    const long long credits = parts->player.getCurrentCredits();
    post(HudLayer::kX2ButtonPressedEvent);
    harness.step();
    ASSERT_NE(gamble(), nullptr);
    EXPECT_EQ(gamble()->getParent(), scene->getPopupLayer());
    EXPECT_EQ(gamble()->getInitialAmount(), win);
    doubleAndTake();
    EXPECT_EQ(gamble(), nullptr) << "the offer removed it";
    EXPECT_EQ(parts->player.getCurrentCredits(), credits + win);
    EXPECT_EQ(spinWin(), 2 * win);
    EXPECT_EQ(crashLines("Module2xWinHandler::BRGameCallback::1"), 1u);
    // Further frames would show a second, delayed booking.
    harness.step(120);
    EXPECT_EQ(parts->player.getCurrentCredits(), credits + win);
}

TEST_F(GameSceneDoubleWinTest, WhileARespinIsDueTheTriggerCommandOpensTheOfferAndGetsItsResultOnce) {
    scene->getHudLayer()->activateAutoSpin(true);
    ASSERT_TRUE(drawOutcomeUntil([this] { return spinWin() > 0 && parts->spinner.getTapTilePositionsContainer().empty(); }));
    const long long win = spinWin();
    const long long credits = parts->player.getCurrentCredits();
    scene->add2xButtonSequenceToCommandQueue();
    scene->getCommandQueue().start();
    // Gives the queue time to reach the trigger command, which has to be the one that receives the
    // press.
    harness.step(30);
    post(HudLayer::kX2ButtonPressedEvent);
    harness.step();
    ASSERT_NE(gamble(), nullptr);
    EXPECT_EQ(crashLines("Module2xTriggerCommand::show2xWin called"), 1u);
    EXPECT_EQ(crashLines("GameScene::show2xWin called"), 0u) << "the scene leaves the press to the command";
    harness.step(180);
    EXPECT_FALSE(scene->getCommandQueue().isEmpty()) << "the queue waits for the offer";
    doubleAndTake();
    EXPECT_EQ(parts->player.getCurrentCredits(), credits + win);
    EXPECT_EQ(spinWin(), 2 * win);
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());
    scene->getHudLayer()->activateAutoSpin(false);
}

}  // namespace
