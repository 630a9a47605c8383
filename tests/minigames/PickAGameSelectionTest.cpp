/*
 * Checks the popup in which the player picks one of two to four game modes, from the look of its
 * cards to the moment the choice is reported. `show` opens it with cards made by `cardOf`,
 * `choose` taps one, and the callback appends the chosen index to `picked`. After a tap the popup
 * flashes, moves the cards, waits and disappears before it reports, so the tests step frames to
 * land between these stages. One test runs the pick from its game command, and a parameterised
 * fixture repeats the centring check on several screen sizes.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/ScreenSizes.h"
#include "MiniGameLayerTest.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "commands/gamemodes/PickAGameModeCommand.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ViewManager.h"
#include "engine/app/Director.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/BitmapText.h"
#include "level/data/LevelData.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/parser/LevelParser.h"
#include "minigames/PickAGameSelection.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

// Nothing to remove, but the base destructor calls this pointer unconditionally, so it must not be
// null.
void keepSearchPaths() {}

constexpr const char* kPicture = "Common_Coin.png";  // 64 x 64
// At 60 frames a second 0.67 s is 40.2 frames, rounded up so that the move has ended.
constexpr int kSelectMoveFrames = 41;                 // 0.67 s
// The flash runs from timeline frame 101 up to "Disappear" at 121.
constexpr int kTouchEffectFrames = 20;

// Builds a card whose values follow from its index, so that data shown on the wrong card is
// noticed. Index 1 gives "Mode 1", 20 free spins and a multiplier of 3. The second optional text
// stays empty on purpose of the test that expects a blank there.
PickAGameCardInfo cardOf(int index) {
    PickAGameCardInfo card;
    card.gameModeNameToDisplay = "Mode " + std::to_string(index);
    card.imageName = kPicture;
    card.subtitle = "spins " + std::to_string(index);
    card.freeSpinCount = 10 * (index + 1);
    card.optionalText1 = "first";
    card.multiplier = index + 2;
    return card;
}

std::vector<PickAGameCardInfo> cards(int count) {
    std::vector<PickAGameCardInfo> result;
    for (int i = 0; i < count; ++i) {
        result.push_back(cardOf(i));
    }
    return result;
}

// The card pick on the game's own scene and texts, over a popup layer of a running scene.
class PickAGameSelectionTest : public MiniGameLayerTest {
protected:
    explicit PickAGameSelectionTest(const engine::Size& frameSize = {2048, 1152})
        : MiniGameLayerTest(&keepSearchPaths, frameSize) {
        engine::FileUtils::getInstance()->addSearchPath("gfx/CSB/");
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("CommonResource8.plist");
        popupLayer = engine::Layer::create();
        scene->addChild(popupLayer, 3, ViewManager::POPUP_LAYER_NAME);
    }
    // The frame cache and the texts are shared beyond this fixture, so what the constructor loaded
    // is taken out again before the base class tears down.
    ~PickAGameSelectionTest() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(engine::FileUtils::getInstance()->fullPathFor("CommonResource8.plist"));
        LocalizationHandler::reset();
    }

    // Expects the popup to be accepted, then waits until its entrance is over. The result is null
    // if no popup is on the layer.
    PickAGameSelection* show(int count) {
        EXPECT_TRUE(PickAGameSelection::displayPickAGameMode(popupLayer, cards(count),
                                                             [this](int index) { picked.push_back(index); }));
        harness.step(45);  // appeared
        return shown();
    }
    PickAGameSelection* shown() const {
        for (engine::Node* child : popupLayer->getChildren()) {
            if (auto* popup = dynamic_cast<PickAGameSelection*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }
    engine::Node* inCard(int card, const std::string& path) {
        return harness.find("**/container" + std::to_string(card + 1) + "/box/**/" + path, popupLayer);
    }
    std::string text(int card, const std::string& name) {
        return dynamic_cast<engine::ui::BitmapText*>(inCard(card, name))->getString();
    }
    void choose(int card, const std::string& widget = "background") { ASSERT_TRUE(harness.tap(inCard(card, widget))); }

    engine::Layer* popupLayer = nullptr;
    std::vector<int> picked;
};

