/*
 * Drives popup link tasks through a PopUpQue and checks what each link asks of the shared
 * PopupLinkHandlers, what it pays the player and when it lets the queue move on. A typical test
 * replaces a handler, keeps the callback the link hands to it, queues the link with a marker task
 * behind it and then calls that callback as a popup would; a rise of nextStarts shows that the
 * link has completed. Events, currency announcements and bridge messages are recorded on the side
 * and compared afterwards. Tests on the second fixture reset the handlers first, so the same links
 * then run against the app's own shops, popups and stores. The handlers, the texts and the
 * singletons are shared by the whole process, so the fixtures' destructors clear them again.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/AnalyticsMessages.h"
#include "ShellTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/base/Clock.h"
#include "engine/ui/BitmapText.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/SoundEngine.h"
#include "platform/DesktopJavaPart.h"
#include "platform/Device.h"
#include "platform/PushNotificationReceiver.h"
#include "services/analytics/AnalyticsHandler.h"
#include "shell/EngineDelegate.h"
#include "shell/PopUpQue.h"
#include "shell/PopUpTask.h"
#include "shell/links/DailyBonusPopupLink.h"
#include "shell/links/DownloadFailPopupLink.h"
#include "shell/links/FacebookPermissionsLink.h"
#include "shell/links/FacebookPopupLink.h"
#include "shell/links/FreeCoinsPopupLink.h"
#include "shell/links/FreeSpinLink.h"
#include "shell/links/IAPPromoUILink.h"
#include "shell/links/LeaderboardLoadFailPopupLink.h"
#include "shell/links/LeaderboardPopupLink.h"
#include "shell/links/LevelNotReadyPopupLink.h"
#include "shell/links/MainShopPopupLink.h"
#include "shell/links/NotificationsPopupLink.h"
#include "shell/links/PendingPurchasePopupLink.h"
#include "shell/links/PlacementPopupLink.h"
#include "shell/links/PopupLinkHandlers.h"
#include "shell/links/PurchasePopupLink.h"
#include "shell/links/SettingsPopupLink.h"
#include "shell/links/SpecialOfferPopupLink.h"
#include "shell/links/UnsupportedLevelPopupLink.h"
#include "shell/links/VersionUpdatePopupLink.h"
#include "shell/links/WheelSpinPopupLink.h"
#include "commonui/VersionUpdateModule.h"
#include "engine/services/FileUtils.h"
#include "rewards/BonusGameWheelSpinHandler.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/bridge/NDKHelper.h"
#include "store/IAPHandler.h"
#include "store/PurchaseShopHandler.h"
#include "store/ShopItemModel.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferResponseData.h"

namespace {

// Counts the starts of the task behind a link, to see when the queue moved on;
// it ends at once unless it is to hold the queue.
class MarkerTask : public PopUpTask {
public:
    // The counter is held by reference and must outlive the task. With `holds` set the task never
    // reports its end, so a test has to end its turn through the queue's taskCompletionCB().
    explicit MarkerTask(int& starts, bool holds = false) : m_starts(starts), m_holds(holds) {}
    void process() override {
        // Counted before the report, because the report can start the next task inside the same
        // call and the count must already stand by then.
        ++m_starts;
        if (!m_holds) {
            notifyCompletion();
        }
    }

private:
    int& m_starts;
    bool m_holds;
};

// A running scene with a popup layer, the sample player and a queue; custom
// events of the links are recorded by name.
class PopupLinksTest : public shelltest::ShellTest {
protected:
    // Builds player from settings, which works because settings is declared first. The language
    // files have to be loaded before popup texts are compared with localized values. The balances
    // set here, 1000 credits and 10 gems, are the base of the sums the tests expect, such as 10 +
    // 50 = 60 gems.
    PopupLinksTest()
        : settings(std::make_shared<GameSettingsJsonPathProvider>()),
          player(settings, AbstractExperienceManager::create(settings),
                 std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance()), true) {
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        LocalizationHandler::loadCurrentLanguageFile("ModuleInappPurchaseResources/InappData/", "localizable");
        scene = harness.runScene();
        engine::Layer* layer = engine::Layer::create();
        // The layer is identified by this name alone; tests that need a scene without a popup
        // layer remove the child by the same name.
        layer->setName(ViewManager::POPUP_LAYER_NAME);
        scene->addChild(layer);
        // The names are spelled out as plain strings, so an event posted under a changed name
        // would be missing from the records.
        for (const char* name :
             {"DISPLAY_SHOP_CLOSE_PLACEMENT", "PLAYER_VALID_BETS_UPDATED", "LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT",
              "ON_PLACEMENT_ENDED", "ON_VERSION_UPDATE_ENDED"}) {
            listeners.push_back(dispatcher()->addCustomEventListener(name, [this](engine::CustomEvent* event) {
                events.push_back(event->getEventName());
                // Keeps the bare pointer, not what it points to. That is enough for the retry
                // event, whose pointer value is itself the level number. The placement name is a
                // string behind the pointer, so it is copied below while the event is still being
                // delivered.
                userData.push_back(event->getUserData());
                if (event->getEventName() == "ON_PLACEMENT_ENDED") {
                    placementNames.push_back(*static_cast<std::string*>(event->getUserData()));
                }
            }));
        }
        player.m_playerData.credits = 1000;
        for (const char* name : {"PLAYER_CREDITS_UPDATED", "PLAYER_GEMS_UPDATED"}) {
            listeners.push_back(dispatcher()->addCustomEventListener(name, [this](engine::CustomEvent* event) {
                // Turns the two flags into words behind the event name: animate set and
                // showParticles clear gives "PLAYER_GEMS_UPDATED animated". The user data is not
                // checked, so a sender of these two events must pass a CurrencyUpdateData.
                const auto* data = static_cast<const CurrencyUpdateData*>(event->getUserData());
                currencyUpdates.push_back(event->getEventName() + (data->animate ? " animated" : "") +
                                          (data->showParticles ? " with particles" : ""));
            }));
        }
        player.m_playerData.gems = 10;
    }
    ~PopupLinksTest() override {
        // Drops the links while the player and the scene they work on still exist, and before the
        // handlers they may call are reset.
        queue.clearAllTasks();
        // The callbacks capture this fixture, and the dispatcher is not owned by it. A listener
        // left behind would write into destroyed vectors when a later test posts the same event.
        for (engine::EventListener* listener : listeners) {
            dispatcher()->removeEventListener(listener);
        }
        // Tests store lambdas here that refer to their own local variables; the reset keeps a
        // later test from calling them.
        PopupLinkHandlers::reset();
        LocalizationHandler::reset();
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // Queues the link and a marker behind it.
    void run(std::shared_ptr<PopUpTask> link) {
        // On an idle queue the link's process() runs inside this first addTask, so a replaced
        // handler has already been called when run() returns. A link that ends at once lets the
        // marker start inside run() too: nextStarts is then 1 right away, while a link still
        // waiting for its answer leaves it at 0. The pointer is moved in, so the queue holds the
        // last reference unless the caller kept one.
        queue.addTask(std::move(link));
        queue.addTask(std::make_shared<MarkerTask>(nextStarts));
    }

    // Taps a button of the standard popup on screen once it has appeared, and
    // lets it leave.
    void answer(const std::string& button) {
        // The popup is given time to finish appearing before the tap. The ASSERT below leaves only
        // this helper, so after a missed tap the test itself goes on and reports its own failures
        // as well.
        harness.step(kAppearSteps);
        ASSERT_TRUE(harness.tap(harness.find("**/" + button)));
        harness.step(kDisappearSteps + 1);
    }
    std::string text(const std::string& name) {
        // A missing node and a node that is not a BitmapText both end up as null here. The
        // placeholder text then makes the comparison fail with the label's name instead of reading
        // through a null pointer.
        auto* label = dynamic_cast<engine::ui::BitmapText*>(harness.find("**/" + name));
        return label != nullptr ? label->getString() : "<missing " + name + ">";
    }
    // These are counts of harness steps, matched to how long the popups take to move in and out.
    // If those animations get longer, taps come too early and completions are checked too soon.
    static constexpr int kAppearSteps = 17;
    static constexpr int kDisappearSteps = 13;
    static constexpr int kFlightWaitSteps = 66;  // the collect popup's icon flight

    // The order of these members matters: player is built from settings, and queue comes after
    // both, so it is destroyed before the objects its links use.
    GameSettingsManager settings;
    PlayerProgressManager player;
    engine::Scene* scene = nullptr;
    PopUpQue queue;
    // Starts of the marker behind a link, which serves as the sign that the link gave up its turn.
    // It adds up over several run() calls, so tests either reset it or expect a growing number.
    int nextStarts = 0;
    std::vector<engine::EventListener*> listeners;
    std::vector<std::string> events;
    // Runs parallel to `events`: the same index belongs to the same event. The currency events go
    // to currencyUpdates and do not shift it.
    std::vector<void*> userData;
    std::vector<std::string> placementNames;
    std::vector<std::string> currencyUpdates;  // how each change was announced
};

