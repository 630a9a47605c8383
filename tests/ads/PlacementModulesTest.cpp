#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PlacementTestSupport.h"
#include "ads/Placement/PlacementModules/PlacementDailyBonusHandler.h"
#include "ads/Placement/PlacementModules/PlacementFBLoginHandler.h"
#include "ads/Placement/PlacementModules/PlacementFBMessengerBonusHandler.h"
#include "ads/Placement/PlacementModules/PlacementFreeSpinsHandler.h"
#include "ads/Placement/PlacementModules/PlacementIAPPromoHandler.h"
#include "ads/Placement/PlacementModules/PlacementLevelCongratHandler.h"
#include "ads/Placement/PlacementModules/PlacementLevelUnlockUIHandler.h"
#include "ads/Placement/PlacementModules/PlacementRateHandler.h"
#include "ads/RateModule.h"
#include "ads/RateUtils.h"
#include "commonui/CommonModule.h"
#include "core/ConfigurationKeys.h"
#include "engine/testing/LogCapture.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelUnlockHandler.h"
#include "lobby/scene/LevelUnlockCongratulationUI.h"
#include "lobby/tiles/LevelButton.h"
#include "platform/Device.h"
#include "rewards/ConsecutiveXDayBonusHandler.h"
#include "rewards/IFreeSpinDelegate.h"
#include "rewards/dailybonus/DaysBonusPopup.h"
#include "rewards/dailybonus/GiftRewardPopup.h"
#include "rewards/dailybonus/IRewardItem.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/routes/RouteManager.h"
#include "social/FacebookHandler.h"
#include "store/IAPHandler.h"
#include "store/SpecialOfferHandler.h"
#include "support/FreeSpinsFixtures.h"
#include "support/PurchasePromotions.h"
#include "support/SpecialOfferTables.h"

namespace {

using namespace placementtest;

constexpr const char* kDone = "PlacementHandler::placementCompleteCallback::Done";

constexpr const char* kGiftTrigger =
    R"({"LevelIndex": 1, "ChangeGameModeTo": "FreeSpins", "TransitionType": "Direct", "ActionProperties": {"FreeSpinCount": 10}})";

// Takes every trigger the free-spins gift names.
class AcceptingTriggers : public IFreeSpinDelegate {
public:
    bool validateTriggerJSON(const std::string&) override { return true; }
};

// A report of a task: (stop the run, shown).
using Report = std::pair<bool, bool>;
using Reports = std::vector<Report>;

class PlacementModulesTest : public PlacementTest {
protected:
    PlacementModulesTest() {
        // The version the catalogue's games and the rate prompt are compared with.
        const std::string path = harness.writablePath() + "Version.plist";
        engine::FileUtils::getInstance()->writeValueMap({{ConfigurationKeys::APP_VERSION, Value("1.0.0")}}, path);
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(path);
        CommonModule::destroyInstance();
    }
    ~PlacementModulesTest() override {
        if (giftShell != nullptr) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(giftShell);
        }
        platform::Device::reset();
    }

    // Starts a task on the scene as the scheduler does; what it reports is in `reports`. The
    // task is kept, as the scheduler keeps it, until the test ends.
    void start(PlacementCommonHandler* task) {
        engine::RefPtr<PlacementCommonHandler> kept(task);
        task->release();  // the new object's own count: `kept` holds it now
        tasks.push_back(kept);
        kept->handlePlacementTask("onload", "", [this](bool stop, bool shown) { reports.emplace_back(stop, shown); },
                                  scene);
    }
    // Lets the popup appear, presses its button (or the back key for "back") and lets it go;
    // false when there is no such button.
    bool answer(const std::string& button) {
        harness.step(40);
        if (button == "back") {
            harness.pressBack();
        } else if (!harness.tap(harness.find("**/" + button, scene))) {
            return false;
        }
        harness.step(90);
        return true;
    }

