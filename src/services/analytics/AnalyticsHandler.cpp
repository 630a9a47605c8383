#include "services/analytics/AnalyticsHandler.h"

#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"

namespace {
AnalyticsHandler* s_instance = nullptr;
}

AnalyticsHandler* AnalyticsHandler::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new AnalyticsHandler();
    }
    return s_instance;
}

void AnalyticsHandler::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void AnalyticsHandler::postErrorEvent(const std::map<std::string, std::string>& fields, bool sendNow) {
    getInstance()->m_errorEvents.push_back(ErrorEvent{fields, sendNow});
}

void AnalyticsHandler::postCrashlyticsCustomLog(const std::string& message) {
    getInstance();
    sendMessageWithParams("_postCrashlyticsCustomLog", engine::Value(engine::ValueMap{{"message", engine::Value(message)}}),
                          kJavaReceiver);
}

void AnalyticsHandler::setCrashlyticsCustomKey(const std::string& key, const std::string& value) {
    getInstance();
    sendMessageWithParams("_setCrashlyticsCustomKey",
                          engine::Value(engine::ValueMap{{"key", engine::Value(key)}, {"value", engine::Value(value)}}),
                          kJavaReceiver);
}
