#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "platform/ConfigurationStorageReceiver.h"
#include "platform/DesktopJavaPart.h"
#include "platform/Device.h"
#include "platform/DeviceLog.h"
#include "platform/GameReceiver.h"
#include "platform/JavaMessage.h"
#include "platform/JsonValue.h"
#include "platform/RecordingJavaPart.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

struct LogLine {
    engine::LogLevel level;
    std::string tag;
    std::string message;
};

class PlatformTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the harness has already done its own setup when this
    // sink goes in. The sink captures the fixture and must not be called once the fixture is gone.
    PlatformTest() {
        platform::Device::reset();
        engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& message) {
            // Messages may be sent from other threads, so both lists are filled under this lock.
            // The tests read them without it, once the work is done.
            std::lock_guard<std::mutex> lock(mutex);
            logLines.push_back(LogLine{level, tag, message});
        });
    }
    ~PlatformTest() override {
        // The installed part is dropped here, while the lists and the mutex its callback may use
        // still exist; members are destroyed only after this body.
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }
    // A desktop Java part whose calls into the native side are kept here.
    std::shared_ptr<platform::DesktopJavaPart> desktop() {
        // The callback holds a plain pointer to the fixture, so the returned part must not be used
        // after the test ends.
        return std::make_shared<platform::DesktopJavaPart>([this](const std::string& json) {
            std::lock_guard<std::mutex> lock(mutex);
            nativeCalls.push_back(json);
        });
    }
    // Builds the text of a message; params follows the receiver's name and so must begin with a
    // comma unless it is empty.
    static std::string message(const std::string& method, const std::string& receiver, const std::string& params = "") {
        return R"({"calling_method_name":")" + method + R"(","calling_method_params":{"ndkIdentifier":")" + receiver +
               "\"" + params + "}}";
    }

    engine::testing::Harness harness;  // engine clock and log sink reset around each test
    std::mutex mutex;
    std::vector<LogLine> logLines;
    std::vector<std::string> nativeCalls;
};

// Unset settings give fixed answers: empty texts, no connection, -1 for the memory figures and 2
// for the network type.
TEST_F(PlatformTest, UnsetDeviceSettingsGiveTheUnreachableAnswers) {
    EXPECT_EQ(platform::Device::getDeviceManufacturer(), "");
    EXPECT_EQ(platform::Device::getDeviceModel(), "");
    EXPECT_EQ(platform::Device::getDeviceOSVersion(), "");
    EXPECT_EQ(platform::Device::getDeviceUniqueIdentifier(), "");
    EXPECT_FALSE(platform::Device::isConnectedToInternet());
    EXPECT_EQ(platform::Device::getRamMemoryStatus(), -1);
    EXPECT_EQ(platform::Device::getHeapMemoryStatus(), -1);
    EXPECT_EQ(platform::Device::getTotalRamMemoryStatus(), -1);
    EXPECT_EQ(platform::Device::getNetworkType(), 2);

    platform::DeviceSettings settings;
    settings.model = "Desk 1";
    settings.uniqueIdentifier = "id-42";
    settings.connectedToInternet = true;
    // Zero is a real value here and must come back as 0. The heap figure is left unset and so
    // still answers -1, which keeps "none" apart from "not known".
    settings.ramMemoryMb = 0;
    settings.networkType = 1;
    platform::Device::setSettings(settings);
    EXPECT_EQ(platform::Device::getDeviceModel(), "Desk 1");
    EXPECT_EQ(platform::Device::getDeviceUniqueIdentifier(), "id-42");
    EXPECT_TRUE(platform::Device::isConnectedToInternet());
    EXPECT_EQ(platform::Device::getRamMemoryStatus(), 0);
    EXPECT_EQ(platform::Device::getHeapMemoryStatus(), -1);
    EXPECT_EQ(platform::Device::getNetworkType(), 1);

    platform::Device::reset();
    EXPECT_EQ(platform::Device::getDeviceModel(), "");
    EXPECT_EQ(platform::Device::getNetworkType(), 2);
}

