/*
 * Tests the command that gives the player a fixed delay after a win to press the double-win
 * button, and holds the queue until the delay ends or the double-win game answers. The fixture
 * swaps that game for a presenter that records each offer and keeps its callback, so a test
 * chooses when the result arrives. A probe queued behind the command writes "start after" once the
 * command has let the queue go on. A press counts only while the next spin starts by itself, which
 * is why tests enter free spins before pressing.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SpinCycleTestSupport.h"
#include "commands/gamemodes/Module2xTriggerCommand.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "commonui/ResolutionSelector.h"
#include "hud/HudLayer.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/doublewin/Module2xWinHandler.h"

namespace {

// After a winning spin of the sample level, with the HUD deciding auto-spin and the double-win
// game shown by the test: each offer is recorded and answered when the test says.
class DoubleWinCommandTest : public SpinCycleTest {
public:
    static constexpr float kDelay = 1.0f;  // 60 frames

    DoubleWinCommandTest() {
        respin.initialize(hud);
        // The presenter is static and captures this fixture, so the destructor has to take it out
        // again or a later offer would call into a destroyed object.
        Module2xWinHandler::setPresenter(
            [this](engine::Node* parent, int64_t amount, const Module2xWinHandler::ResultCallback& done, int level) {
                offers.push_back({parent, amount, level});
                answer = done;
            });
        // The command offers the current spin's win, so there must be one. A constructor cannot
        // use the fatal ASSERT form, hence EXPECT.
        EXPECT_TRUE(spinUntil([&] { return isWin(); }));
    }
    ~DoubleWinCommandTest() override {
        Module2xWinHandler::setPresenter(nullptr);
        respin.deinitialize();
    }

    std::shared_ptr<Module2xTriggerCommand> doubleWin() {
        return factory->create2xTriggerCommand([this](int64_t amount) { won.push_back(amount); }, hud, gameLayer,
                                               kDelay);
    }
    void pressDoubleWin() {
        scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kX2ButtonPressedEvent);
    }

    struct Offer {
        engine::Node* parent;
        int64_t amount;
        int level;
    };
    // Can be made in a member initialiser because the base fixture's constructor has already
    // started the scene.
    engine::Node* gameLayer = addNode();
    std::vector<Offer> offers;
    // The last offer's callback. It stays callable after the command was cancelled or destroyed,
    // which the last two tests rely on.
    Module2xWinHandler::ResultCallback answer;
    std::vector<int64_t> won;
};

TEST_F(DoubleWinCommandTest, TheDoubleWinCommandIsNamedAndCancellable) {
    auto command = doubleWin();
    EXPECT_EQ(command->getName(), "module2xWinCommand");
    EXPECT_TRUE(command->isCancellable());
}

TEST_F(DoubleWinCommandTest, WithoutAPressTheQueueGoesOnWhenTheDelayEnds) {
    enter("FreeSpins");
    runInQueue(doubleWin());
    // The delay of 1 s is 60 steps of 1/60 s: nothing may happen after 59, and the next step ends
    // it.
    harness.step(59);
    EXPECT_TRUE(journal.empty());
    harness.step();
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(won.empty());
}

TEST_F(DoubleWinCommandTest, APressWhileTheNextSpinStartsByItselfWaitsForTheDoubleWinResult) {
    enter("FreeSpins");
    const int64_t win = states().getWinManager().getCurrentSpinWinCredits();
    runInQueue(doubleWin());
    harness.step(30);
    pressDoubleWin();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].parent, gameLayer);
    EXPECT_EQ(offers[0].amount, win);
    EXPECT_EQ(offers[0].level, 1);
    // With the 30 frames before the press this makes 90, well past the 60 of the delay, so a timer
    // still running would have ended the command by now.
    harness.step(60);
    EXPECT_TRUE(journal.empty()) << "the delay's end no longer lets the queue go on";
    answer(win);
    EXPECT_EQ(won, std::vector<int64_t>{win});
    EXPECT_EQ(journal, (Journal{"start after"}));
    pressDoubleWin();
    EXPECT_EQ(offers.size(), 1u) << "nothing listens any more";
}

// Without a presenter the real offer opens: with no option on, the plain gamble over the layer,
// whose close answers the command.
TEST_F(DoubleWinCommandTest, WithoutAPresenterThePressOpensTheGambleAndItsCloseEndsTheCommand) {
    Module2xWinHandler::setPresenter(nullptr);
    ResolutionSelector::setResolution();  // the gamble's folder is per resolution; it sets the paths anew
    for (const char* folder : {"", "gfx/", "sfx/"}) {
        engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_RESOURCES_DIR) + folder);
    }
    // The gamble looks for its cards in its own folders of the fixtures' root.
    const std::string cards = std::string(SLOT_RESOURCES_DIR) + "BRGameResources/HDR/BRGameCards.plist";
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(cards);
    enter("FreeSpins");
    runInQueue(doubleWin());
    pressDoubleWin();
    harness.step();
    engine::Node* close = harness.find("**/btnClose", gameLayer);
    ASSERT_NE(close, nullptr) << "the gamble is open";
    EXPECT_TRUE(won.empty());
    ASSERT_TRUE(harness.tap(close));
    // Closing without playing answers with 0. That is still a result: it is handed on and ends the
    // command like a win.
    EXPECT_EQ(won, std::vector<int64_t>{0});
    EXPECT_EQ(journal, (Journal{"start after"}));
    EXPECT_EQ(harness.find("**/btnClose", gameLayer), nullptr) << "the offer removed its gamble";
    // The handler, the sprite frames and the search paths are shared by the whole process, so they
    // are undone here to keep them from reaching later tests.
    Module2xWinHandler::destroyInstance();
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(cards);
    BRGameHandler::removeSearchPath();
    ResolutionSelector::reset();
}

