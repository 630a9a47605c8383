/*
 * Stores configuration pushed by native code and the answers to single-key look-ups. requestValue
 * sends a look-up, its answer comes back through onMessage, and answerFor then reads it.
 * Configuration and answers are separate maps under one mutex, so an answer does not alter the
 * configuration.
 */
#include "platform/ConfigurationStorageReceiver.h"

#include "platform/DesktopJavaPart.h"

namespace platform {

bool ConfigurationStorageReceiver::onMessage(const CppMessage& message, const DesktopJavaPart&) {
    const engine::ValueMap& params = message.params.asValueMap();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (message.method == "loadConfiguration") {
        for (const auto& [key, value] : params) {
            if (key != "ndkIdentifier") {
                // Later loads overwrite equal keys and keep the rest: {a: 1, b: 2} followed by {b:
                // 3} leaves {a: 1, b: 3}.
                m_configuration[key] = value;
            }
        }
        ++m_loadCount;
        return true;
    }
    if (message.method == "getValueForKeyCallback") {
        auto key = params.find("key");
        auto value = params.find("value");
        // An answer without a value is stored as a default Value, so answerFor finds an entry for
        // that key instead of returning nullopt.
        m_answers[key != params.end() ? key->second.asString() : std::string()] =
            value != params.end() ? value->second : engine::Value();
        return true;
    }
    return false;
}

void ConfigurationStorageReceiver::requestValue(const DesktopJavaPart& javaPart, const std::string& key) const {
    // The request carries this receiver's name, the same field by which incoming messages are
    // routed. No lock is taken here, so an answer delivered during the call can lock the mutex in
    // onMessage.
    engine::ValueMap request{{"key", engine::Value(key)}, {"ndkIdentifier", engine::Value(kName)}};
    javaPart.callNative("getValueForKeyNative", engine::Value(std::move(request)));
}

engine::ValueMap ConfigurationStorageReceiver::configuration() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_configuration;
}

int ConfigurationStorageReceiver::loadCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadCount;
}

std::optional<std::string> ConfigurationStorageReceiver::answerFor(const std::string& key) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_answers.find(key);
    if (found == m_answers.end()) {
        return std::nullopt;
    }
    return found->second.asString();
}

}  // namespace platform
