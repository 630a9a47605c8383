/*
 * Tests the HUD of level 1 through what a player does and what the rest of the game hears from it.
 * The fixture puts a HudLayer into the scene and registers listeners that collect its events,
 * while sounds, messages to the Java side and fast-spin choices are recorded elsewhere. A test
 * taps a button, calls a handler or dispatches an event, steps the harness so that actions and
 * timers run, and then compares the records with the nodes' state. Tests that run in a loop clear
 * these records at the start of a round, because they would otherwise add up. Layout-dependent
 * tests are repeated on several screen sizes.
 */
#include <string>
#include <utility>
#include <vector>

#include "../support/SpecialOfferTables.h"
#include "HudTestSupport.h"
#include "../support/ScreenSizes.h"
#include "engine/app/Director.h"
#include "core/EventNames.h"
#include "engine/actions/Action.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventListener.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "gamescene/RubySpinItem.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "level/data/SlotTile.h"
#include "levelassets/SlotTileView.h"
#include "spin/tiles/SimulationTile.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "commonui/TextUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "hud/HudLayer.h"
#include "hud/BonusWheelManager.h"
#include "hud/HudLayerBlocker.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "store/SpecialOfferButton.h"
#include "level/settings/ISetIsFastSpin.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"

namespace hudtest {
namespace {

using engine::ui::BitmapText;
using engine::ui::Button;

// Keeps the choices in the order they were reported. The HUD reports once while it is being
// created, so the list already holds an entry when a test begins.
class RecordingFastSpin : public ISetIsFastSpin {
public:
    void setIsFastSpin(bool on) override { choices.push_back(on); }
    std::vector<bool> choices;
};

// The HUD over the test scene on a player with the bets [100, 200, 500]; spin events are counted.
class HudLayerTest : public HudTest {
protected:
    // The level's assets, the bets and the bet index are set before HudLayer::create, so the HUD
    // starts from them. The Java messages are cleared last, so what the set-up itself sent does
    // not count in a test.
    explicit HudLayerTest(engine::testing::HarnessOptions options = commonuitest::resourcesOptions())
        : HudTest(std::move(options)) {
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", 1);
        player->currentLevelIndex = 1;
        player->updatePlayerValidBetsAndNotify({100, 200, 500});
        player->setPlayerCurrentBetIndex(0);
        hud = HudLayer::create(*player, soundEngine, experience, fastSpin);
        scene->addChild(hud);
        listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
            HudLayer::kSpinPressedEvent, [this](engine::CustomEvent*) { ++spinEvents; }));
        for (const char* name : {HudLayer::kBetChangedEvent, "X2_BTN_PRESSED_EVENT", "OPEN_PURCHASE_MINI_SHOP"}) {
            listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
                name, [this, name](engine::CustomEvent*) { events.push_back(name); }));
        }
        // The event's user data points to a bool that says whether the line is now empty. It is
        // copied here, during the dispatch, and the pointer is not kept.
        listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
            HudLayer::kInformationTextEvent,
            [this](engine::CustomEvent* event) { emptyLineReports.push_back(*static_cast<bool*>(event->getUserData())); }));
        javaPart->clear();
    }
    // The callbacks capture the fixture, so they are unregistered before its members go. Tests add
    // their own listeners to the same list and need no clean-up for them.
    ~HudLayerTest() override {
        for (engine::EventListener* listener : listeners) {
            scene->getEventDispatcher()->removeEventListener(listener);
        }
        hud->removeFromParent();
        soundEngine.getReelSpinMusic()->clear();
    }
    // Searches below the HUD only. A node outside it, such as a popup's button, has to be looked
    // up with find.
    template <class T>
    T* node(const std::string& name) const {
        return harness.findAs<T>("**/" + name, hud);
    }
    // Gives the last mode reported since the Java messages were cleared, or an empty string if
    // none was. Earlier values are overwritten, so a script that enters auto spin and leaves it
    // again gives "Default".
    std::string spinModeKey() const {
        std::string last;
        for (const auto& message : javaPart->messagesNamed("_setCrashlyticsCustomKey")) {
            const engine::ValueMap& params = message.params.asValueMap();
            if (params.at("key").asString() == "SpinMode") {
                last = params.at("value").asString();
            }
        }
        return last;
    }

    // The sound engine is built from the assets manager, so the manager must stay declared before
    // it.
    LevelAssetsManager levelAssets{settings->getGameplaySettingsData()};
    SoundEngine soundEngine{levelAssets, *player};
    RecordingFastSpin fastSpin;
    // The scene holds the HUD and this is a plain pointer. A test that replaces the HUD must store
    // the new one here, since the destructor removes whatever it points to.
    HudLayer* hud = nullptr;
    std::vector<engine::EventListener*> listeners;
    int spinEvents = 0;
    std::vector<std::string> events;
    std::vector<bool> emptyLineReports;
};

