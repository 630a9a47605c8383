/*
 * Checks names that several modules share: the listed configuration keys have values in the
 * shipped file, and event constants equal their spelled-out texts. The fixture points the harness
 * at the real resources, and the configuration has to be initialized before a lookup.
 */
#include <gtest/gtest.h>

#include "core/AnalyticsConstants.h"
#include "core/ConfigurationKeys.h"
#include "ServicesTestSupport.h"

using engine::Value;
using engine::ValueMap;

namespace {

// The shipped configuration file against the keys the modules look up.
class SharedVocabularyTest : public ::testing::Test {
protected:
    SharedVocabularyTest() : harness(resourcesOptions()) {}
    ~SharedVocabularyTest() override {
        // The destructor body runs before the harness member is destroyed, so the engine still
        // exists here.
        ConfigurationStorageHandler::destroyInstance();
        NDKHelper::removeAllSelectors();
    }
    // Static because it runs while the harness member is being constructed, before the fixture is
    // complete.
    static engine::testing::HarnessOptions resourcesOptions() {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        return options;
    }
    engine::testing::Harness harness;
};

TEST_F(SharedVocabularyTest, TheShippedConfigurationHasAValueForEveryKey) {
    ConfigurationStorageHandler::initialize();
    namespace K = ConfigurationKeys;
    // A new key is not covered until it is listed here. Looking up an unknown key gives an empty
    // text and no error, which is why the loop tests for non-empty values.
    const std::string keys[] = {
        K::STORE_URL, K::UNIVERSAL_STORE_URL, K::SUPPORT_EMAIL, K::APP_VERSION, K::CHARTBOOST_APP_SIGN,
        K::CHARTBOOST_APP_ID, K::VUNGLE_APP_ID, K::VUNGLE_PLACEMENT_ID, K::FYBER_APP_ID, K::FYBER_SECURITY_TOKEN,
        K::NATIVEX_APP_ID, K::APP_LOVIN_SDK_KEY, K::GA_BASE_URL, K::GA_KEY, K::GA_SECRET_KEY, K::PARSE_APP_ID_DEVELOP,
        K::PARSE_REST_API_KEY_DEVELOP, K::PARSE_APP_ID_RELEASE, K::PARSE_REST_API_KEY_RELEASE, K::APPFLYER_DEV_ID,
        K::APPFLYER_APPLE_ID, K::FLURRY_ID, K::FACEBOOK_APP_ID, K::FACEBOOK_WINDOWS_STORE_SID, K::FACEBOOK_APP_LINK,
        K::FACEBOOK_APP_INVITE_PREVIEW_IMAGE_URL, K::SOOMLA_APP_KEY, K::MAILCHIMP_API_KEY, K::MAILCHIMP_URL,
    };
    for (const std::string& key : keys) {
        EXPECT_FALSE(ConfigurationStorageHandler::getValueForKey(key).empty()) << key;
    }
    // Keys are matched exactly: neighbours in name are different entries.
    EXPECT_NE(ConfigurationStorageHandler::getValueForKey(K::GA_KEY),
              ConfigurationStorageHandler::getValueForKey(K::GA_SECRET_KEY));
    EXPECT_NE(ConfigurationStorageHandler::getValueForKey(K::PARSE_APP_ID_RELEASE),
              ConfigurationStorageHandler::getValueForKey(K::PARSE_APP_ID_DEVELOP));
    EXPECT_EQ(ConfigurationStorageHandler::getValueForKey("ga_key"), "");
}

TEST(BusinessVocabularyTest, AKeySpelledOutInPlaceIsTheSameMapKey) {
    ValueMap event{{BusinessEventParams::EVENT_NAME, Value(BusinessEvents::PURCHASE)}, {"receipt_info", Value("r")}};
    // One entry is written with a literal and read with the constant, the other the reverse, so a
    // change to either spelling shows.
    EXPECT_EQ(event.at(BusinessEventParams::RECEIPT_INFO), Value("r"));
    EXPECT_EQ(event.at("event_name"), Value("purchase"));
}

}  // namespace