TEST_F(PlatformTest, MessagesDecodeAndNativeCallsEncode) {
    // 5000000000 does not fit in 32 bits, so it must be read as a 64-bit integer, while 1 becomes
    // a plain integer. The null in the list becomes an empty Value and keeps its place.
    auto decoded = platform::decodeCppMessage(message("m", "r", R"(,"big":5000000000,"n":1,"l":[true,null],"x":1.5)"));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->method, "m");
    EXPECT_EQ(decoded->receiver, "r");
    // Decoding copies the receiver's name out but also leaves it among the parameters.
    EXPECT_EQ(decoded->params, Value(ValueMap{{"ndkIdentifier", Value("r")},
                                              {"big", Value(int64_t{5000000000})},
                                              {"n", Value(1)},
                                              {"l", Value(ValueVector{Value(true), Value()})},
                                              {"x", Value(1.5)}}));
    // Refused in turn: empty text, text that is not JSON, a root that is not an object, a method
    // name that is not a string, and a missing method name.
    for (const char* text : {"", "nope", "[]", R"({"calling_method_name":1})", R"({"calling_method_params":{}})"}) {
        EXPECT_FALSE(platform::decodeCppMessage(text).has_value()) << text;
    }
    // Only the method name is required; without parameters the receiver is an empty string.
    auto noReceiver = platform::decodeCppMessage(R"({"calling_method_name":"m"})");
    ASSERT_TRUE(noReceiver.has_value());
    EXPECT_EQ(noReceiver->receiver, "");

    // An empty Value leaves the parameters member out altogether, instead of writing null.
    EXPECT_EQ(platform::encodeNativeCall("m", Value()), R"({"calling_method_name":"m"})");
    // The members are written in key order, a before b, although b is listed first here.
    EXPECT_EQ(platform::encodeNativeCall("m", Value(ValueMap{{"b", Value(2.5f)}, {"a", Value(7u)}})),
              R"({"calling_method_name":"m","calling_method_params":{"a":7,"b":2.5}})");
}

TEST_F(PlatformTest, MessagesNestedDeeperThanTheLimitAreRefusedWithTheReason) {
    // The root and the parameters are two levels; the member adds the rest.
    auto nested = [](int depth) {
        // Puts the given number of arrays inside one another, the innermost one empty. With depth
        // 0 the member has no value, so that text serves only for measuring its length.
        return message("m", "r", ",\"deep\":" + std::string(depth, '[') + std::string(depth, ']'));
    };
    // 62 arrays plus the two outer levels make 64, the deepest nesting that is still accepted.
    auto decoded = platform::decodeCppMessage(nested(62));
    ASSERT_TRUE(decoded.has_value());
    Value deepest = decoded->params.asValueMap().at("deep");
    for (int level = 1; level < 62; ++level) {
        ASSERT_EQ(deepest.asValueVector().size(), 1u) << level;
        // The element lives inside the vector that deepest holds, so it is copied into a new Value
        // first; the assignment then cannot destroy its own source.
        deepest = Value(deepest.asValueVector()[0]);
    }
    // 61 steps inward from the outermost of 62 arrays reach the last one, which is empty.
    EXPECT_EQ(deepest, Value(ValueVector{}));

    // nested(0) ends in two closing braces, so its size less 2 is where the first bracket stands.
    // The 63rd bracket, 62 places further on, opens level 65 and is the one reported.
    const std::string error63 = "nested deeper than 64 levels at offset " + std::to_string(nested(0).size() - 2 + 62);
    // The very deep text gives the same offset as the one with 63 arrays, since reading stops at
    // the first bracket over the limit.
    for (const auto& [text, error] : {std::pair{nested(63), error63}, std::pair{nested(100000), error63}}) {
        std::string reason;
        EXPECT_FALSE(platform::decodeCppMessage(text, &reason).has_value());
        EXPECT_EQ(reason, error);
    }
    std::string reason;
    // The bare word begins at index 24, after a brace, the 21 characters of the quoted key, a
    // colon and a space; the reported offset is one past that.
    EXPECT_FALSE(platform::decodeCppMessage(R"({"calling_method_name": s3cr3t})", &reason).has_value());
    EXPECT_EQ(reason, "not JSON at offset 25");  // no word of the text itself

    auto javaPart = desktop();
    // The same refusal through the desktop part: the reason reaches the log in one line.
    javaPart->receiveCppMessage(nested(100000));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].message.find(error63), std::string::npos) << logLines[0].message;
}

