#include <gtest/gtest.h>

#include "engine/services/FileUtils.h"
#include "platform/ConfigurationStorageReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "ServicesTestSupport.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using servicestest::LogCapture;
using servicestest::ServicesTest;

namespace {

using Store = ConfigurationStorageHandler;

class ConfigurationStorageTest : public ServicesTest {
protected:
    std::string root() const { return engine::FileUtils::getInstance()->getResourceRoot(); }
};

TEST_F(ConfigurationStorageTest, EveryKeyReadsEmptyBeforeInitialize) {
    EXPECT_EQ(Store::getValueForKey("APP_VERSION"), "");
    EXPECT_EQ(Store::getValueForKey(""), "");
    EXPECT_FALSE(Store::getInstance()->isInitialized());
    EXPECT_TRUE(javaPart->messages().empty());
}

TEST_F(ConfigurationStorageTest, ResourceFoldersFollowTheExistingSearchPaths) {
    // Without other paths the store's own folder comes before its "android" folder.
    Store::initialize();
    EXPECT_EQ(Store::getValueForKey("APP_VERSION"), "2.5.0");
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{root() + "ModuleConfigurationStorageResources/",
                                        root() + "ModuleConfigurationStorageResources/android/"}));

    Store::destroyInstance();
    engine::FileUtils::getInstance()->setSearchPaths({"override"});
    Store::initialize();
    EXPECT_EQ(Store::getValueForKey("APP_VERSION"), "override");
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{root() + "override/", root() + "ModuleConfigurationStorageResources/",
                                        root() + "ModuleConfigurationStorageResources/android/"}));
}

TEST_F(ConfigurationStorageTest, ValuesAreStoredAsTextWhileTheJavaPartGetsTheirOwnTypes) {
    Store::initialize();
    EXPECT_TRUE(Store::getInstance()->isInitialized());

    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"APP_VERSION", "2.5.0"}, {"COUNT", "5"},           {"BIG", "5000000000"},
        {"FLAG", "true"},         {"RATIO", "0.25"},        {"NESTED", R"({"a":1,"b":"x"})"},
        {"LIST", R"([1,"two"])"}, {"NOT_THERE", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Store::getValueForKey(c.key), c.text) << c.key;
    }

    auto loads = javaPart->messagesNamed("loadConfiguration");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].receiver, "ndk-receiver-configurationStorage-module");
    const ValueMap& sent = loads[0].params.asValueMap();
    EXPECT_EQ(sent.size(), 10u);  // the nine entries and the receiver
    EXPECT_EQ(sent.at("COUNT"), Value(5));
    EXPECT_EQ(sent.at("BIG"), Value(int64_t{5000000000}));
    EXPECT_EQ(sent.at("FLAG"), Value(true));
    EXPECT_EQ(sent.at("RATIO"), Value(0.25));
    EXPECT_EQ(sent.at("NESTED"), Value(ValueMap{{"a", Value(1)}, {"b", Value("x")}}));

    auto calls = javaPart->methodCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, "com/modules/configurationstorage/ModuleConfigurationStorage");
    EXPECT_EQ(calls[0].method, "initialize");
    EXPECT_FALSE(calls[0].isStatic);
}