    // The first popup of this class on the scene, or null.
    template <class Popup>
    Popup* shown() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<Popup*>(child)) {
                return popup;
            }
        }
        return nullptr;
    }

    // --- The owners, set up as their start-up and the player left them ---------------------------
    static void online() {
        platform::DeviceSettings device;
        device.connectedToInternet = true;
        platform::Device::setSettings(device);
    }
    // The social login's status as the phone reports it; an empty token: logged out.
    static void loginStatus(const std::string& token) {
        FacebookHandler::getInstance();
        NDKHelper::dispatchMessage("onLoginStatusResult", Value(token.empty() ? ValueMap{}
                                                                              : ValueMap{{"accessToken", Value(token)}}));
    }
    // Every condition of the messenger bonus met: online, the app installed, a link configured.
    void messengerReady() {
        online();
        FacebookHandler::getInstance();
        NDKHelper::dispatchMessage("onFBMessengerInstallStatusResult",
                                   Value(ValueMap{{"FBMessengerInstallStatus", Value(true)}}));
        const std::string path = harness.writablePath() + "CommonSettings.plist";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(
            document({Value(ValueMap{{"FBMessengerPath", Value("https://m.example.invalid/slotgame")}})}), path));
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(path));
    }
    // A launch in which the rate prompt may show (`due`) or may not.
    static void rateLaunch(bool due) {
        RateUtils::setLastSessionVersion(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION));
        RateUtils::setSessionsCount(due ? 100 : 0);
        RateModule::initialize();
    }
    // The game catalogue started from a stored table of these rows.
    void catalogue(const ValueVector& rows) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->createDirectory(harness.writablePath() + "ModuleLevelConfig/");
        ASSERT_TRUE(files->writeValueMap(document(rows), LevelConfigHandler::getStoredTablePath()));
        LevelConfigHandler::initializeLevelConfig("HDR", "levels/level%d/gfx/%s/", "level_button.png");
    }
    // A game of the catalogue that needs no bundle download, changed by `extra`.
    static Value game(int level, ValueMap extra = {}) {
        extra["level"] = Value(level);
        extra["MinRequiredEngineVersion"] = Value("1.0.0");
        extra["platform"] = Value("all");
        extra["isResourceLocal"] = Value(true);
        return Value(extra);
    }
    // The free-spins gift within its limits; the shell's part (handing the gift's data back) is
    // played by a listener of the posted trigger.
    void giftReady(int perSession) {
        freespinsfixtures::startGift(freespinsfixtures::giftEntry(kGiftTrigger, perSession, perSession), &triggers);
        if (giftShell == nullptr) {
            giftShell = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                FreeSpinsHandler::kTriggerFreeSpinPopupEvent, [](engine::CustomEvent*) {
                    FreeSpinsHandler::showFreeSpinWithData({10, 1, false}, [](bool) {});
                });
        }
    }

    // The placement "onload" with one task type in the order, allowed everywhere.
    void onlyTask(const std::string& type, int popupsPerPlacement = 1) {
        configure({placementRow("onLoad", 100, {{type, "all"}})}, {orderRow(type, 1)}, popupsPerPlacement);
    }
    void javaReports(const char* callback, int adType, bool reward = false) {
        javaSays(callback, Value(ValueMap{{"adType", Value(adType)}, {"giveReward", Value(reward)}}));
        harness.step(2);
    }
    std::vector<std::string> taskLines() const { return crashLines("handlePlacementTask "); }

    std::vector<engine::RefPtr<PlacementCommonHandler>> tasks;
    Reports reports;
    AcceptingTriggers triggers;
    engine::EventListener* giftShell = nullptr;
};

