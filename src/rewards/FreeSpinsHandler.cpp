/*
 * Offers a gift in two steps joined by kept state. showFreeSpinsPopup checks the limits, stores
 * the parent, the answer callback and the close rule, then dispatches an event;
 * showFreeSpinWithData builds the popup from that state and counts it against both limits once it
 * is shown. The answer comes back through onPopupAnswered, which calls the two kept callbacks in
 * turn. The session count lives in memory, the day count in the key-value store under a key made
 * from the date. initialize has to run first, since both limits refuse while no configuration is
 * loaded.
 */
#include "rewards/FreeSpinsHandler.h"

#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/IFreeSpinDelegate.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace {

constexpr const char* kLogTag = "FreeSpinsHandler";
constexpr const char* kShownEvent = "DisplayMegaFreeSpinsPopup";
constexpr const char* kAcceptedEvent = "DisplayMegaFreeSpinsPopup_Accepted";
constexpr const char* kClosedEvent = "DisplayMegaFreeSpinsPopup_Closed";
// Both platform names are compared with lower-cased input, so they must stay in lower case
// themselves.
constexpr const char* kAllPlatforms = "all";
constexpr const char* kAndroidPlatform = "android";

// Null when the field is absent. The pointer leads into `entry`, so it is good only while that map
// lives unchanged.
const engine::Value* member(const engine::ValueMap& entry, const char* name) {
    const auto found = entry.find(name);
    return found != entry.end() ? &found->second : nullptr;
}
bool readBool(const engine::ValueMap& entry, const char* name) {
    const engine::Value* value = member(entry, name);
    return value != nullptr && value->asBool();
}
int readInt(const engine::ValueMap& entry, const char* name) {
    const engine::Value* value = member(entry, name);
    return value != nullptr ? value->asInt() : 0;
}
std::string readString(const engine::ValueMap& entry, const char* name) {
    const engine::Value* value = member(entry, name);
    return value != nullptr ? value->asString() : std::string();
}

// An absent field reads as false, 0 or an empty string. A row without its session or daily maximum
// therefore gives a limit of 0, and as 0 < 0 is false, the gift is refused from the start.
std::shared_ptr<FreeSpinsConfig> makeConfig(const engine::ValueMap& entry) {
    auto config = std::make_shared<FreeSpinsConfig>();
    config->platform = readString(entry, FreeSpinsConfig::kPlatformField);
    config->incentivised = readBool(entry, FreeSpinsConfig::kIncentivisedField);
    config->incentiveOverride = readInt(entry, FreeSpinsConfig::kIncentiveOverrideField);
    config->multiplier = readBool(entry, FreeSpinsConfig::kMultiplierField);
    config->maxSessions = readInt(entry, FreeSpinsConfig::kMaxSessionsField);
    config->maxDaily = readInt(entry, FreeSpinsConfig::kMaxDailyField);
    config->notificationsEnabled = readBool(entry, FreeSpinsConfig::kNotificationsEnabledField);
    config->notificationTimer = readInt(entry, FreeSpinsConfig::kNotificationTimerField);
    config->externalTrigger = readString(entry, FreeSpinsConfig::kExternalTriggerField);
    // Keys are numbered from 1. A text without a localized value still adds an empty string, so
    // the list always has kNotificationTextCount entries.
    for (int i = 1; i <= FreeSpinsConfig::kNotificationTextCount; ++i) {
        const std::string key =
            CommonModuleUtils::getStdStringWithFormat("%s%d", FreeSpinsConfig::kNotificationTextPrefix, i);
        config->notificationTexts.push_back(
            LocalizationHandler::hasLocalizedValue(key) ? LocalizationHandler::getLocalizedValue(key, 0) : std::string());
    }
    return config;
}

}  // namespace