TEST_F(PlatformTest, TheRecordingJavaPartKeepsMessagesAndCallsFromAnyThread) {
    auto recorder = std::make_shared<platform::RecordingJavaPart>();
    platform::JavaPart::install(recorder);
    EXPECT_EQ(platform::JavaPart::current(), recorder);
    int hooked = 0;
    // The hook adds to a plain int without a lock. The other thread is joined before the next
    // message is sent, so the two never touch it at once.
    recorder->setOnMessage([&hooked](const platform::RecordingJavaPart::Message& m) { hooked += m.method == "a" ? 1 : 0; });
    std::thread other([&recorder] { recorder->receiveCppMessage(message("a", "r1")); });
    other.join();
    recorder->receiveCppMessage(message("b", "r2"));
    recorder->receiveCppMessage("not json");
    // Makes one class and method pair fail; the pair in the next call was not registered anywhere
    // and still succeeds.
    recorder->setMethodMissing("com/x/Y", "initialize");
    EXPECT_FALSE(recorder->callInstanceVoidMethod("com/x/Y", "initialize"));
    EXPECT_TRUE(recorder->callStaticVoidMethod("com/x/Z", "initialize"));

    // The text that is not JSON is kept as well, as a third message with an empty method name.
    EXPECT_EQ(recorder->messages().size(), 3u);
    EXPECT_EQ(recorder->messagesTo("r2").size(), 1u);
    EXPECT_EQ(recorder->messagesNamed("a").size(), 1u);
    EXPECT_EQ(recorder->messages()[2].method, "");
    EXPECT_EQ(hooked, 1);
    auto calls = recorder->methodCalls();
    // Failed calls are recorded like successful ones and differ in their found flag.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].isStatic);
    EXPECT_FALSE(calls[0].found);
    EXPECT_TRUE(calls[1].isStatic);
    EXPECT_TRUE(calls[1].found);
    recorder->clear();
    EXPECT_TRUE(recorder->messages().empty());

    platform::JavaPart::install(nullptr);
    EXPECT_EQ(platform::JavaPart::current(), nullptr);
}

TEST_F(PlatformTest, TheGameReceiverAnswersTheLoadStartTimeAsAReal) {
    // The clock is set before the part is built and moved on by 5 afterwards. The answer keeps the
    // first time, so it is the time of building and not that of the question.
    harness.clock().set(1700000123456);
    auto javaPart = desktop();
    harness.advanceClock(5);
    javaPart->receiveCppMessage(message("removeSplashScreen", "ndk-receiver-game"));
    javaPart->receiveCppMessage(message("getGameLoadStartTime", "ndk-receiver-game"));
    // Two messages but one answer: removing the splash screen only sets a flag.
    ASSERT_EQ(nativeCalls.size(), 1u);
    // The time is written with .0, as a real number; without it the reader would get an integer
    // type.
    EXPECT_EQ(nativeCalls[0],
              R"({"calling_method_name":"getGameLoadStartTime","calling_method_params":{"gameLoadStartTime":1700000123456.0}})");
    EXPECT_TRUE(javaPart->game().isSplashScreenRemoved());
    EXPECT_EQ(javaPart->game().receivedMethods(),
              (std::vector<std::string>{"removeSplashScreen", "getGameLoadStartTime"}));
}

TEST_F(PlatformTest, UnknownReceiversMethodsAndClassesGetOneLogLineWithoutValues) {
    auto javaPart = desktop();
    // A message and the names its log line must contain. For text that cannot be decoded there are
    // no names to look for.
    struct Case {
        std::string text;
        std::vector<std::string> named;
    };
    // The receivers named here exist, but the methods are not ones they handle. The secret
    // parameter is there to show that the line names the method and receiver and leaves out the
    // values.
    const Case cases[] = {
        {message("showAd", "ndk-receiver-ads-module", R"(,"secret":"s3cr3t")"), {"showAd", "ndk-receiver-ads-module"}},
        {message("askPermission", "ndk-receiver-pushmanager", R"(,"secret":"s3cr3t")"),
         {"askPermission", "ndk-receiver-pushmanager"}},
        {message("other", "ndk-receiver-configurationStorage-module", R"(,"secret":"s3cr3t")"),
         {"other", "ndk-receiver-configurationStorage-module"}},
        {"not a message", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.clear();
        javaPart->receiveCppMessage(c.text);
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].tag, "DesktopJavaPart");
        for (const std::string& name : c.named) {
            EXPECT_NE(logLines[0].message.find(name), std::string::npos) << name;
        }
        EXPECT_EQ(logLines[0].message.find("s3cr3t"), std::string::npos);
    }
    EXPECT_TRUE(nativeCalls.empty());

    logLines.clear();
    // This class is known from the start, while the sample class fails until it is added below.
    EXPECT_TRUE(javaPart->callInstanceVoidMethod("com/modules/common/ModuleCommon", "initialize"));
    EXPECT_FALSE(javaPart->callStaticVoidMethod("com/modules/sample/ModuleSample", "initialize"));
    EXPECT_FALSE(javaPart->callStaticVoidMethod("com/modules/common/ModuleCommon", "shutdown"));
    javaPart->addModuleClass("com/modules/sample/ModuleSample");
    EXPECT_TRUE(javaPart->callStaticVoidMethod("com/modules/sample/ModuleSample", "initialize"));
    // One line for the unknown class and one for the unknown method; the calls that succeed log
    // nothing.
    EXPECT_EQ(logLines.size(), 2u);
    // The failed calls leave no entry, and instance and static calls are listed in the same form.
    EXPECT_EQ(javaPart->initializedModules(),
              (std::vector<std::string>{"com/modules/common/ModuleCommon.initialize", "com/modules/sample/ModuleSample.initialize"}));
}