TEST_F(PlacementModulesTest, AnAdCountsAsShownOnlyWhenRewardedAndTheExitPlacementKeepsTheAllowance) {
    const struct {
        const char* placement;
        const char* type;
        int adType;
        bool rewarded;
        bool failed;
        int shown;
        int allowanceUsed;
    } cases[] = {
        {"onExit", "VideoAd", 0, true, false, 1, 0},
        {"onLoad", "Ad", 1, false, false, 0, 1},
        {"onLoad", "VideoAd", 0, true, false, 1, 1},
        {"onLoad", "VideoAd", 0, false, true, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " " + c.type);
        javaPart->clear();
        AdsHandler::destroyInstance();
        scriptedplacement::videoReady();
        // One placement ad a session: whether the started ad used it up shows at once.
        adfill::detail::useTable(AdsHandler::kLimitTable,
                                 {Value(adshandlertest::limit(AdsHandler::kPlacementAdsLimit, 0, 1, 100))});
        adfill::detail::useTable(AdsHandler::kInterstitialTable, {adfill::detail::row("admob")});
        NDKHelper::dispatchMessage("setAdsCacheStatus",
                                   Value(ValueMap{{"AdMobVideo", Value(true)}, {"AdMobInterstitial", Value(true)}}));
        // Two entries of the type: a shown ad ends the run (one popup), one not shown goes on to
        // the second, which is refused as no ad is cached any more.
        configure({placementRow(c.placement, 100, {{c.type, "all"}})}, {orderRow(c.type, 1), orderRow(c.type, 2)}, 1);
        ends = 0;
        run(c.placement);
        ASSERT_EQ(taskLines().size(), 1u);
        javaReports("adStartedCallback", c.adType);
        EXPECT_EQ(ads()->isPlacementAdsValidForDayLimit(), c.allowanceUsed == 0);
        NDKHelper::dispatchMessage("setAdsCacheStatus", Value(ValueMap{}));
        javaReports(c.failed ? "adFailedCallback" : "adClosedCallback", c.adType, c.rewarded);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(taskLines().size(), c.shown == 1 ? 1u : 2u);
    }
}