// The same HUD on each screen shape: the panels are scaled to the visible width.
class HudLayerOnScreensTest : public HudLayerTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The screen size goes into the harness options, so the parameter is read while the fixture is
    // being constructed, before any scene exists.
    HudLayerOnScreensTest() : HudLayerTest(test_support::onScreen(commonuitest::resourcesOptions(), GetParam())) {}
    float visibleWidth() const { return engine::Director::getInstance()->getVisibleSize().width; }
};

INSTANTIATE_TEST_SUITE_P(Screens, HudLayerOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

// One finger on the spin button, step by step: D down, H hold past the charge (particle life
// 1.5 s + 1 s), U release inside, C drag off and release (a cancel), R "RESET_SPIN_BUTTON",
// S release on the stop button.
TEST_P(HudLayerOnScreensTest, TouchScriptsOnTheSpinButtonGiveTheirEventsSoundsAndMode) {
    // The expected outcome of one script. The sounds are compared in order and in full, so an
    // additional sound fails the row as a missing one does.
    struct Case {
        const char* script;
        int spinEvents;
        std::vector<std::string> sounds;
        const char* spinMode;  // "" when never set
        bool autoSpin;
        unsigned pressedBursts;
    };
    const std::string charge = "NewHUD_Autospin_Sound";
    // A release inside gives the one spin event, and dragging off gives none, though "fx-spin"
    // sounds in both cases. The burst belongs to a plain press: "DHU" shows none because the hold
    // has switched to auto spin, while "DHRU" shows one because the reset in mid-hold turns the
    // release back into a plain one. "DHUS" keeps its single spin, as the stop button only ends
    // the mode.
    const Case cases[] = {
        {"DU", 1, {charge, "fx-spin"}, "", false, 1},
        {"DHU", 1, {charge, "fx-spin-auto", "fx-spin"}, "AutoSpin", true, 0},
        {"DHC", 0, {charge, "fx-spin-auto", "fx-spin"}, "Default", false, 0},
        {"DHUS", 1, {charge, "fx-spin-auto", "fx-spin"}, "Default", false, 0},
        {"DHRU", 1, {charge, "fx-spin-auto", "fx-spin"}, "Default", false, 1},
        {"DC", 0, {charge, "fx-spin"}, "Default", false, 1},
    };
    int touch = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // "DHU" leaves auto spin on, so each round starts by switching it off. The clearing has to
        // follow, or the mode reported by this call could be read as the script's own and the
        // empty mode expected for "DU" would fail.
        hud->activateAutoSpin(false);
        harness.stepSeconds(0.1);
        javaPart->clear();
        harness.audio().clear();
        spinEvents = 0;
        Button* spin = node<Button>("btnSpin");
        Button* stop = node<Button>("btnSpinAuto");
        auto* pressed = node<engine::ParticleSystem>("pressedSpinParticleEffect");
        const unsigned bursts = pressed->getResetCount();
        const engine::Vec2 at = spin->getWorldPosition();
        const engine::Vec2 away = at + engine::Vec2(600, 600);
        // A new touch number for each script keeps its finger apart from those of the earlier
        // ones.
        ++touch;
        for (const char* op = c.script; *op != 0; ++op) {
            switch (*op) {
                case 'D':
                    harness.touchDown(touch, at);
                    break;
                case 'H':
                    // The extra 0.1 s puts the hold clearly past the charge. The buttons have then
                    // already changed places although the finger is still down.
                    harness.stepSeconds(1.5 + 1.0 + 0.1);
                    EXPECT_FALSE(spin->isVisible());
                    EXPECT_FALSE(spin->isEnabled());
                    EXPECT_TRUE(stop->isVisible());
                    EXPECT_TRUE(stop->isEnabled());
                    break;
                case 'U':
                    // Released where the finger went down, even if the spin button is hidden by
                    // now; the release still has to reach it.
                    harness.touchUp(touch, at);
                    break;
                case 'C':
                    harness.touchMove(touch, away);
                    harness.touchUp(touch, away);
                    break;
                case 'R':
                    scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kResetSpinButtonEvent);
                    break;
                case 'S':
                    harness.tap(stop);
                    break;
            }
            // One frame after each letter lets the HUD act on it before the next one arrives.
            harness.step();
        }
        EXPECT_EQ(spinEvents, c.spinEvents);
        EXPECT_EQ(soundsPlayed(), c.sounds);
        EXPECT_EQ(spinModeKey(), c.spinMode);
        EXPECT_EQ(hud->isAutoSpinActivated(), c.autoSpin);
        EXPECT_EQ(spin->isVisible(), !c.autoSpin);
        EXPECT_EQ(stop->isVisible(), c.autoSpin);
        // The particle node keeps counting over all rows, so only the difference from the start of
        // this script matters.
        EXPECT_EQ(pressed->getResetCount() - bursts, c.pressedBursts);
    }
}

