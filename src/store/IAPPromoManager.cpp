/*
 * Runs one purchase promotion: it fetches and unpacks the graphics package, decides when the offer
 * may show, and picks the two catalogue items it compares. Construction settles the package first,
 * then the start time, then the active days, because the days are counted from the start time.
 * Start time, activation time, daily impressions and package version live in the key-value store
 * and outlast a restart, while session impressions, the spin counter and the ended flag are held
 * in memory. A download answers through a separate request object, so the manager may be destroyed
 * while the transfer is still running. Validating the store items also schedules the reminders.
 */
#include "store/IAPPromoManager.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/ResolutionSelector.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ZipArchive.h"
#include "engine/textures/TextureCache.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "store/IAPPromo/IAPPromoModel.h"

namespace {

constexpr const char* kLogTag = "IAPPromoManager";

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
// The time rules below read the clock here, so stored and current times are on one scale and can
// be subtracted.
double now() { return CommonModuleUtils::getCurrentTimeInSeconds(); }

// Times are stored as decimal text with six decimals.
std::string timeText(double seconds) { return CommonModuleUtils::getStdStringWithFormat("%f", seconds); }

}  // namespace

// The transfer's delegate in the manager's place. It owns itself: it goes after its one answer,
// or when the transfer manager goes first; a manager that went before the answer has detached
// itself, and the answer is dropped.
class IAPPromoManager::PackageRequest : public IHttpRequestHandlerDelegate {
public:
    explicit PackageRequest(IAPPromoManager* owner) : m_owner(owner) {}
    PackageRequest(const PackageRequest&) = delete;
    PackageRequest& operator=(const PackageRequest&) = delete;

    // After this the answer finds no owner and does nothing but free the request.
    void detach() { m_owner = nullptr; }
    void setTransferId(long long id) { m_transferId = id; }
    long long getTransferId() const { return m_transferId; }

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override { answer(handler, true); }
    void onFailResponse(CHttpRequestHandler* handler) override { answer(handler, false); }
    // No answer will follow, so the manager's pointer is cleared here too; otherwise its
    // destructor would reach for a deleted request. Nothing is unpacked and the promotion stays on
    // its default scene.
    void onTransferManagerGone() override {
        if (m_owner != nullptr) {
            m_owner->m_packageRequest = nullptr;
        }
        delete this;
    }

private:
    // Private, so the object can be neither placed on the stack nor deleted from outside; it ends
    // through the two delete statements of this class.
    ~PackageRequest() override = default;

    void answer(CHttpRequestHandler* handler, bool finished) {
        if (IAPPromoManager* owner = m_owner) {
            // Cleared before the manager handles the answer: should the manager be destroyed
            // during that call, its destructor finds no request and does not cancel a transfer
            // that has already answered.
            owner->m_packageRequest = nullptr;
            finished ? owner->onFinishReceiveResponse(handler) : owner->onFailResponse(handler);
        }
        // Must stay the last statement, as no member may be touched afterwards. The owner is not
        // used here either, since it may be gone by now.
        delete this;
    }

    // Not owned; null once the manager has detached itself.
    IAPPromoManager* m_owner;
    long long m_transferId = -1;
    HttpSelfOwnership m_selfOwnership{this};
};

IAPPromoManager::IAPPromoManager(std::shared_ptr<IAPPromoModel> model) : m_model(std::move(model)) {
    checkAndDownloadPackage();
    // Has to come before the active days: an open-ended list is measured from today's day index,
    // which is computed from the start time.
    setPromotionStartTime();
    m_activeDays = getActiveDaysArray();
}

IAPPromoManager::~IAPPromoManager() {
    if (m_packageRequest == nullptr) {
        return;
    }
    PackageRequest* request = m_packageRequest;
    m_packageRequest = nullptr;
    // Detaching precedes the cancel, because the report of the cancelled transfer must not be
    // passed on to a manager that is being destroyed.
    request->detach();
    // The cancelled transfer still reports to the request, which then frees itself.
    if (CHttpManager::hasInstance()) {
        CHttpManager::getInstance()->cancelTransfer(request->getTransferId());
    }
}

// --- Package ---------------------------------------------------------------------------------------

bool IAPPromoManager::isSafeFolderName(const std::string& name) {
    // The name becomes one path component under the promotion folder. An empty one would name the
    // folder shared by all promotions, and a separator or ".." could point elsewhere. The test is
    // strict: "Summer" passes, while "a/b", ".a" and even "a..b" are refused.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string IAPPromoManager::getPromoDirectoryPath() const {
    if (!isSafeFolderName(m_model->m_name)) {
        return std::string();
    }
    return files()->getWritablePath() + kPromotionFolder + m_model->m_name + "/";
}

