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
#include "bonusengine/strategies/RandomNumberStrategy.h"
#include "bonusengine/strategies/commands/CallFuncCommand.h"
#include "bonusengine/strategies/commands/ShowStartSpinHintPopupCommand.h"
#include "bonusui/description/RandomNumberDescriptionElement.h"
#include "bonusui/hud/BonusGameHUD.h"
#include "bonusui/hud/hints/BasicHintPopup.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/WeakRef.h"
#include "engine/services/FileUtils.h"

using namespace strategy_scenes;

namespace {

// Rounds with a HUD: its scene holds the winnings panel, the description node and the hint
// anchors; hint popups appear over ten frames and leave over ten.
class IBonusGameStrategyTest : public StrategyFixture {
protected:
    IBonusGameStrategyTest() { BonusRandom::seed(11); }
    ~IBonusGameStrategyTest() override { BonusRandom::reset(); }

    void useHud() {
        // The panels' captions.
        engine::FileUtils::getInstance()->addSearchPath("hud/");
        LocalizationHandler::reset();
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("hud/", "localizable");
        SceneNodeSpec root = SceneNodeSpec("Node", "hudRoot").size(2048, 1152);
        root.child(hud_scenes::layoutPanel("winningsPanel", 3).position(0, 1052));
        SceneNodeSpec hints = SceneNodeSpec("Node", "hints");
        hints.child(SceneNodeSpec("Node", "nodeHint").size(10, 10))
            .child(SceneNodeSpec("Node", "nodeBtnSpinBlocker").size(10, 10));
        root.child(SceneNodeSpec("Node", "nodeDescription").position(0, 500)).child(hints);
        hud.m_csbFile = SceneBuilder(root).animation("Show", 0, 10).duration(10).write("StrategyHud.csb");
    }
    void useStartSpinHint() {
        hud.m_startSpinHintPopup.m_csbFile =
            hint_scenes::hintScene({"txtPicksCounter", "txtPicksTotal", "txtPicksSuffix"}).write("StartSpin.csb");
    }
    // The strategy of type S with the HUD on the round layer, entered and started.
    template <class S>
    std::unique_ptr<S> playWithHud() {
        auto strategy = std::make_unique<S>(kLevel, kBet, round, outcome, roundAssets);
        strategy->setDelegate(&delegate);
        int32_t slots = 0;
        for (const BonusGameBox& box : round.boxes) slots += box.instances;
        roundAssets.m_boxesPerIndex = {slots};
        if (roundAssets.m_gridConfig.m_type == BonusGameGridAssetsConfig::GridType::NONE) useMatrix(2, (slots + 1) / 2);
        target = fixedRound != nullptr ? fixedRound : makeTarget();
        if (target == nullptr || !strategy->initHUD(target, hud)) return nullptr;
        strategy->createGrid(host, target, looks, round.boxes);
        strategy->enterRound();
        strategy->updateHUDOnRoundEnter(target);
        strategy->processShow(false);
        strategy->startRound();
        return strategy;
    }
    static BasicHintPopup* findPopup(engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* popup = dynamic_cast<BasicHintPopup*>(child)) return popup;
            if (BasicHintPopup* popup = findPopup(child)) return popup;
        }
        return nullptr;
    }

    BonusGameHUDAssetsConfig hud;
};

TEST_F(IBonusGameStrategyTest, EnteringARoundMovesItUpAndTheHudDownByTheTopBar) {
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
        const float rootY = target->getPositionY();
        const float hudY = hudNode->getPositionY();
        const float descriptionY = description->getPositionY();
        strategy->enterRound();
        strategy->updateHUDOnRoundEnter(target);
        const float offset = target->getPositionY() - rootY;
        EXPECT_GT(offset, 0.0f);
        EXPECT_FLOAT_EQ(hudNode->getPositionY(), hudY - offset);
        EXPECT_FLOAT_EQ(description->getPositionY(), descriptionY + offset);
    }
}

