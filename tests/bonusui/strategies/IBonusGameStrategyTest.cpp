/*
 * Plays rounds under a HUD and checks what the strategies do with it: moving the scene to make
 * room for the top bar, waiting for hints and the spin button before a draw, and choosing the
 * description. Popup scenes and sounds are entered in the hud configuration before play(), because
 * the round is set up from it. The tests then find popups in the scene tree by type, close them
 * with a touch and count frames at 60 a second. Weak references tell when a popup has really gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/HudScenes.h"
#include "../hud/hints/HintScenes.h"
#include "StrategyScenes.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusengine/strategies/AutoPickStrategy.h"
#include "bonusengine/strategies/PlayerMatchesStrategy.h"
#include "bonusengine/strategies/PlayerPicksStrategy.h"
#include "bonusengine/strategies/RandomNumberStrategy.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/ShowStartSpinHintPopupCommand.h"
#include "bonusui/description/RandomNumberDescriptionElement.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BasicHintPopup.h"
#include "bonusui/hud/hints/BonusGameHUDHintPopup.h"
#include "bonusui/hud/hints/BonusGameInterSpinHintPopup.h"
#include "bonusui/hud/hints/BonusGameStartSpinHintPopup.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/WeakRef.h"
#include "engine/services/FileUtils.h"

using namespace strategy_scenes;

namespace {

// Rounds with a HUD (the fixture's useHud).
class IBonusGameStrategyTest : public StrategyFixture {
protected:
    // A set seed makes the draws repeatable. The destructor resets it because the source is shared
    // with other tests.
    IBonusGameStrategyTest() { BonusRandom::seed(11); }
    ~IBonusGameStrategyTest() override { BonusRandom::reset(); }

    void useStartSpinHint() {
        // The three text names are the fields the popup's scene offers for the number of picks.
        // Call this before play(), or the HUD is built without the popup.
        hud.m_startSpinHintPopup.m_csbFile =
            hint_scenes::hintScene({"txtPicksCounter", "txtPicksTotal", "txtPicksSuffix"}).write("StartSpin.csb");
    }
    // An auto-pick round of `picks` draws over two fixed slots paying one and two bets.
    std::unique_ptr<AutoPickStrategy> playAutoPick(int32_t picks) {
        fixedRound = useFixedRound(2);
        // Null from here or from play() means the round could not be set up, so the tests assert
        // on the result.
        if (fixedRound == nullptr) return nullptr;
        useLooks(2);
        round.boxes = {coinBox(1.0f), coinBox(2.0f)};
        round.playerPicks = picks;
        auto strategy = play<AutoPickStrategy>();
        roundAssets.m_boxesPerIndex.assign(2, 1);
        return strategy;
    }
    // Searches depth first, testing a child before its own children, and gives null when nothing
    // fits. The cast accepts derived types too, so the default BasicHintPopup matches whichever
    // hint comes first.
    template <class P = BasicHintPopup>
    static P* findPopup(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* popup = dynamic_cast<P*>(child)) return popup;
            if (P* popup = findPopup<P>(child)) return popup;
        }
        return nullptr;
    }
    // Steps frame by frame until `popup` of kind P is shown; the frames it took, or -1.
    template <class P>
    int framesUntilShown(int limit = 200) {
        // Counts from 1, so a popup shown during the first step gives 1, and -1 cannot be mistaken
        // for a frame.
        for (int frame = 1; frame <= limit; ++frame) {
            harness->step();
            P* popup = findPopup<P>(scene);
            // A popup can be in the tree while it is still hidden, so finding it is not enough.
            if (popup != nullptr && popup->isShown()) return frame;
        }
        return -1;
    }
    // Closes the shown popup of kind P by a touch and lets it leave.
    template <class P>
    void closePopup() {
        // A failed assertion leaves only this helper; the calling test goes on.
        P* popup = findPopup<P>(scene);
        ASSERT_NE(popup, nullptr);
        // Watches the popup without owning it, since the plain pointer must not be used once the
        // popup has left.
        const engine::WeakRef<P> closed(popup);
        // The point is in the popup's own coordinates and is turned into a screen position for the
        // touch.
        harness->tapAt(popup->toWorldSpace(engine::Vec2(200, 150)));
        for (int frame = 0; frame < 60 && !closed.expired(); ++frame) harness->step();
        ASSERT_TRUE(closed.expired());
    }
};

TEST_F(IBonusGameStrategyTest, EnteringARoundMovesItUpAndTheHudDownByTheTopBar) {
    // One wide frame (16:9) and one tall frame (4:3), because the layout depends on the screen's
    // shape.
    for (const engine::Size frameSize : {engine::Size(2048, 1152), engine::Size(2048, 1536)}) {
        SCOPED_TRACE(frameSize.height);
        startAt(frameSize);
        useHud();
        round.boxes = {coinBox(1.0f, 2)};
        // A match round's top bar shows neither picks nor a multiplier: the empty bar gives room.
        auto strategy = std::make_unique<PlayerMatchesStrategy>(kLevel, kBet, round, outcome, roundAssets);
        target = makeTarget();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(strategy->initHUD(target, hud));
        BonusGameHUD* hudNode = strategy->getHUD();
        engine::Node* description = harness->find("**/nodeDescription", hudNode);
        ASSERT_NE(description, nullptr);
        // The three positions are read after initHUD() and before the round is entered, so the
        // differences below come from entering alone.
        const float rootY = target->getPositionY();
        const float hudY = hudNode->getPositionY();
        const float descriptionY = description->getPositionY();
        strategy->enterRound();
        strategy->updateHUDOnRoundEnter(target);
        const float offset = target->getPositionY() - rootY;
        EXPECT_GT(offset, 0.0f);
        // The HUD gives back exactly what the root gained, and the description inside it goes up
        // again with the round. If the root rises by 40, the HUD sinks by 40 and the description
        // rises by 40.
        EXPECT_FLOAT_EQ(hudNode->getPositionY(), hudY - offset);
        EXPECT_FLOAT_EQ(description->getPositionY(), descriptionY + offset);
    }
}

