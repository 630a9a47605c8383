/*
 * Carries messages between C++ and the Java part and keeps the list of selectors that incoming
 * ones call. An incoming JSON text is parsed and converted on the calling thread, then queued for
 * the main thread, where each selector registered under its method name runs. An outgoing message
 * gets its receiver's name added to the parameters and is offered to the Java part as values
 * first, then as JSON text if that is not taken.
 */
#include "services/bridge/NDKHelper.h"

#include <jansson.h>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/JavaPart.h"
#include "platform/JsonValue.h"
#include "services/bridge/CallFuncNV.h"

namespace {

constexpr const char* kTag = "NDKHelper";

// Shared between the list and running dispatches, so an entry taken off the list stays valid until
// the last snapshot holding it is gone.
struct Registration {
    NDKCallbackNode node;
    bool removed = false;  // set when removed, so a dispatch holding it in its snapshot skips it
};

// Main thread only: every incoming message reaches it through the main-thread queue.
std::vector<std::shared_ptr<Registration>>& registrations() {
    static std::vector<std::shared_ptr<Registration>> list;
    return list;
}

// Building a std::string from a null pointer is undefined, so null becomes the empty text.
std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

// Duplicates are kept: two registrations under one name are both called, in the order they were
// added. The target is not retained, so its selectors must be removed before it is destroyed.
void NDKHelper::addSelector(const char* group, const char* name, NDKSelector selector, engine::Node* target) {
    registrations().push_back(std::make_shared<Registration>(
        Registration{NDKCallbackNode(textOf(group), textOf(name), std::move(selector), target)}));
}

// Matches the group exactly; null stands for the empty group and removes the entries registered
// with a null or empty one.
void NDKHelper::removeSelectorsInGroup(const char* group) {
    const std::string wanted = textOf(group);
    auto& list = registrations();
    std::vector<std::shared_ptr<Registration>> kept;
    kept.reserve(list.size());
    for (auto& registration : list) {
        if (registration->node.getGroup() == wanted) {
            registration->removed = true;
        } else {
            // Moving leaves a null pointer in the old list, which is therefore replaced as a whole
            // after the loop.
            kept.push_back(std::move(registration));
        }
    }
    list = std::move(kept);
}

void NDKHelper::removeAllSelectors() {
    // Marks the entries before clearing, because a dispatch in progress still holds its own
    // references to them.
    for (auto& registration : registrations()) {
        registration->removed = true;
    }
    registrations().clear();
}

size_t NDKHelper::getSelectorCount() { return registrations().size(); }

void NDKHelper::handleMessage(json_t* name, json_t* params) {
    // Also false for a null pointer, so a message without a method name ends here.
    if (!json_is_string(name)) {
        return;
    }
    std::string method(json_string_value(name), json_string_length(name));
    // Converted now rather than in the queued function: the JSON tree belongs to the caller and
    // may be released once this returns.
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
    // Selectors may add or remove registrations while they run, which would invalidate an
    // iteration over the list itself. One added during the dispatch is first called for the next
    // message.
    std::vector<std::shared_ptr<Registration>> snapshot;
    for (const auto& registration : registrations()) {
        if (registration->node.getName() == name) {
            snapshot.push_back(registration);
        }
    }
    for (const auto& registration : snapshot) {
        // Checked right before each call, since an earlier selector of this same message may have
        // removed this one.
        if (registration->removed) {
            continue;
        }
        // A copy: the selector may remove its own registration while it runs.
        NDKSelector selector = registration->node.getSelector();
        if (!selector) {
            continue;
        }
        if (engine::Node* target = registration->node.getTarget()) {
            // Keeps the node alive until the selector returns, even if the selector releases it.
            engine::RefPtr<engine::Node> keep(target);
            selector(target, params);
        } else {
            // Without a target the call goes through an action that was never run on a node, so
            // the selector receives null as its node.
            CallFuncNV* call = CallFuncNV::create(selector);
            call->setValue(params);
            call->execute();
        }
    }
}

json_t* NDKHelper::getJsonFromValue(const engine::Value& value) {
    return platform::jsonFromValue(value, platform::JsonNumbers::IntegersAndDoubles);
}

engine::Value NDKHelper::getValueFromJson(const json_t* json) { return platform::valueFromJson(json); }

std::string NDKHelper::getJsonTextFromValue(const engine::Value& value) {
    return platform::jsonTextFromValue(value, platform::JsonNumbers::IntegersAndDoubles);
}

// Parameters that are null or not a map do not stop the message; it then carries the receiver
// alone.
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
    // Replaces a member of the same name that the caller may have passed.
    members["ndkIdentifier"] = engine::Value(receiver);

    std::shared_ptr<platform::JavaPart> javaPart = platform::JavaPart::current();
    if (!javaPart) {
        return;  // the Java method cannot be found: nothing is sent
    }
    // Made before either way of delivery, so a name that is not valid UTF-8 is refused for both.
    const platform::JsonTree name(json_stringn(method.data(), method.size()));
    if (!name) {
        engine::log(engine::LogLevel::Error, kTag, "message not sent: its method name is not UTF-8 text");
        return;
    }
    const engine::Value values(std::move(members));
    // A part in this process reads the parameters as they are; the text is written only for the others.
    if (javaPart->receiveCppCall(method, values)) {
        return;
    }
    const platform::JsonTree root(json_object());
    // The first call adds a reference of its own, as name still owns the string; the second takes
    // over the new value. A method "show" for receiver "R" without parameters gives
    // {"calling_method_name": "show", "calling_method_params": {"ndkIdentifier": "R"}}.
    json_object_set(root.get(), "calling_method_name", name.get());
    json_object_set_new(root.get(), "calling_method_params", NDKHelper::getJsonFromValue(values));
    javaPart->receiveCppMessage(platform::jsonText(root.get()));
}

void Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(const char* json) {
    if (json == nullptr) {
        return;
    }
    platform::JsonTextError error;
    const platform::JsonTree root = platform::loadJsonText(json, error);
    if (!root) {
        std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text.c_str());
        return;
    }
    // Both lookups return borrowed pointers that live only as long as root, and null when the
    // member is absent or root is not an object.
    NDKHelper::handleMessage(json_object_get(root.get(), "calling_method_name"),
                             json_object_get(root.get(), "calling_method_params"));
}