// Amount 0 is how a shop closed without buying answers. The credits stay at 1000, yet the link
// still refreshes the bet ladder, posts the close event and completes.
TEST_F(PopupLinksTest, TheMainShopClosedWithoutPurchaseStillUpdatesBetsAndLetsAPlacementFollow) {
    PopupLinkHandlers::CurrencyCallback close;
    int shopType = -1;
    PopupLinkHandlers::current().showPurchaseShopUI = [&](engine::Node*, const auto& callback, int type) {
        close = callback;
        shopType = type;
    };
    run(std::make_shared<MainShopPopupLink>(player));
    EXPECT_EQ(shopType, 0);
    EXPECT_EQ(nextStarts, 0);
    player.m_playerData.currentValidBets = BetLadder{1};  // a ladder the update replaces
    close(Currency::COINS, 0);
    EXPECT_EQ(player.m_playerData.credits, 1000);
    EXPECT_NE(player.m_playerData.currentValidBets, BetLadder{1});
    ASSERT_FALSE(events.empty());
    // Just the last event is compared, since the bets update has an event of its own in the
    // recorded list that may come before it.
    EXPECT_EQ(events.back(), "DISPLAY_SHOP_CLOSE_PLACEMENT");
    EXPECT_EQ(nextStarts, 1);
    // The queue has dropped the link by now, but the test still holds a copy of its callback. The
    // 50 coins must not be credited and the queue must not advance a second time.
    close(Currency::COINS, 50);  // a second answer changes nothing
    EXPECT_EQ(player.m_playerData.credits, 1000);
    EXPECT_EQ(nextStarts, 1);
}

// Comparing the whole event list is what rules out a bets update: its event is recorded too and
// would make the list longer. The 50 bought gems raise 10 to 60.
TEST_F(PopupLinksTest, TheMiniShopLetsAPlacementFollowWithoutUpdatingBets) {
    PopupLinkHandlers::CurrencyCallback close;
    PopupLinkHandlers::current().showMiniShopUI = [&](engine::Node*, const auto& callback) { close = callback; };
    run(std::make_shared<PurchasePopupLink>(player));
    close(Currency::GEMS, 50);
    EXPECT_EQ(player.m_playerData.gems, 60);
    EXPECT_EQ(events, (std::vector<std::string>{"DISPLAY_SHOP_CLOSE_PLACEMENT"}));
    EXPECT_EQ(nextStarts, 1);
}

// Currency 0 adds to the credits and 1 to the gems, while 7 is neither. A zero or negative amount
// and the unknown currency change no balance and announce nothing, but they still have to complete
// the link. A credited amount is announced as animated and without particles.
TEST_F(PopupLinksTest, TheShopRuleCreditsOnlyPositiveCoinsAndGems) {
    const struct {
        int currency;
        long long amount;
        long long credits;
        long long gems;
        std::vector<std::string> announced;
    } cases[] = {{1, 50, 1000, 60, {"PLAYER_GEMS_UPDATED animated"}},
                 {0, 50, 1050, 10, {"PLAYER_CREDITS_UPDATED animated"}},
                 {0, 0, 1000, 10, {}},
                 {0, -5, 1000, 10, {}},
                 {7, 50, 1000, 10, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.currency << " " << c.amount);
        player.m_playerData.credits = 1000;
        player.m_playerData.gems = 10;
        currencyUpdates.clear();
        PopupLinkHandlers::CurrencyCallback close;
        // The lambda refers to this round's `close`, so the handler has to be set again in each
        // round.
        PopupLinkHandlers::current().showMiniShopUI = [&](engine::Node*, const auto& callback) { close = callback; };
        // Queued without a marker, so an empty queue after the answer shows directly that the link
        // has finished.
        queue.addTask(std::make_shared<PurchasePopupLink>(player));
        close(static_cast<Currency>(c.currency), c.amount);
        EXPECT_EQ(player.m_playerData.credits, c.credits);
        EXPECT_EQ(player.m_playerData.gems, c.gems);
        EXPECT_EQ(currencyUpdates, c.announced);
        EXPECT_TRUE(queue.isEmpty());
    }
}