TEST_F(PlacementModulesTest, ATaskRunsOnlyWhenItsOwnerAllowsAndReportsOnceItsPopupIsDone) {
    const struct {
        const char* name;
        std::function<void()> owner;  // the owner's state when the task starts
        std::function<PlacementCommonHandler*()> task;
        const char* button;  // what closes its popup; "" when none may show
        Report report;
    } cases[] = {
        {"login before the status check", [] { FacebookHandler::getInstance(); },
         [] { return new PlacementFBLoginHandler(); }, "", {false, false}},
        {"login while logged in", [] { loginStatus("kept-token"); }, [] { return new PlacementFBLoginHandler(); }, "",
         {false, false}},
        {"login while logged out", [] { loginStatus(""); }, [] { return new PlacementFBLoginHandler(); }, "back",
         {false, true}},
        {"rate not due in this launch", [] { rateLaunch(false); }, [] { return new PlacementRateHandler(); }, "",
         {false, false}},
        {"rate due", [] { rateLaunch(true); }, [] { return new PlacementRateHandler(); }, "btnClose", {false, true}},
        {"level unlock with no prompt left",
         [this] { catalogue({game(1, {{"UnlockDaysIsConsecutive", Value(true)}, {"UnlockDays", Value(3)},
                                      {"UnlockPopupLimit", Value(0)}})}); },
         [] { return new PlacementLevelUnlockUIHandler(); }, "", {false, false}},
        {"level unlock",
         [this] { catalogue({game(1, {{"UnlockDaysIsConsecutive", Value(true)}, {"UnlockDays", Value(3)},
                                      {"UnlockPopupLimit", Value(1)}})}); },
         [] { return new PlacementLevelUnlockUIHandler(); }, "btnOk", {false, true}},
        {"free spins past the limit", [this] { giftReady(0); }, [] { return new PlacementFreeSpinsHandler(); }, "",
         {false, false}},
        {"free spins declined", [this] { giftReady(5); }, [] { return new PlacementFreeSpinsHandler(); }, "btnClose",
         {false, true}},
        {"free spins taken: the run stops", [this] { giftReady(5); }, [] { return new PlacementFreeSpinsHandler(); },
         "btnFreeSpins", {true, true}},
        {"messenger bonus", [this] { messengerReady(); }, [] { return new PlacementFBMessengerBonusHandler(); },
         "back", {false, true}},
        {"messenger bonus offline", [this] { messengerReady(); platform::Device::reset(); },
         [] { return new PlacementFBMessengerBonusHandler(); }, "", {false, false}},
        {"messenger bonus once its channel was processed",
         [this] {
             messengerReady();
             RouteManager::getInstance()->setWasChannelProcessed(Route::Channel::MESSENGER);
         },
         [] { return new PlacementFBMessengerBonusHandler(); }, "", {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (void (*destroy)() : {&FacebookHandler::destroyInstance, &RateModule::destroyInstance,
                                  &FreeSpinsHandler::destroyInstance, &LevelConfigHandler::destroyInstance,
                                  &RouteManager::destroyInstance}) {
            destroy();
        }
        c.owner();
        reports.clear();
        const size_t shownBefore = scene->getChildrenCount();
        start(c.task());
        if (*c.button == '\0') {
            EXPECT_EQ(reports, (Reports{c.report}));
            EXPECT_EQ(scene->getChildrenCount(), shownBefore) << "nothing shown";
            continue;
        }
        EXPECT_TRUE(reports.empty()) << "no report while the popup is up";
        EXPECT_GT(scene->getChildrenCount(), shownBefore);
        ASSERT_TRUE(answer(c.button));
        EXPECT_EQ(reports, (Reports{c.report}));
        harness.step(60);
        EXPECT_EQ(reports.size(), 1u) << "once";
    }
}

TEST_F(PlacementModulesTest, TheDaysBonusCreditsCoinsAndGemsWithTheirEffectsAndSkipsOtherKinds) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(harness.writablePath() + ConsecutiveXDayBonusHandler::kCacheFolder));
    ASSERT_TRUE(files->writeValueMap(
        document({Value(ValueMap{{"Day", Value(1)}, {"Coins", Value(500)}, {"Gems", Value(3)}}),
                  Value(ValueMap{{"Day", Value(2)}, {"Coins", Value(800)}})}),
        harness.writablePath() + ConsecutiveXDayBonusHandler::kCacheFolder + ConsecutiveXDayBonusHandler::kConfigFileName));
    ConsecutiveXDayBonusHandler::initialize();
    // A kind no one pays, as a newer table might carry it.
    ConsecutiveXDayBonusHandler::getInstance()->getRewards().at(1)->rewards.push_back({3, 7});
    engine::testing::LogCapture log;

    start(new PlacementDailyBonusHandler(wallet));
    EXPECT_TRUE(reports.empty());
    // Today's collect, then the collect of the gift it reveals.
    harness.step(25);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", shown<DaysBonusPopup>()->getCurrentItem())));
    harness.step(60);
    ASSERT_NE(shown<GiftRewardPopup>(), nullptr);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", shown<GiftRewardPopup>())));
    harness.step(300);
    EXPECT_EQ(reports, (Reports{{false, true}}));
    ASSERT_EQ(wallet->credits.size(), 2u);
    EXPECT_FALSE(wallet->credits[0].gems);
    EXPECT_EQ(wallet->credits[0].amount, 500);
    EXPECT_TRUE(wallet->credits[1].gems);
    EXPECT_EQ(wallet->credits[1].amount, 3);
    for (const auto& credit : wallet->credits) {
        EXPECT_TRUE(credit.a && credit.b && credit.c);
    }
    EXPECT_EQ(log.errorsContaining("kind 3"), 1u);

    // Claimed today: the next request hands over nothing, which is not shown.
    reports.clear();
    start(new PlacementDailyBonusHandler(wallet));
    EXPECT_EQ(reports, (Reports{{false, false}}));
    EXPECT_EQ(wallet->credits.size(), 2u);
}