TEST_F(HudLayerTest, WinMessagesAndAmountsUseCommasAndTheirTexts) {
    BitmapText* message = node<BitmapText>("txtMessage");
    // An amount of zero empties the text instead of showing "0".
    hud->displayTotalWinAmount(0);
    EXPECT_EQ(node<BitmapText>("txtWinAmount")->getString(), "");
    // A multiplier of 1 is left out of the message; from the second call on 2 it appears as a
    // suffix.
    hud->displayTotalWinMessage(1500, 1);
    EXPECT_EQ(message->getString(), "GAME PAYS 1,500");
    hud->displayTotalWinMessage(1500, 2);
    EXPECT_EQ(message->getString(), "GAME PAYS 1,500 X2");
}

TEST_F(HudLayerTest, TheFreeSpinPanelShowsTheBetOrTheMultiplierAndTheStoredCount) {
    FreeSpinPanel& panel = hud->getFreeSpinPanel();
    // With a multiplier of 1 the panel shows the total bet in its place, so 5000 appears as
    // "5,000" under another label.
    panel.reinitSpinPanel(1, 5000);
    EXPECT_EQ(node<BitmapText>("txtMultiplierValue")->getString(), "5,000");
    EXPECT_EQ(node<BitmapText>("txtMultiplierLabel")->getString(), "TOTAL BET");
    panel.reinitSpinPanel(3, 5000);
    EXPECT_EQ(node<BitmapText>("txtMultiplierValue")->getString(), "x3");
    EXPECT_EQ(node<BitmapText>("txtMultiplierLabel")->getString(), "MULTIPLIER");
    // The animated 7 is followed at once by a stored 10. After the animation has had 1.1 s to end
    // and the panel is set up again, the 10 must be the number that remains.
    panel.animateSpinCountText(7);
    panel.updateSpinCountWithText(10);
    harness.stepSeconds(1.1);
    panel.reinitSpinPanel(1, 5000);
    EXPECT_EQ(node<BitmapText>("txtFreeSpinCount")->getString(), "10");
    EXPECT_EQ(node<BitmapText>("txtFreeSpinWinValue")->getString(), "");
    engine::RefPtr<engine::FiniteAction> appear = hud->getFreeSpinPanelAction(true);
    EXPECT_FLOAT_EQ(appear->getDuration(), 1.0f);
    // The event carries a pointer to the count, so the handler has two inputs to refuse: a
    // negative number, and no pointer at all.
    int negative = -1;
    expectViolation([&] { scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kUpdateFreeSpinCountEvent, &negative); },
                    "freeSpinCount must be positive");
    expectViolation([&] { scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kUpdateFreeSpinCountEvent); },
                    "Userdata should not be NULL");
}

// Unblocking restores the state found when the block was placed. With the HUD disabled beforehand
// it stays disabled, so a blocker cannot undo a disabling made by somebody else.
TEST_F(HudLayerTest, ABlockPlacedOnADisabledHudNeverEnablesIt) {
    for (bool enabledBefore : {true, false}) {
        SCOPED_TRACE(enabledBefore);
        hud->enableButtons(enabledBefore);
        HudLayerBlocker blocker(hud);
        blocker.blockHud();
        EXPECT_FALSE(hud->isMainMenuButtonEnabled());
        blocker.unblockHud();
        EXPECT_EQ(hud->isMainMenuButtonEnabled(), enabledBefore);
    }
}

