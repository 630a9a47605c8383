#include "shell/startup/InitializeParser.h"

#include "core/ConfigurationKeys.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"

void InitializeParser::process() {
    ParseHandler::initialize(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::PARSE_APP_ID_RELEASE),
                             ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::PARSE_REST_API_KEY_RELEASE),
                             ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::PARSE_BASE_URL_RELEASE));
}