std::vector<std::string> IAPPromoManager::getPromotionSearchPaths() const {
    const std::string folder = getPromoDirectoryPath();
    if (folder.empty()) {
        return {};
    }
    // The order matters twice: a lookup that goes through the paths in turn meets the resolution's
    // own graphics first, and preloadGraphics takes the front entry as the resolution folder.
    return {folder + ResolutionSelector::getResultionString() + "/", folder};
}

// Looks for "<package name>.png" in the resolution sub-folder and loads it asynchronously. A
// package without that image is simply not preloaded, which is no error.
void IAPPromoManager::preloadGraphics() const {
    const std::vector<std::string> paths = getPromotionSearchPaths();
    if (paths.empty()) {
        return;
    }
    const std::string preview = paths.front() + m_model->m_packageName + ".png";
    if (files()->fileExists(preview)) {
        engine::TextureCache::getInstance()->addImageAsync(preview);
    }
}

void IAPPromoManager::checkAndDownloadPackage() {
    const IAPPromoModel& model = *m_model;
    if (model.m_assetsUrl.empty() || model.m_packageName.empty()) {
        return;
    }
    const std::string folder = getPromoDirectoryPath();
    if (folder.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "promotion name '%s' cannot be a folder: no package",
                    model.m_name.c_str());
        return;
    }
    // Both conditions are needed: a new update stamp on the model calls for a fresh download, and
    // so does a folder that has vanished although the stored stamp still matches.
    if (store()->getString(kPackageVersionKey + model.m_objectId, "") == model.m_updatedAt &&
        files()->directoryExists(folder)) {
        preloadGraphics();
        m_isPackageReady = true;
        return;
    }
    CHttpRequest* request = CHttpRequest::requestByURL(model.m_assetsUrl, CHttpRequest::TYPE_GET,
                                                       kPackageTimeoutSeconds, nullptr);
    auto* guard = new PackageRequest(this);
    // Remembered so that the destructor can detach and cancel the request; the request clears this
    // pointer itself when it answers.
    m_packageRequest = guard;
    guard->setTransferId(
        CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, guard, IHttpTransfer::PRIORITY_NORMAL));
}

void IAPPromoManager::onFinishReceiveResponse(CHttpRequestHandler* handler) { unpackPackage(handler); }

void IAPPromoManager::onFailResponse(CHttpRequestHandler* handler) { unpackPackage(handler); }

// Finished and failed transfers both end up here, and the response decides. On each early return
// the ready flag and the stored version stay untouched, so the popup uses the default scene and
// the package is requested again by a later manager.
void IAPPromoManager::unpackPackage(CHttpRequestHandler* handler) {
    const IAPPromoModel& model = *m_model;
    const CHttpResponse* response = handler != nullptr ? handler->getResponse() : nullptr;
    if (response == nullptr || !response->isSuccess() || response->getOutputData()->empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "package of '%s' not received (status %d): default scene",
                    model.m_name.c_str(), response != nullptr ? response->getResponseCode() : 0);
        return;
    }
    const std::string& body = *response->getOutputData();
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::openBuffer(engine::Bytes(body.begin(), body.end()));
    if (archive == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "package of '%s' is no zip archive: default scene",
                    model.m_name.c_str());
        return;
    }
    const std::string folder = getPromoDirectoryPath();
    if (folder.empty() || !files()->createDirectory(folder)) {
        engine::log(engine::LogLevel::Error, kLogTag, "folder of '%s' cannot be made", model.m_name.c_str());
        return;
    }
    // A package counts only when every entry it may hold reached the disk; a name that would
    // leave the folder is refused and skipped.
    bool whole = true;
    // An empty name marks the end of the archive. Skipped names do not count against the package;
    // failed writes and failed folders do.
    for (std::string name = archive->firstEntryName(); !name.empty(); name = archive->nextEntryName()) {
        const std::optional<std::string> path =
            engine::ZipArchive::isSafeEntryName(name) ? engine::FileUtils::joinUnder(folder, name) : std::nullopt;
        if (!path) {
            engine::log(engine::LogLevel::Error, kLogTag, "package of '%s': entry '%s' skipped, it leaves the folder",
                        model.m_name.c_str(), name.c_str());
            continue;
        }
        if (engine::ZipArchive::isDirectoryName(name)) {
            // The folder is created on the left of the && so that the call still runs after an
            // earlier entry has failed.
            whole = files()->createDirectory(*path) && whole;
            continue;
        }
        engine::Bytes data;
        const size_t slash = path->rfind('/');
        // The parent folder is made for each file because a zip archive need not list its
        // directories as entries. For "<folder>/img/a.png" the part up to "/img" is created before
        // the bytes are written.
        if (!archive->readCurrentEntry(data) || !files()->createDirectory(path->substr(0, slash)) ||
            !files()->writeBytes(*path, data)) {
            engine::log(engine::LogLevel::Error, kLogTag, "package of '%s': entry '%s' not written",
                        model.m_name.c_str(), name.c_str());
            whole = false;
        }
    }
    if (!whole) {
        // The version stays as it was: the next start downloads again.
        return;
    }
    // Written only after the whole archive is on disk, since a matching version makes the next
    // start skip the download.
    store()->setString(kPackageVersionKey + model.m_objectId, model.m_updatedAt);
    store()->flush();
    m_isPackageReady = true;
    preloadGraphics();
}