TEST_F(HudLayerTest, TheBetButtonsWalkTheLadderAndKeepTheMaxBetFlag) {
    // One press: the index and flag it starts from, the index and flag it must leave, and the
    // sound it plays.
    struct Case {
        const char* button;
        int startIndex;
        int endIndex;
        bool startFlag;
        bool maxBetFlag;
        const char* sound;
    };
    // With bets [100, 200, 500] the top index is 2. Going from 1 to 2 sets the flag, and pressing
    // plus at 2 keeps the index but sets it as well. Minus clears the flag even at index 0, where
    // the bet cannot fall any further.
    const Case cases[] = {
        {"btnBetPlus", 0, 1, false, false, "fx-increase-bet"},
        {"btnBetPlus", 1, 2, false, true, "MaxBet_Button_Sound"},
        {"btnBetPlus", 2, 2, false, true, "MaxBet_Button_Sound"},
        {"btnBetMinus", 2, 1, true, false, "fx-decrease-bet"},
        {"btnBetMinus", 0, 0, true, false, "fx-decrease-bet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.startIndex));
        player->setPlayerCurrentBetIndex(c.startIndex);
        player->m_playerData.isMaxBetSelected = c.startFlag;
        // The start flag is written straight into the player's data, so it is backed up here
        // before the press changes it.
        player->backupUser();
        hud->updateBet();
        events.clear();
        harness.audio().clear();
        const unsigned bursts = node<engine::ParticleSystem>("maxBetParticleEffect")->getResetCount();
        // Both ends of the ladder are disabled buttons, so the press goes to the handler itself.
        hud->enableButtons(true);
        if (std::string(c.button) == "btnBetPlus") {
            hud->btnBetPlusTapped(nullptr, engine::ui::Widget::TouchEventType::Ended);
        } else {
            hud->btnBetMinusTapped(nullptr, engine::ui::Widget::TouchEventType::Ended);
        }
        EXPECT_EQ(player->getPlayerCurrentBetIndex(), c.endIndex);
        EXPECT_EQ(player->m_playerData.isMaxBetSelected, c.maxBetFlag);
        // The start flag serves as the default for a missing key. In the four rows where the flag
        // changes, a press that stored nothing would therefore fail here.
        EXPECT_EQ(engine::KeyValueStore::getInstance()->getBool("player_max_bet_key", c.startFlag),
                  c.maxBetFlag);
        EXPECT_EQ(countSound(c.sound), 1u);
        EXPECT_EQ(node<engine::ParticleSystem>("maxBetParticleEffect")->getResetCount() - bursts,
                  std::string(c.sound) == "MaxBet_Button_Sound" ? 1u : 0u);
        // Exactly one event for a press, also at the two ends of the ladder where the index stays
        // the same.
        EXPECT_EQ(events, std::vector<std::string>{HudLayer::kBetChangedEvent});
        EXPECT_EQ(node<BitmapText>("txtBetValue")->getString(),
                  TextUtils::formatWithCommas(player->getPlayerCurrentBet(), -1));
        harness.stepSeconds(1.1);
    }
}

// The player starts at index 0, so one tap climbs two steps to the top bet. The second tap clears
// the flag alone: the index stays 2, and the sound is the ordinary click.
TEST_F(HudLayerTest, TheMaxBetBoxJumpsToTheTopAndUncheckingKeepsTheBet) {
    auto* box = node<engine::ui::CheckBox>("maxBetCheckbox");
    harness.tap(box);
    EXPECT_EQ(player->getPlayerCurrentBetIndex(), 2);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(countSound("MaxBet_Button_Sound"), 1u);
    harness.tap(box);
    EXPECT_EQ(player->getPlayerCurrentBetIndex(), 2);
    EXPECT_FALSE(player->m_playerData.isMaxBetSelected);
    EXPECT_EQ(countSound("btn-click"), 1u);
}

// While a bet is fixed, a press that reaches either handler is a violation and not a silent no-op,
// so callers have to keep both buttons disabled.
TEST_F(HudLayerTest, AFixedBetForbidsTheBetButtons) {
    player->setFixedBet(1000);
    expectViolation([&] { hud->btnBetMinusTapped(nullptr, engine::ui::Widget::TouchEventType::Ended); },
                    "btnBetMinus should be disabled when fixed bet is set");
    expectViolation([&] { hud->btnBetPlusTapped(nullptr, engine::ui::Widget::TouchEventType::Ended); },
                    "btnBetPlus should be disabled when fixed bet is set");
    player->clearFixedBet();
}

TEST_F(HudLayerTest, EnablingKeepsTheLadderEndGreyAndRestartsTheAttentionEffect) {
    auto* attention = node<engine::ParticleSystem>("attentionSpinParticleEffect");
    hud->enableButtons(false);
    const unsigned resets = attention->getResetCount();
    // The attention effect comes back after about 5 s of enabled controls, so 5.1 s is just long
    // enough to see it, or to see that it was cancelled.
    harness.stepSeconds(5.1);
    EXPECT_EQ(attention->getResetCount(), resets) << "cancelled while disabled";
    hud->enableButtons(true);
    // The bet index is 0, so enabling the HUD must leave minus grey and disabled while plus
    // becomes usable.
    EXPECT_EQ(node<Button>("btnBetMinus")->getColor(), engine::Color3B(192, 192, 192));
    EXPECT_FALSE(node<Button>("btnBetMinus")->isEnabled());
    EXPECT_TRUE(node<Button>("btnBetPlus")->isEnabled());
    harness.stepSeconds(5.1);
    EXPECT_EQ(attention->getResetCount(), resets + 1);
}

TEST_F(HudLayerTest, TheFastSpinBoxStartsFromTheStoredChoiceAndStoresEveryToggle) {
    EXPECT_EQ(fastSpin.choices, std::vector<bool>{false});
    // The stored choice is read when a HUD is created, so a second one is needed to see it start
    // from true. The old HUD leaves the scene first, or lookups and taps could meet two boxes.
    hud->removeFromParent();
    player->setIsFastSpinSelected(true);
    hud = HudLayer::create(*player, soundEngine, experience, fastSpin);
    scene->addChild(hud);
    auto* box = node<engine::ui::CheckBox>("fastSpinCheckBox");
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(fastSpin.choices.back(), true);
    // Switching off plays the ordinary click and switching on the sound of its own; both
    // directions are stored in the player and reported to the fast-spin receiver.
    harness.tap(box);
    EXPECT_FALSE(player->getIsFastSpinSelected());
    EXPECT_EQ(fastSpin.choices.back(), false);
    EXPECT_EQ(countSound("btn-click"), 1u);
    harness.tap(box);
    EXPECT_TRUE(player->getIsFastSpinSelected());
    EXPECT_EQ(countSound("Fast_Button_Sound"), 1u);
}

TEST_F(HudLayerTest, TheTwoTimesWinButtonTakesPressesOnlyWhileShown) {
    Button* gamble = node<Button>("btnGamble");
    // The handler is called directly while the button is hidden, and no event may come out of it.
    hud->btn2xWinPressed(gamble, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_TRUE(events.empty());
    hud->show2xWinButton();
    EXPECT_EQ(customEvents(), std::vector<std::string>{"2xWinButtonShown=1"});
    // The animation runs as an action on the button's grandparent, filed under that node's own
    // tag.
    engine::Node* gambleRoot = gamble->getParent()->getParent();
    auto* timeline = dynamic_cast<engine::Timeline*>(gambleRoot->getActionByTag(gambleRoot->getTag()));
    ASSERT_NE(timeline, nullptr);
    // The end frame tells which part is playing: "Appear" first, then "Idle", which has taken over
    // by the time 1.5 s have passed.
    EXPECT_EQ(timeline->getEndFrame(), timeline->getAnimation("Appear")->endFrame);
    harness.stepSeconds(1.5);
    EXPECT_TRUE(timeline->isPlaying()) << "Idle loops";
    EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimation("Idle")->startFrame);
    hud->btn2xWinPressed(gamble, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(timeline->getStartFrame(), timeline->getAnimation("Disappear")->startFrame);
    EXPECT_EQ(events, std::vector<std::string>{"X2_BTN_PRESSED_EVENT"});
    EXPECT_EQ(uiEvents(), std::vector<std::string>{"btnGamble/hud_layer/button/click"});
    EXPECT_EQ(customEvents().back(), "2xWinButtonTapped=1");
    // "Disappear" has only just begun, yet this second press is already ignored, so a quick double
    // tap doubles the win request only once.
    hud->btn2xWinPressed(gamble, engine::ui::Widget::TouchEventType::Ended);
    EXPECT_EQ(events.size(), 1u) << "hidden again";
}

TEST_F(HudLayerTest, AWinMessageRightAfterABetPressIsDroppedButClearingStillWorks) {
    BitmapText* message = node<BitmapText>("txtMessage");
    // The bet text holds the line for about a second. A win message that comes in this time is
    // dropped and not queued, so after the 1.05 s below it has to be sent again to appear.
    hud->displayUpdateBetTexts();
    hud->displayTotalWinMessage(1500, 1);
    EXPECT_EQ(message->getString(), "BET MORE TO LEVEL UP FASTER");
    emptyLineReports.clear();
    // Clearing gets through despite the held line, and listeners are told with true that it is now
    // empty.
    hud->clearMessage();
    EXPECT_EQ(message->getString(), "");
    EXPECT_EQ(emptyLineReports, std::vector<bool>{true});
    harness.stepSeconds(1.05);
    hud->displayTotalWinMessage(1500, 1);
    EXPECT_EQ(message->getString(), "GAME PAYS 1,500");
    auto* background = node<engine::ui::ImageView>("imgNotificationBg");
    EXPECT_TRUE(background->isVisible());
    // The background is as wide as the scaled text plus its own height, which leaves half a height
    // on each side: a text 300 wide over a background 40 high gives 340.
    EXPECT_FLOAT_EQ(background->getContentSize().width,
                    message->getContentSize().width * message->getScaleX() + background->getContentSize().height);
}

TEST_F(HudLayerTest, TheBadgeLookShrinksAndTintsTheWinAndComesBack) {
    BitmapText* win = node<BitmapText>("txtWinAmount");
    hud->winInBadgeMode(true);
    EXPECT_FLOAT_EQ(win->getScale(), 0.75f);
    EXPECT_EQ(win->getAnchorPoint(), engine::Vec2(0.5f, 0.42f));
    EXPECT_EQ(win->getColor(), engine::Color3B(255, 234, 119));
    // Leaving the badge look must restore all three properties: full scale, centred anchor and
    // white.
    hud->winInBadgeMode(false);
    EXPECT_FLOAT_EQ(win->getScale(), 1.0f);
    EXPECT_EQ(win->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(win->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(HudLayerTest, EveryRubyItemSendsTwelveStaggeredGemsAndItsFirstMovesTheExperience) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("HUD.plist");
    SlotTile ruby;
    ruby.id = 20;
    ruby.name = "Ruby";
    ruby.extraFlags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    std::vector<RubySpinItem*> items;
    // Two items, so that the count shows twelve gems for each and not twelve in all.
    for (float x : {300.0f, 700.0f}) {
        RubySpinItem* item = RubySpinItem::create(SimulationTile(&ruby, 1), SlotTileView(), engine::Size(100, 100), 0);
        ASSERT_NE(item, nullptr);
        item->setScale(1.0f);
        item->setAnchorPoint(engine::Vec2(0, 0));  // the box from its position up and right
        item->setContentSize(engine::Size(100, 100));
        item->setPosition(engine::Vec2(x, 500));
        scene->addChild(item);
        items.push_back(item);
    }
    // The gems are sprites placed directly under the HUD, so they are found by type among its
    // children. The exact count of 24 holds because no other direct child is a sprite.
    auto gems = [this] {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : hud->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                found.push_back(sprite);
            }
        }
        return found;
    };
    hud->playRubyTileXpCollectAnimations(items, 0, 500);
    ASSERT_EQ(gems().size(), 24u);
    EXPECT_FLOAT_EQ(gems()[0]->getScale(), 0.12f);
    // The first item's box runs from (300, 500) to (400, 600), so its gems start at the centre,
    // (350, 550).
    EXPECT_EQ(gems()[0]->getPosition(), engine::Vec2(350, 550));
    harness.step();
    EXPECT_TRUE(gems()[0]->isVisible());
    EXPECT_FALSE(gems()[2]->isVisible()) << "the third gem leaves after 0.1 s";
    harness.stepSeconds(0.75);
    EXPECT_EQ(gems().size(), 24u) << "no gem has arrived before 0.8 s";
    // About 1.47 s have now passed. With gems 0.05 s apart the twelfth leaves at 0.55 s and
    // arrives at 1.35 s, so both items must send their gems side by side to be done by now.
    harness.stepSeconds(0.7);
    EXPECT_TRUE(gems().empty());
    // 500 of 1000 is 50 %, which the bar takes 2 s to fill. It began when the first gem arrived at
    // about 0.8 s, so it is full before this wait ends.
    harness.stepSeconds(2.0);
    EXPECT_EQ(node<BitmapText>("txtRubyProgressPercentageBig")->getString(), "50%");
    for (RubySpinItem* item : items) {
        item->removeFromParent();
    }
}

TEST_P(HudLayerOnScreensTest, TheLowCoinsPopupLowersTheBetOrOpensTheMiniShop) {
    player->setPlayerCurrentBetIndex(2);
    // Adding the difference sets the credits to exactly 250: too few for the bet of 500, enough
    // for 200.
    player->changeCreditsBy(250 - player->getCurrentCredits(), false, false, false);
    for (const char* answer : {"btnNo", "btnYes"}) {
        SCOPED_TRACE(answer);
        events.clear();
        hud->showLowCoinsPopup();
        // The popup needs time to open before its button can be tapped, and after the tap time to
        // close before the next round.
        harness.stepSeconds(1.0);
        ASSERT_NE(find<Button>(answer), nullptr);
        harness.tap(find<Button>(answer));
        harness.stepSeconds(1.5);
        if (std::string(answer) == "btnNo") {
            EXPECT_EQ(player->getPlayerCurrentBetIndex(), 1);
            EXPECT_EQ(events, std::vector<std::string>{HudLayer::kBetChangedEvent});
        } else {
            // The bet is still at index 1 from the "btnNo" round. "btnYes" must leave it there and
            // ask for the shop alone, with no bet event.
            EXPECT_EQ(player->getPlayerCurrentBetIndex(), 1);
            EXPECT_EQ(events, std::vector<std::string>{"OPEN_PURCHASE_MINI_SHOP"});
        }
    }
}

TEST_P(HudLayerOnScreensTest, TheWheelButtonShowsOnlyWhileTheSpeedUpRunsAndPressesOnlyWithEnabledControls) {
    int wheelStarts = 0;
    listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
        EventNames::START_HOME_WHEEL_SPIN, [&](engine::CustomEvent* event) {
            EXPECT_EQ(event->getUserData(), nullptr);
            ++wheelStarts;
        }));
    // -1 leaves the key unset and 0 stores false; neither may produce a button.
    for (int flag : {-1, 0}) {
        SCOPED_TRACE(flag);
        if (flag >= 0) {
            engine::KeyValueStore::getInstance()->setBool(BonusWheelManager::kSpeedUpActiveKey, flag == 1);
        }
        BonusWheelManager manager(hud);
        EXPECT_EQ(BonusGameWheelSpinHandler::getGameSceneButton(), nullptr);
    }
    engine::KeyValueStore::getInstance()->setBool(BonusWheelManager::kSpeedUpActiveKey, true);
    {
        // The block ends the manager's life before the last check, which expects the button to be
        // gone with it.
        BonusWheelManager manager(hud);
        auto* button = dynamic_cast<Button*>(BonusGameWheelSpinHandler::getGameSceneButton());
        ASSERT_NE(button, nullptr);
        const BonusWheelGameSceneButton* wheelButton = BonusGameWheelSpinHandler::getGameSceneButtonLayer();
        EXPECT_EQ(wheelButton->getParent(), hud);
        EXPECT_EQ(wheelButton->getWheelNode()->getPosition(), hud->getBonusWheelButtonPosition());
        // Exactly over its place in the scaled bottom panel, whatever the screen's width.
        const engine::Node* place = node<engine::Node>("bonusWheelButtonNode");
        // The button hangs on the HUD while its place is inside the scaled panel, so both are
        // compared in world coordinates.
        EXPECT_EQ(button->getWorldPosition(), place->getParent()->toWorldSpace(place->getPosition()));
        EXPECT_FLOAT_EQ(node<engine::Node>("topPanel")->getBoundingBox().size.width, visibleWidth());
        // The button follows the HUD's enabling: the tap on disabled controls is lost and not kept
        // for later, so the count is 1 after the second tap.
        hud->enableButtons(false);
        harness.tap(button);
        EXPECT_EQ(wheelStarts, 0);
        hud->enableButtons(true);
        harness.tap(button);
        EXPECT_EQ(wheelStarts, 1);
    }
    EXPECT_EQ(BonusGameWheelSpinHandler::getGameSceneButton(), nullptr) << "hidden when the manager ends";
}

