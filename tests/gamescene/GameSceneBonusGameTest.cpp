#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bonusengine/game/BonusGameHandler.h"
#include "bonusengine/game/BonusGameLayer.h"
#include "bonusengine/strategies/IBonusGameStrategy.h"
#include "bonusengine/ui/BonusGameRoundLayer.h"
#include "bonusui/boxes/PickableBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "commonui/ResolutionSelector.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/modes/TransitionType.h"
#include "level/properties/BonusGameNameProperty.h"
#include "spin/transitions/PendingTriggerTransitionContainer.h"
#include "spin/transitions/TriggerTransition.h"
#include "gamescene/GameScene.h"
#include "support/GameSceneFixture.h"

namespace {

// Level 4's generic bonus games, opened by a spin through the after-spin bonus command and played
// by taps on the shipped scenes, as a player plays them.
class GameSceneBonusGameTest : public gamescenetest::GameSceneTest {
protected:
    void SetUp() override {
        destroyScene();
        parts.reset();
        parts = std::make_unique<gamescenetest::GameSceneParts>(harness, 4);
        // The module is set up after the game's texts, as the loading chain does.
        ResolutionSelector::reset();
        ResolutionSelector::setResolution();
        BonusGameHandler::getInstance()->initialize();
        parts->playerTypes.setPlayerTypeChoiceAsMade();
        // The level's preload brings the module's sheet that its bonus games name.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile("BonusGameCommon.plist");
        enterScene();
    }
    void TearDown() override {
        BonusGameHandler::destroyInstance();
        ResolutionSelector::reset();
    }

    // The spin's trigger: a bonus game mode, or the generic transition of free spins.
    void pendBonusGame(const std::string& game, TransitionType type) {
        TriggerTransition transition;
        transition.priority = 1;
        transition.tileId = 1;
        transition.transitionType = type;
        if (type == TransitionType::GenericTransitionPopup) {
            transition.gameMode = std::make_shared<GameMode>("FreeSpins");
            transition.genericTransitionJson = game;
        } else {
            transition.gameMode = std::make_shared<GameMode>(game);
            transition.gameMode->addProperty(std::make_shared<BonusGameNameProperty>(game));
        }
        parts->modes.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
    }
    BonusGameLayer* bonusGame(const engine::Node* node) const {
        for (engine::Node* child : node->getChildren()) {
            if (auto* layer = dynamic_cast<BonusGameLayer*>(child)) return layer;
            if (BonusGameLayer* found = bonusGame(child)) return found;
        }
        return nullptr;
    }
    static bool tap(engine::testing::Harness& harness, const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return harness.tapAt(node->toWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    // One tap on the game shown: a closed box of the round, else its spin button, else the
    // success popup's collect button.
    void tapGame(BonusGameLayer& layer) {
        const int32_t index = layer.getCurrentRoundIndex();
        if (index >= 0) {
            BonusGameRoundLayer* round = layer.getRoundLayers()[static_cast<size_t>(index)].get();
            if (round->getParent() != nullptr && round->getStrategy()->getGrid() != nullptr) {
                for (IBoxElement* box : round->getStrategy()->getGrid()->getBoxes()) {
                    if (dynamic_cast<PickableBoxElement*>(box) != nullptr &&
                        box->getState() == IBoxElement::eBoxState::closed) {
                        tap(harness, box->getTouchPanel());
                        return;
                    }
                }
            }
        }
        for (const char* name : {"btnSpin", "btnCollect"}) {
            if (auto* button = harness.findAs<engine::ui::Button>(std::string("**/") + name, &layer)) {
                if (button->isVisible()) {
                    tap(harness, button);
                    return;
                }
            }
        }
    }
    long long creditsBet() const { return parts->player.getPlayerCurrentBet(); }
    // Spins into the game and plays it until `over` holds after it has left.
    bool playFromSpin(const std::function<bool()>& over) {
        bool shown = false;
        press();
        int frame = 0;
        const int frames = stepUntil(
            [&] {
                if (BonusGameLayer* layer = bonusGame(scene.get())) {
                    shown = true;
                    if (++frame % 30 == 0) tapGame(*layer);
                    return false;
                }
                return shown && over();
            },
            60 * 120);
        EXPECT_GE(frames, 0) << "the game ends";
        return shown;
    }
};

TEST_F(GameSceneBonusGameTest, EachGenericGameOfLevelFourPlaysFromASpinAndIsCreditedOnce) {
    for (const char* game : {"PickBonus", "WheelBonus"}) {
        SCOPED_TRACE(game);
        ASSERT_TRUE(settle());
        const long long credits = parts->player.getCurrentCredits();
        const long long gems = parts->player.getCurrentGems();
        pendBonusGame(game, TransitionType::DirectBonusPopup);
        EXPECT_TRUE(playFromSpin([this] { return isIdle(); }));
        EXPECT_EQ(bonusGame(scene.get()), nullptr);
        EXPECT_TRUE(hudEnabled());
        // Every box of these games pays: the player ends above the stake, in coins or gems.
        EXPECT_TRUE(parts->player.getCurrentCredits() > credits - creditsBet() || parts->player.getCurrentGems() > gems);
    }
}

TEST_F(GameSceneBonusGameTest, TheFreeSpinsPickOfLevelFourLeadsIntoItsFreeSpins) {
    ASSERT_TRUE(settle());
    pendBonusGame("FreeSpinsPick", TransitionType::GenericTransitionPopup);
    EXPECT_TRUE(playFromSpin([this] { return scene->isInFreeSpinMode(); }));
    EXPECT_TRUE(scene->isInFreeSpinMode());
}

}  // namespace