TEST_F(DoubleWinCommandTest, APressWhenThePlayerSpinsByHandIsIgnored) {
    // Outside free spins no automatic spin is due, so the press opens nothing and leaves the delay
    // to run its normal 60 frames.
    ASSERT_FALSE(respin.isRespinNeeded());
    runInQueue(doubleWin());
    pressDoubleWin();
    EXPECT_TRUE(offers.empty());
    harness.step(60);
    EXPECT_EQ(journal, (Journal{"start after"}));
}

TEST_F(DoubleWinCommandTest, ACancelledDoubleWinNeverEndsByItself) {
    enter("FreeSpins");
    runInQueue(doubleWin());
    queue.cancel();
    const Journal cancelled{"request after", "start after"};
    EXPECT_EQ(journal, cancelled) << "dropped; the next command starts";
    // Twice the delay, so a timer that survived the cancel would have fired.
    harness.step(120);
    pressDoubleWin();
    EXPECT_TRUE(offers.empty());
    EXPECT_EQ(journal, cancelled);
}

TEST_F(DoubleWinCommandTest, AResultAfterACancelIsHandedOnButEndsNothing) {
    enter("FreeSpins");
    // This reference keeps the command alive after the queue drops it, so the late answer still
    // reaches the win callback. The next test holds none.
    auto command = doubleWin();
    runInQueue(command);
    pressDoubleWin();
    queue.cancel();
    const Journal cancelled{"request after", "start after"};
    answer(40);
    EXPECT_EQ(won, std::vector<int64_t>{40});
    EXPECT_EQ(journal, cancelled) << "the probe now running is left alone";
}

TEST_F(DoubleWinCommandTest, AResultAfterTheCommandHasGoneFindsNothingToCall) {
    enter("FreeSpins");
    runInQueue(doubleWin());
    pressDoubleWin();
    queue.cancel();  // the queue held the only reference
    // The callback kept by the test does not own the command; with the command destroyed, the call
    // does nothing, not even pass on the amount.
    answer(40);
    EXPECT_TRUE(won.empty());
    EXPECT_EQ(journal, (Journal{"request after", "start after"}));
}

}  // namespace