TEST_P(HudLayerOnScreensTest, TheSpecialOfferButtonSitsInTheTopCornerAndReportsItsKind) {
    std::vector<int> pressedKinds;
    listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
        "ON_SPECIAL_OFFER_BUTTON_PRESSED", [&](engine::CustomEvent* event) {
            pressedKinds.push_back(static_cast<int>(*static_cast<SpecialOfferType*>(event->getUserData())));
        }));
    // The search path and both offer tables are set before the button is created, so that it finds
    // its resources and an offer to show.
    engine::FileUtils::getInstance()->addSearchPath(SpecialOfferHandler::kResourcesFolder);
    offertables::useButton({{"Offers", engine::Value(engine::ValueVector{engine::Value("WinMultiplier")})}});
    offertables::useOffers({engine::Value(offertables::offerRow("WinMultiplier"))});
    hud->showSpecialOfferButton();
    SpecialOfferButton* button = hud->getSpecialOfferButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), hud->getTopBar());
    const engine::Size b = button->getBoundingBox().size;
    const engine::Size p = hud->getTopBar()->getParent()->getContentSize();
    // The offset is taken from the button's own size: for a 100 by 100 button in a 1000 by 600
    // parent the position is (910, 553). The parent measured is the top bar's, although the button
    // is a child of the top bar.
    EXPECT_EQ(button->getPosition(), engine::Vec2(p.width - 0.9f * b.width, p.height - 0.47f * b.height));
    harness.stepSeconds(1);  // the first update shows it with the one offer on it
    ASSERT_TRUE(button->isShown());
    harness.tap(button->getButton());
    // The event's user data points to the offer's type, compared here as its number, which is 2
    // for "WinMultiplier".
    EXPECT_EQ(pressedKinds, std::vector<int>{2});
    hud->enableButtons(false);
    EXPECT_FALSE(button->getButton()->isEnabled());
    // A HUD accepts this call once; the second is a violation even though the button is disabled
    // at this point.
    expectViolation([&] { hud->showSpecialOfferButton(); },
                    "!m_button && \"Button already exists. Do not call it twice per scene\"");
}

