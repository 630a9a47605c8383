#include "services/analytics/ContextLogManager.h"

#include "services/analytics/AnalyticsHandler.h"

ContextLogManager* ContextLogManager::getInstance() {
    static ContextLogManager instance;
    return &instance;
}

void ContextLogManager::postParseServiceCalls(std::string text) {
    AnalyticsHandler::setCrashlyticsCustomKey("ParseServiceContext", text);
}
