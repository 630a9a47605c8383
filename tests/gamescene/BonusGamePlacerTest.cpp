/*
 * Checks how a placer switches the slot game off around a bonus game layer and back on afterwards.
 * The fixture assembles the HUD, wheel, banners, offer badge and placer, and look() condenses the
 * visible result into one comparable state. A layer that takes this snapshot on entering and
 * leaving the screen exposes the order of steps inside placing and removal, which the final state
 * alone would not show. Hiding and showing the slot's components is a separate pair of calls, made
 * between placing and removing the layer.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../support/SpecialOfferTables.h"
#include "../support/AdFill.h"
#include "GridProviderTestSupport.h"
#include "ads/AdsHandler.h"
#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "core/SingletonRegistry.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Layer.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/ContractAssertions.h"
#include "gamescene/BonusGamePlacer.h"
#include "hud/BannerAdManager.h"
#include "hud/BonusWheelManager.h"
#include "lobby/tiles/MoreGamesBanner.h"
#include "platform/Device.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "store/SpecialOfferHandler.h"

namespace {

using BannerType = BannerAdManager::BannerType;
using engine::testing::expectViolation;
using gridprovidertest::GridWithHudTest;

// What the slot game around a bonus game looks like at one moment.
struct SlotState {
    // The states below are written as positional lists, so the order of these fields matters. A
    // new field must also be added to look(), the printer and kPlaying.
    bool topPanel = false;
    bool jackpotIcon = false;
    bool buttonsEnabled = false;
    bool doubleWinButton = false;
    bool notifications = false;
    bool wheelButton = false;
    bool freeSpinsBadge = false;

    // Compares every field, so a field added later takes part without a change here.
    bool operator==(const SlotState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SlotState& s) {
    return out << "{top " << s.topPanel << ", jackpot " << s.jackpotIcon << ", buttons " << s.buttonsEnabled << ", 2x "
               << s.doubleWinButton << ", notifications " << s.notifications << ", wheel " << s.wheelButton
               << ", badge " << s.freeSpinsBadge << "}";
}

// A bonus game layer that notes what the slot game looked like when it entered the screen and
// when it left it, and may hold its placer as the real layers do.
class NotingLayer : public engine::Layer {
public:
    static NotingLayer* create(std::function<SlotState()> look) {
        auto* layer = new NotingLayer;
        layer->init();
        layer->m_look = std::move(look);
        // From here only the autorelease pool holds the layer. It has to be placed before the next
        // stepped frame, or it is gone.
        layer->autorelease();
        return layer;
    }
    void onEnter() override {
        engine::Layer::onEnter();
        // Taken as the layer enters, so whatever placing does after adding the layer is not in
        // this snapshot.
        atEnter = m_look();
    }
    void onExit() override {
        // Looks before the base class leaves the scene, so the snapshot shows what removal had
        // already restored while the layer was still on screen.
        atExit = m_look();
        engine::Layer::onExit();
    }

    // Empty until the layer enters, so a layer that never entered cannot pass for one that saw
    // everything switched off.
    std::optional<SlotState> atEnter;
    std::optional<SlotState> atExit;
    // Shared ownership: while set, the placer lives at least as long as this layer.
    std::shared_ptr<IBonusGamePlacer> placer;

private:
    std::function<SlotState()> m_look;
};

// Level 1's grid and the game's HUD in the running scene, with the bonus wheel's speed-up active
// (its button is on the HUD), an online player who never bought with a network banner ready, the
// scene's notifications layer and jackpot icon, and the free-spins multiplier offer running with
// its badge. The placer is made as the game scene makes it.
class BonusGamePlacerTest : public GridWithHudTest {
protected:
    BonusGamePlacerTest() {
        // The order of the setup matters: the stored flag comes before the wheel, the device
        // settings and the banner report before the banner manager, and the placer last because it
        // is given both managers.
        engine::KeyValueStore::getInstance()->setBool(BonusWheelManager::kSpeedUpActiveKey, true);
        wheel.emplace(hud);
        platform::DeviceSettings device;
        device.connectedToInternet = true;
        platform::Device::setSettings(std::move(device));
        adfill::reportBanner("admob", engine::Size(640, 100));
        // The two grid shift callbacks do nothing, so a banner that appears does not move the grid
        // in these tests.
        banners.emplace(*hud, BannerAdManager::GridShift{[](const engine::Vec2&) {}, [] {}}, *wheel, player, true);
        banners->init(0.5f);
        notifications = engine::Layer::create();
        jackpotIcon = engine::Node::create();
        badges = engine::Layer::create();
        for (engine::Node* node : std::vector<engine::Node*>{notifications, jackpotIcon, badges}) {
            // The scene becomes the holder of these nodes, which keeps the raw pointers valid
            // after the pool is drained.
            harness.find("")->addChild(node);
        }
        // The offer must be running before its badge is asked for, because an offer that is not
        // running gets none.
        offertables::runOffer(SpecialOfferType::FREE_SPINS_MULTIPLIER, 600, 2);
        SpecialOfferHandler::showOfferBadge(badges, SpecialOfferType::FREE_SPINS_MULTIPLIER);
        placer = std::make_shared<BonusGamePlacer>(*banners, *wheel, hud, notifications, jackpotIcon, *provider);
    }
    ~BonusGamePlacerTest() override {
        // Shown without a timer, so nothing is left scheduled; it goes with the HUD.
        banners->enableBanners(false);
        // The banner manager was built with the wheel, so it has to go first.
        banners.reset();
        wheel.reset();
        for (engine::Node* node : std::vector<engine::Node*>{notifications, jackpotIcon, badges}) {
            // The placer is a member and is still there during this body. An icon that a test
            // already took out of the scene is therefore still a valid node here.
            node->removeFromParent(true);
        }
        SpecialOfferHandler::destroyInstance();
        SingletonRegistry::destroyAll();
        // The settings are global, so defaults are put back for the tests that follow.
        platform::Device::setSettings({});
    }

    SlotState look() const {
        const engine::Node* badge = SpecialOfferHandler::getActiveBadge(SpecialOfferType::FREE_SPINS_MULTIPLIER);
        // Values follow the field order of SlotState. The wheel button counts as on when it exists
        // at all, the badge only when it exists and is visible.
        return SlotState{harness.find("**/topPanel", hud)->isVisible(),
                         jackpotIcon->isVisible(),
                         hud->isMainMenuButtonEnabled(),
                         doubleWinButton()->isVisible(),
                         notifications->isVisible(),
                         BonusGameWheelSpinHandler::getGameSceneButton() != nullptr,
                         badge != nullptr && badge->isVisible()};
    }
    // The HUD shows and hides the holder of btnGamble, so the parent's flag is the one to read.
    engine::Node* doubleWinButton() const { return harness.find("**/btnGamble", hud)->getParent(); }
    NotingLayer* bonusLayer() {
        return NotingLayer::create([this] { return look(); });
    }
    // Returns a copy, so a child added to the panel later does not change a list taken earlier.
    std::vector<engine::Node*> bottomPanelChildren() const {
        std::vector<engine::Node*> children;
        for (engine::Node* child : hud->getBottomPanel()->getChildren()) {
            children.push_back(child);
        }
        return children;
    }
    // The node between goes along with the result: a caller cleans up by removing the returned
    // node's parent.
    static engine::Node* grandchildOf(engine::Node* node) {
        engine::Node* child = engine::Node::create();
        node->addChild(child);
        engine::Node* grandchild = engine::Node::create();
        child->addChild(grandchild);
        return grandchild;
    }
    std::vector<engine::Node*> slotNodes() const {
        return {provider->getGridLayer(), provider->getGridLayerCsb(), provider->getWinlineLayer(),
                provider->getBackground()};
    }

    // Optional so that the constructor can build it after the settings are in place and the
    // destructor can end it in a chosen order.
    std::optional<BonusWheelManager> wheel;
    std::optional<BannerAdManager> banners;
    engine::Layer* notifications = nullptr;
    engine::Node* jackpotIcon = nullptr;
    engine::Layer* badges = nullptr;
    std::shared_ptr<BonusGamePlacer> placer;
};