// The desktop part reads a call without its text; what it reads must be what the text would have
// carried, members in the text's order, and where the text could change or refuse something the
// text is written after all.
TEST_F(PlatformTest, ACallReadWithoutItsTextCarriesWhatItsTextWould) {
    // The long way round, used as the reference: value to JSON tree, tree to text, text read
    // again, and back to a value.
    const auto throughText = [](const Value& params) {
        const platform::JsonTree tree(platform::jsonFromValue(params, platform::JsonNumbers::IntegersAndDoubles));
        platform::JsonTextError error;
        const platform::JsonTree read = platform::loadJsonText(platform::jsonText(tree.get()), error);
        return platform::valueFromJson(read.get());
    };
    // Lists the keys in the order the map walks them. It is compared separately because two maps
    // may be equal and still differ in that order.
    const auto keys = [](const Value& map) {
        std::vector<std::string> names;
        for (const auto& member : map.asValueMap()) names.push_back(member.first);
        return names;
    };
    ValueMap many;
    // 7 and 40 share no factor, so i * 7 % 40 gives 40 different keys in mixed order: k0, k7, k14
    // and so on, with k2 at i = 6.
    for (int i = 0; i < 40; ++i) many["k" + std::to_string(i * 7 % 40)] = Value(i);
    // Holds the kinds of value that text carries unchanged or in a known way. The string mixes
    // UTF-8 characters of two, three and four bytes with a quote, a backslash and a newline, which
    // need escaping.
    const Value plain(ValueMap{{"ndkIdentifier", Value("r")},
                               {"n", Value(-3)},
                               {"big", Value(int64_t{5000000000})},
                               {"small64", Value(int64_t{7})},
                               {"x", Value(0.1)},
                               {"text", Value("h\xc3\xa9llo \xe2\x9c\x93 \xf0\x9f\x98\x80 \"q\" \\ \n")},
                               {"yes", Value(true)},
                               {"list", Value(ValueVector{Value(1), Value("a"), Value(ValueMap{{"k", Value(2.5)}})})},
                               {"many", Value(many)}});
    const std::optional<Value> read = platform::valueAsTextCarries(plain);
    ASSERT_TRUE(read.has_value());
    const Value expected = throughText(plain);
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(keys(*read), keys(expected));
    EXPECT_EQ(keys(read->asValueMap().at("many")), keys(expected.asValueMap().at("many")));
    // The 64-bit 7 comes back as a plain integer, because the text "7" does not say how wide it
    // was.
    EXPECT_EQ(read->asValueMap().at("small64").getType(), Value::Type::Integer);

    Value deep(1);
    // 70 nested lists exceed the limit of 64 levels, so the text would be refused on reading.
    for (int i = 0; i < 70; ++i) deep = Value(ValueVector{deep});
    // Values that text would change or could not carry. A float or an unsigned would come back as
    // another type, and NaN and infinity have no JSON form. The strings contain a NUL or bytes
    // that are not valid UTF-8, two of them after the eighth byte, so a check of the beginning is
    // not enough. Strings with a NUL are given a length, since a literal would end there.
    const std::pair<const char*, Value> refused[] = {
        {"a float", Value(1.5f)},
        {"an unsigned", Value(7u)},
        {"not a number", Value(std::nan(""))},
        {"infinity", Value(HUGE_VAL)},
        {"a NUL in text", Value(std::string("a\0b", 3))},
        {"a stray byte", Value("\xff")},
        {"a NUL past eight letters", Value(std::string("abcdefghij\0k", 12))},
        {"a stray byte past eight letters", Value("abcdefgh\xff")},
        {"an overlong form", Value("\xc0\xaf")},
        {"a surrogate", Value("\xed\xa0\x80")},
        {"a cut sequence", Value("\xe2\x9c")},
        {"no value", Value()},
        {"too deep", deep},
    };
    // textCarries gives the verdict alone, without building the value, and must agree with
    // valueAsTextCarries here and below.
    EXPECT_TRUE(platform::textCarries(plain));
    auto javaPart = desktop();
    for (const auto& [label, member] : refused) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(platform::valueAsTextCarries(Value(ValueMap{{"ndkIdentifier", Value("r")}, {"m", member}})));
        EXPECT_FALSE(platform::textCarries(Value(ValueMap{{"ndkIdentifier", Value("r")}, {"m", member}})));
        // A message for no receiver is refused the same: its text is written instead.
        EXPECT_FALSE(javaPart->receiveCppCall("m", Value(ValueMap{{"ndkIdentifier", Value("nobody")}, {"m", member}})));
    }
    // Keys are held to rules as well: an empty key or one with a stray byte makes the map unfit,
    // though its value is a plain 1.
    for (const char* key : {"", "\xff"}) {
        EXPECT_FALSE(platform::valueAsTextCarries(Value(ValueMap{{key, Value(1)}})));
        EXPECT_FALSE(platform::textCarries(Value(ValueMap{{key, Value(1)}})));
    }

    // Either way a message for no receiver leaves the same one line.
    logLines.clear();
    javaPart->receiveCppMessage(message("m", "nobody"));
    EXPECT_TRUE(javaPart->receiveCppCall("m", Value(ValueMap{{"ndkIdentifier", Value("nobody")}})));
    // The false result tells the caller to write the text, and nothing is logged yet. So the three
    // sends leave two lines: one from the text and one from the accepted call.
    EXPECT_FALSE(javaPart->receiveCppCall("m", Value(ValueMap{{"ndkIdentifier", Value("nobody")}, {"f", Value(1.5f)}})));
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].message, logLines[1].message);
}

