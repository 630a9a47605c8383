/*
 * Runs a share from the request to the reward. A request stores its callback and parent, goes to
 * the Java side as a message, and comes back through the bridge selector, where the callback is
 * taken out and either paid directly, paid after a completion popup, or told that nothing was
 * paid. The table's values decide which of these happens and how long counted shares are blocked;
 * they are read from the local copy first and again after a remote copy has been written.
 * Initialisation has to run before sharing, since it registers the selector that receives the
 * answer.
 */
#include "ads/XPlatformShareHandler.h"

#include <optional>
#include <utility>

#include "ads/ModuleTable.h"
#include "ads/Share/XPlatformShareUtils.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/ResolutionSelector.h"
#include "core/ConfigurationKeys.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"

namespace {

constexpr const char* kLogTag = "XPlatformShareHandler";
constexpr const char* kShareDoneKey = "isShareDone";
constexpr const char* kTrackLimitsKey = "trackLimits";
constexpr int64_t kSecondsPerDay = 86400;

// Tells the caller that its share ended without a reward; an empty callback is accepted.
void payNothing(const XPlatformShareHandler::ShareCallback& callback) {
    if (callback) {
        callback(0, std::string());
    }
}

}  // namespace

// --- Life cycle ---------------------------------------------------------------------------------

void XPlatformShareHandler::initialize() {
    XPlatformShareHandler* handler = getInstance();
    handler->m_isInitialized = true;
    // The search paths go in first, so the texts and the table below are loaded with the module's
    // folders already registered.
    handler->addSearchPath();
    handler->setupLocalization();
    setupJavaModule();
    handler->getConfigurationsFromParse();
    handler->addNDKSelectors();
}

void XPlatformShareHandler::destroyInstance() {
    if (hasInstance()) {
        // The registered selector captures the handler's raw pointer, so it has to go before the
        // object does.
        NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    }
    Singleton<XPlatformShareHandler>::destroyInstance();
}

XPlatformShareHandler::~XPlatformShareHandler() = default;

void XPlatformShareHandler::addSearchPath() const {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    // The module's folders are appended, so the paths already registered keep their places ahead
    // of them.
    paths.push_back(kResourcesFolder);
    paths.push_back(std::string(kResourcesFolder) + "/" + ResolutionSelector::getResultionString());
    paths.push_back(std::string(kResourcesFolder) + "/Configs");
    files->setSearchPaths(paths);
}

void XPlatformShareHandler::setupLocalization() const {
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile(std::string(kResourcesFolder) + "/LocalizedStrings/", "localizable");
}

void XPlatformShareHandler::addNDKSelectors() {
    NDKHelper::removeSelectorsInGroup(kSelectorGroup);  // registered once however often started
    NDKHelper::addSelector(
        kSelectorGroup, "sharingCompleteCallback",
        [this](engine::Node* node, engine::Value payload) { sharingCompleteCallback(node, payload); }, nullptr);
}

bool XPlatformShareHandler::setupJavaModule() {
    return CommonModuleUtils::setupJavaModule(kJavaClass, "initialize", false);
}

// --- Sharing ------------------------------------------------------------------------------------

void XPlatformShareHandler::showShareScreen(engine::Node* parent, ShareCallback callback, bool trackLimits) {
    // The waiting days are not checked on this route. The flag only travels with the request and
    // returns in the answer, where it decides whether the share starts a new wait.
    XPlatformShareHandler* handler = getInstance();
    handler->m_callback = std::move(callback);
    handler->m_parent = engine::WeakRef<engine::Node>(parent);
    handler->showNativeUI(trackLimits);
}

void XPlatformShareHandler::showSharePopup(engine::Node* parent, ShareCallback callback) {
    XPlatformShareHandler* handler = getInstance();
    // Checked before anything is stored, so a refusal leaves a share that is already pending
    // untouched.
    if (!handler->isShareEnabled()) {
        payNothing(callback);
        return;
    }
    handler->m_parent = engine::WeakRef<engine::Node>(parent);
    // Shares that pay at once need no question, and a caller must never wait for one that is
    // not asked: it hears "nothing paid" now.
    if (handler->m_rewarded || parent == nullptr) {
        // The parent has just been replaced, so the older pending callback is dropped with it; a
        // late answer to that share then finds no callback and pays nothing.
        handler->m_callback = nullptr;
        payNothing(callback);
        return;
    }
    handler->m_callback = std::move(callback);
    NormalPopup* popup = PopupFactory::createSharePopup(parent);
    // The callback was stored a moment ago, so it is taken back out here rather than left pending
    // with no popup to resolve it.
    if (popup == nullptr) {
        payNothing(handler->takeCallback());
        return;
    }
    // The handler is looked up again at the press instead of being captured, so the popup holds no
    // pointer to a handler that may have been destroyed meanwhile.
    popup->m_pressedButtonCallback = [](NormalPopup::PressedButtonType pressed) {
        XPlatformShareHandler* shares = XPlatformShareHandler::getInstance();
        if (pressed == NormalPopup::PressedButtonType::Positive) {
            shares->showNativeUI(true);
        } else {
            payNothing(shares->takeCallback());
        }
    };
}

void XPlatformShareHandler::showNativeUI(bool trackLimits) {
    // Announced before the message goes out, so listeners hear of the background trip before the
    // share sheet is requested.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::MANAGED_BACKGROUND_TASK_STARTED);
    engine::ValueMap params;
    params["title"] = engine::Value(LocalizationHandler::getLocalizedValue("XPLATFORMSHARE/SHARE_TITLE", 0));
    params["message"] = engine::Value(LocalizationHandler::getLocalizedValue("XPLATFORMSHARE/SHARE_MESSAGE", 0));
    params["ShareURL"] = engine::Value(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::UNIVERSAL_STORE_URL));
    // The answer is read under the same key, which is how the flag finds its way back without
    // being stored here.
    params[kTrackLimitsKey] = engine::Value(trackLimits);
    sendMessageWithParams("showShareScreen", engine::Value(std::move(params)), kJavaReceiver);
}