// The whole slot game on, as a spin leaves it.
const SlotState kPlaying{true, true, true, true, true, true, true};

TEST_F(BonusGamePlacerTest, PlacingTurnsTheSlotGameOffBeforeTheLayerEntersTheHudsContainer) {
    // Switched on by hand so that the starting state has every field true and each change can be
    // seen.
    hud->set2xWinButtonVisible(true);
    ASSERT_EQ(look(), kPlaying);
    for (const bool showTopPanel : {false, true}) {
        SCOPED_TRACE(showTopPanel ? "with the top panel" : "without the top panel");
        NotingLayer* layer = bonusLayer();
        placer->placeBonusGameLayer(layer, showTopPanel);
        // The flag decides the top panel and the jackpot icon together: with true the state is {1,
        // 1, 0, 0, 0, 0, 0}, with false all seven are off.
        const SlotState off{showTopPanel, showTopPanel, false, false, false, false, false};
        EXPECT_EQ(layer->atEnter, off) << "the layer is added last";
        EXPECT_EQ(look(), off);
        EXPECT_EQ(layer->getParent(), hud->getBonusGameContainer());
        EXPECT_EQ(placer->getBonusGameLayer(), layer);

        placer->removeBonusGameLayer(layer, false);
        SlotState atExit = kPlaying;
        atExit.freeSpinsBadge = false;
        // Reading the layer after its removal works because no frame is stepped in this test, so
        // the pool still holds it.
        EXPECT_EQ(layer->atExit, atExit) << "the badges come back only after the layer has gone";
        EXPECT_EQ(look(), kPlaying) << "both panels come back whatever the flag was";
        EXPECT_TRUE(hud->getBonusGameContainer()->getChildren().empty());
        EXPECT_EQ(placer->getBonusGameLayer(), nullptr);
    }
}

