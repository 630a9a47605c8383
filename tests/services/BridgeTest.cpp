/*
 * Checks the message bridge between the native code and Java in both directions. Outgoing calls
 * turn a value into JSON text, which is compared character by character with what the Java side
 * recorded. Incoming text is parsed, matched by method name and handed to the registered selectors
 * on the main thread in a later frame, so those tests step the harness before they look at the
 * recorded calls. The last test covers the action that carries a stored value to such a function.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "services/bridge/CallFuncNV.h"
#include "ServicesTestSupport.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using servicestest::LogCapture;
using servicestest::ServicesTest;

namespace {

class BridgeTest : public ServicesTest {
protected:
    // Records every call of a selector: its node, its parameters, the thread it ran on.
    struct Call {
        std::string tag;
        engine::Node* node;
        Value params;
        std::thread::id thread;
    };
    // The returned function writes into this fixture, so it must not run after the test has ended.
    // The tag is copied into it and tells the selectors apart in the list of calls.
    NDKSelector recorder(const std::string& tag) {
        return [this, tag](engine::Node* node, Value params) {
            calls.push_back(Call{tag, node, std::move(params), std::this_thread::get_id()});
        };
    }
    std::vector<std::string> callTags() const {
        std::vector<std::string> tags;
        for (const Call& call : calls) tags.push_back(call.tag);
        return tags;
    }
    // Gives an empty text when nothing was sent, so a comparison fails cleanly where back() on an
    // empty list would be undefined.
    std::string lastText() const {
        auto messages = javaPart->messages();
        return messages.empty() ? std::string() : messages.back().text;
    }
    std::vector<Call> calls;
};

// ---- Out ---------------------------------------------------------------------------------------

TEST_F(BridgeTest, EmptyParametersCarryOnlyTheReceiver) {
    sendMessageWithParams("initializeAnalytics", Value(), "ndk-receiver-game");
    EXPECT_EQ(lastText(),
              R"({"calling_method_name":"initializeAnalytics","calling_method_params":{"ndkIdentifier":"ndk-receiver-game"}})");
}

TEST_F(BridgeTest, ReceiverReplacesTheMapsOwnIdentifierAndTextIsAsciiEscaped) {
    // The map brings an identifier of its own, which must lose to the receiver. The accented
    // letter becomes one escape; the emoji, U+1F600, lies beyond 16 bits and becomes the pair D83D
    // and DE00.
    sendMessageWithParams("m", Value(ValueMap{{"ndkIdentifier", Value("someone-else")}, {"t", Value("é😀")}}),
                          "ndk-receiver-pushmanager");
    EXPECT_EQ(lastText(),
              R"({"calling_method_name":"m","calling_method_params":{"ndkIdentifier":"ndk-receiver-pushmanager","t":"\u00E9\uD83D\uDE00"}})");
}

TEST_F(BridgeTest, EmptyMethodNameOrNoJavaPartSendsNothing) {
    sendMessageWithParams("", Value(ValueMap{{"a", Value(1)}}), "ndk-receiver-game");
    EXPECT_TRUE(javaPart->messages().empty());

    // Takes the Java side away for the bridge. The recorder object itself stays, so it can still
    // be asked whether something arrived.
    platform::JavaPart::install(nullptr);
    sendMessageWithParams("m", Value(), "ndk-receiver-game");  // the Java method cannot be found
    EXPECT_TRUE(javaPart->messages().empty());
}

TEST_F(BridgeTest, ParametersThatAreNotAMapAreLeftOutWithAWarning) {
    LogCapture log;
    sendMessageWithParams("m", Value(5), "r");
    EXPECT_EQ(lastText(), R"({"calling_method_name":"m","calling_method_params":{"ndkIdentifier":"r"}})");
    // The warning has to name the method, which is what leads a maintainer to the faulty call.
    EXPECT_TRUE(log.anyContains("\"m\""));
}

TEST_F(BridgeTest, ValueToJsonTable) {
    struct Case {
        const char* name;
        Value value;
        const char* json;  // the member's text; null when the member is left out
    };
    const std::string notUtf8 = std::string("a\xff", 2);
    // A double is written and a float is not, so 2.5f disappears where 1.5 stays. In a list such
    // values are skipped without a placeholder: of the four entries in the list row two remain,
    // and the text moves from index 3 to index 1.
    const Case cases[] = {
        {"int", Value(-7), "-7"},
        {"int64", Value(int64_t{5000000000}), "5000000000"},
        {"double", Value(1.5), "1.5"},
        {"whole double stays real", Value(3.0), "3.0"},
        {"bool", Value(true), "true"},
        {"string", Value("x\"y"), R"("x\"y")"},
        {"list skips what has no form", Value(ValueVector{Value(1), Value(2.5f), Value(), Value("a")}), R"([1,"a"])"},
        {"nested map", Value(ValueMap{{"b", Value(ValueMap{{"c", Value(false)}})}, {"n", Value()}}),
         R"({"b":{"c":false}})"},
        {"float", Value(2.5f), nullptr},
        {"byte", Value(static_cast<unsigned char>(3)), nullptr},
        {"unsigned", Value(7u), nullptr},
        {"int-keyed map", Value(engine::ValueMapIntKey{{1, Value(1)}}), nullptr},
        {"none", Value(), nullptr},
        {"text that is not UTF-8", Value(notUtf8), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a row that sent nothing would be compared with the message of the row
        // before.
        javaPart->clear();
        sendMessageWithParams("m", Value(ValueMap{{"v", c.value}}), "r");
        // A value without a JSON form takes its key with it: the expected text has no "v" at all,
        // not a null.
        const std::string expected = c.json == nullptr
                                         ? std::string(R"({"calling_method_name":"m","calling_method_params":{"ndkIdentifier":"r"}})")
                                         : std::string(R"({"calling_method_name":"m","calling_method_params":{"ndkIdentifier":"r","v":)") +
                                               c.json + "}}";
        EXPECT_EQ(lastText(), expected);
    }
}

TEST_F(BridgeTest, MapKeyThatIsNotUtf8IsLeftOut) {
    // The bad key costs just its own member. The message is still sent with the other one.
    sendMessageWithParams("m", Value(ValueMap{{std::string("k\xfe", 2), Value(1)}, {"ok", Value(2)}}), "r");
    EXPECT_EQ(lastText(), R"({"calling_method_name":"m","calling_method_params":{"ndkIdentifier":"r","ok":2}})");
}

// ---- In ----------------------------------------------------------------------------------------

TEST_F(BridgeTest, ParseErrorIsWrittenToStandardErrorAndCallsNothing) {
    // Registered so that a broken message that got through after all would show up in the calls.
    NDKHelper::addSelector("g", "m", recorder("m"), nullptr);
    struct Case {
        const char* text;
        const char* expectedStart;
    };
    const Case cases[] = {
        {"{\"calling_method_name\": ", "error: on line 1: "},
        {"{\n\"calling_method_name\": \"m\",\n]", "error: on line 3: "},
        {"", "error: on line 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ::testing::internal::CaptureStderr();
        Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(c.text);
        std::string written = ::testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text begins with the expected words.
        EXPECT_EQ(written.rfind(c.expectedStart, 0), 0u) << written;
        EXPECT_EQ(written.back(), '\n');
    }
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(nullptr);
    // Messages are dispatched in a later frame, so the empty list would prove nothing without this
    // step.
    harness.step();
    EXPECT_TRUE(calls.empty());
}

// The limit is 64 levels including the root object, so the parameters may hold 63 nested lists.
// The refusal comes from the text alone, at the first bracket that is too deep.
TEST_F(BridgeTest, MessageNestedDeeperThanTheLimitIsRefusedBeforeItIsRead) {
    NDKHelper::addSelector("g", "m", recorder("m"), nullptr);
    // The root is one level; the parameters hold the rest.
    const std::string prefix = R"({"calling_method_name":"m","calling_method_params":)";
    auto nested = [&prefix](int depth) { return prefix + std::string(depth, '[') + std::string(depth, ']') + "}"; };
    // The root is level 1 and the 63rd bracket reaches level 64. The 64th is the first one too
    // many, and counted from zero it stands 63 characters after the prefix. The position is the
    // same for a depth of 64 and of 100000.
    const std::string refused =
        "error: on line 1: nested deeper than 64 levels at offset " + std::to_string(prefix.size() + 63) + "\n";
    for (int depth : {64, 100000}) {
        SCOPED_TRACE(depth);
        ::testing::internal::CaptureStderr();
        Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(nested(depth).c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), refused);
    }
    harness.step();
    EXPECT_TRUE(calls.empty());

    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(nested(63).c_str());
    harness.step();
    ASSERT_EQ(calls.size(), 1u);
    Value deepest = calls[0].params;
    // Unwraps one list per turn, 62 times, and so arrives at the innermost of the 63, which must
    // be empty.
    for (int level = 1; level < 63; ++level) {
        ASSERT_EQ(deepest.asValueVector().size(), 1u) << level;
        // The inner value is copied into a temporary before the assignment. Assigning straight
        // from the child could release the parent while it is still being read.
        deepest = Value(deepest.asValueVector()[0]);
    }
    EXPECT_EQ(deepest, Value(ValueVector{}));
}

TEST_F(BridgeTest, NameThatIsNotAStringCallsNothing) {
    // These two selectors catch a conversion that is too generous: the number 5 read as the text
    // "5", or a missing or null name read as the empty text.
    NDKHelper::addSelector("g", "5", recorder("5"), nullptr);
    NDKHelper::addSelector("g", "", recorder("empty"), nullptr);
    for (const char* text : {R"({"calling_method_name":5})", R"({"calling_method_name":null})",
                             R"({"calling_method_name":["5"]})", R"({"calling_method_params":{}})", R"(["5"])"}) {
        Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(text);
    }
    harness.step();
    EXPECT_TRUE(calls.empty());
}

TEST_F(BridgeTest, MissingOrNullParametersArriveAsTheEmptyValue) {
    NDKHelper::addSelector("g", "m", recorder("m"), nullptr);
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(R"({"calling_method_name":"m"})");
    Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(
        R"({"calling_method_name":"m","calling_method_params":null})");
    harness.step();
    ASSERT_EQ(calls.size(), 2u);
    // A null value and a missing member look the same to a selector, so it cannot tell which of
    // the two was sent.
    EXPECT_TRUE(calls[0].params.isNull());
    EXPECT_TRUE(calls[1].params.isNull());
}

TEST_F(BridgeTest, JsonToValueTable) {
    struct Case {
        const char* json;
        Value expected;
    };
    // Whole numbers stay int while they fit and become 64-bit beyond that: 2147483648 is one more
    // than the largest 32-bit int. Cut down to 32 bits, 4294967301 would arrive as 5, and
    // 9007199254740993 would lose its last digit on the way through a double.
    const Case cases[] = {
        {"5", Value(5)},
        {"-2147483648", Value(std::numeric_limits<int>::min())},
        {"2147483648", Value(int64_t{2147483648})},
        {"4294967301", Value(int64_t{4294967301})},  // 2^32 + 5 keeps every digit
        {"-4294967301", Value(int64_t{-4294967301})},
        {"9007199254740993", Value(int64_t{9007199254740993})},  // 2^53 + 1, past what a double holds
        {"1.5", Value(1.5)},
        {"true", Value(true)},
        {"false", Value(false)},
        {"null", Value()},
        {R"("t\u00e9")", Value("té")},
        {R"([1,"a",[null]])", Value(ValueVector{Value(1), Value("a"), Value(ValueVector{Value()})})},
        {R"({"a":{"b":2},"c":[]})", Value(ValueMap{{"a", Value(ValueMap{{"b", Value(2)}})}, {"c", Value(ValueVector{})}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        json_error_t error;
        // By default jansson accepts just an array or object at the top. The flag lets the bare
        // numbers, texts and null of this table through.
        json_t* json = json_loads(c.json, JSON_DECODE_ANY, &error);
        ASSERT_NE(json, nullptr);
        EXPECT_EQ(NDKHelper::getValueFromJson(json), c.expected);
        // The conversion does not take over the JSON tree, so the test releases it. The value
        // above is already a finished copy by then.
        json_decref(json);
    }
    EXPECT_TRUE(NDKHelper::getValueFromJson(nullptr).isNull());
}

// A message goes to all selectors with its name, whatever their group, in the order of
// registration. Groups matter for removal alone: dropping one group takes out its first and third
// entries and leaves the second in place.
TEST_F(BridgeTest, EveryMatchingSelectorRunsInRegistrationOrderAcrossGroups) {
    harness.runScene();
    engine::Node* node = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(node);

    NDKHelper::addSelector("AnalyticsHandler", "postGeneralEvent", recorder("first"), nullptr);
    NDKHelper::addSelector("other", "unrelated", recorder("unrelated"), nullptr);
    NDKHelper::addSelector("Module", "postGeneralEvent", recorder("second"), node);
    NDKHelper::addSelector("AnalyticsHandler", "postGeneralEvent", recorder("third"), nullptr);

    callFromJava("postGeneralEvent", Value(ValueMap{{"n", Value(1)}}));
    harness.step();

    EXPECT_EQ(callTags(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(calls[0].node, nullptr);
    // The node given at registration comes back with the call, and null comes back as null.
    EXPECT_EQ(calls[1].node, node);
    for (const Call& call : calls) {
        EXPECT_EQ(call.params, Value(ValueMap{{"n", Value(1)}}));
    }

    calls.clear();
    NDKHelper::removeSelectorsInGroup("AnalyticsHandler");
    callFromJava("postGeneralEvent");
    harness.step();
    EXPECT_EQ(callTags(), (std::vector<std::string>{"second"}));

    calls.clear();
    NDKHelper::removeSelectorsInGroup("Module");
    callFromJava("postGeneralEvent");
    callFromJava("unrelated");
    harness.step();
    EXPECT_EQ(callTags(), (std::vector<std::string>{"unrelated"}));
}

// Traces a dispatch that changes the list it runs through. The first selector removes "b" before
// its turn, so "removed" does not run, and adds "c", which has to wait for the next message.
TEST_F(BridgeTest, SelectorsMayAddAndRemoveSelectorsWhileTheyRun) {
    NDKHelper::addSelector("a", "m", [this](engine::Node*, Value) {
        calls.push_back(Call{"remover", nullptr, Value(), {}});
        NDKHelper::removeSelectorsInGroup("b");
        NDKHelper::addSelector("c", "m", recorder("added"), nullptr);
    }, nullptr);
    NDKHelper::addSelector("b", "m", recorder("removed"), nullptr);
    NDKHelper::addSelector("self", "m", [this](engine::Node*, Value) {
        calls.push_back(Call{"self", nullptr, Value(), {}});
        NDKHelper::removeSelectorsInGroup("self");  // its own function stays alive for the call
        // Uses the captured object after the selector's own registration is gone. This fails if
        // removal destroys the function during its call.
        calls.back().params = Value("still here");
    }, nullptr);

    // Dispatches at once on this thread, so no step of the harness is needed before the check.
    NDKHelper::dispatchMessage("m", Value());
    EXPECT_EQ(callTags(), (std::vector<std::string>{"remover", "self"}));
    EXPECT_EQ(calls.back().params, Value("still here"));

    calls.clear();
    NDKHelper::removeSelectorsInGroup("a");
    NDKHelper::dispatchMessage("m", Value());
    // "b" and "self" were removed in the first dispatch and "a" just now, so the selector added
    // during that dispatch is the one left.
    EXPECT_EQ(callTags(), (std::vector<std::string>{"added"}));
}

// ---- Hand-over to the main thread ---------------------------------------------------------------

TEST_F(BridgeTest, MessageRunsInALaterFrameOnTheMainThread) {
    NDKHelper::addSelector("g", "m", recorder("m"), nullptr);
    std::thread caller([] { callFromJava("m", Value(ValueMap{{"k", Value("v")}})); });
    // Joining first makes the check below meaningful: the message has been handed over and still
    // nothing has run.
    caller.join();
    EXPECT_TRUE(calls.empty());
    harness.step();
    ASSERT_EQ(calls.size(), 1u);
    // The recorded thread is the one that steps the harness, not the one that sent the message.
    EXPECT_EQ(calls[0].thread, std::this_thread::get_id());
    EXPECT_EQ(calls[0].params, Value(ValueMap{{"k", Value("v")}}));

    // The same from the main thread itself: never inside the call.
    callFromJava("m");
    EXPECT_EQ(calls.size(), 1u);
    harness.step();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(BridgeTest, ThreadsMessagesAllArriveOnceInPerThreadOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 250;
    std::vector<std::vector<int>> seen(kThreads);
    // The selector runs on the main thread, so the lists need no lock although four threads send.
    NDKHelper::addSelector("g", "m", [&seen](engine::Node*, Value params) {
        const ValueMap& members = params.asValueMap();
        seen.at(members.at("thread").asInt()).push_back(members.at("seq").asInt());
    }, nullptr);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                callFromJava("m", Value(ValueMap{{"thread", Value(t)}, {"seq", Value(i)}}));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // A single frame must deliver all 1000 messages, 250 from each of the four threads.
    harness.step();

    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
        // The order is checked within each thread. Between threads there is no fixed order to rely
        // on.
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(BridgeTest, AnAnswerGivenInsideTheSendIsDispatchedOnlyInTheNextFrame) {
    NDKHelper::addSelector("g", "answer", recorder("answer"), nullptr);
    // Answers from inside the send, before sendMessageWithParams() has returned. The selector must
    // not run there, or code that sends a message could be re-entered by its own answer.
    javaPart->setOnMessage([](const platform::RecordingJavaPart::Message& message) {
        if (message.method == "ask") callFromJava("answer", Value(ValueMap{{"to", Value(message.method)}}));
    });
    sendMessageWithParams("ask", Value(), "r");
    EXPECT_TRUE(calls.empty());
    harness.step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].params, Value(ValueMap{{"to", Value("ask")}}));
}

TEST_F(BridgeTest, WithoutARunningEngineAMessageIsDroppedWithALogLine) {
    // Without the director there is no main loop to take the message to a later frame. It is lost,
    // and the log line with the method name is the one trace of it.
    engine::Director::destroyInstance();
    LogCapture log;
    NDKHelper::addSelector("g", "m", recorder("m"), nullptr);
    callFromJava("m");
    EXPECT_TRUE(log.anyContains("\"m\""));
    EXPECT_TRUE(calls.empty());
}

// ---- CallFuncNV --------------------------------------------------------------------------------

TEST_F(BridgeTest, CallFuncNVCallsWithItsNodeAndStoredValue) {
    harness.runScene();
    // Executed directly, the action has no node and passes null along with its stored value.
    CallFuncNV* direct = CallFuncNV::create(recorder("direct"));
    direct->setValue(Value(7));
    direct->execute();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].node, nullptr);
    EXPECT_EQ(calls[0].params, Value(7));

    // A clone has the function but not the value.
    CallFuncNV* copy = direct->clone();
    copy->execute();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].params.isNull());

    // Run on a node, it passes the node, in the next action phase.
    engine::Node* node = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(node);
    CallFuncNV* action = CallFuncNV::create(recorder("action"));
    action->setValue(Value("v"));
    node->runAction(action);
    // Starting the action does not call the function yet; the call comes with the next frame.
    EXPECT_EQ(calls.size(), 2u);
    harness.step();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].node, node);
    EXPECT_EQ(calls[2].params, Value("v"));

    // Without a function it does nothing.
    CallFuncNV::create(nullptr)->execute();
    EXPECT_EQ(calls.size(), 3u);
}

}  // namespace