TEST_F(PickAGameSelectionTest, TheCardsTakeTheirPlacesAndEachVisibleOneSoundsAsItAppears) {
    const struct {
        int count;
        const char* row;  // the node the row's x comes from; none for four cards
    } cases[] = {{2, "position_2_boxes"}, {3, "position_3_boxes"}, {4, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The recorder keeps the sounds of earlier showings, so each case compares with the count
        // before it: the total goes from 2 to 5 to 9.
        const size_t sounds = opens(PickAGameSelection::kAppearSound);
        PickAGameSelection* popup = show(c.count);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getCardBoxes().size(), static_cast<size_t>(c.count));
        for (int place = 0; place < 4; ++place) {
            // Unused places stay in the scene but hidden: with three cards, places 0 to 2 are
            // visible and place 3 is not.
            EXPECT_EQ(harness.find("**/container" + std::to_string(place + 1), popup)->isVisible(), place < c.count);
        }
        const float rowX = harness.find("**/container_all_boxes", popup)->getPositionX();
        EXPECT_FLOAT_EQ(rowX, c.row != nullptr ? harness.find(std::string("**/") + c.row, popup)->getPositionX() : 144.0f);
        EXPECT_EQ(opens(PickAGameSelection::kAppearSound), sounds + static_cast<size_t>(c.count));
        choose(0);
        // The choice is reported about 124 frames after the tap, so 200 leave the layer empty for
        // the next case.
        harness.step(200);
    }
    EXPECT_EQ(picked, (std::vector<int>{0, 0, 0}));
}

TEST_F(PickAGameSelectionTest, ACardShowsItsModeAndItsPictureFillsItsBounds) {
    ASSERT_NE(show(3), nullptr);
    EXPECT_EQ(text(1, "txtTitle"), "Mode 1");
    EXPECT_EQ(text(1, "txtSubTitle"), "spins 1");
    EXPECT_EQ(text(1, "txtFreeSpinNumber"), "20");
    EXPECT_EQ(text(1, "txtFreeSpin"), LocalizationHandler::getLocalizedValue("pick_a_game_free_spins_text", 0));
    EXPECT_EQ(text(1, "txtOption1"), "first");
    EXPECT_EQ(text(1, "txtOption2"), "");
    // The number and the append text, with nothing between.
    EXPECT_EQ(text(1, "txtMultiplierValue"),
              "3" + LocalizationHandler::getLocalizedValue("pick_a_game_multiplier_count_append_text", 0));
    EXPECT_EQ(text(1, "startButton/label"), LocalizationHandler::getLocalizedValue("pick_a_game_start_button", 0));
    // A 64 x 64 picture in bounds of 300 x 180 grows until its height meets them.
    auto* picture = dynamic_cast<engine::Sprite*>(inCard(1, "displayImage"));
    // The width would allow 300 / 64, about 4.69, and the height 180 / 64, about 2.81. The smaller
    // factor is used, so the whole picture fits.
    EXPECT_FLOAT_EQ(picture->getScale(), 180.0f / 64.0f);
}

TEST_F(PickAGameSelectionTest, TheStartButtonOfTheThirdCardChoosesIt) {
    ASSERT_NE(show(4), nullptr);
    choose(2, "startButton");
    harness.step(200);
    EXPECT_EQ(picked, std::vector<int>{2});
}