// The scene drops its jackpot icon when the jackpot is no longer configured; a placer made
// before still shows and hides the icon it was given, which it keeps.
TEST_F(BonusGamePlacerTest, AJackpotIconDroppedMeanwhileIsStillSafeToShowAndHide) {
    jackpotIcon->removeFromParent(true);
    harness.step();  // nothing else holds the icon now
    NotingLayer* layer = bonusLayer();
    placer->placeBonusGameLayer(layer, false);
    EXPECT_FALSE(jackpotIcon->isVisible());
    placer->removeBonusGameLayer(layer, false);
    EXPECT_TRUE(jackpotIcon->isVisible());
}

TEST_F(BonusGamePlacerTest, RemovalCanLeaveTheHudButtonsDisabled) {
    for (const bool keepButtonsDisabled : {true, false}) {
        SCOPED_TRACE(keepButtonsDisabled ? "kept disabled" : "enabled");
        NotingLayer* layer = bonusLayer();
        placer->placeBonusGameLayer(layer, true);
        placer->removeBonusGameLayer(layer, keepButtonsDisabled);
        EXPECT_EQ(hud->isMainMenuButtonEnabled(), !keepButtonsDisabled);
        // The flag concerns the menu buttons only; the double-win button comes back either way.
        EXPECT_TRUE(doubleWinButton()->isVisible());
    }
}

TEST_F(BonusGamePlacerTest, OnlyTheBadgesOfRunningFreeSpinsAndWinMultiplierOffersAreHiddenMeanwhile) {
    using Type = SpecialOfferType;
    // Drops the offer the fixture started, so that each case begins with no offer running.
    SpecialOfferHandler::destroyInstance();
    struct Case {
        const char* what;
        Type type;
        bool running;
        bool hiddenMeanwhile;
    };
    const std::vector<Case> cases = {{"free spins running", Type::FREE_SPINS_MULTIPLIER, true, true},
                                     {"win running", Type::WIN_MULTIPLIER, true, true},
                                     {"win not running", Type::WIN_MULTIPLIER, false, false},
                                     {"experience running", Type::XP_MULTIPLIER, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.running) {
            offertables::runOffer(c.type, 600, 2);
        }
        // Only a running free-spins or win offer has a badge; the others are left alone.
        EXPECT_EQ(SpecialOfferHandler::showOfferBadge(badges, c.type), c.hiddenMeanwhile);
        engine::Node* badge = SpecialOfferHandler::getActiveBadge(c.type);
        NotingLayer* layer = bonusLayer();
        placer->placeBonusGameLayer(layer, false);
        // A case without a badge may give null here, and then there is no visibility to compare.
        if (badge != nullptr) {
            EXPECT_EQ(badge->isVisible(), !c.hiddenMeanwhile);
        }
        placer->removeBonusGameLayer(layer, false);
        if (badge != nullptr) {
            EXPECT_TRUE(badge->isVisible());
            badge->removeFromParent(true);
        }
        // Lets the pool release what this case left behind before its offer handler is destroyed.
        harness.step();
        SpecialOfferHandler::destroyInstance();
    }
}

TEST_F(BonusGamePlacerTest, BannersStayOffDuringTheGameAndComeBackAfterIt) {
    const double timeout = MoreGamesHandler::getInstance()->getDefaultBannerTimeout();
    NotingLayer* layer = bonusLayer();
    placer->placeBonusGameLayer(layer, false);
    // Asks for a banner outright during the game. The fixture has reported one as ready, so its
    // absence is due to the placer and not to missing fill.
    banners->showBannerAd();
    harness.stepSeconds(timeout + 0.1);
    EXPECT_NE(banners->getShownBannerType(), BannerType::AdMob) << "the network's banner would cover the game";
    placer->removeBonusGameLayer(layer, false);
    // Nothing asks for a banner after the removal, so its return shows that removing the layer
    // starts the banners again.
    harness.stepSeconds(timeout + 0.1);
    EXPECT_EQ(banners->getShownBannerType(), BannerType::AdMob);
}