TEST_F(PlacementModulesTest, TheCongratulationsSkipTheGamePlayedAndPlayingOneStopsTheRunBeforeItOpens) {
    const struct {
        const char* button;
        Report report;
        std::vector<int> opened;
    } cases[] = {{"btnClose", {false, true}, {}}, {"btnDownloadNow", {true, true}, {7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        LevelConfigHandler::destroyInstance();
        for (const char* key : {"LEVEL_UNLOCK_DAYLEVEL_4", "LEVEL_UNLOCK_TIME_4", "LEVEL_UNLOCK_DAYLEVEL_7",
                                "LEVEL_UNLOCK_TIME_7"}) {
            engine::KeyValueStore::getInstance()->remove(key);
        }
        // Two games that open on the second day played; the first is the one being played.
        ValueMap twoDays{{"UnlockDaysIsConsecutive", Value(false)}, {"UnlockDays", Value(2)}};
        catalogue({game(4, twoDays), game(7, twoDays)});
        harness.advanceClock(86400);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LevelUnlockHandler::kForegroundEvent);
        ASSERT_EQ(LevelConfigHandler::getUnlockedLevels(), (std::vector<int>{4, 7}));
        wallet->playingLevel = 4;

        std::vector<std::string> journal;
        engine::EventListener* opening = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            EventNames::LEVEL_CONFIG_OPEN_INGAME_SCENE, [&](engine::CustomEvent* event) {
                journal.push_back("open " + std::to_string(*static_cast<int32_t*>(event->getUserData())) + " after " +
                                  std::to_string(reports.size()) + " report");
            });
        reports.clear();
        start(new PlacementLevelCongratHandler(wallet));
        // One congratulation, for the game that is not being played.
        std::vector<int> congratulated;
        for (engine::Node* child : scene->getChildren()) {
            if (dynamic_cast<LevelUnlockCongratulationUI*>(child) != nullptr) {
                engine::Node* layout = harness.find("**/nodeLevel/levelButtonLayout", child);
                auto* button = layout != nullptr && layout->getChildrenCount() == 1
                                   ? dynamic_cast<LevelButton*>(layout->getChildren().at(0))
                                   : nullptr;
                congratulated.push_back(button != nullptr ? button->getLevelId() : -1);
            }
        }
        EXPECT_EQ(congratulated, std::vector<int>{7});
        ASSERT_TRUE(answer(c.button));
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(opening);
        EXPECT_EQ(reports, (Reports{c.report}));
        std::vector<std::string> expected;
        for (int level : c.opened) {
            expected.push_back("open " + std::to_string(level) + " after 1 report");
        }
        EXPECT_EQ(journal, expected);
        EXPECT_TRUE(LevelConfigHandler::getUnlockedLevels().empty());
    }
}

TEST_F(PlacementModulesTest, CongratulationsWithNoGameUnlockedAreNotShown) {
    catalogue({game(4)});
    start(new PlacementLevelCongratHandler(wallet));
    EXPECT_EQ(reports, (Reports{{false, false}}));
}

