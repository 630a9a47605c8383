/*
 * Checks the route models and the route manager: conversions between enums and texts, the JSON
 * text form and reading it back, then the life of a reward message. A message goes in through
 * registerNewRoute, reaches a queue on the next harness step, leaves it through processNextRoute
 * and is finished by setWasRouteProcessed. The cache text and the RMRoute_ keys live in the
 * key-value store, so destroying the manager singleton and asking for it again stands for a
 * restart. A report on a route counts only after processNextRoute has handed that route out.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/services/KeyValueStore.h"
#include "services/routes/RouteManager.h"
#include "services/routes/RouteModelPopupCollect.h"
#include "services/routes/RouteModelPopupNormal.h"
#include "ServicesTestSupport.h"

using engine::Value;
using engine::ValueMap;
using servicestest::LogCapture;
using servicestest::ServicesTest;

namespace {

engine::KeyValueStore& store() { return *engine::KeyValueStore::getInstance(); }

// ---- Route models ------------------------------------------------------------------------------

TEST(RouteVocabularyTest, TypeAndChannelTexts) {
    EXPECT_EQ(Route::typeToString(Route::Type::UNDEFINED), "UNDEFINED");
    EXPECT_EQ(Route::typeToString(Route::Type::REWARD), "REWARD");
    EXPECT_EQ(Route::typeToString(Route::Type::INVALID), "INVALID");
    // The casts feed numbers that have no text of their own: 7 as a type and, further down, -1 as
    // a channel both have to come out as UNDEFINED.
    EXPECT_EQ(Route::typeToString(static_cast<Route::Type>(7)), "UNDEFINED");
    EXPECT_EQ(Route::channelToString(Route::Channel::MESSENGER), "Messenger");
    EXPECT_EQ(Route::channelToString(Route::Channel::COMPENSATIONS), "Compensations");
    EXPECT_EQ(Route::channelToString(static_cast<Route::Channel>(-1)), "UNDEFINED");

    // Each text goes through both parsers, so a row states two results: "REWARD" is a type but no
    // channel, "Messenger" a channel but no type. Matching respects case, which is why "reward"
    // and "messenger" give UNDEFINED on both sides.
    struct Case {
        const char* text;
        Route::Type type;
        Route::Channel channel;
    };
    const Case cases[] = {
        {"REWARD", Route::Type::REWARD, Route::Channel::UNDEFINED},
        {"INVALID", Route::Type::INVALID, Route::Channel::UNDEFINED},
        {"Messenger", Route::Type::UNDEFINED, Route::Channel::MESSENGER},
        {"Compensations", Route::Type::UNDEFINED, Route::Channel::COMPENSATIONS},
        {"reward", Route::Type::UNDEFINED, Route::Channel::UNDEFINED},
        {"messenger", Route::Type::UNDEFINED, Route::Channel::UNDEFINED},
        {"UNDEFINED", Route::Type::UNDEFINED, Route::Channel::UNDEFINED},
        {"", Route::Type::UNDEFINED, Route::Channel::UNDEFINED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Route::stringToType(c.text), c.type) << c.text;
        EXPECT_EQ(Route::stringToChannel(c.text), c.channel) << c.text;
    }
}

// Whole strings are compared, so member names, their order and the amount written as a string
// ("500", not 500) are part of the format. The route cache stores this same text and reads it back
// after a restart, so a change here also affects caches already stored.
TEST(RouteModelTest, TextFormHasTheSevenMembersInOrder) {
    auto route = RouteModelPopupCollect::create(Route::Type::REWARD, Route::Channel::MESSENGER, "coins-7",
                                                CollectPopup::PopupData("Title", "Desc", 500, Currency::COINS));
    EXPECT_EQ(route->toString(),
              R"({"~id":"coins-7","~channel":"Messenger","routeType":"REWARD","title":"Title","description":"Desc","rewardAmount":"500","currencyType":"COINS"})");
    auto invalid = RouteModelPopupNormal::create(Route::Type::INVALID, Route::Channel::COMPENSATIONS, "invalid-7");
    EXPECT_EQ(invalid->toString(), R"({"~id":"invalid-7","~channel":"Compensations","routeType":"INVALID"})");
    EXPECT_EQ(invalid->getRouteID(), "invalid-7");
    EXPECT_EQ(invalid->getType(), Route::Type::INVALID);
}

TEST(RouteModelTest, ReadingBackTheTextForm) {
    struct Case {
        const char* name;
        RouteModelPopupCollect original;
        // Kept apart from the original because a value without a text is written as UNDEFINED:
        // channel 5 and type 9 do not survive the round trip.
        Route::Channel channelRead;
        Route::Type typeRead;
    };
    // The smallest 64-bit value is spelled as a subtraction because 9223372036854775808 does not
    // fit in a long long before the minus sign is applied to it.
    const Case cases[] = {
        {"gems with quotes and non-ASCII",
         RouteModelPopupCollect(Route::Type::REWARD, Route::Channel::COMPENSATIONS, "gems-1",
                                CollectPopup::PopupData("Sorry \"é\"", "", 20, Currency::GEMS)),
         Route::Channel::COMPENSATIONS, Route::Type::REWARD},
        {"negative amount keeps its sign",
         RouteModelPopupCollect(Route::Type::REWARD, Route::Channel::MESSENGER, "coins-2",
                                CollectPopup::PopupData("t", "d", -9223372036854775807LL - 1, Currency::COINS)),
         Route::Channel::MESSENGER, Route::Type::REWARD},
        {"values outside the vocabulary read back as 0",
         RouteModelPopupCollect(static_cast<Route::Type>(9), static_cast<Route::Channel>(5), "x",
                                CollectPopup::PopupData("t", "d", 1, Currency::COINS)),
         Route::Channel::UNDEFINED, Route::Type::UNDEFINED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = RouteModelPopupCollect::fromString(c.original.toString());
        // ASSERT leaves the test on null, so the dereferences below are not reached without a
        // route.
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->getRouteID(), c.original.getRouteID());
        EXPECT_EQ(read->getChannel(), c.channelRead);
        EXPECT_EQ(read->getType(), c.typeRead);
        EXPECT_EQ(read->getPopupData(), c.original.getPopupData());
    }
}

// An unmatched currency text is no error: "gems" in lower case reads as COINS, so this text gives
// a reward of 5 coins. An unmatched channel becomes UNDEFINED and is written out that way again,
// so the text it came from is lost.
TEST(RouteModelTest, CurrencyAndChannelTextsAreCaseSensitive) {
    auto read = RouteModelPopupCollect::fromString(
        R"({"~id":"a","~channel":"messenger","routeType":"REWARD","title":"t","description":"d","rewardAmount":"5","currencyType":"gems"})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getPopupData().currency, Currency::COINS);
    EXPECT_EQ(read->getChannel(), Route::Channel::UNDEFINED);
    EXPECT_NE(read->toString().find(R"("~channel":"UNDEFINED")"), std::string::npos);
}

TEST(RouteModelTest, TextsThatAreNotACollectRouteGiveNoRoute) {
    const std::string good =
        R"({"~id":"a","~channel":"Messenger","routeType":"REWARD","title":"t","description":"d","rewardAmount":"5","currencyType":"COINS"})";
    // Makes a broken text that differs from the good one in a single place. The searched part has
    // to occur in the good text: otherwise find gives npos and replace throws std::out_of_range.
    auto with = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The amount has to be a string that is a whole number in the signed 64-bit range. "5abc" is
    // refused here although the message intake accepts leading digits, and 9223372036854775808 is
    // one above the largest value.
    const std::string cases[] = {
        "not json",
        "[]",
        "\"text\"",
        with(R"("title":"t",)", ""),                               // a member missing
        with(R"("rewardAmount":"5")", R"("rewardAmount":5)"),      // not a string
        with(R"("~id":"a")", R"("~id":null)"),
        with(R"("rewardAmount":"5")", R"("rewardAmount":"abc")"),
        with(R"("rewardAmount":"5")", R"("rewardAmount":"5abc")"),
        with(R"("rewardAmount":"5")", R"("rewardAmount":"")"),
        with(R"("rewardAmount":"5")", R"("rewardAmount":"9223372036854775808")"),
    };
    // The unchanged text has to parse first; otherwise the refusals below could come from the
    // template and not from the change made to it.
    ASSERT_NE(RouteModelPopupCollect::fromString(good), nullptr);
    for (const std::string& text : cases) {
        // Declared inside the loop so that a reason left by one case cannot satisfy the check for
        // the next.
        std::string reason;
        EXPECT_EQ(RouteModelPopupCollect::fromString(text, &reason), nullptr) << text;
        EXPECT_FALSE(reason.empty()) << text;
    }
}

TEST(RouteModelTest, AnEmptyTextBreaksThePrecondition) {
    // Empty text raises an assertion, unlike the malformed texts above, which return null with a
    // reason. The throwing handler turns that assertion into an exception whose message can be
    // compared.
    engine::installThrowingAssertionHandler();
    try {
        RouteModelPopupCollect::fromString("");
        ADD_FAILURE() << "no contract violation";
    } catch (const engine::ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "Trying to create RouteModel from empty string");
    }
    // Takes the throwing handler out again so that it does not outlive this test.
    engine::setAssertionHandler({});
}

// ---- Route manager -----------------------------------------------------------------------------

class RouteManagerTest : public ServicesTest {
protected:
    // The base constructor has already reset the device, so the id set here stays. Intake compares
    // it with the message's "user" member, and "device-1" is the id the tests address. The event
    // is watched from the start so that no delivery goes uncounted.
    RouteManagerTest() {
        platform::DeviceSettings device;
        device.uniqueIdentifier = "device-1";
        platform::Device::setSettings(device);
        watchEvent(RouteManager::kNewRouteEvent);
    }
    // The baseline is a Messenger reward with id 7 and no amount, which by itself queues nothing.
    // Entries in extra are added or replace the baseline: {"~id": "2"} changes the id and leaves
    // type and channel alone.
    static ValueMap message(ValueMap extra) {
        ValueMap payload{{"type", Value("REWARD")}, {"~id", Value("7")}, {"~channel", Value("Messenger")}};
        for (auto& [key, value] : extra) payload[key] = value;
        return payload;
    }
    RouteManager& manager() { return *RouteManager::getInstance(); }
    // registerNewRoute just hands the message over; the queues change when the step runs the
    // pending work.
    void deliver(const ValueMap& payload) {
        manager().registerNewRoute(nullptr, Value(payload));
        harness.step();
    }
    // Lists the ids from front to back. New routes are appended and processNextRoute takes from
    // the back, so the last id here is the next one offered.
    std::vector<std::string> queued(Route::Type type) {
        std::vector<std::string> ids;
        for (const auto& route : manager().getRoutesVector(type)) ids.push_back(route->getRouteID());
        return ids;
    }
    // The default makes a store without the key look like an empty cache.
    std::string cacheText() { return store().getString(RouteManager::kCacheKey, "{}"); }
    // Casting a reference means that a route of another class throws std::bad_cast instead of
    // giving null. The result refers to the route itself, so the shared pointer has to stay alive
    // while it is used.
    static const RouteModelPopupCollect& collect(const std::shared_ptr<RouteModel>& route) {
        return dynamic_cast<const RouteModelPopupCollect&>(*route);
    }
    using Ids = std::vector<std::string>;
};

TEST_F(RouteManagerTest, IntakeTable) {
    struct Case {
        const char* name;
        ValueMap extra;
        // Empty when the message is refused or has nothing to pay; in both cases no event is
        // expected either.
        Ids rewards;
        // Amount of the route at the front of the queue, which is the coin route when a message
        // has both currencies. It is not compared in rows without routes.
        long long firstAmount;
    };
    // 4294967301 is 2^32 + 5, so a cut to 32 bits would show up as 5. Two outcomes are kept apart:
    // a negative amount skips just its own currency, so coins of -5 with gems of 3 still give
    // gems-7, while unreadable gems ("x") take the valid 5 coins down with them.
    const Case cases[] = {
        {"coins", {{"coins", Value("500")}}, {"coins-7"}, 500},
        {"coins as a number", {{"coins", Value(500)}}, {"coins-7"}, 500},
        {"beyond 32 bits from the bridge", {{"coins", Value(4294967301.0)}}, {"coins-7"}, 4294967301LL},
        {"leading digits", {{"coins", Value("500abc")}}, {"coins-7"}, 500},
        {"coins and gems", {{"coins", Value("500")}, {"gems", Value("20")}}, {"coins-7", "gems-7"}, 500},
        {"negative coins still pay gems", {{"coins", Value("-5")}, {"gems", Value("3")}}, {"gems-7"}, 3},
        {"zero and empty", {{"coins", Value("0")}, {"gems", Value("")}}, {}, 0},
        {"no amounts", {}, {}, 0},
        {"this device", {{"coins", Value("1")}, {"user", Value("device-1")}}, {"coins-7"}, 1},
        {"any device", {{"coins", Value("1")}, {"user", Value("")}}, {"coins-7"}, 1},
        {"another device", {{"coins", Value("1")}, {"user", Value("device-2")}}, {}, 0},
        {"type in lower case", {{"coins", Value("1")}, {"type", Value("reward")}}, {}, 0},
        {"type invalid", {{"coins", Value("1")}, {"type", Value("INVALID")}}, {}, 0},
        {"no digits", {{"coins", Value("abc")}}, {}, 0},
        {"bad gems drop the coins too", {{"coins", Value("5")}, {"gems", Value("x")}}, {}, 0},
        {"beyond 64 bits", {{"coins", Value("9223372036854775808")}}, {}, 0},
        {"a double beyond 64 bits", {{"gems", Value(1e20)}}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share the id coins-7, so each needs a new manager and no stored cache. Otherwise
        // the route of the row before would come back from the cache and the next message would be
        // answered with an invalid route.
        RouteManager::destroyInstance();
        store().remove(RouteManager::kCacheKey);
        eventCounts.clear();
        deliver(message(c.extra));
        EXPECT_EQ(queued(Route::Type::REWARD), c.rewards);
        // A refused message leaves no invalid route; that answer is kept for rewards that are
        // still pending or already claimed.
        EXPECT_TRUE(queued(Route::Type::INVALID).empty());
        // Counted per message, not per route: the row with coins and gems queues two routes and
        // still expects 1.
        EXPECT_EQ(countEvents(RouteManager::kNewRouteEvent), c.rewards.empty() ? 0 : 1);
        if (!c.rewards.empty()) {
            EXPECT_EQ(collect(manager().getRoutesVector(Route::Type::REWARD).front()).getPopupData().rewardAmount,
                      c.firstAmount);
        }
    }
}

TEST_F(RouteManagerTest, ACoinRouteCarriesDefaultTextsAndIsCached) {
    deliver(message({{"coins", Value("500")}}));
    auto route = manager().processNextRoute(Route::Type::REWARD);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->getType(), Route::Type::REWARD);
    EXPECT_EQ(route->getChannel(), Route::Channel::MESSENGER);
    EXPECT_EQ(collect(route).getPopupData(),
              CollectPopup::PopupData("COLLECT_COINS_POPUP/TITLE", "COLLECT_COINS_POPUP/DESCRIPTION", 500,
                                      Currency::COINS));
    // Taking a route out of the queue does not uncache it. The entry stays until the route is
    // reported as processed, so a restart while the popup is open does not lose the reward.
    EXPECT_TRUE(manager().isRouteCached("coins-7"));
    rapidjson::Document cache;
    cache.Parse(cacheText().c_str());
    ASSERT_TRUE(cache.IsObject());
    ASSERT_EQ(cache.MemberCount(), 1u);
    EXPECT_STREQ(cache.MemberBegin()->name.GetString(), "coins-7");
    // The member's value is a string that holds the route's own JSON text, not a nested object, so
    // reading it takes a second parse.
    EXPECT_EQ(cache.MemberBegin()->value.GetString(), route->toString());
    EXPECT_EQ(manager().processNextRoute(Route::Type::REWARD), nullptr);
    EXPECT_EQ(manager().processNextRoute(Route::Type::UNDEFINED), nullptr);
}

TEST_F(RouteManagerTest, TheGemRouteIsOfferedFirstWithTheMessageTexts) {
    deliver(message({{"coins", Value("500")}, {"gems", Value("20")}, {"title", Value("T")}, {"description", Value("D")}}));
    // The coin route is queued before the gem route and the back of the queue is served first, so
    // gems come out ahead. Title and description are given once in the message and go to both
    // routes.
    auto gems = manager().processNextRoute(Route::Type::REWARD);
    auto coins = manager().processNextRoute(Route::Type::REWARD);
    ASSERT_NE(gems, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(gems->getRouteID(), "gems-7");
    EXPECT_EQ(collect(gems).getPopupData(), CollectPopup::PopupData("T", "D", 20, Currency::GEMS));
    EXPECT_EQ(coins->getRouteID(), "coins-7");
    EXPECT_EQ(collect(coins).getPopupData(), CollectPopup::PopupData("T", "D", 500, Currency::COINS));
}

TEST_F(RouteManagerTest, ARewardStillPendingIsAnsweredWithOneInvalidRoute) {
    const ValueMap both = message({{"coins", Value("500")}, {"gems", Value("20")}});
    deliver(both);
    deliver(both);
    // The repeated message adds nothing to the rewards. Both of its currencies are duplicates, yet
    // it gets a single invalid route, named after the message id without a currency, and that
    // answer raises the event a second time.
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-7", "gems-7"}));
    EXPECT_EQ(queued(Route::Type::INVALID), (Ids{"invalid-7"}));
    EXPECT_EQ(countEvents(RouteManager::kNewRouteEvent), 2);
    auto invalid = manager().processNextRoute(Route::Type::INVALID);
    EXPECT_EQ(invalid->getChannel(), Route::Channel::MESSENGER);
    EXPECT_EQ(invalid->getType(), Route::Type::INVALID);
}

TEST_F(RouteManagerTest, AClaimIsStoredPerRouteAndChannelAndUncaches) {
    deliver(message({{"coins", Value("500")}}));
    auto route = manager().processNextRoute(Route::Type::REWARD);
    manager().setWasRouteProcessed(Route::Channel::MESSENGER, route->getRouteID(), true);

    // A claim writes two keys, one for the channel and one for the channel plus the route id. They
    // are read straight from the store, so a change in how the keys are built shows here and not
    // just through the getters below.
    EXPECT_TRUE(store().getBool("RMRoute_Messenger"));
    EXPECT_TRUE(store().getBool("RMRoute_Messenger:coins-7"));
    EXPECT_TRUE(manager().getWasRouteProcessed(Route::Channel::MESSENGER, "coins-7"));
    EXPECT_TRUE(manager().getWasChannelProcessed(Route::Channel::MESSENGER));
    EXPECT_FALSE(manager().getWasChannelProcessed(Route::Channel::COMPENSATIONS));
    EXPECT_FALSE(manager().isRouteCached("coins-7"));
    // Also holds if the key is gone altogether, since cacheText falls back to "{}"; isRouteCached
    // above covers the entry itself.
    EXPECT_EQ(cacheText(), "{}");

    // The route is neither queued nor cached any more, so it is the remembered claim that turns
    // this repeat into an invalid route.
    deliver(message({{"coins", Value("500")}}));
    EXPECT_TRUE(queued(Route::Type::REWARD).empty());
    EXPECT_EQ(queued(Route::Type::INVALID), (Ids{"invalid-7"}));

    // An invalid route's popup closing counts as processed too.
    auto invalid = manager().processNextRoute(Route::Type::INVALID);
    manager().setWasRouteProcessed(Route::Channel::MESSENGER, invalid->getRouteID(), true);
    EXPECT_TRUE(store().getBool("RMRoute_Messenger:invalid-7"));
}

TEST_F(RouteManagerTest, CompensationKeysNameTheirChannel) {
    deliver(message({{"coins", Value("5")}, {"~channel", Value("Compensations")}}));
    auto route = manager().processNextRoute(Route::Type::REWARD);
    // The channel is taken from the route, so the keys follow the message; the missing Messenger
    // key shows that no fixed channel is written.
    manager().setWasRouteProcessed(route->getChannel(), route->getRouteID(), true);
    EXPECT_TRUE(store().getBool("RMRoute_Compensations:coins-7"));
    EXPECT_TRUE(store().getBool("RMRoute_Compensations"));
    EXPECT_FALSE(store().hasKey("RMRoute_Messenger"));
    // A channel can be marked without a route: nothing came through Messenger in this test.
    manager().setWasChannelProcessed(Route::Channel::MESSENGER);
    EXPECT_TRUE(store().getBool("RMRoute_Messenger"));
}

TEST_F(RouteManagerTest, ReportingFalseRequeuesTheRouteAsTheNextOneOffered) {
    deliver(message({{"coins", Value("500")}, {"gems", Value("20")}}));
    auto gems = manager().processNextRoute(Route::Type::REWARD);
    manager().setWasRouteProcessed(Route::Channel::MESSENGER, "gems-7", false);
    // The false is stored, not left out: hasKey finds it, and getBool answers false even with a
    // default of true. The channel key stays unwritten because nothing was claimed.
    EXPECT_TRUE(store().hasKey("RMRoute_Messenger:gems-7"));
    EXPECT_FALSE(store().getBool("RMRoute_Messenger:gems-7", true));
    EXPECT_FALSE(store().hasKey("RMRoute_Messenger"));
    EXPECT_TRUE(manager().isRouteCached("gems-7"));
    // The returned route goes to the back of the queue, the end that is served next. The
    // comparison after this one is between shared pointers, so it has to be the same object and
    // not a copy.
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-7", "gems-7"}));
    EXPECT_EQ(manager().processNextRoute(Route::Type::REWARD), gems);
}

// coins-7 is queued but has not been handed out by processNextRoute, so it is not in progress. The
// report leaves the claim keys, the cache and the queue alone, which means a caller has to take a
// route before reporting on it.
TEST_F(RouteManagerTest, AReportForARouteNotInProgressChangesNothing) {
    deliver(message({{"coins", Value("500")}}));
    const std::string before = cacheText();
    manager().setWasRouteProcessed(Route::Channel::MESSENGER, "coins-7", true);
    EXPECT_FALSE(store().hasKey("RMRoute_Messenger:coins-7"));
    EXPECT_FALSE(store().hasKey("RMRoute_Messenger"));
    EXPECT_EQ(cacheText(), before);
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-7"}));
}

TEST_F(RouteManagerTest, CachedRoutesComeBackAfterARestartInStoredOrder) {
    // Queues coins-1, coins-2 and coins-3. As the back is served first, coins-1 is handed out by
    // the third processNextRoute call, and all three calls are needed before it can be claimed.
    for (const char* id : {"1", "2", "3"}) deliver(message({{"coins", Value("10")}, {"~id", Value(id)}}));
    // Claiming the first moves the last member into its place.
    manager().processNextRoute(Route::Type::REWARD);
    // This is coins-2, kept so that its text can be compared with the route read back after the
    // restart.
    auto second = manager().processNextRoute(Route::Type::REWARD);
    manager().processNextRoute(Route::Type::REWARD);
    manager().setWasRouteProcessed(Route::Channel::MESSENGER, "coins-1", true);

    RouteManager::destroyInstance();
    // Removing coins-1 from the order 1, 2, 3 puts coins-3 in the first place and leaves 3, 2. The
    // rebuilt queue follows that order, so coins-2 is offered first. Both routes had been handed
    // out but not reported, and both return as queued.
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-3", "coins-2"}));
    auto offered = manager().processNextRoute(Route::Type::REWARD);
    EXPECT_EQ(offered->getRouteID(), "coins-2");
    EXPECT_EQ(offered->toString(), second->toString());
    EXPECT_TRUE(queued(Route::Type::INVALID).empty());
}

TEST_F(RouteManagerTest, StoredCacheThatIsNotAnObjectStartsEmptyWithAnErrorLine) {
    // The third text is valid JSON, but a string whose content looks like an object; the fourth
    // breaks off before its value.
    for (const char* stored : {"[]", "not json", "\"{}\"", "{\"a\":"}) {
        SCOPED_TRACE(stored);
        // The bad text is stored while no manager exists, so the next manager call has to start
        // from it. The log capture is set up before that call to see the error line.
        RouteManager::destroyInstance();
        store().setString(RouteManager::kCacheKey, stored);
        LogCapture log;
        EXPECT_TRUE(queued(Route::Type::REWARD).empty());
        EXPECT_EQ(log.countContaining(RouteManager::kCacheKey), 1u);
        EXPECT_FALSE(manager().isRouteCached("a"));
    }
}

TEST_F(RouteManagerTest, CachedRoutesThatDoNotReadBackAreDroppedAndValidOnesStay) {
    // Well-formed entries are written by the model itself, so the ones that get dropped fail for
    // their values and not for a slip in hand-written JSON.
    auto text = [](const std::string& id, const std::string& type, const std::string& amount) {
        return RouteModelPopupCollect(Route::stringToType(type), Route::Channel::MESSENGER, id,
                                      CollectPopup::PopupData("t", "d", std::stoll(amount), Currency::COINS))
            .toString();
    };
    rapidjson::Document cache(rapidjson::kObjectType);
    auto& allocator = cache.GetAllocator();
    // Passing the allocator makes rapidjson copy the characters. Without it the document would
    // point into temporary strings that are gone before Accept writes it out.
    auto add = [&](const std::string& name, rapidjson::Value value) {
        cache.AddMember(rapidjson::Value(name.c_str(), allocator), value, allocator);
    };
    // The valid entries, coins-1 and coins-9, stand at both ends, so a bad entry in between must
    // not end the reading. Those between fail in different ways: an amount of 0, a negative
    // amount, a number in place of a string, an empty text, broken JSON, a type other than REWARD,
    // and an id that differs from the member name.
    add("coins-1", rapidjson::Value(text("coins-1", "REWARD", "10").c_str(), allocator));
    add("coins-2", rapidjson::Value(text("coins-2", "REWARD", "0").c_str(), allocator));
    add("coins-3", rapidjson::Value(text("coins-3", "REWARD", "-4").c_str(), allocator));
    add("coins-4", rapidjson::Value(5));
    // fromString treats empty text as a broken precondition, not as a failed parse; here the entry
    // counts as an ordinary drop.
    add("coins-5", rapidjson::Value("", allocator));
    add("coins-6", rapidjson::Value("{bad", allocator));
    add("coins-7", rapidjson::Value(text("coins-7", "INVALID", "10").c_str(), allocator));
    add("coins-8", rapidjson::Value(text("other", "REWARD", "10").c_str(), allocator));
    add("coins-9", rapidjson::Value(text("coins-9", "REWARD", "20").c_str(), allocator));
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    cache.Accept(writer);
    store().setString(RouteManager::kCacheKey, buffer.GetString());

    LogCapture log;
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-1", "coins-9"}));
    // Nine entries less the two valid ones, with one log line for each drop.
    EXPECT_EQ(log.countContaining("dropped"), 7u);
    EXPECT_TRUE(manager().isRouteCached("coins-9"));
    // A dropped entry disappears from the cache as well as from the queue.
    EXPECT_FALSE(manager().isRouteCached("coins-2"));
}

TEST_F(RouteManagerTest, MessagesArrivingBeforeTheIntakeAreAllTakenIn) {
    // Several messages can wait for the same step. A later one does not replace an earlier one,
    // they are taken in by order of arrival, and each raises its own event.
    manager().registerNewRoute(nullptr, Value(message({{"coins", Value("1")}, {"~id", Value("a")}})));
    manager().registerNewRoute(nullptr, Value(message({{"gems", Value("2")}, {"~id", Value("b")}})));
    manager().registerNewRoute(nullptr, Value(5));  // not a map: dropped, like any message of another type
    EXPECT_TRUE(queued(Route::Type::REWARD).empty());
    harness.step();
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-a", "gems-b"}));
    EXPECT_EQ(countEvents(RouteManager::kNewRouteEvent), 2);
}

TEST_F(RouteManagerTest, ThreadsRouteMessagesFromTheJavaPartAreTakenInOnTheMainThread) {
    RouteManager::setupListners();
    RouteManager::setupListners();  // once is enough
    EXPECT_EQ(NDKHelper::getSelectorCount(), 1u);
    // A default-constructed id stands for no thread, so the comparison at the end also fails if
    // the listener never ran.
    std::thread::id intakeThread;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* intake = dispatcher->addCustomEventListener(
        RouteManager::kNewRouteEvent, [&intakeThread](engine::CustomEvent*) { intakeThread = std::this_thread::get_id(); });

    // The calls are made on a second thread and joined before the step. The queue is still empty
    // at that point, which shows that the calling thread does not do the intake itself.
    std::thread java([] {
        callFromJava("registerNewRoute", Value(message({{"coins", Value("500")}, {"~id", Value("1")}})));
        callFromJava("registerNewRoute", Value(message({{"coins", Value("600")}, {"~id", Value("2")}})));
    });
    java.join();
    EXPECT_TRUE(queued(Route::Type::REWARD).empty());
    harness.step();
    EXPECT_EQ(queued(Route::Type::REWARD), (Ids{"coins-1", "coins-2"}));
    EXPECT_EQ(countEvents(RouteManager::kNewRouteEvent), 2);
    EXPECT_EQ(intakeThread, std::this_thread::get_id());

    // Destroying the manager also takes its selector away, so later calls from Java find no
    // handler that belongs to a dead instance.
    RouteManager::destroyInstance();
    EXPECT_EQ(NDKHelper::getSelectorCount(), 0u);
    // The listener holds a reference to a local variable, so it has to go before this function
    // returns.
    dispatcher->removeEventListener(intake);
}

}  // namespace