// Steps through the whole exit and checks each stage just after it should have begun or ended. The
// step counts build on each other, so a change to one shifts all the checks behind it.
TEST_F(PickAGameSelectionTest, AChoiceFlashesMovesTheCardsAwayThenEndsTheMusicAndTheChoiceComesLast) {
    PickAGameSelection* popup = show(3);
    ASSERT_NE(popup, nullptr);
    engine::Node* chosen = popup->getCardBoxes()[1];
    engine::Node* other = popup->getCardBoxes()[2];
    const float otherX = other->getPositionX();
    choose(1);
    EXPECT_EQ(popup->getSelectedCardIndex(), 1);
    EXPECT_EQ(opens(PickAGameSelection::kClickSound), 1u);
    // The timeline's start frame tells which of its animations is playing.
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 101) << "TouchEffect";
    harness.step(kTouchEffectFrames + 1);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u) << "the cards move once the flash has ended";
    // Thirty-one frames are just over half a second, by which time the cards not chosen have
    // dropped straight down and faded, while the chosen one is still moving.
    harness.step(31);
    EXPECT_FLOAT_EQ(other->getPositionX(), otherX);
    EXPECT_FLOAT_EQ(other->getPositionY(), -1000.0f);
    EXPECT_EQ(other->getOpacity(), 0);
    EXPECT_FALSE(other->isVisible());
    // The remaining 10 of the 41 frames complete the chosen card's slide.
    harness.step(kSelectMoveFrames - 31);
    const engine::Director* director = engine::Director::getInstance();
    // Compared in world coordinates, because the card's own position is relative to the row that
    // holds it. The visible origin is added since the visible area need not start at 0.
    EXPECT_NEAR(chosen->getWorldPosition().x, director->getVisibleOrigin().x + director->getVisibleSize().width / 2,
                1.0f);
    EXPECT_EQ(opens(PickAGameSelection::kFadeOutSound), 0u) << "the chosen card waits half a second";
    harness.step(31);
    EXPECT_EQ(opens(PickAGameSelection::kFadeOutSound), 1u);
    EXPECT_EQ(opens(PickAGameSelection::kOutroSound), 1u);
    EXPECT_EQ(popup->getTimeline()->getStartFrame(), 121) << "Disappear";
    // The choice is held back until the disappearing animation has played and the popup has gone.
    EXPECT_TRUE(picked.empty());
    harness.step(31);
    EXPECT_EQ(picked, std::vector<int>{1});
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(PickAGameSelectionTest, ASecondCardReleasedAfterTheChoiceChangesNothing) {
    PickAGameSelection* popup = show(2);
    ASSERT_NE(popup, nullptr);
    // Both places are read before the first touch, and both fingers are down before either lifts.
    // The first release makes the choice; the second ends on a card that was pressed while a
    // choice was still open, and must be ignored.
    const engine::Vec2 first = inCard(0, "background")->getWorldPosition();
    const engine::Vec2 second = inCard(1, "background")->getWorldPosition();
    ASSERT_TRUE(harness.touchDown(1, first));
    ASSERT_TRUE(harness.touchDown(2, second));
    harness.touchUp(1, first);
    harness.touchUp(2, second);
    EXPECT_EQ(popup->getSelectedCardIndex(), 0);
    EXPECT_EQ(opens(PickAGameSelection::kClickSound), 1u);
    harness.step(200);
    EXPECT_EQ(picked, std::vector<int>{0});
}

TEST_F(PickAGameSelectionTest, OnlyAChoiceEndsIt) {
    ASSERT_NE(show(2), nullptr);
    harness.pressBack();
    harness.step(120);
    EXPECT_NE(shown(), nullptr);
    EXPECT_TRUE(picked.empty());
}

TEST_F(PickAGameSelectionTest, FewerThanTwoOrMoreThanFourCardsAreRefused) {
    // These are the counts just outside the range of 2 to 4, and the empty list. A refusal returns
    // false, adds no popup and never calls back.
    for (int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(PickAGameSelection::displayPickAGameMode(popupLayer, cards(count), [this](int index) {
            picked.push_back(index);
        }));
    }
    harness.step(60);
    EXPECT_EQ(popupLayer->getChildrenCount(), 0u);
    EXPECT_TRUE(picked.empty());
}