// The failure is posted to analytics when the link starts, before any button is pressed. The count
// is read again after the tap to make sure that answering does not report it a second time.
TEST_F(PopupLinksTest, ADownloadFailureIsReportedOnceThenTheButtonRetriesTheLevel) {
    run(std::make_shared<DownloadFailPopupLink>(12, false));
    const auto& errors = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].fields,
              (std::map<std::string, std::string>{
                  {"category", "error"}, {"severity", "warning"}, {"message", "Level Download Failure"}}));
    EXPECT_FALSE(errors[0].sendNow);
    EXPECT_EQ(text("txtDescription"), LocalizationHandler::getLocalizedValue("Download_fail_desc", 0));
    answer("btnOK");
    ASSERT_EQ(events, (std::vector<std::string>{"LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT"}));
    // The user data is no address here: the level number is stored in the pointer value itself and
    // has to be cast back, never dereferenced. Level 12 goes in and 12 comes out.
    EXPECT_EQ(reinterpret_cast<intptr_t>(userData[0]), 12);
    EXPECT_EQ(nextStarts, 1);
    EXPECT_EQ(errors.size(), 1u);
}

// The second constructor argument selects the retry wording of the description. Closing the popup
// posts the same event as the OK button, so just the carried number tells a listener apart what
// was chosen: 12 asks for the level again, -1 does not.
TEST_F(PopupLinksTest, ADownloadFailureClosedOtherwisePostsMinusOneAndTheRetryVariantSaysSo) {
    run(std::make_shared<DownloadFailPopupLink>(12, true));
    EXPECT_EQ(text("txtDescription"), LocalizationHandler::getLocalizedValue("Download_fail_desc_retry", 0));
    EXPECT_EQ(text("btnOK/label"), LocalizationHandler::getLocalizedValue("Ok_button", 0));
    answer("btnClose");
    ASSERT_EQ(events, (std::vector<std::string>{"LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT"}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(userData[0]), -1);
    EXPECT_EQ(nextStarts, 1);
}

// The numbers in the table are how many openSettingsApp messages each button may send. All three
// answers complete the link, so the marker starts once per round.
TEST_F(PopupLinksTest, OnlyYesToNotificationsOpensTheSettingsAppAndEveryAnswerMovesOn) {
    const struct {
        const char* button;
        size_t messages;
    } cases[] = {{"btnYes", 1}, {"btnNo", 0}, {"btnClose", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Sent messages pile up in the recorder. Without this the message from the btnYes round
        // would still be counted in the btnNo round, which expects none.
        javaPart->clear();
        nextStarts = 0;
        run(std::make_shared<NotificationsPopupLink>());
        answer(c.button);
        const auto sent = javaPart->messagesNamed("openSettingsApp");
        ASSERT_EQ(sent.size(), c.messages);
        if (c.messages == 1) {
            EXPECT_EQ(sent[0].receiver, "ndk-receiver-pushmanager");
            // Null parameters: the bridge adds only the receiver's identifier.
            EXPECT_EQ(sent[0].params.asValueMap().size(), 1u);
        }
        EXPECT_EQ(nextStarts, 1);
    }
}

TEST_F(PopupLinksTest, APlacementWithoutPopupLayerIsLoggedAndStillAskedFor) {
    // Has to happen before run(), because the link looks for the layer when it starts.
    scene->removeChildByName(ViewManager::POPUP_LAYER_NAME);
    PopupLinkHandlers::Done done;
    std::string asked;
    PopupLinkHandlers::current().showPlacementAt = [&](const std::string& name, engine::Node*, const auto& callback) {
        asked = name;
        done = callback;
    };
    run(std::make_shared<PlacementPopupLink>("lobby_enter"));
    EXPECT_EQ(asked, "lobby_enter");
    EXPECT_EQ(javaPart->crashLogLines(),
              (std::vector<std::string>{"PlacementPopupLink::process--PopupLayer is not fine"}));
    // The link waits for the handler's answer even without a layer. Answering posts the end event
    // with the placement's name and then lets the marker start.
    done();
    EXPECT_EQ(placementNames, (std::vector<std::string>{"lobby_enter"}));
    EXPECT_EQ(nextStarts, 1);
}

// The handler answers before it has returned, so the completion arrives while the link's process()
// is still on the stack. The link must post its end event and the queue must hand over even then.
TEST_F(PopupLinksTest, NoVersionAlertDueEndsTheLinkInsideItsStart) {
    PopupLinkHandlers::current().showUpdateAlert = [](engine::Node*, const auto& done) { done(); };
    run(std::make_shared<VersionUpdatePopupLink>());
    EXPECT_EQ(events, (std::vector<std::string>{"ON_VERSION_UPDATE_ENDED"}));
    EXPECT_EQ(nextStarts, 1);
}

// The store as the pending-purchase link sees it: a list of pending items the
// collect popup or the removal empties.
struct PendingStore {
    std::vector<ShopItemModel> pending;
    // With 1 the link delivers what is pending; the states 2 and 3 make it end without offering
    // anything.
    int verification = 1;
    // Stays empty until a collect popup has been asked for, so a test can also use it to check
    // that none was shown.
    PopupLinkHandlers::CurrencyCallback collect;
    std::vector<PopupLinkHandlers::Done> offerAnswers;  // special, then wheel

    // The handlers capture this store, so it must stay alive at the same address as long as a link
    // may call them. Passing false imitates a store that keeps an item on its list after it was
    // collected.
    void install(bool removeOnCollect = true) {
        PopupLinkHandlers& handlers = PopupLinkHandlers::current();
        // Returns a pointer into the vector, or null when nothing is pending. The pointer holds
        // only until the list changes.
        handlers.getPendingInAppPurchaseItem = [this]() -> const ShopItemModel* {
            return pending.empty() ? nullptr : &pending.front();
        };
        handlers.getProductsVerificationState = [this] { return verification; };
        handlers.removeFromPending = [this](const std::string& productId) {
            std::erase_if(pending, [&](const ShopItemModel& item) { return item.m_productId == productId; });
        };
        handlers.showPendingPurchaseCollectPopup = [this, removeOnCollect](engine::Node*, const auto& callback,
                                                                           const ShopItemModel* item) {
            // Copied because the erase in the callback would leave `item` pointing at a removed
            // element, while its product id is still needed there.
            const ShopItemModel shown = *item;
            collect = [this, callback, shown, removeOnCollect](Currency currency, long long amount) {
                // The item leaves the list before the link hears of the collect, because the link
                // asks for the next pending item inside that call. In the other order it would be
                // given the same item again and stop.
                if (removeOnCollect) {
                    std::erase_if(pending, [&](const ShopItemModel& i) { return i.m_productId == shown.m_productId; });
                }
                callback(currency, amount);
            };
        };
        // Both offer handlers merely store the answer callback, so a test decides in which order
        // the two offers finish.
        handlers.startSpecialOfferByPendingIAPItemObjectId = [this](engine::Node*, const std::string&,
                                                                    const auto& done) { offerAnswers.push_back(done); };
        handlers.startWheelSpinOfferByPendingIAPItemObjectId =
            [this](engine::Node*, const std::string&, const auto& done) { offerAnswers.push_back(done); };
    }
    // The object id is derived from the product id, "offer_1" giving "obj_offer_1". The reward
    // amount keeps its default; the amounts credited come from the test's collect calls.
    static ShopItemModel item(const std::string& productId, ShopItemRewardType type) {
        ShopItemModel model;
        model.m_productId = productId;
        model.m_objectId = "obj_" + productId;
        model.m_rewardType = type;
        return model;
    }
};

// After the 100 coins the link turns to the gems item instead of completing, so the marker count
// is still 0. The second collect empties the list and ends the link: credits go from 1000 to 1100,
// gems from 10 to 15, and the marker starts once.
TEST_F(PopupLinksTest, PendingPurchasesAreDeliveredOneByOneAndCompleteOnce) {
    PendingStore store;
    store.install();
    run(std::make_shared<PendingPurchasePopupLink>(player));
    EXPECT_EQ(nextStarts, 1);  // nothing pending: done inside its start

    nextStarts = 0;
    store.pending = {PendingStore::item("coins_1", ShopItemRewardType::COINS),
                     PendingStore::item("gems_1", ShopItemRewardType::GEMS)};
    run(std::make_shared<PendingPurchasePopupLink>(player));
    store.collect(Currency::COINS, 100);
    EXPECT_EQ(nextStarts, 0);
    store.collect(Currency::GEMS, 5);
    EXPECT_EQ(player.m_playerData.credits, 1100);
    EXPECT_EQ(player.m_playerData.gems, 15);
    EXPECT_EQ(nextStarts, 1);
}

// The link asks both offer handlers at once and waits for both. If the item left the list on the
// first answer, a stop of the app before the second would lose the purchase.
TEST_F(PopupLinksTest, AnOfferPurchaseLeavesThePendingListOnlyWhenBothOffersAnswered) {
    PendingStore store;
    store.install();
    store.pending = {PendingStore::item("offer_1", ShopItemRewardType::SPECIAL_OFFER)};
    run(std::make_shared<PendingPurchasePopupLink>(player));
    ASSERT_EQ(store.offerAnswers.size(), 2u);
    store.offerAnswers[1]();  // the wheel offer first
    EXPECT_EQ(store.pending.size(), 1u);
    EXPECT_EQ(nextStarts, 0);
    store.offerAnswers[0]();
    EXPECT_TRUE(store.pending.empty());
    EXPECT_EQ(nextStarts, 1);
}

// The link ends without showing a popup and without touching the list, so the purchase is still
// there for a later run. The queue is not held up in the meantime.
TEST_F(PopupLinksTest, PendingPurchasesWaitWhileProductsAreNotVerified) {
    for (int state : {2, 3}) {
        PendingStore store;
        store.install();
        store.verification = state;
        store.pending = {PendingStore::item("coins_1", ShopItemRewardType::COINS)};
        nextStarts = 0;
        run(std::make_shared<PendingPurchasePopupLink>(player));
        EXPECT_EQ(nextStarts, 1);
        EXPECT_FALSE(store.collect);
        EXPECT_EQ(store.pending.size(), 1u);
    }
}

// The item is still first on the list after it was credited. Offering it again would pay it again,
// so the link pays once, 1000 + 100, and ends with the item left pending.
TEST_F(PopupLinksTest, APurchaseTheStoreDoesNotLetGoStopsTheLinkInsteadOfLooping) {
    PendingStore store;
    store.install(false);
    store.pending = {PendingStore::item("coins_1", ShopItemRewardType::COINS)};
    run(std::make_shared<PendingPurchasePopupLink>(player));
    store.collect(Currency::COINS, 100);
    EXPECT_EQ(player.m_playerData.credits, 1100);
    EXPECT_EQ(nextStarts, 1);
    EXPECT_EQ(store.pending.size(), 1u);
}

// The link reacts to a result only once its turn has started, and only to one of its own offer
// type with the code ACTIVATED.
TEST_F(PopupLinksTest, ASpecialOfferLinkCompletesOnItsOwnOffersFirstResultAfterItStarted) {
    PopupLinkHandlers::current().showOfferDialog = [](engine::Node*, SpecialOfferType, bool) { return true; };
    int firstStarts = 0;
    // Holds the front of the queue so that the link behind it is queued but not started.
    queue.addTask(std::make_shared<MarkerTask>(firstStarts,
                                               true));  // the link waits behind it
    run(std::make_shared<SpecialOfferPopupLink>(SpecialOfferType::WIN_MULTIPLIER));
    SpecialOfferDataModel own;
    own.m_type = SpecialOfferType::WIN_MULTIPLIER;
    SpecialOfferDataModel other;
    other.m_type = SpecialOfferType::XP_MULTIPLIER;
    using Code = sOfferResponseData::eResponseCode;
    SpecialOfferHandler::notifyListeners({&own, Code::ACTIVATED});  // still waiting: ignored
    // Blocker, link and marker are all still there, so the early result ended nothing.
    EXPECT_EQ(queue.getTaskCount(), 3u);
    // The holding marker never reports by itself, so the test makes the queue's completion call in
    // its place.
    queue.taskCompletionCB();  // the blocker ends, the link starts
    // Three results the link must pass over: one without an offer, one for another offer type, and
    // one for its own offer with a different code.
    for (const sOfferResponseData& ignored :
         {sOfferResponseData{nullptr, Code::ACTIVATED}, sOfferResponseData{&other, Code::ACTIVATED},
          sOfferResponseData{&own, Code::FINISHED}}) {
        SpecialOfferHandler::notifyListeners(ignored);
    }
    EXPECT_EQ(nextStarts, 0);
    SpecialOfferHandler::notifyListeners({&own, Code::ACTIVATED});
    EXPECT_EQ(nextStarts, 1);
    // The link is gone after its first matching result; a repeated one must find nothing left to
    // complete.
    SpecialOfferHandler::notifyListeners({&own, Code::ACTIVATED});
    EXPECT_TRUE(queue.isEmpty());
}

// False means that no dialog opened, so no offer result would ever arrive. The link has to
// complete on its own or the queue would stay blocked.
TEST_F(PopupLinksTest, ASpecialOfferWithoutDialogCompletesAtOnce) {
    PopupLinkHandlers::current().showOfferDialog = [](engine::Node*, SpecialOfferType, bool) { return false; };
    run(std::make_shared<SpecialOfferPopupLink>(SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_EQ(nextStarts, 1);
}

// The reward events the analytics entry point sent, as (reward name, products).
std::vector<std::pair<std::string, size_t>> rewardEvents(const platform::RecordingJavaPart& javaPart) {
    // The second value of each pair is the number of products in the event, not an amount: a bonus
    // of 100 coins and 5 gems counts as 2.
    std::vector<std::pair<std::string, size_t>> events;
    for (const engine::ValueMap& event : analyticsmessages::deltaEvents(javaPart, "bonusCollected")) {
        events.emplace_back(event.at("rewardName").asString(), event.at("rewardProducts").asValueVector().size());
    }
    return events;
}

// The kinds in the reward data are numbered differently from the shop's currencies: here 1 pays
// credits and 2 pays gems. So {1, 100} gives 1100 credits and {2, 5} gives 15 gems, while {0, 10}
// pays nothing and is written to the log. The analytics event is posted even when the list is
// empty.
TEST_F(PopupLinksTest, TheDayBonusPaysCoinsAndGemsLogsOtherKindsAndAlwaysPostsItsRewards) {
    AnalyticsHandler::initialize(std::make_shared<EngineDelegate>(player));
    const struct {
        const char* name;
        std::vector<ConsecutiveDailyRewardData> rewards;
        long long credits;
        long long gems;
        // Expected both as the number of currency announcements and as the number of products in
        // the analytics event, so a reward of unknown kind may appear in neither.
        size_t paid;
        bool logged;
    } cases[] = {
        {"coins, gems and an unknown kind", {{1, 100}, {2, 5}, {0, 10}}, 1100, 15, 2, true},
        {"nothing to pay", {}, 1000, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.m_playerData.credits = 1000;
        player.m_playerData.gems = 10;
        javaPart->clear();
        currencyUpdates.clear();
        PopupLinkHandlers::DailyBonusCallback claim;
        PopupLinkHandlers::current().showDaysBonusPopup = [&](engine::Node*, const auto& callback) {
            claim = callback;
        };
        nextStarts = 0;
        run(std::make_shared<DailyBonusPopupLink>(player));
        // Captures just the claim itself, so output from building or queueing the link cannot
        // satisfy the check for the log tag.
        testing::internal::CaptureStderr();
        claim(3, c.rewards);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(player.m_playerData.credits, c.credits);
        EXPECT_EQ(player.m_playerData.gems, c.gems);
        // Day rewards are announced animated and with particles.
        EXPECT_EQ(currencyUpdates.size(), c.paid);
        for (const std::string& update : currencyUpdates) {
            EXPECT_NE(update.find("animated with particles"), std::string::npos) << update;
        }
        EXPECT_EQ(log.find("E/DailyBonusPopupLink") != std::string::npos, c.logged) << log;
        EXPECT_EQ(rewardEvents(*javaPart), (std::vector<std::pair<std::string, size_t>>{{"DailyBonusReward", c.paid}}));
        EXPECT_EQ(nextStarts, 1);
        claim(3, c.rewards);  // a second claim pays nothing
        EXPECT_EQ(player.m_playerData.credits, c.credits);
    }
}

// Statuses 0 and 2 lead to the wheel's action, and the link then waits for its answer. With 1 and
// 3 the link completes at once without asking. The display event is posted in all four cases.
TEST_F(PopupLinksTest, TheWheelIsAskedOnlyWhenReadyOrOfferingASpeedUp) {
    AnalyticsHandler::initialize(std::make_shared<EngineDelegate>(player));
    const struct {
        int status;
        bool acts;
    } cases[] = {{0, true}, {2, true}, {1, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        javaPart->clear();
        int actions = 0;
        size_t displayEventsBeforeAction = 0;
        const engine::ui::ImageView* from = nullptr;
        PopupLinkHandlers::Done done;
        PopupLinkHandlers& handlers = PopupLinkHandlers::current();
        // This lambda and the next refer to variables of the current round, so both are installed
        // anew each time.
        handlers.getWheelSpinStatus = [&] { return c.status; };
        handlers.performWheelSpinAction = [&](engine::Node*, const engine::ui::ImageView* image, const auto& callback) {
            // Counts the display event from inside the action, which shows that it was posted
            // before the action was asked for and not just at some point during the run.
            displayEventsBeforeAction = javaPart->messagesNamed("postCustomEvent").size();
            ++actions;
            from = image;
            done = callback;
        };
        nextStarts = 0;
        const auto* wheelImage = reinterpret_cast<const engine::ui::ImageView*>(scene);  // only compared
        run(std::make_shared<WheelSpinPopupLink>(player, wheelImage));
        EXPECT_EQ(analyticsmessages::postedCustomEvents(*javaPart), (std::vector<std::string>{"DisplayWheelSpin=1"}));
        EXPECT_EQ(actions, c.acts ? 1 : 0);
        if (c.acts) {
            EXPECT_EQ(displayEventsBeforeAction, 1u);
            EXPECT_EQ(from, wheelImage);
            EXPECT_EQ(nextStarts, 0);
            done();
        }
        EXPECT_EQ(nextStarts, 1);
    }
}

// Three links run in turn and nextStarts is not reset, so it is expected to be 1, 2 and then 3.
TEST_F(PopupLinksTest, HandlersGetWhatTheLinkCarriesUnchanged) {
    PopupLinkHandlers& handlers = PopupLinkHandlers::current();
    unsigned int rows = 0;
    std::string loaded;
    handlers.showLeaderboardPopup = [&](engine::Node*, unsigned int count, const auto& onDataLoaded, const auto& done) {
        rows = count;
        // Reporting the data and ending the popup are two separate callbacks. The first one goes
        // on to the function the link was built with, the second one completes the link.
        onDataLoaded(true, "rows");
        done();
    };
    run(std::make_shared<LeaderboardPopupLink>(100, [&](bool, const std::string& data) { loaded = data; }));
    EXPECT_EQ(rows, 100u);
    EXPECT_EQ(loaded, "rows");
    EXPECT_EQ(nextStarts, 1);

    std::shared_ptr<EngineDelegate> delegate;
    handlers.showFreeCoinsPopup = [&](engine::Node*, const auto& given, const auto& done) {
        delegate = given;
        done();
    };
    LevelAssetsManager levelAssets(settings.getGameplaySettingsData());
    SoundEngine sounds(levelAssets, player);
    run(std::make_shared<FreeCoinsPopupLink>(player, sounds));
    ASSERT_TRUE(delegate);
    // The delegate reads the credits of the fixture's player, which shows that the link built it
    // on the player it was given.
    EXPECT_EQ(delegate->getCurrentCredits(), 1000);
    EXPECT_EQ(nextStarts, 2);

    // The e-mail permission needs no popup layer.
    scene->removeChildByName(ViewManager::POPUP_LAYER_NAME);
    handlers.askEmailPermission = [](const auto& done) { done(); };
    run(std::make_shared<FacebookPermissionsLink>());
    EXPECT_EQ(nextStarts, 3);
}

// With a default set of handlers nobody will ever answer, so each link has to end its own turn.
// Three marker starts and an empty queue show that none of them stays waiting.
TEST_F(PopupLinksTest, AHandlerThisBuildDoesNotCarryHoldsNothing) {
    PopupLinkHandlers::current() = PopupLinkHandlers{};
    run(std::make_shared<MainShopPopupLink>(player));
    run(std::make_shared<WheelSpinPopupLink>(player, nullptr));
    run(std::make_shared<PendingPurchasePopupLink>(player));
    EXPECT_EQ(nextStarts, 3);
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(PopupLinksTest, TheDesktopPushServiceRecordsTheSettingsAppOpenedByYes) {
    // Takes the place of the fixture's recording part, so the request reaches the desktop push
    // service and is counted there instead of in the list of recorded messages.
    auto desktop = std::make_shared<platform::DesktopJavaPart>(nullptr);
    platform::JavaPart::install(desktop);
    run(std::make_shared<NotificationsPopupLink>());
    answer("btnYes");
    EXPECT_EQ(desktop->push().settingsAppOpenCount(), 1);
    EXPECT_EQ(nextStarts, 1);
}

TEST_F(PopupLinksTest, TheOneButtonMessagesLetTheQueueGoOnWhateverTheAnswer) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<PopUpTask>()> make;
    } links[] = {
        {"leaderboard failure", [] { return std::make_shared<LeaderboardLoadFailPopupLink>("Leaderboard_error"); }},
        {"unsupported level", [] { return std::make_shared<UnsupportedLevelPopupLink>(); }},
        {"level not ready", [] { return std::make_shared<LevelNotReadyPopupLink>(); }},
    };
    for (const auto& link : links) {
        for (const char* button : {"btnOK", "btnClose"}) {
            SCOPED_TRACE(testing::Message() << link.name << " " << button);
            nextStarts = 0;
            // A fresh link is made for each button, because a link's turn ends with its first
            // answer.
            run(link.make());
            EXPECT_EQ(nextStarts, 0);
            answer(button);
            EXPECT_EQ(nextStarts, 1);
            EXPECT_TRUE(queue.isEmpty());
        }
    }
}

}  // namespace

// The four handlers pass differently shaped callbacks. Each replacement wraps its own into the
// same answerPopup without arguments, so that a single loop can answer them all.
TEST_F(PopupLinksTest, TheLoginSettingsFreeSpinAndPromotionPopupsHoldTheQueueUntilTheyAnswer) {
    PopupLinkHandlers& handlers = PopupLinkHandlers::current();
    std::vector<std::string> asked;
    std::function<void()> answerPopup;
    // The suffix appears just when a layer was passed, so the final list of texts also proves that
    // each handler received one.
    auto onLayer = [](engine::Node* layer) { return layer != nullptr ? " on layer" : ""; };
    handlers.showFacebookLoginUI = [&](engine::Node* layer, bool flag, const auto& done) {
        asked.push_back(std::string("login ") + (flag ? "true" : "false") + onLayer(layer));
        answerPopup = [done] { done(); };
    };
    handlers.showSettingsPopup = [&](engine::Node* layer, const auto& done) {
        asked.push_back(std::string("settings") + onLayer(layer));
        answerPopup = [done] { done(); };
    };
    handlers.showFreeSpinsPopup = [&](engine::Node* layer, const auto& done, bool flag) {
        asked.push_back(std::string("free spins ") + (flag ? "true" : "false") + onLayer(layer));
        answerPopup = [done] { done(false); };  // the handler's answer does not matter to the queue
    };
    handlers.showCurrentActiveTimeLimitedPromotion = [&](engine::Node* layer, const auto& done) {
        asked.push_back(std::string("promotion") + onLayer(layer));
        // Each popup is answered twice in the loop below. The 250 coins may count once, so the
        // credits end at 1250 and not at 1500.
        answerPopup = [done] { done(Currency::COINS, 250); };
    };
    LevelAssetsManager levelAssets(settings.getGameplaySettingsData());
    SoundEngine sounds(levelAssets, player);
    // Only the queue owns a link, as in the app.
    const std::function<std::shared_ptr<PopUpTask>()> links[] = {
        [&] { return std::make_shared<FacebookPopupLink>(player); },
        [&] { return std::make_shared<SettingsPopupLink>(sounds); },
        [] { return std::make_shared<FreeSpinLink>(); },
        [&] { return std::make_shared<IAPPromoUILink>(player); }};
    for (const auto& makeLink : links) {
        // The marker count grows across the four links, so each round is measured from its own
        // starting value.
        const int before = nextStarts;
        run(makeLink());
        EXPECT_EQ(nextStarts, before) << asked.back();
        answerPopup();
        EXPECT_EQ(nextStarts, before + 1) << asked.back();
        answerPopup();  // a second answer neither credits nor moves the queue again
        EXPECT_EQ(nextStarts, before + 1) << asked.back();
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"login false on layer", "settings on layer", "free spins true on layer",
                                               "promotion on layer"}));
    EXPECT_EQ(player.m_playerData.credits, 1250);  // the promotion's coins by the shop rule, once
    EXPECT_EQ(currencyUpdates, (std::vector<std::string>{"PLAYER_CREDITS_UPDATED animated"}));
}

namespace {

// With the seam as the app has it, the links reach the handlers themselves.
class DefaultPopupLinksTest : public PopupLinksTest {
protected:
    DefaultPopupLinksTest() {
        // The base constructor has already built the scene and the player. Analytics is set up on
        // that player here because the app's own handlers may post events while a link runs.
        PopupLinkHandlers::reset();
        AnalyticsHandler::initialize(std::make_shared<EngineDelegate>(player));
    }
    // Runs before the base class destructor, so the singletons go while the player that the
    // analytics delegate was built on still exists.
    ~DefaultPopupLinksTest() override { SingletonRegistry::destroyAll(); }
};

TEST_F(DefaultPopupLinksTest, TheVersionLinkShowsTheUpdatePromptWhenTheStoreHasANewerApp) {
    const std::string file = harness.writablePath() + "Configurations.plist";
    // Writes an installed version of 1.0.0 for the check to start from. The store row below names
    // 9.0.0 for all platforms, which is newer, so the prompt is due.
    engine::FileUtils::getInstance()->writeValueMap({{"APP_VERSION", engine::Value("1.0.0")}}, file);
    ConfigurationStorageHandler::getInstance()->loadConfigurationFile(file);
    const engine::Value row(engine::ValueMap{{"Platform", engine::Value("all")}, {"Version", engine::Value("9.0.0")}});
    VersionUpdateModule::getInstance()->parseDataRetrievedSuccess(
        "UpdateVersion", engine::Value(engine::ValueMap{{"results", engine::Value(engine::ValueVector{row})}}));
    run(std::make_shared<VersionUpdatePopupLink>());
    EXPECT_EQ(text("txtDescription"), LocalizationHandler::getLocalizedValue("update_desc", 0));
    // The prompt is on screen but unanswered, so the end event must not have been posted yet. It
    // comes once the popup is closed.
    EXPECT_TRUE(events.empty());
    answer("btnClose");
    EXPECT_EQ(events, (std::vector<std::string>{"ON_VERSION_UPDATE_ENDED"}));
    EXPECT_EQ(nextStarts, 1);
}

TEST_F(DefaultPopupLinksTest, TheWheelLinkGoesByTheWheelsOwnStatus) {
    // Waiting: the action is not asked for, it would never end. Ready: the wheel shows on the
    // popup layer and the link ends once its coins are collected.
    BonusGameWheelSpinHandler::setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime()));
    run(std::make_shared<WheelSpinPopupLink>(player, nullptr));
    EXPECT_EQ(nextStarts, 1);
    // Without a stored spin time the wheel no longer counts as waiting, so the second link gets to
    // show it.
    engine::KeyValueStore::getInstance()->remove(BonusGameWheelSpinHandler::kPreSpinTimeKey);
    nextStarts = 0;
    run(std::make_shared<WheelSpinPopupLink>(player, nullptr));
    EXPECT_EQ(nextStarts, 0);
    EXPECT_EQ(BonusGameWheelSpinHandler::getBonusWheelStatus(), BUSY);
    // Looked up afresh on each call, because the button does not exist until the wheel has got
    // that far.
    auto collect = [this] { return dynamic_cast<engine::ui::Button*>(harness.find("**/btnCollect")); };
    // The limit of 3600 frames keeps a wheel that never finishes from hanging the test; the
    // assertion after the loop then reports the missing button. Waiting for the enabled state
    // matters because the button can be there before it takes a tap.
    for (int frame = 0; frame < 3600 && !(collect() != nullptr && collect()->isEnabled()); ++frame) harness.step();
    ASSERT_NE(collect(), nullptr);
    EXPECT_NE(harness.find(std::string(ViewManager::POPUP_LAYER_NAME) + "/**/wheelSprite"), nullptr);
    harness.tap(collect());
    for (int frame = 0; frame < 3600 && nextStarts == 0; ++frame) harness.step();
    EXPECT_EQ(nextStarts, 1);
    EXPECT_TRUE(queue.isEmpty());
}

// Each link has to finish inside its own run(), otherwise the ones behind it would stay queued and
// the marker count could not reach 3. No purchase is reported, so the credits stay at 1000.
TEST_F(DefaultPopupLinksTest, ShopsWithoutScreensCloseAsWithoutPurchaseAndAPlacementFollows) {
    run(std::make_shared<MainShopPopupLink>(player));
    run(std::make_shared<PurchasePopupLink>(player));
    run(std::make_shared<IAPPromoUILink>(player));
    // The main shop and the mini shop announce their close; the promotion does not.
    EXPECT_EQ(std::count(events.begin(), events.end(), "DISPLAY_SHOP_CLOSE_PLACEMENT"), 2);
    EXPECT_EQ(player.m_playerData.credits, 1000);
    EXPECT_EQ(nextStarts, 3);
}

// The trace shows the name in lower case, but the end event carries it exactly as the link was
// given it, so listeners must compare with "OnShopClose".
TEST_F(DefaultPopupLinksTest, APlacementWithNothingConfiguredEndsAtOnceWithTheSchedulersTrace) {
    run(std::make_shared<PlacementPopupLink>("OnShopClose"));
    EXPECT_EQ(javaPart->crashLogLines(),
              (std::vector<std::string>{"PlacementHandler::_showPlacementAt::invoked:onshopclose,",
                                        "PlacementHandler::_showPlacementAt::END:: No data in placement order model"}));
    EXPECT_EQ(placementNames, (std::vector<std::string>{"OnShopClose"}));
    EXPECT_EQ(nextStarts, 1);
}

// One failed load is expected in two places: in the caller's callback with success false, and once
// in analytics with the same message. After that the link ends without an answer from the player.
TEST_F(DefaultPopupLinksTest, TheLeaderboardThatCannotLoadReportsItsErrorToTheCallerThenCloses) {
    std::vector<std::string> loaded;
    run(std::make_shared<LeaderboardPopupLink>(100, [&](bool success, const std::string& message) {
        loaded.push_back((success ? "loaded " : "failed ") + message);
    }));
    EXPECT_EQ(loaded, (std::vector<std::string>{"failed LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD"}));
    const auto& errors = AnalyticsHandler::getInstance()->getPostedErrorEvents();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].fields.at("message"), "LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD");
    EXPECT_EQ(nextStarts, 1);
}