TEST_F(IBonusGameStrategyTest, AnAutoPickRoundWithoutASpinButtonStartsFromItsStartSpinHint) {
    useHud();
    useStartSpinHint();
    auto strategy = playAutoPick(1);
    ASSERT_NE(strategy, nullptr);
    harness->stepSeconds(0.5);
    BasicHintPopup* popup = findPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_TRUE(delegate.reports.empty());
    // Waiting draws nothing: the player closes the hint.
    harness->stepSeconds(2.0);
    EXPECT_TRUE(delegate.reports.empty());
    // Taken before the touch, because popup may point to nothing afterwards.
    const engine::WeakRef<BasicHintPopup> closed(popup);
    harness->tapAt(popup->toWorldSpace(engine::Vec2(200, 150)));
    harness->stepSeconds(0.5);
    EXPECT_TRUE(closed.expired());  // hidden, and gone from the HUD
    for (int second = 0; second < 30 && delegate.reports.empty(); ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    // The hint counts as something that starts the draw, so the round must not have fallen back to
    // drawing by itself.
    EXPECT_EQ(crashLines("BonusGameEngine : nothing starts this round's draw (no HUD, spin button or start-spin hint): "
                         "it draws by itself"),
              0u);
}

TEST_F(IBonusGameStrategyTest, BetweenDrawsTheInterSpinHintAnnouncesThePicksLeftAndTheSpinButtonClosesIt) {
    useHud();
    hud.m_interSpinHintPopup.m_csbFile =
        hint_scenes::hintScene({"txtPicksCounter", "txtPicksTotal", "txtPicksSuffix"}).write("InterSpin.csb");
    // The sound for one pick left. With two picks it is due once, after the first draw.
    hud.m_picksLeftSfx = {PicksLeftSfxConfig{"one-left", ""}};
    writeSound("one-left");
    fixedRound = useFixedRound(2);
    ASSERT_NE(fixedRound, nullptr);
    // The button stands in the round's own scene under the name the HUD uses for it, and is added
    // before play() so that the round can find it.
    BasicCSBElement* buttonScene = BasicCSBElement::create(
        SceneBuilder(SceneNodeSpec("Node", "controls")
                         .child(SceneNodeSpec("Button", BonusGameHUD::kSpinButton)
                                    .field("scale9", "true")
                                    .size(200, 100)
                                    .position(1024, 100)))
            .write("SpinControls.csb"));
    ASSERT_NE(buttonScene, nullptr);
    fixedRound->addChild(buttonScene);
    useLooks(2);
    round.boxes = {coinBox(1.0f), coinBox(2.0f)};
    // Lets the second draw land on either slot, including the one already opened.
    for (BonusGameBox& box : round.boxes) box.allowReselection = true;
    round.playerPicks = 2;
    auto strategy = play<AutoPickStrategy>();
    ASSERT_NE(strategy, nullptr);
    engine::Node* spin = harness->find("**/btnSpin", fixedRound);
    ASSERT_NE(spin, nullptr);
    harness->stepSeconds(2.0);
    EXPECT_TRUE(delegate.reports.empty());  // nothing draws before the button
    ASSERT_TRUE(harness->tap(spin));
    for (int second = 0; second < 30 && delegate.reports.empty(); ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"goes on"});
    // Longer than the tenth of a second the inter-spin hint waits before it shows.
    harness->stepSeconds(1.0);
    BasicHintPopup* popup = findPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(timesPlayed("one-left"), 1u);
    const engine::WeakRef<BasicHintPopup> closed(popup);
    // This one tap has to do two things: close the hint and start the second draw. Both are
    // checked below.
    ASSERT_TRUE(harness->tap(spin));
    for (int second = 0; second < 30 && delegate.reports.size() < 2; ++second) harness->stepSeconds(1.0);
    EXPECT_TRUE(closed.expired());
    EXPECT_EQ(delegate.reports, (std::vector<std::string>{"goes on", "over"}));
}