TEST_F(BonusGamePlacerTest, DuringTheGameTheSlotIsHiddenAndStandsStillAndAfterItComesBackAsItWas) {
    NotingLayer* layer = bonusLayer();
    placer->placeBonusGameLayer(layer, false);
    // Hidden on purpose: the check in the loop expects the hiding of the slot to make the layer
    // visible.
    layer->setVisible(false);
    // Two levels down: a node of the grid layer that moves, one of the grid scene that counts frames.
    engine::Node* tile = grandchildOf(provider->getGridLayer());
    const engine::Vec2 start = tile->getPosition();
    // Would move the tile 60 units within a second, so any step taken while the slot is hidden
    // would show in its position.
    tile->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    engine::Node* counter = grandchildOf(provider->getGridLayerCsb());
    int frames = 0;
    // An interval of 0 runs the callback on each frame, so 30 stepped frames must give a count of
    // exactly 30.
    counter->schedule([&frames](float) { ++frames; }, 0, "count");
    // The win amount was empty, so it was hidden before the game.
    engine::Node* hiddenBefore = harness.find("**/txtWinAmount", hud);
    hiddenBefore->setVisible(false);
    const std::vector<engine::Node*> panel = bottomPanelChildren();
    std::vector<bool> visibleBefore;
    for (engine::Node* child : panel) {
        visibleBefore.push_back(child->isVisible());
    }
    // Guards the test itself: with hardly any visible children, finding them all hidden later
    // would prove little.
    ASSERT_GT(std::count(visibleBefore.begin(), visibleBefore.end(), true), 2);

    // Hides twice without showing in between. A child visible at first is already hidden in the
    // second round, so saving again would overwrite true with false and it would never come back.
    for (int round = 0; round < 2; ++round) {
        placer->hideViviDozaComponents();
        for (engine::Node* node : slotNodes()) {
            EXPECT_FALSE(node->isVisible()) << node->getName();
        }
        for (engine::Node* child : panel) {
            EXPECT_FALSE(child->isVisible()) << child->getName();
        }
        EXPECT_TRUE(layer->isVisible());
        harness.step(30);
    }
    EXPECT_EQ(tile->getPosition(), start);
    EXPECT_EQ(frames, 0);

    placer->showViviDozaComponents();
    for (engine::Node* node : slotNodes()) {
        EXPECT_TRUE(node->isVisible()) << node->getName();
    }
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(panel[i]->isVisible(), visibleBefore[i]) << panel[i]->getName() << ": the first round's saving holds";
    }
    harness.step(30);
    EXPECT_GT(tile->getPosition().x, start.x);
    EXPECT_EQ(frames, 30);

    // Forgotten after the show: the next game saves the panel anew.
    hiddenBefore->setVisible(true);
    placer->hideViviDozaComponents();
    placer->showViviDozaComponents();
    EXPECT_TRUE(hiddenBefore->isVisible());

    placer->removeBonusGameLayer(layer, false);
    for (engine::Node* node : {tile, counter}) {
        node->getParent()->removeFromParent(true);
    }
}

TEST_F(BonusGamePlacerTest, ABottomPanelChildAddedDuringTheGameIsAViolationWhenTheSlotComesBack) {
    NotingLayer* layer = bonusLayer();
    placer->placeBonusGameLayer(layer, false);
    placer->hideViviDozaComponents();
    // Added after the panel's state was saved, so there is no saved visibility to give it back.
    hud->getBottomPanel()->addChild(engine::Node::create());
    expectViolation([&] { placer->showViviDozaComponents(); }, "node created while bonus was playing");
    placer->removeBonusGameLayer(layer, false);
}

TEST_F(BonusGamePlacerTest, TheLayerMayHoldTheLastPointerToItsPlacer) {
    NotingLayer* layer = bonusLayer();
    placer->placeBonusGameLayer(layer, false);
    layer->placer = placer;
    // After the reset below, the layer's copy is the only owner, and this plain pointer is what is
    // left to make the call.
    BonusGamePlacer* raw = placer.get();
    placer.reset();
    // Drains the pool, so the removal really destroys the layer, and the placer with it, in the
    // middle of the placer's own method.
    harness.step();  // the container is the layer's last holder now
    // Removing the layer destroys the placer; what the removal does afterwards must not need it.
    raw->removeBonusGameLayer(layer, false);
    // Both raw and layer dangle by now, so the checks go through the HUD and the offer handler.
    EXPECT_TRUE(hud->getBonusGameContainer()->getChildren().empty());
    EXPECT_TRUE(SpecialOfferHandler::getActiveBadge(SpecialOfferType::FREE_SPINS_MULTIPLIER)->isVisible());
}

}  // namespace
