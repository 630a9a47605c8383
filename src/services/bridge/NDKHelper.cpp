#include "services/bridge/NDKHelper.h"

#include <jansson.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/JavaPart.h"
#include "services/bridge/CallFuncNV.h"

namespace {

constexpr const char* kTag = "NDKHelper";

struct Registration {
    NDKCallbackNode node;
    bool removed = false;  // set when removed, so a dispatch holding it in its snapshot skips it
};

// Main thread only: every incoming message reaches it through the main-thread queue.
std::vector<std::shared_ptr<Registration>>& registrations() {
    static std::vector<std::shared_ptr<Registration>> list;
    return list;
}

std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

std::string dump(json_t* json) {
    char* text = json_dumps(json, JSON_COMPACT | JSON_ENSURE_ASCII | JSON_SORT_KEYS);
    std::string result = text != nullptr ? std::string(text) : std::string();
    std::free(text);
    return result;
}

}  // namespace

void NDKHelper::addSelector(const char* group, const char* name, NDKSelector selector, engine::Node* target) {
    registrations().push_back(std::make_shared<Registration>(
        Registration{NDKCallbackNode(textOf(group), textOf(name), std::move(selector), target)}));
}

void NDKHelper::removeSelectorsInGroup(const char* group) {
    const std::string wanted = textOf(group);
    auto& list = registrations();
    std::vector<std::shared_ptr<Registration>> kept;
    kept.reserve(list.size());
    for (auto& registration : list) {
        if (registration->node.getGroup() == wanted) {
            registration->removed = true;
        } else {
            kept.push_back(std::move(registration));
        }
    }
    list = std::move(kept);
}

void NDKHelper::removeAllSelectors() {
    for (auto& registration : registrations()) {
        registration->removed = true;
    }
    registrations().clear();
}

size_t NDKHelper::getSelectorCount() { return registrations().size(); }

void NDKHelper::handleMessage(json_t* name, json_t* params) {
    if (!json_is_string(name)) {
        return;
    }
    std::string method(json_string_value(name), json_string_length(name));
    engine::Value value = getValueFromJson(params);
    // The Java part calls on threads of its own. Selectors and what they touch belong to the
    // main thread, so the message waits in the main-thread queue for the next frame.
    if (!engine::Director::hasInstance()) {
        engine::log(engine::LogLevel::Error, kTag, "message \"%s\" dropped: the engine is not running",
                    method.c_str());
        return;
    }
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [method = std::move(method), value = std::move(value)] { dispatchMessage(method, value); });
}

void NDKHelper::dispatchMessage(const std::string& name, const engine::Value& params) {
    std::vector<std::shared_ptr<Registration>> snapshot;
    for (const auto& registration : registrations()) {
        if (registration->node.getName() == name) {
            snapshot.push_back(registration);
        }
    }
    for (const auto& registration : snapshot) {
        if (registration->removed) {
            continue;
        }
        // A copy: the selector may remove its own registration while it runs.
        NDKSelector selector = registration->node.getSelector();
        if (!selector) {
            continue;
        }
        if (engine::Node* target = registration->node.getTarget()) {
            engine::RefPtr<engine::Node> keep(target);
            selector(target, params);
        } else {
            CallFuncNV* call = CallFuncNV::create(selector);
            call->setValue(params);
            call->execute();
        }
    }
}

json_t* NDKHelper::getJsonFromValue(const engine::Value& value) {
    using Type = engine::Value::Type;
    switch (value.getType()) {
        case Type::Integer:
            return json_integer(static_cast<json_int_t>(value.asInt()));
        case Type::Int64:
            // Wider than the phone's own integers, but cutting it would change the number.
            return json_integer(static_cast<json_int_t>(value.asInt64()));
        case Type::Double:
            return json_real(value.asDouble());
        case Type::Boolean:
            return json_boolean(value.asBool());
        case Type::String: {
            const std::string text = value.asString();
            return json_stringn(text.data(), text.size());  // null when the text is not UTF-8
        }
        case Type::Vector: {
            json_t* array = json_array();
            for (const engine::Value& element : value.asValueVector()) {
                if (json_t* converted = getJsonFromValue(element)) {
                    json_array_append_new(array, converted);
                }
            }
            return array;
        }
        case Type::Map: {
            json_t* object = json_object();
            for (const auto& [key, member] : value.asValueMap()) {
                if (json_t* converted = getJsonFromValue(member)) {
                    // Takes the member even when the key is refused (not UTF-8).
                    json_object_setn_new(object, key.data(), key.size(), converted);
                }
            }
            return object;
        }
        case Type::None:
        case Type::Byte:
        case Type::Unsigned:
        case Type::Float:
        case Type::IntKeyMap:
            break;
    }
    return nullptr;
}