TEST_F(DefaultPopupLinksTest, TheSettingsAndFreeCoinsPopupsHoldTheQueueUntilClosed) {
    ConfigurationStorageHandler::initialize();  // the settings popup shows the app's version
    LevelAssetsManager levelAssets(settings.getGameplaySettingsData());
    SoundEngine sounds(levelAssets, player);
    const struct {
        const char* title;
        std::function<std::shared_ptr<PopUpTask>()> make;
    } links[] = {
        {"SETTINGS_POPUP/TITLE", [&] { return std::make_shared<SettingsPopupLink>(sounds); }},
        {"FREE_COINS_POPUP/TITLE", [&] { return std::make_shared<FreeCoinsPopupLink>(player, sounds); }},
    };
    for (const auto& link : links) {
        // The title is a localization key. It labels a failure here and below gives the text
        // expected in the popup's headline.
        SCOPED_TRACE(link.title);
        nextStarts = 0;
        run(link.make());
        harness.step(kAppearSteps);
        EXPECT_EQ(text("txtTitle"), LocalizationHandler::getLocalizedValue(link.title, 0));
        // Still 0 after the popup has fully appeared: being shown does not end the link, closing
        // it does.
        EXPECT_EQ(nextStarts, 0);
        ASSERT_TRUE(harness.tap(harness.find("**/btnClose")));
        harness.step(kDisappearSteps + 1);
        EXPECT_EQ(nextStarts, 1);
        EXPECT_TRUE(queue.isEmpty());
    }
}