// Both lambdas capture `this`, so the registrations must not outlive the handler. The foreground
// event starts a new session count, which means the session limit applies between two such events
// and not to the whole run of the app.
FreeSpinsHandler::FreeSpinsHandler()
    : m_backgroundListener(ListenerRegistration::addCustomEventListener(
          kBackgroundEvent, [this](engine::CustomEvent*) { registerLocalNotifications(); })),
      m_foregroundListener(ListenerRegistration::addCustomEventListener(
          kForegroundEvent, [this](engine::CustomEvent*) { m_popupsThisSession = 0; })) {}

FreeSpinsHandler::~FreeSpinsHandler() = default;

// --- Life cycle ------------------------------------------------------------------------------------

void FreeSpinsHandler::initialize(IFreeSpinDelegate* delegate) {
    FreeSpinsHandler* handler = getInstance();
    handler->getFreeSpinsConfigFromParse();
    handler->loadFreeSpinsConfig();
    handler->m_delegate = delegate;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // A missing key reads as true, which marks the first run. The member keeps that value until
    // the app ends, while the store already says false for the next start; the flush writes it out
    // without waiting for a later save.
    handler->m_isFirstSession = store->getBool(kFirstSessionKey, true);
    if (handler->m_isFirstSession) {
        store->setBool(kFirstSessionKey, false);
        store->flush();
    }
}

void FreeSpinsHandler::destroyInstance() {
    // existingInstance is asked, not getInstance, so that tearing down does not first build a
    // handler. The listeners go before the instance their lambdas point to.
    if (FreeSpinsHandler* handler = existingInstance()) {
        handler->m_backgroundListener.remove();
        handler->m_foregroundListener.remove();
    }
    Singleton<FreeSpinsHandler>::destroyInstance();
}

// --- The gift --------------------------------------------------------------------------------------

bool FreeSpinsHandler::isFreeSpinValidForCurrentSession() {
    const FreeSpinsHandler* handler = getInstance();
    // The count is compared before the new popup is added: with a maximum of 2, counts 0 and 1
    // pass and 2 is refused.
    return handler->m_config != nullptr && handler->m_popupsThisSession < handler->m_config->maxSessions;
}

// The date is part of the key, so a new day starts from a key not yet written, which reads as 0.
// No reset is needed.
std::string FreeSpinsHandler::todayKey() {
    return std::string(kLoggedDatePrefixKey) + CommonModuleUtils::getCurrentDateString();
}

bool FreeSpinsHandler::isFreeSpinValidForCurrentDay() {
    const FreeSpinsHandler* handler = getInstance();
    return handler->m_config != nullptr &&
           engine::KeyValueStore::getInstance()->getInt(todayKey(), 0) < handler->m_config->maxDaily;
}

bool FreeSpinsHandler::isFreeSpinDataValid() {
    const FreeSpinsHandler* handler = getInstance();
    if (handler->m_config == nullptr || handler->m_delegate == nullptr) {
        return false;
    }
    return handler->m_delegate->validateTriggerJSON(handler->m_config->externalTrigger);
}

bool FreeSpinsHandler::shouldShowFreeSpinsPopup() {
    // The order matters for cost only: the delegate is not asked to judge the trigger once a limit
    // is spent.
    return isFreeSpinValidForCurrentSession() && isFreeSpinValidForCurrentDay() && isFreeSpinDataValid();
}

void FreeSpinsHandler::showFreeSpinsPopup(engine::Node* parent, const AnswerCallback& onAnswer, bool acceptOnClose) {
    FreeSpinsHandler* handler = getInstance();
    // Only the limits are checked here. Whether the trigger is valid is left to callers, who can
    // ask shouldShowFreeSpinsPopup first.
    if (!isFreeSpinValidForCurrentSession() || !isFreeSpinValidForCurrentDay()) {
        if (onAnswer) {
            onAnswer(false);
        }
        return;
    }
    // Stored before the dispatch, because a listener may call showFreeSpinWithData while the event
    // is still being delivered, and that reads all of this state.
    handler->m_parent = parent;
    handler->m_answerCallback = onAnswer;
    handler->m_acceptOnClose = acceptOnClose;
    // The limit checks fail without a configuration, so m_config is set here. Listeners receive a
    // pointer to this local copy and must read it during the dispatch, not keep it.
    std::string trigger = handler->m_config->externalTrigger;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kTriggerFreeSpinPopupEvent, &trigger);
}