TEST_F(IBonusGameStrategyTest, AHintCommandOnAHudWithoutItsPopupFinishesAtOnceWithoutClosing) {
    useHud();
    round.boxes = {coinBox(1.0f, 2)};
    PlayerMatchesStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    target = makeTarget();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(strategy.initHUD(target, hud));
    int closings = 0;
    int ran = 0;
    // Accepted, because the condition asks for a HUD and there is one. That this HUD has no such
    // popup comes out when the command runs.
    EXPECT_TRUE(strategy.pushCommand(std::make_shared<ShowStartSpinHintPopupCommand>(
        strategy.getHUD(), strategy.getHintPopUpTextConfig(), [&] { ++closings; }, 0.1f)));
    strategy.pushCommand(std::make_shared<CallFuncCommand>([&] { ++ran; }));
    // The next command ran at once, so the queue was not held up. The closing callback stays
    // uncalled, since nothing was shown that could close.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(strategy.getQueuedCommandCount(), 0u);
}

TEST_F(IBonusGameStrategyTest, ARandomNumberRoundTakesOnlyItsOwnDescription) {
    const std::string file =
        SceneBuilder(SceneNodeSpec("Node", "description").size(300, 100)).duration(10).write("RandomDescription.csb");
    // Only the description of a picks round is set, and a random-number round must not borrow it:
    // the first call gives null.
    hud.m_playerPicksDescription.m_csbFile = file;
    RandomNumberStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    EXPECT_EQ(strategy.initRoundDescription(hud, round, nullptr), nullptr);
    // The same scene file entered under the round's own field is enough to get a description of
    // the right type.
    hud.m_randomNumberDescription.m_csbFile = file;
    IGameDescriptionElement* description = strategy.initRoundDescription(hud, round, nullptr);
    EXPECT_NE(dynamic_cast<RandomNumberDescriptionElement*>(description), nullptr);
}

TEST_F(IBonusGameStrategyTest, TheRoundHintWaitsASecondAndTheSpinHintsATenth) {
    useHud();
    hud.m_hintPopup.m_csbFile = hint_scenes::hintScene({"txtDescription"}).write("RoundHint.csb");
    useStartSpinHint();
    hud.m_interSpinHintPopup.m_csbFile =
        hint_scenes::hintScene({"txtPicksCounter", "txtPicksTotal", "txtPicksSuffix"}).write("InterSpinWait.csb");
    round.boxes = {coinBox(1.0f, 4)};
    // Three picks leave some over after the first, so there is an inter-spin hint to announce
    // them.
    round.playerPicks = 3;
    auto strategy = play<PlayerPicksStrategy>();
    ASSERT_NE(strategy, nullptr);
    // 1.0 s at 60 frames a second: shown on the 60th frame, not on the 59th.
    EXPECT_EQ(framesUntilShown<BonusGameHUDHintPopup>(), 60);
    // The start-spin hint waits 0.1 s once the round hint has left.
    closePopup<BonusGameHUDHintPopup>();
    // 0.1 s at 60 frames a second is 6 frames, counted from the frame on which the round hint was
    // found gone.
    EXPECT_EQ(framesUntilShown<BonusGameStartSpinHintPopup>(), 6);
    closePopup<BonusGameStartSpinHintPopup>();
    // The inter-spin hint waits 0.1 s once the pick has been reported.
    ASSERT_TRUE(tap(strategy->getGrid()->getBoxes()[0]));
    // Stepped one frame at a time to stop right at the report. Whole seconds would run past it and
    // spoil the count of 6 that follows.
    for (int frame = 0; frame < 600 && delegate.reports.empty(); ++frame) harness->step();
    ASSERT_EQ(delegate.reports, std::vector<std::string>{"goes on"});
    EXPECT_EQ(framesUntilShown<BonusGameInterSpinHintPopup>(), 6);
}

TEST_F(IBonusGameStrategyTest, AHintClosedAfterItsRoundWasDestroyedReachesNothing) {
    useHud();
    useStartSpinHint();
    auto strategy = playAutoPick(1);
    ASSERT_NE(strategy, nullptr);
    // Any positive count will do here; -1 would mean that the hint never appeared.
    ASSERT_GT(framesUntilShown<BonusGameStartSpinHintPopup>(), 0);
    // The popup belongs to the scene and stays on it, so it can still be touched after its round
    // has gone.
    strategy.reset();
    // Its closing would have started the draw of the round that is gone.
    closePopup<BonusGameStartSpinHintPopup>();
    // Long enough for a draw to show itself, had the touch started one.
    harness->stepSeconds(kSettle);
    EXPECT_TRUE(delegate.reports.empty());
    EXPECT_EQ(coins(), 0);
}

}  // namespace