TEST_F(DefaultPopupLinksTest, APendingGemsPurchaseIsCollectedThroughTheStoresOwnCollectPopup) {
    // Marks the product list as received. The link offers nothing pending before that.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    ShopItemModel gems = PendingStore::item("gems_50", ShopItemRewardType::GEMS);
    gems.m_rewardAmount = 50;
    bool collected = false;
    // Only the pending list is the test's: the store has no purchase records yet.
    PopupLinkHandlers::current().getPendingInAppPurchaseItem = [&]() -> const ShopItemModel* {
        return collected ? nullptr : &gems;
    };
    run(std::make_shared<PendingPurchasePopupLink>(player));
    EXPECT_EQ(text("txtTitle"), LocalizationHandler::getLocalizedValue("shop_success", 0));
    EXPECT_EQ(text("txtCredits"), "50");
    harness.step(kAppearSteps);
    // Set before the tap, because after the collect the link asks again for a pending item and
    // must then get null. While it is false the handler keeps returning the same gems.
    collected = true;
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect")));
    // The tap alone does not complete the link: the icon flight and the popup's exit come first,
    // 66 + 13 + 1 = 80 steps.
    EXPECT_EQ(nextStarts, 0);
    harness.step(kFlightWaitSteps + kDisappearSteps + 1);
    EXPECT_EQ(player.m_playerData.gems, 60);
    EXPECT_EQ(nextStarts, 1);
}

