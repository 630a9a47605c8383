/*
 * Drives the badge manager with offer events and direct calls, then looks at two visible results:
 * whose layer an offer's badge hangs on, and the scale of the win text. That scale is 0.75 while
 * the win multiplier's badge is up and 1.0 otherwise. The active badges, the banner offset and the
 * listener registration are reached through static calls on SpecialOfferHandler, so they are
 * shared by whatever manager a test builds. Offers that should be running before the manager
 * exists must be set up before makeManager is called.
 */
#include <memory>
#include <string>

#include "../support/SpecialOfferTables.h"
#include "GameSceneHudSupport.h"
#include "../spin/support/RecordingOutcomeStorage.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/BitmapText.h"
#include "hud/SpecialOfferBadgeManager.h"
#include "store/SpecialOffer/UI/ISpecialOfferBadge.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferEventData.h"

namespace hudtest {
namespace {

using engine::ui::BitmapText;

class SpecialOfferBadgeManagerTest : public GameSceneHudTest {
protected:
    // Built on request and not in the fixture, so that a test can choose whether offers run before
    // or after the manager appears.
    std::unique_ptr<SpecialOfferBadgeManager> makeManager() {
        return std::make_unique<SpecialOfferBadgeManager>(hud, *player, outcomes);
    }
    // The record lives on this stack frame, so listeners may use the pointer only during the
    // dispatch. The event name is compared as text; a start carries 2 in the last field, an end or
    // a tick carries 0.
    void post(const char* eventName, SpecialOfferType type) {
        sOfferEventData data{type, 60, eventName == std::string("OFFER_START") ? 2 : 0};
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, &data);
    }
    // An active badge alone proves too little, since the handler's lookup is static; the parent
    // ties it to this manager's layer.
    bool hasBadge(const SpecialOfferBadgeManager& manager, SpecialOfferType type) const {
        engine::Node* badge = SpecialOfferHandler::getActiveBadge(type);
        return badge != nullptr && badge->getParent() == manager.getBadgeLayer();
    }
    float winScale() const { return hudNode<BitmapText>("txtWinAmount")->getScale(); }
    // The free-spins, win and experience offers running, without their start events.
    static void runningOffers() {
        for (const char* id : {"offerWinMultiplier", "offerXPMultiplier"}) {
            // The stored time is in seconds and lies 60 before now: a clock at 1,000,000 ms gives
            // 1000 - 60 = 940.
            offertables::writeState(id, engine::Clock::nowMilliseconds() / 1000 - 60);
        }
        offertables::runOffer(SpecialOfferType::FREE_SPINS_MULTIPLIER, 600, 2,
                              {engine::Value(offertables::offerRow("WinMultiplier")),
                               engine::Value(offertables::offerRow("XPMultiplier"))});
    }
    static engine::Node* rootOf(SpecialOfferType type) {
        // The cast yields null both for an offer with no active badge and for a badge of another
        // type, so one check covers both.
        auto* badge = dynamic_cast<ISpecialOfferBadge*>(SpecialOfferHandler::getActiveBadge(type));
        return badge != nullptr ? badge->getRoot() : nullptr;
    }
    const engine::Vec2 start;  // a badge's root before any banner