// --- Days and activation ------------------------------------------------------------------------------

// The top bar asks for the active deal every second: a key that is its prefix and the id, as the
// keys are, is put together without a printf walk; the text is the same.
std::string IAPPromoManager::storedKey(const char* format) const {
    const std::string_view pattern(format);
    // The quick path needs the first '%' to be the one in a closing "%s"; a pattern with two
    // fields, or one ending in "%%s", falls through to the formatter. The size test keeps the
    // subtraction from wrapping.
    if (pattern.size() >= 2 && pattern.find('%') == pattern.size() - 2 && pattern.back() == 's') {
        std::string key(pattern.substr(0, pattern.size() - 2));
        // Appending through c_str stops at a NUL just as "%s" does, so both paths give the same
        // key.
        key += m_model->m_objectId.c_str();
        return key;
    }
    return CommonModuleUtils::getStdStringWithFormat(format, m_model->m_objectId.c_str());
}

std::string IAPPromoManager::dailyImpressionsKey(int32_t dayIndex) const {
    return CommonModuleUtils::getStdStringWithFormat(kDailyImpressionsKey, m_model->m_objectId.c_str(), dayIndex);
}

// The whole text must parse: "12.5" gives 12.5, while "12x" is logged and read as 0. For callers 0
// means not set: the promotion then starts now, or counts as not activated yet.
double IAPPromoManager::storedTime(const std::string& key) const {
    const std::string text = store()->getString(key, "0");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != '\0') {
        engine::log(engine::LogLevel::Error, kLogTag, "stored %s '%s' is no number: read as 0", key.c_str(),
                    text.c_str());
        return 0;
    }
    return value;
}

void IAPPromoManager::setPromotionStartTime() {
    const std::string key = storedKey(kStartTimeKey);
    m_startTime = storedTime(key);
    const double current = now();
    // A clock set back before the start restarts the promotion.
    if (m_startTime == 0 || m_startTime > current) {
        m_startTime = current;
        store()->setString(key, timeText(m_startTime));
        store()->flush();
    }
}

int32_t IAPPromoManager::getCurrentDayCount() const {
    // Days run from the moment of the start, not from midnight: 90000 s after it the index is 1,
    // and it turns 2 at 172800 s.
    return static_cast<int32_t>((now() - m_startTime) / kSecondsPerDay);
}

// With a first day of 3, a step of 7 and an end of 20 the list is 3, 10, 17. Open-ended on day 12,
// the horizon is 19 and the list becomes 3, 10, 17, 24. An end before the first day gives an empty
// list, so the promotion is not available on any day. The 64-bit counter keeps the last step from
// overflowing.
std::vector<int32_t> IAPPromoManager::getActiveDaysArray() const {
    const IAPPromoModel& model = *m_model;
    std::vector<int32_t> days;
    if (model.m_repeatEnd >= 0) {
        for (int64_t day = model.m_daysPostInstall; day <= model.m_repeatEnd; day += model.m_repeat) {
            days.push_back(static_cast<int32_t>(day));
        }
        return days;
    }
    // Open-ended: computed once per start, so the list runs on to the first active day at or
    // past one step after today, which keeps an active day ahead of the launch day.
    const int64_t horizon = static_cast<int64_t>(getCurrentDayCount()) + model.m_repeat;
    int64_t day = model.m_daysPostInstall;
    days.push_back(static_cast<int32_t>(day));
    while (day < horizon) {
        day += model.m_repeat;
        days.push_back(static_cast<int32_t>(day));
    }
    return days;
}

