#include "ads/XPlatformShareHandler.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "core/ConfigurationKeys.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"

void XPlatformShareHandler::initialize() {
    getInstance()->m_isInitialized = true;
    CommonModuleUtils::setupEasyNDK("com/modules/xplatformshare/ModuleXPlatformShare", "initialize", false);
}

void XPlatformShareHandler::showShareScreen(engine::Node* parent, ShareCallback callback, bool trackLimits) {
    XPlatformShareHandler* handler = getInstance();
    handler->m_callback = std::move(callback);
    handler->m_parent = engine::WeakRef<engine::Node>(parent);
    handler->showNativeUI(trackLimits);
}

void XPlatformShareHandler::showNativeUI(bool trackLimits) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::MANAGED_BACKGROUND_TASK_STARTED);
    engine::ValueMap params;
    params["title"] = engine::Value(LocalizationHandler::getLocalizedValue("XPLATFORMSHARE/SHARE_TITLE", 0));
    params["message"] = engine::Value(LocalizationHandler::getLocalizedValue("XPLATFORMSHARE/SHARE_MESSAGE", 0));
    params["ShareURL"] = engine::Value(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::UNIVERSAL_STORE_URL));
    params["trackLimits"] = engine::Value(trackLimits);
    sendMessageWithParams("showShareScreen", engine::Value(std::move(params)), kJavaReceiver);
}
