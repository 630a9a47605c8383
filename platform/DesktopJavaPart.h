#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Value.h"
#include "platform/JavaMessage.h"
#include "platform/JavaPart.h"

namespace platform {

class AdsReceiver;
class JavaReceiver;
class CommonReceiver;
class FacebookReceiver;
class GameReceiver;
class InstallationDetectionReceiver;
class ConfigurationStorageReceiver;
class LocalNotificationReceiver;
class PushNotificationReceiver;
class ShareReceiver;
class StoreReceiver;

// The host's Java part: module receivers by name that answer as a phone would in the simplest
// honest way, and the module classes whose "initialize" exists. A message for a receiver or a
// method it does not know gets one log line naming both; parameter values are never logged.
class DesktopJavaPart : public JavaPart {
public:
    // The native side's entry, as the Java part would call CPPNativeCallHandler.
    using NativeEntry = std::function<void(const std::string& json)>;

    explicit DesktopJavaPart(NativeEntry nativeEntry);
    ~DesktopJavaPart() override;

    void receiveCppMessage(const std::string& json) override;
    // Takes every message whose parameters the text carries unchanged, read as the text would
    // give them, without writing or parsing it.
    bool receiveCppCall(const std::string& method, const engine::Value& params) override;
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method) override;
    bool callInstanceVoidMethod(const std::string& classPath, const std::string& method) override;

    // A call of the Java part into the native library.
    void callNative(const std::string& method, const engine::Value& params) const;

    GameReceiver& game() const { return *m_game; }
    CommonReceiver& common() const { return *m_common; }
    ConfigurationStorageReceiver& configurationStorage() const { return *m_configurationStorage; }
    LocalNotificationReceiver& localNotifications() const { return *m_localNotifications; }
    PushNotificationReceiver& push() const { return *m_push; }
    AdsReceiver& ads() const { return *m_ads; }
    StoreReceiver& store() const { return *m_store; }
    ShareReceiver& share() const { return *m_share; }
    FacebookReceiver& facebook() const { return *m_facebook; }
    InstallationDetectionReceiver& installationDetection() const { return *m_installationDetection; }

    // Module classes whose "initialize" can be called; the module classes of the shipped app are known.
    void addModuleClass(const std::string& classPath);
    // "class/path.method" of every call that found its method, in call order.
    std::vector<std::string> initializedModules() const;

private:
    void deliver(const CppMessage& message);
    bool callModuleMethod(const std::string& classPath, const std::string& method);

    NativeEntry m_nativeEntry;
    GameReceiver* m_game = nullptr;
    CommonReceiver* m_common = nullptr;
    ConfigurationStorageReceiver* m_configurationStorage = nullptr;
    LocalNotificationReceiver* m_localNotifications = nullptr;
    PushNotificationReceiver* m_push = nullptr;
    AdsReceiver* m_ads = nullptr;
    StoreReceiver* m_store = nullptr;
    ShareReceiver* m_share = nullptr;
    FacebookReceiver* m_facebook = nullptr;
    InstallationDetectionReceiver* m_installationDetection = nullptr;
    std::map<std::string, std::unique_ptr<JavaReceiver>> m_receivers;  // fixed after construction
    mutable std::mutex m_mutex;
    std::set<std::string> m_moduleClasses;
    std::vector<std::string> m_initialized;
};

}  // namespace platform