TEST_P(HudLayerOnScreensTest, TheInfoAndBackActionsAndTheBannerMove) {
    std::vector<std::string> opened;
    for (const char* name : {"OPEN_PAY_TABLE_POPUP", "OPEN_LOADING_SCENE_FOR_MAIN_MENU"}) {
        listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
            name, [&opened, name](engine::CustomEvent*) { opened.push_back(name); }));
    }
    harness.tap(node<Button>("btnInfo"));
    EXPECT_EQ(uiEvents(), std::vector<std::string>{"btnInfo/hud_layer/button/click"});
    // Going back disables the menu button as well, so the player cannot ask for the main menu
    // again while it is loading.
    hud->backButtonPressed();
    EXPECT_FALSE(hud->isMainMenuButtonEnabled());
    EXPECT_EQ(opened, (std::vector<std::string>{"OPEN_PAY_TABLE_POPUP", "OPEN_LOADING_SCENE_FOR_MAIN_MENU"}));

    auto* bottom = node<engine::Node>("bottomPanel");
    const engine::Vec2 home = bottom->getPosition();
    // The adjustment is an offset added to the panel's position, so the discard has to take back
    // exactly this amount, and only once.
    hud->adjustForBannerView(engine::Vec2(0, 90));
    EXPECT_EQ(bottom->getPosition(), home + engine::Vec2(0, 90));
    hud->discardBannerViewAdjustment();
    hud->discardBannerViewAdjustment();
    EXPECT_EQ(bottom->getPosition(), home) << "a second discard moves nothing";
}

}  // namespace
}  // namespace hudtest