TEST_F(IBonusGameStrategyTest, AnAutoPickRoundWithoutASpinButtonStartsFromItsStartSpinHint) {
    useHud();
    useStartSpinHint();
    fixedRound = useFixedRound(2);
    ASSERT_NE(fixedRound, nullptr);
    useLooks(2);
    round.boxes = {coinBox(1.0f), coinBox(2.0f)};
    round.playerPicks = 1;
    auto strategy = playWithHud<AutoPickStrategy>();
    ASSERT_NE(strategy, nullptr);
    roundAssets.m_boxesPerIndex.assign(2, 1);
    harness->stepSeconds(0.5);
    BasicHintPopup* popup = findPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_TRUE(delegate.reports.empty());
    // Waiting draws nothing: the player closes the hint.
    harness->stepSeconds(2.0);
    EXPECT_TRUE(delegate.reports.empty());
    const engine::WeakRef<BasicHintPopup> closed(popup);
    harness->tapAt(popup->toWorldSpace(engine::Vec2(200, 150)));
    harness->stepSeconds(0.5);
    EXPECT_TRUE(closed.expired());  // hidden, and gone from the HUD
    for (int second = 0; second < 30 && delegate.reports.empty(); ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"over"});
    EXPECT_EQ(crashLines("BonusGameEngine : nothing starts this round's draw (no HUD, spin button or start-spin hint): "
                         "it draws by itself"),
              0u);
}

TEST_F(IBonusGameStrategyTest, BetweenDrawsTheInterSpinHintAnnouncesThePicksLeftAndTheSpinButtonClosesIt) {
    useHud();
    hud.m_interSpinHintPopup.m_csbFile =
        hint_scenes::hintScene({"txtPicksCounter", "txtPicksTotal", "txtPicksSuffix"}).write("InterSpin.csb");
    hud.m_picksLeftSfx = {PicksLeftSfxConfig{"one-left", ""}};
    writeSound("one-left");
    fixedRound = useFixedRound(2);
    ASSERT_NE(fixedRound, nullptr);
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
    for (BonusGameBox& box : round.boxes) box.allowReselection = true;
    round.playerPicks = 2;
    auto strategy = playWithHud<AutoPickStrategy>();
    ASSERT_NE(strategy, nullptr);
    engine::Node* spin = harness->find("**/btnSpin", fixedRound);
    ASSERT_NE(spin, nullptr);
    harness->stepSeconds(2.0);
    EXPECT_TRUE(delegate.reports.empty());  // nothing draws before the button
    ASSERT_TRUE(harness->tap(spin));
    for (int second = 0; second < 30 && delegate.reports.empty(); ++second) harness->stepSeconds(1.0);
    EXPECT_EQ(delegate.reports, std::vector<std::string>{"goes on"});
    harness->stepSeconds(1.0);
    BasicHintPopup* popup = findPopup(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(timesPlayed("one-left"), 1u);
    const engine::WeakRef<BasicHintPopup> closed(popup);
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
    EXPECT_TRUE(strategy.pushCommand(std::make_shared<ShowStartSpinHintPopupCommand>(
        strategy.getHUD(), strategy.getHintPopUpTextConfig(), [&] { ++closings; }, 0.1f)));
    strategy.pushCommand(std::make_shared<CallFuncCommand>([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(strategy.getQueuedCommandCount(), 0u);
}

TEST_F(IBonusGameStrategyTest, ARandomNumberRoundTakesOnlyItsOwnDescription) {
    const std::string file =
        SceneBuilder(SceneNodeSpec("Node", "description").size(300, 100)).duration(10).write("RandomDescription.csb");
    hud.m_playerPicksDescription.m_csbFile = file;
    RandomNumberStrategy strategy(kLevel, kBet, round, outcome, roundAssets);
    EXPECT_EQ(strategy.initRoundDescription(hud, round, nullptr), nullptr);
    hud.m_randomNumberDescription.m_csbFile = file;
    IGameDescriptionElement* description = strategy.initRoundDescription(hud, round, nullptr);
    EXPECT_NE(dynamic_cast<RandomNumberDescriptionElement*>(description), nullptr);
}

}  // namespace
