#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/services/Value.h"
#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-configurationStorage-module": keeps the configuration the native store hands
// over ("loadConfiguration", merged over what it had) and the answers to its own look-ups
// ("getValueForKeyCallback"). Configuration values are secrets: nothing here logs them.
class ConfigurationStorageReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-configurationStorage-module";

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    // Asks the native store for a key, as the Java modules do; the answer arrives later.
    void requestValue(const DesktopJavaPart& javaPart, const std::string& key) const;

    engine::ValueMap configuration() const;  // without the envelope's "ndkIdentifier"
    int loadCount() const;
    std::optional<std::string> answerFor(const std::string& key) const;

private:
    mutable std::mutex m_mutex;
    engine::ValueMap m_configuration;
    engine::ValueMap m_answers;
    int m_loadCount = 0;
};

}  // namespace platform