void FreeSpinsHandler::showFreeSpinWithData(MegaFreeSpinsPopup::PopupData data, const AnswerCallback& onTrigger) {
    FreeSpinsHandler* handler = getInstance();
    handler->m_triggerCallback = onTrigger;
    // `data` is taken by value so that this flag can be set from the configuration, whatever the
    // caller put there.
    data.incentivised = handler->isPopupIncentivized();
    MegaFreeSpinsPopup* popup = MegaFreeSpinsPopup::create(data, [](bool result) {
        // The popup may answer after destroyInstance; such an answer is dropped and does not bring
        // up a new handler.
        if (hasInstance()) {
            getInstance()->onPopupAnswered(result);
        }
    });
    // Without a kept parent there is nowhere to show the popup, so that case is handled like a
    // failed creation. The limits are charged only in this branch: a gift that could not be shown
    // uses up neither.
    if (popup != nullptr && handler->m_parent) {
        popup->showPopup(handler->m_parent.get());
        handler->recordFreeSpinForSessionLimit();
        recordFreeSpinForDayLimit();
    } else {
        engine::log(engine::LogLevel::Error, kLogTag, "the gift's popup cannot be shown: the gift is declined");
        // Copied first: either callback may ask for the next gift, which replaces the kept ones.
        const AnswerCallback answer = handler->m_answerCallback;
        triggerFreeSpinEvent(data, false);
        if (answer) {
            // The close rule is not consulted here: a gift that was never seen counts as declined
            // even when acceptOnClose was set.
            answer(false);
        }
    }
    AnalyticsHandler::postCustomEvent(kShownEvent, "1", false);
}

void FreeSpinsHandler::onPopupAnswered(bool result) {
    // With acceptOnClose set, closing the popup (result false) still gives true: the accepted
    // event is posted and both callbacks hear true.
    const bool accepted = result || m_acceptOnClose;
    AnalyticsHandler::postCustomEvent(accepted ? kAcceptedEvent : kClosedEvent, "1", false);
    // Both are copied before either runs, as the trigger callback could start another request and
    // replace the answer callback of this one.
    const AnswerCallback trigger = m_triggerCallback;
    const AnswerCallback answer = m_answerCallback;
    if (trigger) {
        trigger(accepted);
    }
    if (answer) {
        answer(accepted);
    }
}

void FreeSpinsHandler::triggerFreeSpinEvent(const MegaFreeSpinsPopup::PopupData& /*data*/, bool accepted) {
    const AnswerCallback trigger = getInstance()->m_triggerCallback;
    if (trigger) {
        trigger(accepted);
    }
}

bool FreeSpinsHandler::isPopupIncentivized() const {
    if (m_config == nullptr || !m_config->incentivised) {
        return false;
    }
    // The override narrows who gets the incentive: 0 everyone, 1 those past the first run of the
    // app, 2 those with at least one day since installation. An unknown number turns the incentive
    // off.
    switch (m_config->incentiveOverride) {
        case 0:
            return true;
        case 1:
            return !m_isFirstSession;
        case 2:
            return CommonModule::getDaysPassedFromInstallation() > 0;
        default:
            return false;
    }
}

void FreeSpinsHandler::recordFreeSpinForDayLimit() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The key is built once, so the read and the write go to the same day even if midnight falls
    // between them.
    const std::string key = todayKey();
    store->setInt(key, store->getInt(key, 0) + 1);
    store->flush();
}