    spin_support::RecordingOutcomeStorage outcomes;
};

TEST_F(SpecialOfferBadgeManagerTest, TheWinMultiplierRunningAtTheStartShowsItsBadgeAndTheBadgeLookAtOnce) {
    // No start event is posted here, so the manager has to find the running offer while it is
    // being constructed.
    offertables::runOffer(SpecialOfferType::WIN_MULTIPLIER, 600, 3);
    auto manager = makeManager();
    EXPECT_EQ(manager->getBadgeLayer()->getParent(), hud);
    EXPECT_EQ(manager->getBadgeLayer()->getLocalZOrder(), 2);
    EXPECT_TRUE(hasBadge(*manager, SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_FALSE(hasBadge(*manager, SpecialOfferType::XP_MULTIPLIER));
    EXPECT_FLOAT_EQ(winScale(), 0.75f);
    EXPECT_TRUE(SpecialOfferHandler::isListenerRegistered(manager.get()));
}

TEST_F(SpecialOfferBadgeManagerTest, OffersThatStartAndEndPutAndTakeTheirBadgesOnlyTheWinOneChangesTheLook) {
    auto manager = makeManager();
    EXPECT_FLOAT_EQ(winScale(), 1.0f);
    runningOffers();
    for (SpecialOfferType type : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER,
                                  SpecialOfferType::XP_MULTIPLIER}) {
        post(SpecialOfferHandler::kOfferStartEvent, type);
        EXPECT_EQ(hasBadge(*manager, type), type != SpecialOfferType::XP_MULTIPLIER) << "no badge for experience";
    }
    EXPECT_FLOAT_EQ(winScale(), 0.75f);
    post(SpecialOfferHandler::kOfferTimerTickEvent, SpecialOfferType::WIN_MULTIPLIER);
    // The experience offer has no badge to take down; its end must leave the win badge and the
    // 0.75 scale alone.
    post(SpecialOfferHandler::kOfferEndEvent, SpecialOfferType::XP_MULTIPLIER);
    EXPECT_FALSE(hasBadge(*manager, SpecialOfferType::XP_MULTIPLIER));
    EXPECT_TRUE(hasBadge(*manager, SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_FLOAT_EQ(winScale(), 0.75f);
    post(SpecialOfferHandler::kOfferEndEvent, SpecialOfferType::WIN_MULTIPLIER);
    EXPECT_FALSE(hasBadge(*manager, SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_FLOAT_EQ(winScale(), 1.0f);
}

TEST_F(SpecialOfferBadgeManagerTest, BadgesMoveWithTheBannerOneOffsetAtATime) {
    auto manager = makeManager();
    runningOffers();
    manager->showBadge(SpecialOfferType::FREE_SPINS_MULTIPLIER);
    // The free-spins badge is already up and gets moved; the win badge comes later and must pick
    // up the same offset. With the second call ignored, both stand 50 above their start, not 80 or
    // 130.
    SpecialOfferHandler::adjustForBannerView(engine::Vec2(0, 50));
    SpecialOfferHandler::adjustForBannerView(engine::Vec2(0, 80));  // kept out until the first is discarded
    manager->showBadge(SpecialOfferType::WIN_MULTIPLIER);  // a badge shown meanwhile is moved too
    for (SpecialOfferType type : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER}) {
        EXPECT_EQ(rootOf(type)->getPosition(), start + engine::Vec2(0, 50));
    }
    SpecialOfferHandler::discardBannerViewAdjustment();
    for (SpecialOfferType type : {SpecialOfferType::FREE_SPINS_MULTIPLIER, SpecialOfferType::WIN_MULTIPLIER}) {
        EXPECT_EQ(rootOf(type)->getPosition(), start);
    }
    manager->hideBadge(SpecialOfferType::FREE_SPINS_MULTIPLIER);
    // False means there was nothing left to hide: hideBadge had already cleared the handler's
    // entry.
    EXPECT_FALSE(SpecialOfferHandler::hideOfferBadge(SpecialOfferType::FREE_SPINS_MULTIPLIER));
    EXPECT_FALSE(SpecialOfferHandler::showOfferBadge(nullptr, SpecialOfferType::WIN_MULTIPLIER));
}

TEST_F(SpecialOfferBadgeManagerTest, OfferEventsOutsideTheGameSceneChangeNothing) {
    auto manager = makeManager();
    // The manager stays alive across the scene change, so it is the running scene that makes it
    // ignore the start event.
    harness.runScene(engine::Scene::create());  // the lobby, say
    post(SpecialOfferHandler::kOfferStartEvent, SpecialOfferType::WIN_MULTIPLIER);
    EXPECT_EQ(SpecialOfferHandler::getActiveBadge(SpecialOfferType::WIN_MULTIPLIER), nullptr);
    EXPECT_FLOAT_EQ(winScale(), 1.0f);
}

TEST_F(SpecialOfferBadgeManagerTest, AMissingHudOrOfferRecordIsRefused) {
    expectViolation([&] { SpecialOfferBadgeManager(nullptr, *player, outcomes); }, "hudLayer should not be Null.");
    auto manager = makeManager();
    for (const char* name : {"OFFER_START", "OFFER_END", "OFFER_TIMER_TICK"}) {
        SCOPED_TRACE(name);
        // Dispatched without a record, which each of the three handlers must refuse before reading
        // an offer type from it.
        expectViolation([&] { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name); },
                        "Userdata should not be NULL");
    }
}

TEST_F(SpecialOfferBadgeManagerTest, AGoneManagerHearsNoMoreOffers) {
    auto manager = makeManager();
    // Kept as an address to look up after the manager is destroyed; this test does not dereference
    // it.
    const SpecialOfferBadgeManager* gone = manager.get();
    manager.reset();
    EXPECT_FALSE(SpecialOfferHandler::isListenerRegistered(gone));
    post(SpecialOfferHandler::kOfferStartEvent, SpecialOfferType::WIN_MULTIPLIER);
    EXPECT_EQ(SpecialOfferHandler::getActiveBadge(SpecialOfferType::WIN_MULTIPLIER), nullptr);
    EXPECT_FLOAT_EQ(winScale(), 1.0f);
}

}  // namespace
}  // namespace hudtest