// Paid, then the app stopped before the collect: the next start's link offers it from the
// store's file once the product list arrived, credits it once and empties the file.
TEST_F(DefaultPopupLinksTest, APurchasePaidBeforeARestartIsCollectedOnceThroughTheStoresFile) {
    engine::FileUtils::getInstance()->addSearchPath("ModuleInappPurchaseResources/Configs");
    // What both starts of the store have in common: the shop becomes the listener of its purchase
    // handler and loads its catalogue. Running it again after destroyInstance() imitates the next
    // launch.
    const auto startStore = [] {
        PurchaseShopHandler* shop = PurchaseShopHandler::getInstance();
        shop->getIAPHandler()->setListener(shop);
        shop->loadCatalogue();
    };
    const std::string gems = "com.vividoza.slots.gems50";
    startStore();
    // The payment is reported as the platform would do it, and no pending link runs before the
    // store goes away, so the purchase is paid but not collected.
    NDKHelper::dispatchMessage("onSuccess", engine::Value(engine::ValueMap{{"purchasedID", engine::Value(gems)}}));
    // Throws away what the store holds in memory, so the second start can know of the purchase
    // just from what was saved.
    PurchaseShopHandler::destroyInstance();
    startStore();
    int completions = 0;
    // Added to the fixture's list so that its destructor removes this listener together with the
    // others.
    listeners.push_back(dispatcher()->addCustomEventListener(EventNames::INAPP_PURCHASE_DONE,
                                                             [&](engine::CustomEvent*) { ++completions; }));
    run(std::make_shared<PendingPurchasePopupLink>(player));
    EXPECT_EQ(nextStarts, 1) << "no offer before the product list";
    nextStarts = 0;
    // The identifier must be the one that was bought, since the saved purchase is matched with a
    // known product. After this answer the link can offer the item.
    const engine::ValueMap product{{"productIdentifier", engine::Value(gems)}, {"price", engine::Value(1.99)},
                                   {"priceStr", engine::Value("$1.99")}, {"currencyCode", engine::Value("USD")}};
    NDKHelper::dispatchMessage(
        "onProductRequestSuccess",
        engine::Value(engine::ValueMap{{"products", engine::Value(engine::ValueVector{engine::Value(product)})}}));
    run(std::make_shared<PendingPurchasePopupLink>(player));
    harness.step(kAppearSteps);
    EXPECT_EQ(text("txtCredits"), "50");
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect")));
    harness.step(kFlightWaitSteps + kDisappearSteps + 2);
    EXPECT_EQ(player.m_playerData.gems, 60);
    EXPECT_EQ(nextStarts, 1);
    EXPECT_EQ(completions, 1);
    // The balance shows that the purchase was paid out; the empty file shows that a further start
    // would not offer it again.
    EXPECT_TRUE(engine::FileUtils::getInstance()->readValueVector(IAPHandler::pendingFilePath()).empty());
}

