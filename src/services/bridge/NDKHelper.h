#pragma once

#include <string>

#include "engine/services/Value.h"
#include "services/bridge/NDKCallbackNode.h"

struct json_t;

// The message bridge to the app's Java part. Native code sends JSON messages to named receivers
// (sendMessageWithParams); the Java part calls back through the native entry, and every selector
// registered under the called method name runs with the parameters as a Value.
//
// Incoming messages may come from any thread. Each is handed to the main thread and dispatched
// at the start of a later frame, so selectors, the selector list and everything they touch live
// on the main thread only. Register and remove selectors on the main thread.
class NDKHelper {
public:
    // Appends a selector; the same group and name may be registered more than once.
    static void addSelector(const char* group, const char* name, NDKSelector selector, engine::Node* target);
    // Removes every selector of the group; the others keep their order.
    static void removeSelectorsInGroup(const char* group);
    // Removes every selector (process teardown and tests).
    static void removeAllSelectors();
    static size_t getSelectorCount();

    // Converts a received message and hands it to the main thread. A null or non-string name
    // calls nothing; absent or null parameters arrive as the empty value.
    static void handleMessage(json_t* name, json_t* params);

    // Main thread: calls every selector registered under `name`, in registration order, each
    // with its target node or, through CallFuncNV, with null. Works on a snapshot, so selectors
    // may add or remove selectors: a removed one is not called, an added one waits for the next.
    static void dispatchMessage(const std::string& name, const engine::Value& params);

    // Value to JSON: a new reference, or null for a value without a JSON form (none, byte,
    // unsigned, float, integer-keyed map, text that is not UTF-8); containers leave such members out.
    static json_t* getJsonFromValue(const engine::Value& value);
    // JSON to Value. Integers outside the 32-bit range arrive as 64-bit integers, so no digit is lost.
    static engine::Value getValueFromJson(const json_t* json);
    // Compact, ASCII-escaped, keys sorted; "" when the value has no JSON form.
    static std::string getJsonTextFromValue(const engine::Value& value);
};

// Sends one message: {"calling_method_name": method, "calling_method_params": params plus
// "ndkIdentifier": receiver}. `params` is a string-keyed map or the empty value. An empty
// method name sends nothing; without a Java part nothing is sent.
void sendMessageWithParams(const std::string& method, engine::Value params, const char* receiver);

// The native entry the Java part calls with a JSON text (UTF-8), from any thread. A text that does
// not parse, or nests deeper than engine::kMaxJsonDepth, is written to stderr and calls nothing.
void Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(const char* json);