TEST_F(ConfigurationStorageTest, JavaLookUpsAreAnsweredToTheirReceiverInALaterFrame) {
    Store::initialize();
    struct Case {
        const char* name;
        Value request;
        const char* receiver;
        ValueMap answer;  // without the receiver member
    };
    const Case cases[] = {
        {"key, receiver and one more",
         Value(ValueMap{{"key", Value("APP_VERSION")}, {"ndkIdentifier", Value("R")}, {"extra", Value(1)}}), "R",
         ValueMap{{"key", Value("APP_VERSION")}, {"extra", Value(1)}, {"value", Value("2.5.0")}}},
        {"a value member is replaced", Value(ValueMap{{"key", Value("COUNT")}, {"ndkIdentifier", Value("R")}, {"value", Value(9)}}),
         "R", ValueMap{{"key", Value("COUNT")}, {"value", Value("5")}}},
        {"no key", Value(ValueMap{{"ndkIdentifier", Value("R")}}), "R", ValueMap{{"value", Value("")}}},
        {"no receiver", Value(ValueMap{{"key", Value("APP_VERSION")}}), "",
         ValueMap{{"key", Value("APP_VERSION")}, {"value", Value("2.5.0")}}},
        {"not a map", Value(5), "", ValueMap{{"value", Value("")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        javaPart->clear();
        callFromJava("getValueForKeyNative", c.request);
        EXPECT_TRUE(javaPart->messages().empty());
        harness.step();
        auto answers = javaPart->messagesNamed("getValueForKeyCallback");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].receiver, c.receiver);
        ValueMap expected = c.answer;
        expected["ndkIdentifier"] = Value(c.receiver);
        EXPECT_EQ(answers[0].params, Value(expected));
    }
}

TEST_F(ConfigurationStorageTest, InitializingTwiceStillAnswersOnce) {
    Store::initialize();
    Store::initialize();
    callFromJava("getValueForKeyNative", Value(ValueMap{{"key", Value("COUNT")}, {"ndkIdentifier", Value("R")}}));
    harness.step();
    EXPECT_EQ(javaPart->messagesNamed("getValueForKeyCallback").size(), 1u);
}

TEST_F(ConfigurationStorageTest, AMissingOrBadFileLogsOneLineSendsAnEmptyMapAndKeepsEarlierValues) {
    Store::initialize();
    for (const char* file : {"bad/Configurations.plist", "badnumber/Configurations.plist", "arrayroot/Configurations.plist",
                             "missing/Configurations.plist"}) {
        SCOPED_TRACE(file);
        javaPart->clear();
        LogCapture log;
        Store::getInstance()->loadConfigurationFile(file);
        EXPECT_EQ(log.countContaining(file), 1u);
        EXPECT_FALSE(log.anyContains("secret"));  // a value's text is never quoted
        auto loads = javaPart->messagesNamed("loadConfiguration");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].params, Value(ValueMap{{"ndkIdentifier", Value("ndk-receiver-configurationStorage-module")}}));
        EXPECT_EQ(Store::getValueForKey("APP_VERSION"), "2.5.0");
        EXPECT_EQ(Store::getValueForKey("COUNT"), "5");
    }
}

TEST_F(ConfigurationStorageTest, ALaterFileMergesOverTheStoredValues) {
    Store::initialize();
    Store::getInstance()->loadConfigurationFile("second/Configurations.plist");
    EXPECT_EQ(Store::getValueForKey("APP_VERSION"), "3.0.0");
    EXPECT_EQ(Store::getValueForKey("NEW"), "n");
    EXPECT_EQ(Store::getValueForKey("COUNT"), "5");
    EXPECT_EQ(javaPart->messagesNamed("loadConfiguration").size(), 2u);
}

TEST_F(ConfigurationStorageTest, TheDesktopJavaPartKeepsTheWholeMapAndNeverPrintsAValue) {
    auto desktop = std::make_shared<platform::DesktopJavaPart>(
        [](const std::string& json) { Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(json.c_str()); });
    platform::JavaPart::install(desktop);
    LogCapture log;
    ::testing::internal::CaptureStderr();

    Store::initialize();
    platform::ConfigurationStorageReceiver& storage = desktop->configurationStorage();
    storage.requestValue(*desktop, "GA_SECRET_KEY");
    storage.requestValue(*desktop, "NOT_THERE");
    harness.step();
    sendMessageWithParams("unknownMethod", Value(ValueMap{{"GA_KEY", Value("ga-key-value")}}),
                          "ndk-receiver-configurationStorage-module");
    sendMessageWithParams("someMethod", Value(ValueMap{{"GA_KEY", Value("ga-key-value")}}), "no-such-receiver");

    const std::string printed = ::testing::internal::GetCapturedStderr();
    ValueMap kept = storage.configuration();
    EXPECT_EQ(kept.size(), 9u);
    EXPECT_EQ(kept.at("GA_SECRET_KEY"), Value("ga-secret-value"));
    EXPECT_EQ(kept.at("LIST"), Value(ValueVector{Value(1), Value("two")}));
    EXPECT_EQ(storage.answerFor("GA_SECRET_KEY"), std::optional<std::string>("ga-secret-value"));
    EXPECT_EQ(storage.answerFor("NOT_THERE"), std::optional<std::string>(""));
    EXPECT_EQ(desktop->initializedModules(),
              (std::vector<std::string>{"com/modules/configurationstorage/ModuleConfigurationStorage.initialize"}));

    EXPECT_TRUE(log.anyContains("unknownMethod"));
    EXPECT_TRUE(log.anyContains("no-such-receiver"));
    for (const char* secret : {"ga-secret-value", "ga-key-value", "2.5.0"}) {
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(log.anyContains(secret)) << secret;
    }
}

}  // namespace