// Five links run on handlers that have nothing to offer. Each must complete within its own run(),
// which the final count of 5 and the empty queue confirm.
TEST_F(DefaultPopupLinksTest, HandlersWithNothingToShowYetAnswerAtOnce) {
    // Day bonus: nothing can be claimed, and the empty claim is still posted.
    run(std::make_shared<DailyBonusPopupLink>(player));
    EXPECT_EQ(rewardEvents(*javaPart), (std::vector<std::pair<std::string, size_t>>{{"DailyBonusReward", 0}}));
    // With the product list marked as received, the next link ends because nothing is pending and
    // not because it still waits for verification.
    PurchaseShopHandler::getInstance()->onProductsRequestSuccess();
    run(std::make_shared<PendingPurchasePopupLink>(player));
    run(std::make_shared<FreeSpinLink>());
    // Logged out: no e-mail permission to ask for.
    run(std::make_shared<FacebookPermissionsLink>());
    // No offer is configured: the handler answers not found at once and the link moves on.
    run(std::make_shared<SpecialOfferPopupLink>(SpecialOfferType::WIN_MULTIPLIER));
    EXPECT_EQ(nextStarts, 5);
    EXPECT_TRUE(queue.isEmpty());
}

// Offline, the link shows a message and ends when that is closed. Online, it sends one login
// request and stays in the queue until an answer comes back.
TEST_F(DefaultPopupLinksTest, TheSocialLoginLinkEndsWithTheOfflineMessageOrTheLoginAnswer) {
    LocalizationHandler::loadCurrentLanguageFile("ModuleFacebookResources/localizations/", "fb_localizable");
    run(std::make_shared<FacebookPopupLink>(player));
    EXPECT_EQ(text("txtTitle"), "No connection");
    EXPECT_EQ(nextStarts, 0);
    answer("btnOK");
    EXPECT_EQ(nextStarts, 1);

    platform::DeviceSettings online;
    online.connectedToInternet = true;
    // The device settings are shared by the whole process, which is why they are reset at the end
    // of the test.
    platform::Device::setSettings(online);
    run(std::make_shared<FacebookPopupLink>(player));
    EXPECT_EQ(javaPart->messagesNamed("login").size(), 1u);
    // Still the 1 from the offline round: the login has been sent but not answered, so the second
    // link holds the queue.
    EXPECT_EQ(nextStarts, 1);
    // A refused login is an answer too and has to release the queue just like a successful one.
    NDKHelper::dispatchMessage("onLoginResult", engine::Value(engine::ValueMap{{"error", engine::Value("Denied")}}));
    harness.step();
    EXPECT_EQ(nextStarts, 2);
    EXPECT_TRUE(queue.isEmpty());
    platform::Device::reset();
}

}  // namespace
