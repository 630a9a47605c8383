/*
 * Checks which analytics events reach the social module's Java side, and in what form. The fixture
 * starts the handler, a test posts events, and appEvents turns the recorded messages into lines of
 * text that are compared whole, so a missing, extra or reordered message fails.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "FacebookTestSupport.h"
#include "services/bridge/NDKHelper.h"

namespace {

using socialtest::Value;
using socialtest::ValueMap;

class FacebookAnalyticsManagerTest : public socialtest::FacebookTest {
protected:
    FacebookAnalyticsManagerTest() { start(); }
    // Every message to the social module, as "method json-of-params" without the receiver.
    std::vector<std::string> appEvents() const {
        std::vector<std::string> lines;
        for (const auto& message : javaPart->messagesTo(FacebookHandler::kJavaReceiver)) {
            // A message without a dictionary is listed with empty params instead of being read as
            // a map.
            ValueMap params = message.params.isMap() ? message.params.asValueMap() : ValueMap();
            // The receiver's name is the same in these messages, so it is dropped to keep the
            // expected text short.
            params.erase("ndkIdentifier");
            lines.push_back(message.method + " " + NDKHelper::getJsonTextFromValue(Value(params)));
        }
        return lines;
    }
};

// The event name picks the Java method, and the name itself stays in the params. Without a name,
// or with one that has no method, nothing is sent.
TEST_F(FacebookAnalyticsManagerTest, BusinessEventsWithAnAppEventMethodGoOutWholeAndOthersNot) {
    const struct {
        const char* what;
        std::unordered_map<std::string, Value> params;
        std::vector<std::string> sent;
    } cases[] = {
        {"purchase",
         {{"event_name", Value("purchase")}, {"amount", Value(499)}, {"currency", Value("USD")}},
         {R"(logPurchase {"amount":499,"currency":"USD","event_name":"purchase"})"}},
        {"level", {{"event_name", Value("level_achieved")}, {"level", Value(7)}},
         {R"(logLevelAchieved {"event_name":"level_achieved","level":7})"}},
        {"no name", {{"amount", Value(1)}}, {}},
        {"unknown name", {{"event_name", Value("jackpot")}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        javaPart->clear();
        auto params = c.params;
        FacebookHandler::postBusinessEvent(params);
        EXPECT_EQ(appEvents(), c.sent);
    }
}

TEST_F(FacebookAnalyticsManagerTest, CustomEventsGoOutAsASingleValueOrAsStringParameters) {
    FacebookHandler::postCustomEvent("spin", "fast");
    FacebookHandler::postCustomEvent("bonus", std::map<std::string, std::string>{{"a", "1"}, {"b", "two"}, {"c", ""}});
    // Three calls, two expected lines: the error event sends no message. The empty value of "c" is
    // kept.
    FacebookHandler::postErrorEvent({{"category", "error"}});
    EXPECT_EQ(appEvents(), (std::vector<std::string>{
                               R"(logCustomEvent {"event_name":"spin","event_value":"fast"})",
                               R"(postCustomEvent {"event_name":"bonus","event_params":{"a":"1","b":"two","c":""}})"}));
}

TEST_F(FacebookAnalyticsManagerTest, TheStartedModuleReceivesTheAnalyticsEntryPointsAppEvents) {
    AnalyticsHandler::Params params{{"event_name", Value("rate")}, {"max_rating_value", Value(5)}};
    // Posted through AnalyticsHandler instead of FacebookHandler, to show that the general entry
    // point passes the event on.
    AnalyticsHandler::postBusinessEvent(params, true);
    ASSERT_EQ(sentToFacebook("logRate").size(), 1u);
}

}  // namespace