bool IAPPromoManager::isPromotionAvailable() const {
    const double current = now();
    return std::any_of(m_activeDays.begin(), m_activeDays.end(), [&](int32_t day) {
        const double start = m_startTime + day * kSecondsPerDay;
        // Both ends are included, so the last instant of an active day still counts although
        // getCurrentDayCount has already moved on to the next index.
        return start <= current && current <= start + kSecondsPerDay;
    });
}

bool IAPPromoManager::isPromotionTimeLimited() const { return m_model->m_timer > 0; }

bool IAPPromoManager::canActivatePromotion() const {
    const double activation = storedTime(storedKey(kActivationTimeKey));
    // Compares day indexes, not elapsed hours: activated late on day 2, it may be activated again
    // as soon as day 3 begins. With no activation stored the time is 0, which lies far before the
    // start and gives a large negative index, so the first activation is allowed.
    return static_cast<int32_t>((activation - m_startTime) / kSecondsPerDay) < getCurrentDayCount();
}

void IAPPromoManager::activatePromotion() {
    // Clears what deactivate set; without this the new activation would read as ended at once.
    m_isActivationEnded = false;
    store()->setString(storedKey(kActivationTimeKey), timeText(now()));
    store()->flush();
}

bool IAPPromoManager::isPromotionActive() const {
    if (m_isActivationEnded) {
        return false;
    }
    const double activation = storedTime(storedKey(kActivationTimeKey));
    // The timer is in minutes. With 30, the promotion is active through second 1799 and over at
    // 1800.
    return static_cast<int64_t>(now() - activation) < static_cast<int64_t>(m_model->m_timer) * 60;
}

int32_t IAPPromoManager::getPromotionRemainingTimeInSeconds() const {
    // Stricter than isPromotionActive: an activation carried over from an earlier run reports 0
    // here until the store items have been validated.
    if (!m_isStoreItemsValidated || m_isActivationEnded) {
        return 0;
    }
    const int64_t elapsed = static_cast<int64_t>(now() - storedTime(storedKey(kActivationTimeKey)));
    const int64_t length = static_cast<int64_t>(m_model->m_timer) * 60;
    // With a timer of 30 minutes and 250 s elapsed, 1800 - 250 leaves 1550.
    return elapsed < length ? static_cast<int32_t>(length - elapsed) : 0;
}

// --- Limits ---------------------------------------------------------------------------------------

void IAPPromoManager::recordImpression(bool flush) {
    ++m_sessionImpressions;
    // The cool-down is timed from the impression that reaches the limit; one recorded beyond it
    // moves that time forward.
    if (m_sessionImpressions >= m_model->m_limitSession) {
        m_sessionLimitReachedTime = now();
    }
    // The day index is part of the key, so a new day starts its count at 0 without any reset.
    const std::string key = dailyImpressionsKey(getCurrentDayCount());
    store()->setInt(key, store()->getInt(key, 0) + 1);
    if (flush) {
        store()->flush();
    }
}

bool IAPPromoManager::isDayLimitValid() const {
    // A limit of 0 means the promotion is not shown at all, not that it is unlimited; the session
    // limit follows the same rule.
    if (m_model->m_limitDay == 0) {
        return false;
    }
    return store()->getInt(dailyImpressionsKey(getCurrentDayCount()), 0) < m_model->m_limitDay;
}

bool IAPPromoManager::isSessionLimitValid() {
    const IAPPromoModel& model = *m_model;
    if (model.m_limitSession == 0) {
        return false;
    }
    if (m_sessionImpressions < model.m_limitSession) {
        return true;
    }
    // The moment the cool-down ends still cools.
    if (static_cast<int64_t>(model.m_limitSessionTime) * 60 >= static_cast<int64_t>(now() - m_sessionLimitReachedTime)) {
        return false;
    }
    refreshSession();
    return true;
}

// The day limit is asked first; when it is used up, the session check does not run and its window
// is not reset.
bool IAPPromoManager::canShowPromotion() { return isDayLimitValid() && isSessionLimitValid(); }

void IAPPromoManager::refreshSession() {
    m_sessionImpressions = 0;
    m_sessionLimitReachedTime = 0;
}