TEST_F(PlacementModulesTest, AnOfferAnsweredInsideItsOwnDialogCallCompletesAsShownAndIsDisposedLater) {
    // The offer already runs, so the handler refuses inside its own call: the refusal completes
    // the task while the task is still on the stack.
    offertables::runOffer("XPMultiplier", 600, 2);
    onlyTask("XPMultiplier");
    run("onLoad");
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_XP_MULTIPLIER"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(crashLines(kDone).size(), 1u);
    harness.step(2);
    // The disposed task no longer listens: a later result reaches nothing.
    sOfferResponseData later;
    SpecialOfferHandler::notifyListeners(later);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementModulesTest, AnOfferOfAKindTheTableLacksEndsTheTaskAsNotShown) {
    // The one offer the table has already runs: its refusal ends the run without a dialog.
    offertables::runOffer("WinMultiplier", 600, 2);
    configure({placementRow("onLoad", 100, {{"XPMultiplier", "all"}, {"WinMultiplier", "all"}})},
              {orderRow("XPMultiplier", 1), orderRow("WinMultiplier", 2)}, 1);
    run("onLoad");
    // The answer for the missing kind carries no offer, so the run goes on to the next entry.
    EXPECT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_XP_MULTIPLIER",
                                                     "handlePlacementTask PLACEMENT_WIN_MULTIPLIER"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(PlacementModulesTest, APromotionCountsAsShownBoughtOrNotAndItsCoinsReachTheWalletWhole) {
    const struct {
        const char* name;
        bool buy;
        std::vector<long long> credited;
    } cases[] = {{"closed", false, {}}, {"bought", true, {3000000000LL}}};
    // A pack of more coins than 32 bits hold, sold by the promotion of the placement.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->createDirectory(harness.writablePath() + IAPHandler::kFolder));
    const auto pack = [](const char* objectId, double coins, const char* product) {
        return Value(ValueMap{{"objectId", Value(objectId)}, {"RewardType", Value("coins")},
                              {"RewardAmount", Value(coins)}, {"ProductID_Android", Value(product)}});
    };
    ASSERT_TRUE(files->writeValueMap(document({pack("coinsHuge", 3e9, "com.vividoza.slots.coinsHuge"),
                                               pack("coinsSmall", 1000, "com.vividoza.slots.coins1000")}),
                                     PurchaseShopHandler::cachedCataloguePath()));
    PurchaseShopHandler::initialize(wallet);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        javaPart->clear();
        wallet->credits.clear();
        test_support::loadPromotions({test_support::promotionRow(
            "IAPPromo1", {{"IAP1", Value("coinsHuge")}, {"IAP2", Value("coinsSmall")}, {"Offer", Value("coins")}})});
        const auto product = [](const char* id) {
            return Value(ValueMap{{"productIdentifier", Value(id)}, {"title", Value(id)}, {"description", Value("")},
                                  {"price", Value(0.99)}, {"priceStr", Value("$0.99")}, {"currencyCode", Value("USD")},
                                  {"currencySymbol", Value("$")}});
        };
        NDKHelper::dispatchMessage("onProductRequestSuccess",
                                   Value(ValueMap{{"products", Value(ValueVector{product("com.vividoza.slots.coinsHuge"),
                                                                                 product("com.vividoza.slots.coins1000")})}}));
        // A shown promotion ends the run of one popup: the login after it is never tried.
        configure({placementRow("onLoad", 100, {{"IAPPromo1", "all"}, {"FBLogin", "all"}})},
                  {orderRow("IAPPromo1", 1), orderRow("FBLogin", 2)}, 1);
        engine::KeyValueStore::getInstance()->remove(std::string(PlacementHandler::kIndexKeyPrefix) + "onload");
        ends = 0;
        run("onLoad");
        ASSERT_EQ(taskLines(), (std::vector<std::string>{"handlePlacementTask PLACEMENT_IAP_PROMO_1"}));
        if (c.buy) {
            ASSERT_TRUE(answer("btnBuy"));
            NDKHelper::dispatchMessage(
                "onSuccess", Value(ValueMap{{"purchasedID", Value("com.vividoza.slots.coinsHuge")},
                                            {"receiptInfo", Value(ValueMap{{"orderId", Value("o-1")}})}}));
            EXPECT_EQ(ends, 0);
            ASSERT_TRUE(answer("popupContent/btnCollect"));
            harness.step(120);
        } else {
            ASSERT_TRUE(answer("btnClose"));
        }
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(taskLines().size(), 1u);
        std::vector<long long> credited;
        for (const auto& credit : wallet->credits) {
            EXPECT_FALSE(credit.gems);
            EXPECT_TRUE(credit.a && !credit.b && credit.c);
            credited.push_back(credit.amount);
        }
        EXPECT_EQ(credited, c.credited);
    }
}

TEST_F(PlacementModulesTest, APromotionsRewardReachesTheWalletWholeEvenBeyondThirtyTwoBits) {
    PlacementIAPPromoHandler::creditReward(wallet.get(), Currency::COINS, 3000000000LL);
    PlacementIAPPromoHandler::creditReward(wallet.get(), Currency::GEMS, 25);
    PlacementIAPPromoHandler::creditReward(wallet.get(), Currency::COINS, 0);  // nothing bought
    ASSERT_EQ(wallet->credits.size(), 2u);
    EXPECT_FALSE(wallet->credits[0].gems);
    EXPECT_EQ(wallet->credits[0].amount, 3000000000LL);
    EXPECT_TRUE(wallet->credits[0].a);
    EXPECT_FALSE(wallet->credits[0].b);
    EXPECT_TRUE(wallet->credits[0].c);
    EXPECT_TRUE(wallet->credits[1].gems);
    EXPECT_EQ(wallet->credits[1].amount, 25);
}

}  // namespace
