#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "support/HttpTestSupport.h"
#include "ads/SubscriptionManager.h"
#include "engine/services/Base64.h"
#include "services/analytics/SHA256.h"
#include "services/http/CHttpManager.h"

namespace {

using engine::Value;
using engine::ValueMap;

constexpr const char* kKey = "secret-list-key-us1";
constexpr const char* kBody =
    R"({"email_address":"a@b.c","status":"subscribed","merge_fields":{"FNAME":"","LNAME":"","PLATFORM":"android"}})";

class SubscriptionManagerTest : public adstest::AdsTest {
protected:
    // The configuration values over the shipped ones.
    void configure(ValueMap values) {
        values.emplace("MAILCHIMP_API_KEY", Value(kKey));
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "TestConfigurations.plist";
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(values, path));
        ConfigurationStorageHandler::getInstance()->loadConfigurationFile(path);
    }
    void subscribe(const std::string& email, const std::string& firstName = "", const std::string& lastName = "") {
        SubscriptionManager::getInstance()->subscribe(email, firstName, lastName,
                                                      [this](SubscriptionResponse response) { results.push_back(response); },
                                                      30, 60);
    }
    void noKeyInTheLog() const {
        const std::string authorisation = engine::base64Encode(std::string("suaqii:") + kKey);
        for (const std::string& line : logLines) {
            EXPECT_EQ(line.find(kKey), std::string::npos) << line;
            EXPECT_EQ(line.find(authorisation), std::string::npos) << line;
            EXPECT_EQ(line.find("a@b.c"), std::string::npos) << line;
        }
    }

    std::vector<SubscriptionResponse> results;
};

TEST_F(SubscriptionManagerTest, OnePostCarriesTheTypeTheAuthorisationAndTheBodyInThatOrder) {
    http_test::RawCapture capture;
    configure(ValueMap{{"MAILCHIMP_URL", Value(capture.url("/3.0/lists/1/members"))}});
    subscribe("a@b.c");
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    const auto requests = capture.requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& raw = requests[0];
    EXPECT_EQ(raw.rfind("POST /3.0/lists/1/members ", 0), 0u) << raw;
    const size_t type = raw.find("\r\nContent-Type: application/json\r\n");
    const size_t authorisation =
        raw.find("\r\nAuthorization: Basic " + engine::base64Encode(std::string("suaqii:") + kKey) + "\r\n");
    ASSERT_NE(type, std::string::npos) << raw;
    ASSERT_NE(authorisation, std::string::npos) << raw;
    EXPECT_LT(type, authorisation);
    EXPECT_EQ(raw.substr(raw.find("\r\n\r\n") + 4), kBody);
    // The capture answers 200 without a body: not taken.
    EXPECT_EQ(results, std::vector<SubscriptionResponse>{SubscriptionResponse::FAILED});
    EXPECT_FALSE(SubscriptionManager::isSubscribed("a@b.c"));
    noKeyInTheLog();
}

TEST_F(SubscriptionManagerTest, TheServiceAnswerDecidesTheResultAndOnlyASuccessIsRemembered) {
    const struct {
        const char* what;
        int status;  // 0: nobody listens
        const char* body;
        SubscriptionResponse result;
    } cases[] = {
        {"accepted", 200, R"({"id":"1"})", SubscriptionResponse::SUCCESS},
        {"accepted as created", 201, "{}", SubscriptionResponse::SUCCESS},
        {"error status", 400, R"({"title":"Member Exists"})", SubscriptionResponse::FAILED},
        {"empty body", 200, "", SubscriptionResponse::FAILED},
        {"refused", 0, "", SubscriptionResponse::FAILED},
    };
    http_test::TestServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        relaunch();
        results.clear();
        store()->remove(SubscriptionManager::subscribedKeyFor("a@b.c"));
        const int before = server.requestCount();
        server.answer(http_test::reply(c.status, c.body, "application/json"));
        const std::string url = c.status != 0 ? server.url("/members")
                                              : "http://127.0.0.1:" + std::to_string(http_test::refusedPort()) + "/";
        configure(ValueMap{{"MAILCHIMP_URL", Value(url)}});
        subscribe("a@b.c", "Ann", "Lee");
        ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
        EXPECT_EQ(results, std::vector<SubscriptionResponse>{c.result});
        EXPECT_EQ(server.requestCount() - before, c.status != 0 ? 1 : 0);
        const bool accepted = c.result == SubscriptionResponse::SUCCESS;
        EXPECT_EQ(SubscriptionManager::isSubscribed("a@b.c"), accepted);
        // The flag is kept under the address's digest, never the address itself.
        EXPECT_EQ(store()->getBool("user_subscribed_" + SHA256()(std::string("a@b.c")), false), accepted);
        EXPECT_FALSE(store()->getBool("user_subscribed_a@b.c", false));
        noKeyInTheLog();
    }
    CHttpManager::destroyInstance();  // its kept connections would hold the server's stop
}