// The landed command opens the real popup: the chosen card's mode is the one the transition enters.
TEST_F(PickAGameSelectionTest, TheChosenCardBecomesTheModeOfTheNextTransition) {
    // The level parser is constructed from this object, so it is declared first and outlives it.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser(bonusGameParser);
    parser.parseLevelDataFromText(R"({
        "MinEngineVersion": "1.0.0",
        "GameModes": [
            {"Name": "Default", "Properties": {}},
            {"Name": "FreeSpins", "Properties": {"FreeSpinCount": 3}},
            {"Name": "BigSpins", "Properties": {"FreeSpinCount": 8, "Multiplier": [3]}}
        ],
        "RowCountsPerReel": {"Default": [3, 3, 3, 3, 3]},
        "Winlines": {"Default": [[1, 1, 1, 1, 1]]},
        "Tiles": [{"Name": "Plain", "ItemKey": 1, "Probability": {"Default": 1}}],
        "Triggers": []
    })");
    LevelData level = parser.getLevelData();
    GameModeManager modes;
    modes.setLevelData(&level, nullptr);
    TriggerTransition transition;
    transition.priority = 1;
    transition.tileId = 1;
    // Starts out as "FreeSpins", so finding "BigSpins" at the end proves that the choice replaced
    // it.
    transition.gameMode = modes.createGameModeWithDefaultGameModeProperties("FreeSpins");
    transition.transitionType = TransitionType::PickAGameModePopup;
    // The order of the names is the order of the cards: "FreeSpins" is card 0 and "BigSpins" card
    // 1.
    transition.gameModeOptions = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"FreeSpins", "BigSpins"});
    modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);

    const PickAGameModeCommand::OptionViews views{
        {1, {{"FreeSpins", GameModeOptionViewData{kPicture, "Free Spins", "three spins", {"a"}}},
             {"BigSpins", GameModeOptionViewData{kPicture, "Big Spins", "eight spins", {}}}}}};
    auto command = std::make_shared<PickAGameModeCommand>(modes, views);
    int completed = 0;
    command->setCompleteCallback([&completed] { ++completed; });
    command->start();
    harness.step(45);
    ASSERT_NE(shown(), nullptr);
    // The 8 is the mode's FreeSpinCount in the level data; the view data above holds no number.
    EXPECT_EQ(text(1, "txtFreeSpinNumber"), "8");
    choose(1);
    harness.step(200);
    // The command completes once, after the popup has reported, and the pending transition already
    // holds the new mode by then.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(modes.getPendingTriggerTransitionContainer().getNextTriggerTransition().gameMode->getName(), "BigSpins");
}

// The chosen card slides to the middle of the visible area of every screen.
class PickAGameSelectionOnScreenTest : public PickAGameSelectionTest,
                                       public ::testing::WithParamInterface<engine::Size> {
protected:
    // Passes the screen size of the current parameter down to the harness, which needs it at
    // construction.
    PickAGameSelectionOnScreenTest() : PickAGameSelectionTest(GetParam()) {}
};

TEST_P(PickAGameSelectionOnScreenTest, TheChosenCardEndsInTheMiddle) {
    PickAGameSelection* popup = show(4);
    ASSERT_NE(popup, nullptr);
    engine::Node* chosen = popup->getCardBoxes()[3];
    choose(3);
    // Flash and slide with a frame to spare for each: 20 + 1 + 41 + 1 = 63 frames after the tap.
    // The card is then at rest in the middle and the popup has not yet begun to disappear.
    harness.step(kTouchEffectFrames + 1 + kSelectMoveFrames + 1);
    const engine::Director* director = engine::Director::getInstance();
    EXPECT_NEAR(chosen->getWorldPosition().x, director->getVisibleOrigin().x + director->getVisibleSize().width / 2,
                1.0f);
    harness.step(120);
    EXPECT_EQ(picked, std::vector<int>{3});
}

INSTANTIATE_TEST_SUITE_P(Screens, PickAGameSelectionOnScreenTest,
                         ::testing::ValuesIn(test_support::screenSizes()), test_support::screenSizeName);

}  // namespace
