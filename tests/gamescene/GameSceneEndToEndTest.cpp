#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/BitmapText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridStatus.h"
#include "gamescene/SpinLine.h"
#include "gamescene/WinlineDisplay.h"
#include "gamescene/WinlineLayer.h"
#include "hud/HudLayer.h"
#include "spin/spinner/SpinnerStateContainer.h"
#include "spin/wins/WinData.h"
#include "spin/wins/WinManager.h"
#include "support/GameSceneFixture.h"

namespace {

using gamescenetest::GameSceneParts;
using gamescenetest::GameSceneTest;

// With this seed the first spin of level 1 wins.
constexpr unsigned int kWinningSeed = 6;

class GameSceneEndToEndTest : public GameSceneTest {
protected:
    GameSceneEndToEndTest() {
        parts.reset();
        parts = std::make_unique<GameSceneParts>(harness, 1, kWinningSeed);
    }
    std::vector<int> shownLines() const {
        std::vector<int> shown;
        const std::vector<WinlineDisplay*>& displays = scene->getGridProvider().getWinlineLayer()->getWinlineDisplays();
        for (size_t line = 0; line < displays.size(); ++line) {
            if (displays[line]->isVisible()) shown.push_back(static_cast<int>(line));
        }
        return shown;
    }
    std::string message() const {
        return harness.findAs<engine::ui::BitmapText>("**/txtMessage", scene->getHudLayer())->getString();
    }
    const WinManager& wins() const { return parts->spinner.getSpinnerStateContainer().getWinManager(); }
};

// Level 1 with its authored grid scenes, sprite sheet, timelines and sounds and the real
// managers: nothing of the presentation is faked.
TEST_F(GameSceneEndToEndTest, OpenALevelSpinSeeTheWinAndSpinAgain) {
    enterScene();
    // The opening timeline runs 60 frames, the entering one included: the HUD is locked until then.
    EXPECT_FALSE(hudEnabled());
    EXPECT_EQ(stepUntil([this] { return hudEnabled(); }), 59);
    EXPECT_TRUE(scene->getCommandQueue().isEmpty());

    // Reel stops are heard before the grid hears them; the grid ends the spin on the last one.
    std::vector<std::string> trail;
    auto* stops = engine::CustomEventListener::create(SpinLine::kSpinLineStoppedEvent, [&trail](engine::CustomEvent* event) {
        trail.push_back("stop " + std::to_string(*static_cast<const int*>(event->getUserData())));
    });
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(stops, -1);
    engine::EventListener* ends = dispatcher->addCustomEventListener(
        GridLayer::kSpinEndedEvent, [&trail](engine::CustomEvent*) { trail.push_back("end"); });

    post(HudLayer::kSpinPressedEvent);
    const long long win = scene->getCurrentSpinWin();
    ASSERT_GT(win, 0) << "the seed's first spin wins";
    ASSERT_NE(win, GameSceneParts::kBet);
    const long long expectedCredits = GameSceneParts::kStartCredits - GameSceneParts::kBet + win;
    EXPECT_EQ(parts->player.getCurrentCredits(), expectedCredits) << "paid as soon as the outcome is known";
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
    EXPECT_FALSE(hudEnabled());

    ASSERT_GE(stepUntil([&trail] { return !trail.empty() && trail.back() == "end"; }), 0);
    dispatcher->removeEventListener(stops);
    dispatcher->removeEventListener(ends);
    EXPECT_EQ(trail, (std::vector<std::string>{"stop 0", "stop 1", "stop 2", "stop 3", "stop 4", "end"}));
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Stopped);

    // The win cycle runs on the grid layer: the first win's line shows; the HUD comes back once
    // the after-spin queue is empty.
    ASSERT_GE(stepUntil([this] { return scene->getCommandQueue().isEmpty(); }), 0);
    EXPECT_TRUE(hudEnabled());
    EXPECT_GT(gridLayer()->getNumberOfRunningActions(), 0u);
    harness.step();  // the cycle's first step runs in the next frame
    const int firstLine = wins().getWinData().front().winlineId;
    EXPECT_EQ(shownLines(), std::vector<int>{firstLine});
    EXPECT_EQ(parts->player.getCurrentCredits(), expectedCredits);
    // One win: its step and the all-lines step with the total take turns, a second each.
    const std::string firstMessage = message();
    EXPECT_FALSE(firstMessage.empty());
    harness.step(58);
    EXPECT_EQ(message(), firstMessage) << "one second per step";
    harness.step(2);
    EXPECT_NE(message(), firstMessage);

    // The next press hides the lines and stops the cycle.
    post(HudLayer::kSpinPressedEvent);
    EXPECT_EQ(gridLayer()->getGridStatus(), GridStatus::Spinning);
    EXPECT_TRUE(shownLines().empty());
    harness.step(120);
    EXPECT_TRUE(shownLines().empty());
    ASSERT_TRUE(settle());
}

}  // namespace