XPlatformShareHandler::ShareCallback XPlatformShareHandler::takeCallback() {
    ShareCallback callback = std::move(m_callback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly; the
    // test for a pending share relies on that.
    m_callback = nullptr;
    return callback;
}

void XPlatformShareHandler::sharingCompleteCallback(engine::Node* /*node*/, const engine::Value& value) {
    // A malformed answer is turned away before the callback is taken, so the share stays pending
    // and a later valid answer can still settle it.
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "share answer that is not a dictionary, ignored");
        return;
    }
    if (!m_callback) {
        engine::log(engine::LogLevel::Warn, kLogTag, "share answer without a pending share, nothing paid");
        return;
    }
    // Taken out before it is called, so a callback that starts another share can store its own
    // without this one clearing it.
    ShareCallback callback = takeCallback();
    const engine::ValueMap& answer = value.asValueMap();
    const bool trackLimits = ModuleTable::flagOf(answer, kTrackLimitsKey);
    // A cancelled share leaves the share time alone, so it starts no waiting period.
    if (!ModuleTable::flagOf(answer, kShareDoneKey)) {
        payNothing(callback);
        return;
    }
    if (m_rewarded) {
        if (trackLimits) {
            // Stamped before the callback runs, so a callback that asks whether sharing is enabled
            // already sees the new wait.
            XPlatformShareUtils::setShareTime();
        }
        callback(m_value, m_reward);
        return;
    }
    showShareCompletePopup(std::move(callback), trackLimits);
}

void XPlatformShareHandler::showShareCompletePopup(ShareCallback callback, bool trackLimits) {
    // The weak reference gives null once the node has gone. In that case the share time is not
    // stamped either, so the unpaid share blocks nothing.
    engine::Node* parent = m_parent.get();
    NormalPopup* popup = parent != nullptr ? PopupFactory::createShareCompletePopup(parent) : nullptr;
    if (popup == nullptr) {
        // The screen that asked is gone: nothing to show, nothing paid, and the caller is told.
        payNothing(callback);
        return;
    }
    // Callback and flag are captured by value because the handler's own fields may belong to a
    // newer share by the time a button is pressed.
    popup->m_pressedButtonCallback = [callback = std::move(callback), trackLimits](NormalPopup::PressedButtonType pressed) {
        if (pressed != NormalPopup::PressedButtonType::Positive) {
            payNothing(callback);
            return;
        }
        XPlatformShareHandler* shares = XPlatformShareHandler::getInstance();
        const bool paid = shares->m_rewarded;  // as the table says now: it may have been reloaded
        // The wait starts on the positive button whether or not the table pays; any other button
        // leaves the stored time as it was.
        if (trackLimits) {
            XPlatformShareUtils::setShareTime();
        }
        if (callback) {
            paid ? callback(shares->m_value, shares->m_reward) : callback(0, std::string());
        }
    };
}

bool XPlatformShareHandler::isShareEnabled() const {
    const int since = XPlatformShareUtils::getShareTime();
    if (since == 0) {
        return true;
    }
    // The 64-bit day length makes the product 64-bit too. With a wait of 2 days the limit is
    // 172800 seconds: 172799 elapsed is still blocked, 172800 is enabled.
    return XPlatformShareUtils::getResultTimeLeft(since) >= static_cast<double>(m_daysWait * kSecondsPerDay);
}

// --- Configuration ------------------------------------------------------------------------------

void XPlatformShareHandler::getConfigurationsFromParse() {
    // Local values are loaded first, so the handler has settings to work with while the remote
    // request is under way.
    loadLocalParseConfiguration(kTableName);
    ParseHandler::getParseClassData(kTableName, this, kRowLimit);
}

void XPlatformShareHandler::loadLocalParseConfiguration(const std::string& tableName) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string cached = files->getWritablePath() + tableName + ".plist";
    // A cached file that exists but gives no usable row falls through to the shipped table.
    if (files->fileExists(cached) && loadParseLocalConfiguration(cached)) {
        return;
    }
    loadParseLocalConfiguration(tableName + ".plist");
}

bool XPlatformShareHandler::loadParseLocalConfiguration(const std::string& path) {
    const std::optional<engine::ValueMap> row = ModuleTable::readPlatformRow(path);
    // Leaves before the first assignment, so the values from an earlier load stay in force
    // together.
    if (!row) {
        return false;
    }
    m_daysWait = ModuleTable::integerOf(*row, ModuleTable::kDaysWaitKey);
    m_value = ModuleTable::integerOf(*row, "Value");
    m_rewarded = ModuleTable::flagOf(*row, "Rewarded");
    m_reward = ModuleTable::textOf(*row, "Reward");
    return true;
}

bool XPlatformShareHandler::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& value) {
    return ModuleTable::write(fileName, value);
}

void XPlatformShareHandler::parseDataRetrievedSuccess(const std::string& tableName, const engine::Value& value) {
    // The order matters: an unsuitable answer is never written, and a failed write triggers no
    // reload. A good one is read back from the file, so remote data passes through the same
    // parsing as cached data.
    if (ModuleTable::isTableAnswer(tableName, value) && writeParseDataToDocument(tableName + ".plist", value.asValueMap())) {
        loadLocalParseConfiguration(tableName);
    }
}

// Nothing to undo on failure: the values loaded locally before the request stay in use.
void XPlatformShareHandler::parseDataRetrievedFailed(const std::string& /*tableName*/) {}