void FreeSpinsHandler::registerLocalNotifications() {
    if (m_config == nullptr || !m_config->notificationsEnabled) {
        return;
    }
    // The notification service refuses a reminder that is already due.
    if (m_config->notificationTimer <= 0) {
        engine::log(engine::LogLevel::Warn, kLogTag, "the reminder's delay %d is not in the future: none is registered",
                    m_config->notificationTimer);
        return;
    }
    // A copy is shuffled, leaving the configured order alone; its last element is then a random
    // pick. The chosen text may be empty when that key has no localized value.
    std::vector<std::string> texts = m_config->notificationTexts;
    CommonModuleUtils::shuffleVector(texts);
    LocalNotificationHandler::registerLocalNotification(kNotificationKey, texts.empty() ? std::string() : texts.back(),
                                                        m_config->notificationTimer, true);
}

// --- Configuration ---------------------------------------------------------------------------------

void FreeSpinsHandler::getFreeSpinsConfigFromParse() {
    ParseHandler::getParseClassData(kParseClassName, this, kParseRowLimit);
}

std::string FreeSpinsHandler::getCachedConfigPath() {
    return engine::FileUtils::getInstance()->getWritablePath() + kCacheFolder + kConfigFileName;
}

void FreeSpinsHandler::loadFreeSpinsConfig() {
    const std::string cached = getCachedConfigPath();
    // The cached file wins as soon as it holds a results entry, even if no row suits the platform;
    // the shipped file is read only when the cached one is missing or lacks that entry.
    if (engine::FileUtils::getInstance()->fileExists(cached) && parseFreeSpinsConfig(cached)) {
        return;
    }
    if (!parseFreeSpinsConfig(kConfigFileName)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "no gift table could be read: there is no gift");
    }
}

bool FreeSpinsHandler::parseFreeSpinsConfig(const std::string& path) {
    const engine::ValueMap table = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = table.find(ParseHandler::kResultsKey);
    if (results == table.end()) {
        return false;
    }
    if (results->second.isVector() && !results->second.asValueVector().empty()) {
        const engine::ValueMap entry = getValidConfigMapForPlatform(results->second.asValueVector());
        // m_config is replaced as a whole and only by a fitting row. Otherwise the configuration
        // held before the call, possibly none, stays.
        if (!entry.empty()) {
            m_config = makeConfig(entry);
        }
    }
    return true;
}

engine::ValueMap FreeSpinsHandler::getValidConfigMapForPlatform(const engine::ValueVector& entries) const {
    // These point into `entries`, which outlives the loop; the result is returned as a copy. When
    // a platform occurs twice, the later row wins.
    const engine::ValueMap* all = nullptr;
    const engine::ValueMap* android = nullptr;
    for (const engine::Value& entry : entries) {
        if (!entry.isMap()) {
            continue;
        }
        const std::string platform = CommonModuleUtils::toLower(readString(entry.asValueMap(), FreeSpinsConfig::kPlatformField));
        if (platform == kAllPlatforms) {
            all = &entry.asValueMap();
        } else if (platform == kAndroidPlatform) {
            android = &entry.asValueMap();
        }
    }
    // Decided after the loop so that the android row is preferred wherever it stands in the table.
    if (android != nullptr) {
        return *android;
    }
    return all != nullptr ? *all : engine::ValueMap();
}

void FreeSpinsHandler::parseDataRetrievedSuccess(const std::string& /*name*/, const engine::Value& value) {
    // Kept for the next start; the gift offered now stays as it is.
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "the remote gift table is not a table: cached copy kept");
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder has to exist before the file is written, and if it cannot be created the write is
    // not tried.
    if (!files->createDirectory(files->getWritablePath() + kCacheFolder) ||
        !files->writeValueMap(value.asValueMap(), getCachedConfigPath())) {
        engine::log(engine::LogLevel::Error, kLogTag, "the remote gift table could not be cached");
        return;
    }
    ContextLogManager::getInstance()->postWriteToFileLogs(kConfigFileName);
}

// Nothing to undo: a failed fetch leaves the cached file and the loaded configuration as they
// were.
void FreeSpinsHandler::parseDataRetrievedFailed(const std::string& /*error*/) {}
