/*
 * Records what the native side sends to Java so that a test can inspect it afterwards. Messages
 * are decoded once on arrival and kept beside their raw text; method calls are kept with the
 * answer they were given. The filtered views build on messages(), which copies the recording under
 * the lock, so a view is a snapshot that later traffic does not change.
 */
#include "platform/RecordingJavaPart.h"

namespace platform {

void RecordingJavaPart::receiveCppMessage(const std::string& json) {
    Message message;
    message.text = json;
    // Text that does not decode is recorded all the same, with its other fields empty.
    if (std::optional<CppMessage> decoded = decodeCppMessage(json)) {
        message.method = std::move(decoded->method);
        message.receiver = std::move(decoded->receiver);
        message.params = std::move(decoded->params);
    }
    // The hook is copied under the lock and run after it. The mutex is not recursive, so a hook
    // that reads messages() or causes another message would otherwise block itself.
    std::function<void(const Message&)> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stores a copy because the hook gets the local object; a reference into the vector could
        // dangle once another thread appends or clears.
        m_messages.push_back(message);
        hook = m_onMessage;
    }
    if (hook) {
        hook(message);
    }
}

bool RecordingJavaPart::callStaticVoidMethod(const std::string& classPath, const std::string& method) {
    return recordCall(classPath, method, true);
}

bool RecordingJavaPart::callInstanceVoidMethod(const std::string& classPath, const std::string& method) {
    return recordCall(classPath, method, false);
}

bool RecordingJavaPart::recordCall(const std::string& classPath, const std::string& method, bool isStatic) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Decided at the time of the call: marking a method missing later does not change calls
    // already recorded.
    bool found = m_missing.count({classPath, method}) == 0;
    m_calls.push_back(MethodCall{classPath, method, isStatic, found});
    return found;
}

std::vector<RecordingJavaPart::Message> RecordingJavaPart::messages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

std::vector<RecordingJavaPart::Message> RecordingJavaPart::messagesTo(const std::string& receiver) const {
    std::vector<Message> result;
    // The loop walks its own copy, so moving elements out of it leaves the recording intact.
    for (Message& message : messages()) {
        if (message.receiver == receiver) {
            result.push_back(std::move(message));
        }
    }
    return result;
}

std::vector<RecordingJavaPart::Message> RecordingJavaPart::messagesNamed(const std::string& method) const {
    std::vector<Message> result;
    for (Message& message : messages()) {
        if (message.method == method) {
            result.push_back(std::move(message));
        }
    }
    return result;
}

std::vector<std::string> RecordingJavaPart::crashLogLines() const {
    std::vector<std::string> lines;
    for (const Message& message : messagesNamed("_postCrashlyticsCustomLog")) {
        lines.push_back(message.params.asValueMap().at("message").asString());
    }
    return lines;
}

std::vector<std::string> RecordingJavaPart::customKeyValues(const std::string& key) const {
    std::vector<std::string> values;
    for (const Message& message : messagesNamed("_setCrashlyticsCustomKey")) {
        const engine::ValueMap& params = message.params.asValueMap();
        const auto found = params.find("key");
        if (found != params.end() && found->second.asString() == key) {
            // A message without a value adds an empty string, so the result has one entry for each
            // time the key was sent.
            values.push_back(params.count("value") != 0 ? params.at("value").asString() : std::string());
        }
    }
    return values;
}

std::vector<RecordingJavaPart::MethodCall> RecordingJavaPart::methodCalls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// Forgets the recorded traffic only; the missing methods and the hook stay set.
void RecordingJavaPart::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.clear();
    m_calls.clear();
}

void RecordingJavaPart::setMethodMissing(const std::string& classPath, const std::string& method) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_missing.insert({classPath, method});
}

// An empty function removes the hook, as receiveCppMessage tests it before calling.
void RecordingJavaPart::setOnMessage(std::function<void(const Message&)> hook) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onMessage = std::move(hook);
}

}  // namespace platform