TEST_F(SubscriptionManagerTest, NothingIsSentForAnEmptyAKnownOrAnUnconsentedAddress) {
    http_test::TestServer server;
    server.answer(http_test::reply(200, "{}", "application/json"));
    configure(ValueMap{{"MAILCHIMP_URL", Value(server.url("/members"))}});
    subscribe("");
    store()->setBool(SubscriptionManager::subscribedKeyFor("known@b.c"), true);
    subscribe("known@b.c");
    store()->setBool("user_subscribed_old@b.c", true);  // as an earlier version stored it
    subscribe("old@b.c");
    EXPECT_EQ(results, (std::vector<SubscriptionResponse>{SubscriptionResponse::EMPTY_EMAIL,
                                                          SubscriptionResponse::ALREADY_SUBSCRIBED,
                                                          SubscriptionResponse::ALREADY_SUBSCRIBED}));
    configure(ValueMap{{"MAILCHIMP_URL", Value(server.url("/members"))}, {"MAILING_LIST_SUBSCRIBE", Value("0")}});
    subscribe("a@b.c");
    EXPECT_EQ(results.back(), SubscriptionResponse::FAILED);
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(results.size(), 4u);
}

TEST_F(SubscriptionManagerTest, ASecondLoginWithTheSameAddressIsNotSentAgain) {
    http_test::TestServer server;
    server.answer(http_test::reply(200, "{}", "application/json"));
    configure(ValueMap{{"MAILCHIMP_URL", Value(server.url("/members"))}, {"MAILCHIMP_USER", Value("gamelist")}});
    subscribe("a@b.c");
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    subscribe("a@b.c");
    EXPECT_EQ(results, (std::vector<SubscriptionResponse>{SubscriptionResponse::SUCCESS,
                                                          SubscriptionResponse::ALREADY_SUBSCRIBED}));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("authorization"), "Basic " + engine::base64Encode(std::string("gamelist:") + kKey));
    CHttpManager::destroyInstance();
}

TEST_F(SubscriptionManagerTest, TheBodyIsOneCompactObjectWhateverTheNames) {
    EXPECT_EQ(SubscriptionManager::subscriptionDataToString("a@b.c", "", ""), kBody);
    EXPECT_EQ(SubscriptionManager::subscriptionDataToString("q\"@b.c", "Zoë", "O'Neil\\"),
              R"({"email_address":"q\"@b.c","status":"subscribed","merge_fields":{"FNAME":"Zoë","LNAME":"O'Neil\\","PLATFORM":"android"}})");
}

TEST_F(SubscriptionManagerTest, AManagerThatGoesWhileItsRequestRunsCallsNobody) {
    http_test::TestServer server;
    http_test::ScriptedResponse held = http_test::reply(200, "{}", "application/json");
    held.hold = true;
    server.answer(held);
    configure(ValueMap{{"MAILCHIMP_URL", Value(server.url("/members"))}});
    subscribe("a@b.c");
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] { return server.heldCount() == 1; }));
    SubscriptionManager::destroyInstance();
    server.release();
    ASSERT_TRUE(http_test::pumpUntilDelivered(harness));
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(SubscriptionManager::isSubscribed("a@b.c"));
    CHttpManager::destroyInstance();
}

}  // namespace