engine::Value NDKHelper::getValueFromJson(const json_t* json) {
    if (json == nullptr) {
        return engine::Value();
    }
    switch (json_typeof(json)) {
        case JSON_OBJECT: {
            engine::ValueMap map;
            const char* key = nullptr;
            json_t* member = nullptr;
            json_object_foreach(const_cast<json_t*>(json), key, member) {
                // Keys cannot hold a NUL: the parser refuses "\u0000" unless asked to allow it.
                map[key] = getValueFromJson(member);
            }
            return engine::Value(std::move(map));
        }
        case JSON_ARRAY: {
            engine::ValueVector list;
            list.reserve(json_array_size(json));
            size_t index = 0;
            json_t* element = nullptr;
            json_array_foreach(json, index, element) { list.push_back(getValueFromJson(element)); }
            return engine::Value(std::move(list));
        }
        case JSON_STRING:
            return engine::Value(std::string(json_string_value(json), json_string_length(json)));
        case JSON_INTEGER: {
            json_int_t number = json_integer_value(json);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                return engine::Value(static_cast<int>(number));
            }
            // Beyond 32 bits a double keeps the number (exactly up to 2^53) instead of its low half.
            return engine::Value(static_cast<double>(number));
        }
        case JSON_REAL:
            return engine::Value(json_real_value(json));
        case JSON_TRUE:
            return engine::Value(true);
        case JSON_FALSE:
            return engine::Value(false);
        case JSON_NULL:
            break;
    }
    return engine::Value();
}

std::string NDKHelper::getJsonTextFromValue(const engine::Value& value) {
    json_t* json = getJsonFromValue(value);
    if (json == nullptr) {
        return std::string();
    }
    std::string text = dump(json);
    json_decref(json);
    return text;
}

void sendMessageWithParams(const std::string& method, engine::Value params, const char* receiver) {
    if (method.empty()) {
        return;
    }
    if (receiver == nullptr) {
        engine::log(engine::LogLevel::Error, kTag, "message \"%s\" not sent: no receiver", method.c_str());
        return;
    }
    engine::ValueMap members;
    if (params.isMap()) {
        members = std::move(params.asValueMap());
    } else if (!params.isNull()) {
        engine::log(engine::LogLevel::Warn, kTag, "message \"%s\": parameters that are not a map are left out",
                    method.c_str());
    }
    members["ndkIdentifier"] = engine::Value(receiver);

    std::shared_ptr<platform::JavaPart> javaPart = platform::JavaPart::current();
    if (!javaPart) {
        return;  // the Java method cannot be found: nothing is sent
    }
    json_t* root = json_object();
    json_t* name = json_stringn(method.data(), method.size());
    if (name == nullptr) {
        engine::log(engine::LogLevel::Error, kTag, "message not sent: its method name is not UTF-8 text");
        json_decref(root);
        return;
    }
    json_object_set_new(root, "calling_method_name", name);
    json_object_set_new(root, "calling_method_params", NDKHelper::getJsonFromValue(engine::Value(std::move(members))));
    std::string text = dump(root);
    json_decref(root);
    javaPart->receiveCppMessage(text);
}

void Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(const char* json) {
    if (json == nullptr) {
        return;
    }
    json_error_t error;
    json_t* root = json_loads(json, 0, &error);
    if (root == nullptr) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
        return;
    }
    NDKHelper::handleMessage(json_object_get(root, "calling_method_name"),
                             json_object_get(root, "calling_method_params"));
    json_decref(root);
}