TEST_F(PlatformTest, TheStorageReceiverAsksTheNativeStoreAndKeepsAnswers) {
    auto javaPart = desktop();
    javaPart->receiveCppMessage(message("loadConfiguration", "ndk-receiver-configurationStorage-module", R"(,"A":1)"));
    javaPart->receiveCppMessage(message("loadConfiguration", "ndk-receiver-configurationStorage-module", R"(,"B":"b")"));
    // The second load adds to the first and does not replace it, and the receiver's name is not
    // kept as a setting.
    EXPECT_EQ(javaPart->configurationStorage().configuration(), (ValueMap{{"A", Value(1)}, {"B", Value("b")}}));
    EXPECT_EQ(javaPart->configurationStorage().loadCount(), 2);

    javaPart->configurationStorage().requestValue(*javaPart, "A");
    ASSERT_EQ(nativeCalls.size(), 1u);
    EXPECT_EQ(nativeCalls[0],
              R"({"calling_method_name":"getValueForKeyNative","calling_method_params":{"key":"A","ndkIdentifier":"ndk-receiver-configurationStorage-module"}})");
    // The request goes out as a native call and returns without a value; the answer is there only
    // after the callback message arrives.
    EXPECT_FALSE(javaPart->configurationStorage().answerFor("A").has_value());
    javaPart->receiveCppMessage(
        message("getValueForKeyCallback", "ndk-receiver-configurationStorage-module", R"(,"key":"A","value":"1")"));
    // Answers are kept as text, so "1" comes back as a string although the loaded setting A is the
    // integer 1.
    EXPECT_EQ(javaPart->configurationStorage().answerFor("A"), std::optional<std::string>("1"));
}

TEST_F(PlatformTest, TheDeviceLogCarriesPriorityAndTag) {
    struct Case {
        platform::LogPriority priority;
        engine::LogLevel level;
        const char* line;
    };
    // Pairs a device priority with the engine level it must map to and with the line the default
    // sink prints: the priority's letter, a slash, the tag, a colon and the text.
    const Case cases[] = {
        {platform::LogPriority::Verbose, engine::LogLevel::Verbose, "V/Tag: text\n"},
        {platform::LogPriority::Debug, engine::LogLevel::Debug, "D/Tag: text\n"},
        {platform::LogPriority::Info, engine::LogLevel::Info, "I/Tag: text\n"},
        {platform::LogPriority::Warn, engine::LogLevel::Warn, "W/Tag: text\n"},
        {platform::LogPriority::Error, engine::LogLevel::Error, "E/Tag: text\n"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        platform::deviceLog(c.priority, "Tag", "text");
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].level, c.level);
        EXPECT_EQ(logLines[0].tag, "Tag");
        EXPECT_EQ(logLines[0].message, "text");
    }
    engine::setLogSink({});  // the default writes to standard error
    // The fixture's sink is gone, so logLines stays as it was and the output is captured from
    // standard error, afresh for each case.
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        platform::deviceLog(c.priority, "Tag", "text");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
}

}  // namespace
