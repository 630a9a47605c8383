#include <string>
#include <vector>

#include "HudTestSupport.h"
#include "engine/events/EventListener.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "hud/HudLayer.h"
#include "hud/HudLayerBlocker.h"
#include "level/ISetIsFastSpin.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundEngine.h"

namespace hudtest {
namespace {

using engine::ui::BitmapText;
using engine::ui::Button;

class RecordingFastSpin : public ISetIsFastSpin {
public:
    void setIsFastSpin(bool on) override { choices.push_back(on); }
    std::vector<bool> choices;
};

// The HUD over the test scene on a player with the bets [100, 200, 500]; spin events are counted.
class HudLayerTest : public HudTest {
protected:
    HudLayerTest() {
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", 1);
        player->currentLevelIndex = 1;
        player->updatePlayerValidBetsAndNotify({100, 200, 500});
        player->setPlayerCurrentBetIndex(0);
        hud = HudLayer::create(*player, soundEngine, experience, fastSpin);
        scene->addChild(hud);
        listeners.push_back(scene->getEventDispatcher()->addCustomEventListener(
            HudLayer::kSpinPressedEvent, [this](engine::CustomEvent*) { ++spinEvents; }));
        javaPart->clear();
    }
    ~HudLayerTest() override {
        for (engine::EventListener* listener : listeners) {
            scene->getEventDispatcher()->removeEventListener(listener);
        }
        hud->removeFromParent();
        soundEngine.getReelSpinMusic()->clear();
    }
    template <class T>
    T* node(const std::string& name) const {
        return harness.findAs<T>("**/" + name, hud);
    }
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

    LevelAssetsManager levelAssets{settings->getGameplaySettingsData()};
    SoundEngine soundEngine{levelAssets, *player};
    RecordingFastSpin fastSpin;
    HudLayer* hud = nullptr;
    std::vector<engine::EventListener*> listeners;
    int spinEvents = 0;
};

TEST_F(HudLayerTest, ATapSpinsOnceWithoutTouchingTheSpinMode) {
    Button* spin = node<Button>("btnSpin");
    ASSERT_NE(spin, nullptr);
    harness.tap(spin);
    harness.step();
    EXPECT_EQ(spinEvents, 1);
    EXPECT_EQ(countSound("fx-spin"), 1u);
    EXPECT_FALSE(hud->isAutoSpinActivated());
    EXPECT_EQ(spinModeKey(), "");
}

TEST_F(HudLayerTest, HoldingPastTheChargeSwitchesToAutoSpinAndACancelGoesBack) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        hud->activateAutoSpin(false);
        spinEvents = 0;
        Button* spin = node<Button>("btnSpin");
        const engine::Vec2 at = spin->getWorldPosition();
        harness.touchDown(7, at);
        harness.stepSeconds(1.5 + 1.0 + 0.1);
        EXPECT_TRUE(hud->isAutoSpinActivated());
        EXPECT_EQ(spinModeKey(), "AutoSpin");
        EXPECT_FALSE(spin->isVisible());
        EXPECT_TRUE(node<Button>("btnSpinAuto")->isVisible());
        if (cancel) {
            harness.touchMove(7, at + engine::Vec2(2000, 2000));
            harness.touchUp(7, at + engine::Vec2(2000, 2000));
            EXPECT_FALSE(hud->isAutoSpinActivated());
            EXPECT_EQ(spinModeKey(), "Default");
            EXPECT_EQ(spinEvents, 0);
        } else {
            harness.touchUp(7, at);
            EXPECT_EQ(spinEvents, 1);
            EXPECT_TRUE(hud->isAutoSpinActivated());
        }
    }
}

TEST_F(HudLayerTest, AResetDuringTheHoldThenTheReleaseStopsNothingFreed) {
    Button* spin = node<Button>("btnSpin");
    const engine::Vec2 at = spin->getWorldPosition();
    harness.touchDown(8, at);
    harness.stepSeconds(3.0);
    scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kResetSpinButtonEvent);
    EXPECT_FALSE(hud->isAutoSpinActivated());
    harness.touchUp(8, at);
    harness.step();
    EXPECT_EQ(spinEvents, 1);
}

TEST_F(HudLayerTest, WinMessagesAndAmountsUseCommasAndTheirTexts) {
    BitmapText* message = node<BitmapText>("txtMessage");
    hud->displayTotalWinAmount(0);
    EXPECT_EQ(node<BitmapText>("txtWinAmount")->getString(), "");
    hud->displayTotalWinMessage(1500, 1);
    EXPECT_EQ(message->getString(), "GAME PAYS 1,500");
    hud->displayTotalWinMessage(1500, 2);
    EXPECT_EQ(message->getString(), "GAME PAYS 1,500 X2");
}

TEST_F(HudLayerTest, TheFreeSpinPanelShowsTheBetOrTheMultiplierAndTheStoredCount) {
    FreeSpinPanel& panel = hud->getFreeSpinPanel();
    panel.reinitSpinPanel(1, 5000);
    EXPECT_EQ(node<BitmapText>("txtMultiplierValue")->getString(), "5,000");
    EXPECT_EQ(node<BitmapText>("txtMultiplierLabel")->getString(), "TOTAL BET");
    panel.reinitSpinPanel(3, 5000);
    EXPECT_EQ(node<BitmapText>("txtMultiplierValue")->getString(), "x3");
    int negative = -1;
    expectViolation([&] { scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kUpdateFreeSpinCountEvent, &negative); },
                    "freeSpinCount must be positive");
    expectViolation([&] { scene->getEventDispatcher()->dispatchCustomEvent(HudLayer::kUpdateFreeSpinCountEvent); },
                    "Userdata should not be NULL");
}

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

}  // namespace
}  // namespace hudtest
