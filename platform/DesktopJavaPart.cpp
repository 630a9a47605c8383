/*
 * Routes messages from native code to the receiver they name and carries the receivers' calls
 * back. Input comes either as JSON text or as a method with a ready value; both become a
 * CppMessage and meet in deliver. Receivers answer through callNative, possibly while deliver is
 * still running. Separately, module calls are checked against a set of known classes and recorded.
 * The mutex guards only that set and the record, since the receiver map does not change after
 * construction and each receiver is handed its messages without this lock held.
 */
#include "platform/DesktopJavaPart.h"

#include <optional>
#include <utility>

#include "platform/AdsReceiver.h"
#include "platform/CommonReceiver.h"
#include "platform/ConfigurationStorageReceiver.h"
#include "platform/DeviceLog.h"
#include "platform/FacebookReceiver.h"
#include "platform/GameReceiver.h"
#include "platform/InstallationDetectionReceiver.h"
#include "platform/JavaMessage.h"
#include "platform/JsonValue.h"
#include "platform/LocalNotificationReceiver.h"
#include "platform/PushNotificationReceiver.h"
#include "platform/ShareReceiver.h"
#include "platform/StoreReceiver.h"

namespace platform {

namespace {
constexpr const char* kTag = "DesktopJavaPart";

// The map owns the receiver, and the returned pointer gives typed access to the same object for as
// long as the map keeps it. Names must be distinct: a second receiver under the same name would
// destroy the first and leave its typed pointer dangling.
template <class R>
R* addReceiver(std::map<std::string, std::unique_ptr<JavaReceiver>>& receivers) {
    auto receiver = std::make_unique<R>();
    R* raw = receiver.get();
    receivers[raw->name()] = std::move(receiver);
    return raw;
}
}  // namespace

DesktopJavaPart::DesktopJavaPart(NativeEntry nativeEntry)
    : m_nativeEntry(std::move(nativeEntry)),
      m_moduleClasses{"com/modules/common/ModuleCommon", "com/modules/configurationstorage/ModuleConfigurationStorage",
                      "com/modules/localnotification/ModuleLocalNotification", StoreReceiver::kModuleClass} {
    m_game = addReceiver<GameReceiver>(m_receivers);
    m_common = addReceiver<CommonReceiver>(m_receivers);
    m_configurationStorage = addReceiver<ConfigurationStorageReceiver>(m_receivers);
    m_localNotifications = addReceiver<LocalNotificationReceiver>(m_receivers);
    m_push = addReceiver<PushNotificationReceiver>(m_receivers);
    m_ads = addReceiver<AdsReceiver>(m_receivers);
    m_moduleClasses.insert(AdsReceiver::kModuleClass);
    m_store = addReceiver<StoreReceiver>(m_receivers);
    m_share = addReceiver<ShareReceiver>(m_receivers);
    m_moduleClasses.insert(ShareReceiver::kModuleClass);
    m_facebook = addReceiver<FacebookReceiver>(m_receivers);
    m_moduleClasses.insert(FacebookReceiver::kModuleClass);
    m_installationDetection = addReceiver<InstallationDetectionReceiver>(m_receivers);
    m_moduleClasses.insert(InstallationDetectionReceiver::kModuleClass);
}

// Defined here because the header only forward-declares JavaReceiver, and destroying the owning
// map needs the complete type.
DesktopJavaPart::~DesktopJavaPart() = default;

void DesktopJavaPart::receiveCppMessage(const std::string& json) {
    std::string error;
    std::optional<CppMessage> message = decodeCppMessage(json, &error);
    if (!message) {
        deviceLog(LogPriority::Warn, kTag, "a message from native code that is not a method call was dropped (" + error + ")");
        return;
    }
    deliver(*message);
}

bool DesktopJavaPart::receiveCppCall(const std::string& method, const engine::Value& params) {
    // A false result means the call was not taken: nothing has been delivered or logged at that
    // point.
    if (method.find('\0') != std::string::npos || !params.isMap()) {
        return false;
    }
    // Most messages are crash-report lines and keys for a receiver this part does not have: their
    // one log line needs the names only, so their parameters are checked as the text would carry
    // them but not copied.
    const engine::ValueMap& sent = params.asValueMap();
    const auto named = sent.find("ndkIdentifier");
    // An identifier that is not a string skips this shortcut and is read from the converted
    // parameters further down.
    if (named != sent.end() && named->second.isString()) {
        std::string receiver = named->second.asString();
        if (m_receivers.find(receiver) == m_receivers.end()) {
            if (!textCarries(params)) {
                return false;
            }
            // The message goes out without parameters, which is enough because deliver stops at
            // the failed look-up and logs only the receiver and method names.
            CppMessage message;
            message.method = method;
            message.receiver = std::move(receiver);
            deliver(message);
            return true;
        }
    }
    // The conversion yields what a receiver would have read from the text, so receivers see the
    // same values on both input paths. An empty result refuses the call.
    std::optional<engine::Value> carried = valueAsTextCarries(params);
    if (!carried) {
        return false;
    }
    CppMessage message;
    message.method = method;
    message.params = std::move(*carried);
    // This reference points into message.params, so the message must not be changed there while
    // members is in use.
    const engine::ValueMap& members = std::as_const(message.params).asValueMap();
    auto receiver = members.find("ndkIdentifier");
    // Without an identifier the receiver name keeps its default.
    if (receiver != members.end()) {
        message.receiver = receiver->second.asString();
    }
    deliver(message);
    return true;
}

void DesktopJavaPart::deliver(const CppMessage& message) {
    auto receiver = m_receivers.find(message.receiver);
    if (receiver == m_receivers.end()) {
        deviceLog(LogPriority::Info, kTag, "no receiver \"" + message.receiver + "\" for \"" + message.method + "\"");
        return;
    }
    // The receiver gets this object so that it can call native code before returning. A false
    // result means only that it does not know the method; a failed request, such as an unfilled
    // ad, still counts as handled.
    if (!receiver->second->onMessage(message, *this)) {
        deviceLog(LogPriority::Info, kTag,
                  "receiver \"" + message.receiver + "\" does not handle \"" + message.method + "\"");
    }
}

bool DesktopJavaPart::callStaticVoidMethod(const std::string& classPath, const std::string& method) {
    return callModuleMethod(classPath, method);
}

// Static and instance calls share one check, so the kind of call makes no difference to the
// result.
bool DesktopJavaPart::callInstanceVoidMethod(const std::string& classPath, const std::string& method) {
    return callModuleMethod(classPath, method);
}

bool DesktopJavaPart::callModuleMethod(const std::string& classPath, const std::string& method) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only "initialize" on a known class succeeds. Repeated calls succeed too, and each adds
        // another entry, such as "com/modules/common/ModuleCommon.initialize".
        if (method == "initialize" && m_moduleClasses.count(classPath) != 0) {
            m_initialized.push_back(classPath + "." + method);
            return true;
        }
    }
    // Logging happens after the block has released the mutex.
    deviceLog(LogPriority::Info, kTag, "no method \"" + method + "\" in class \"" + classPath + "\"");
    return false;
}

void DesktopJavaPart::callNative(const std::string& method, const engine::Value& params) const {
    // Calling an empty std::function would throw, so without an entry the call is dropped and
    // receivers need no check of their own.
    if (m_nativeEntry) {
        m_nativeEntry(encodeNativeCall(method, params));
    }
}

void DesktopJavaPart::addModuleClass(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_moduleClasses.insert(classPath);
}

std::vector<std::string> DesktopJavaPart::initializedModules() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_initialized;
}

}  // namespace platform