void IAPPromoManager::incrementCurrentSpinCount() {
    // Counts from 0 up to the number of spins to skip and wraps. With 3 it runs 0, 1, 2, 3, 0, and
    // as the low-coins offer is allowed at 0, it gets one spin in four. With 0 it stays at 0 and
    // the offer is allowed on each spin.
    m_spinCounter = m_spinCounter < m_model->m_numberOfSpinsToSkip ? m_spinCounter + 1 : 0;
}

// --- Offer -----------------------------------------------------------------------------------------

void IAPPromoManager::validateStoreItems(const std::map<std::string, ShopItemModel>& itemsByObjectId) {
    const IAPPromoModel& model = *m_model;
    const auto first = itemsByObjectId.find(model.m_iap1ObjectId);
    const auto second = itemsByObjectId.find(model.m_iap2ObjectId);
    if (first == itemsByObjectId.end() || second == itemsByObjectId.end()) {
        return;
    }
    const ShopItemModel& iap1 = first->second;
    const ShopItemModel& iap2 = second->second;
    if (iap1.m_rewardType != ShopItemRewardType::COINS || iap2.m_rewardType != ShopItemRewardType::COINS) {
        return;
    }
    bool iap2Sold = false;
    if (model.m_offer == IAPPromoOffer::COINS) {
        // The item sold is the better deal and the other supplies the struck-through value. In a
        // coins offer of 1000 against 2500 the 2500 item is sold; in a price offer of 9.99 against
        // 4.99 the 4.99 item is.
        iap2Sold = iap2.m_rewardAmount >= iap1.m_rewardAmount;  // a tie sells IAP2
    } else {
        iap2Sold = iap2.m_price < iap1.m_price;  // a tie sells IAP1
    }
    m_promotionItem = iap2Sold ? iap2 : iap1;
    m_oldPurchaseItem = iap2Sold ? iap1 : iap2;
    m_isStoreItemsValidated = true;
    setupLocalNotifications();
}

void IAPPromoManager::setupLocalNotifications() const {
    const IAPPromoModel& model = *m_model;
    if (!isFirstTimePromotion() || model.m_notification.empty() || m_activeDays.empty()) {
        return;
    }
    const int32_t today = getCurrentDayCount();
    const double current = now();
    int scheduled = 0;
    for (const int32_t day : m_activeDays) {
        // Today is left out, so the delay computed below lies in the future.
        if (day <= today) {
            continue;
        }
        // Only scheduled days count towards the cap. The list is ascending, so the nearest
        // upcoming days get the reminders.
        if (scheduled == kMaxScheduledNotifications) {
            break;
        }
        const std::string key = CommonModuleUtils::getStdStringWithFormat(kNotificationKey, model.m_objectId.c_str(), day);
        // Whole seconds from now to the beginning of that day: 90000 s after the start, day 2 is
        // due in 172800 - 90000 = 82800 s.
        const double delay = static_cast<int>(m_startTime + day * kSecondsPerDay - current);
        LocalNotificationHandler::registerLocalNotification(key, model.m_notification, delay, false);
        ++scheduled;
    }
}

// --- Presentation ----------------------------------------------------------------------------------

IAPPromoType IAPPromoManager::getPromotionType() const { return m_model->m_type; }

std::string IAPPromoManager::getPromotionFileName() const {
    // A package still downloading, or one that failed, leaves the flag unset, so callers get a
    // usable name at any time for the two known types.
    if (m_isPackageReady && !m_model->m_packageName.empty()) {
        return m_model->m_packageName;
    }
    return getDefaultPromotionFileName();
}

std::string IAPPromoManager::getDefaultPromotionFileName() const {
    switch (getPromotionType()) {
        case IAPPromoType::FIRST_TIME:
            return kFirstTimeScene;
        case IAPPromoType::LOW_COINS:
            return kLowCoinsScene;
        default:
            // Other types have no default scene; the two event name methods below answer with an
            // empty string in the same way.
            return std::string();
    }
}

std::string IAPPromoManager::getPromoDisplayEventName() const {
    switch (getPromotionType()) {
        case IAPPromoType::FIRST_TIME:
            return kFirstTimeDisplayedEvent;
        case IAPPromoType::LOW_COINS:
            return kLowCoinsDisplayedEvent;
        default:
            return std::string();
    }
}

std::string IAPPromoManager::getPurchaseButtonPressEventName() const {
    switch (getPromotionType()) {
        case IAPPromoType::FIRST_TIME:
            return kFirstTimePurchasedEvent;
        case IAPPromoType::LOW_COINS:
            return kLowCoinsPurchasedEvent;
        default:
            return std::string();
    }
}
