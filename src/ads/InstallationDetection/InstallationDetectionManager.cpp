/*
 * Keeps the list of promoted games current: it reads a cached or shipped configuration at
 * start-up, then downloads a newer one and an archive of resources once the common settings are
 * loaded. The two downloads run independently, and handleResponse() tells them apart by tag. Each
 * one holds a reference to this object, balanced by m_transfersInFlight, so an answer always finds
 * it alive. A new configuration is checked, applied in memory, cached and then announced by an
 * event. Both downloads draw on one retry counter, and stop() ends the listening, the retries and
 * the handling of answers.
 */
#include "ads/InstallationDetection/InstallationDetectionManager.h"

#include <cctype>
#include <new>
#include <optional>
#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/GameCommonSettings.h"
#include "commonui/ResolutionSelector.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/services/ZipArchive.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace {

constexpr const char* kLogTag = "InstallationDetection";
// Names the retry timer in the scheduler; scheduling and unscheduling must use the same key
// together with the same target.
constexpr const char* kRetryKey = "InstallationDetectionManager::retryDownloadConfigurations";
constexpr const char* kShippedFolder = "config/";
// The configuration file's two members.
constexpr const char* kListKey = "list";
constexpr const char* kShowMoreGamesKey = "showMoreGames";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The download location comes from remote settings: only web addresses are fetched from.
bool isWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
           url.size() > scheme.size() + 3;
}

const CHttpResponse* responseOf(CHttpRequestHandler* handler) {
    return handler != nullptr ? handler->getResponse() : nullptr;
}

}  // namespace

InstallationDetectionManager* InstallationDetectionManager::create() {
    auto* manager = new (std::nothrow) InstallationDetectionManager();
    if (manager != nullptr) {
        // The caller has to retain the manager to keep it beyond the current autorelease cycle.
        manager->autorelease();
    }
    return manager;
}

InstallationDetectionManager::InstallationDetectionManager() = default;

// Stopping twice does no harm: the listener is null by then and the flag is already set.
InstallationDetectionManager::~InstallationDetectionManager() { stop(); }

// --- Life cycle -----------------------------------------------------------------------------------

void InstallationDetectionManager::initialize() {
    m_configurationFileName = "Config-" + CommonModuleUtils::getDeploymentPlatform() + ".plist";
    // The cached copy is looked for by its full path first, so that a first start, which has
    // none, writes no "not found" line.
    std::string path = outputFolder() + m_configurationFileName;
    if (!files()->fileExists(path)) {
        path = kShippedFolder + m_configurationFileName;
    }
    // The result is not needed here: when neither copy can be read, the list stays as it was and a
    // later download may still fill it.
    updateData(path);
    if (m_settingsListener == nullptr) {
        // The listener captures this object without holding a reference, so stop() has to remove
        // it before the object goes.
        m_settingsListener = engine::CustomEventListener::create(
            GameCommonSettings::kLoadedEvent, [this](engine::CustomEvent* event) { moduleCommonSettingsLoaded(event); });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_settingsListener, 1);
    }
}

void InstallationDetectionManager::stop() {
    // Final for this object: no later step clears the flag, so no new download starts and answers
    // still under way are dropped.
    m_stopped = true;
    if (m_settingsListener != nullptr) {
        // At shutdown the director may be gone already; asking for it then would be the wrong
        // moment to make one.
        if (engine::Director::hasInstance()) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_settingsListener);
        }
        m_settingsListener = nullptr;
    }
    if (engine::Director::hasInstance()) {
        scheduler()->unschedule(kRetryKey, this);
    }
}

std::string InstallationDetectionManager::outputFolder() const { return files()->getWritablePath() + kOutputFolder; }

// --- Configuration ------------------------------------------------------------------------------

bool InstallationDetectionManager::updateData(const std::string& path) {
    const std::string text = files()->readText(path);
    engine::Value document;
    std::string error;
    // Empty text covers a missing file as well as an empty one; in that case the error text is
    // empty and the log line ends without a reason.
    if (text.empty() || !engine::plist::parse(text, document, &error)) {
        engine::log(engine::LogLevel::Error, kLogTag, "configuration %s cannot be read%s%s; the games list stays",
                    path.c_str(), error.empty() ? "" : ": ", error.c_str());
        return false;
    }
    return applyConfiguration(document, path);
}

bool InstallationDetectionManager::applyConfiguration(const engine::Value& document, const std::string& source) {
    const engine::ValueMap* root = document.isMap() ? &document.asValueMap() : nullptr;
    const auto list = root != nullptr ? root->find(kListKey) : engine::ValueMap::const_iterator();
    const auto flag = root != nullptr ? root->find(kShowMoreGamesKey) : engine::ValueMap::const_iterator();
    // The test for a null root comes first and ends the check there, so the default-made iterators
    // above are never compared or read. Both members are required: a list without the flag is
    // refused as a whole.
    if (root == nullptr || list == root->end() || !list->second.isVector() || flag == root->end()) {
        engine::log(engine::LogLevel::Error, kLogTag,
                    "configuration %s is not a dictionary with \"%s\" and \"%s\"; the games list stays",
                    source.c_str(), kListKey, kShowMoreGamesKey);
        return false;
    }
    engine::ValueVector games;
    for (const engine::Value& record : list->second.asValueVector()) {
        // A record that is not a dictionary has no member to read: it is left out.
        if (record.isMap()) {
            games.push_back(record);
        } else {
            engine::log(engine::LogLevel::Warn, kLogTag, "configuration %s: a game record that is not a dictionary is left out",
                        source.c_str());
        }
    }
    // The list is collected aside and swapped in only here, so a refused configuration leaves the
    // list and the flag untouched, never half replaced.
    m_gamesData = std::move(games);
    m_showMoreGames = flag->second.asBool();
    return true;
}

// --- Downloads ----------------------------------------------------------------------------------

void InstallationDetectionManager::moduleCommonSettingsLoaded(engine::CustomEvent* /*event*/) {
    std::string base = CommonModule::getMoreGamesPath();
    if (base.empty()) {
        return;  // nowhere to download from: the start-up configuration stays in use
    }
    if (!isWebAddress(base)) {
        engine::log(engine::LogLevel::Error, kLogTag, "the more-games location is not an http(s) address; nothing downloaded");
        return;
    }
    // Makes the location work with or without its closing slash: "games" and "games/" both lead to
    // "games/Config-...".
    if (base.back() != '/') {
        base += '/';
    }
    m_configurationUrl = base + "Config-" + CommonModuleUtils::getDeploymentPlatform() + ".plist";
    m_resourcesUrl = base + "Resources-" + ResolutionSelector::getResultionString() + "-New.zip";
    // Neither download waits for the other and they may finish in any order. Both locations must
    // be set before this point, as startDownload() ignores an empty one.
    downloadLevelIcons();
    downloadAllAppsConfiguration();
}

void InstallationDetectionManager::downloadLevelIcons() { startDownload(m_resourcesUrl, kResourcesTag); }

void InstallationDetectionManager::downloadAllAppsConfiguration() {
    startDownload(m_configurationUrl, kConfigurationTag);
}

void InstallationDetectionManager::startDownload(const std::string& url, const char* tag) {
    if (m_stopped || url.empty()) {
        return;
    }
    CHttpRequest* request = CHttpRequest::requestByURL(url, CHttpRequest::TYPE_GET, kConnectTimeout, nullptr);
    if (request == nullptr) {
        return;
    }
    request->setTag(tag);
    // The answer reaches this object however long it takes: the transfer holds a reference.
    retain();
    // Counted before the start, so that an answer coming within the call would already find its
    // reference to give back.
    ++m_transfersInFlight;
    if (CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, this, IHttpTransfer::PRIORITY_NORMAL) <
        0) {
        // A negative result is taken as a transfer that never began, so no answer will return the
        // reference and it is given back here.
        --m_transfersInFlight;
        release();
    }
}

// Success and failure go the same way; the completion methods judge the result from the response
// itself.
void InstallationDetectionManager::onFinishReceiveResponse(CHttpRequestHandler* handler) { handleResponse(handler); }

void InstallationDetectionManager::onFailResponse(CHttpRequestHandler* handler) { handleResponse(handler); }

void InstallationDetectionManager::handleResponse(CHttpRequestHandler* handler) {
    // A stopped manager ignores the content, but the transfer's reference below is returned in any
    // case.
    if (!m_stopped && handler != nullptr && handler->getRequest() != nullptr) {
        const std::string tag = handler->getRequest()->getTag();
        if (tag == kResourcesTag) {
            downloadResourcesCompleted(handler);
        } else if (tag == kConfigurationTag) {
            downloadConfigCompleted(handler);
        }
    }
    // Has to stay last: it may release the final reference and destroy this object.
    transferEnded();
}

void InstallationDetectionManager::transferEnded() {
    // The count guards against a second release for a transfer that onTransferManagerGone() has
    // already settled.
    if (m_transfersInFlight > 0) {
        --m_transfersInFlight;
        release();
    }
}

void InstallationDetectionManager::onTransferManagerGone() {
    // Told once for all the dropped transfers; this object may go with the last reference.
    retain();
    while (m_transfersInFlight > 0) {
        --m_transfersInFlight;
        release();
    }
    release();
}

void InstallationDetectionManager::downloadResourcesCompleted(CHttpRequestHandler* handler) {
    const CHttpResponse* response = responseOf(handler);
    if (response == nullptr || !response->isSuccess()) {
        engine::log(engine::LogLevel::Error, kLogTag, "the games' resources did not download (status %d)",
                    response != nullptr ? response->getResponseCode() : 0);
        performRetry();
        return;
    }
    const std::string& body = *response->getOutputData();
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::openBuffer(engine::Bytes(body.begin(), body.end()));
    if (archive == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the games' resources are not a readable zip archive");
        performRetry();
        return;
    }
    const std::string folder = outputFolder();
    if (!files()->createDirectory(folder)) {
        engine::log(engine::LogLevel::Error, kLogTag, "the folder %s cannot be created", folder.c_str());
        // No retry here: another download would meet the same folder problem.
        return;
    }
    // An empty name marks the end of the archive.
    for (std::string name = archive->firstEntryName(); !name.empty(); name = archive->nextEntryName()) {
        // The name is checked before it is joined, and the join can refuse it as well; either way
        // the entry is skipped and the rest of the archive is still extracted.
        const std::optional<std::string> path =
            engine::ZipArchive::isSafeEntryName(name) ? engine::FileUtils::joinUnder(folder, name) : std::nullopt;
        if (!path) {
            engine::log(engine::LogLevel::Warn, kLogTag, "archive entry '%s' would leave %s: skipped", name.c_str(),
                        kOutputFolder);
            continue;
        }
        if (engine::ZipArchive::isDirectoryName(name)) {
            files()->createDirectory(*path);
            continue;
        }
        engine::Bytes data;
        if (!archive->readCurrentEntry(data)) {
            engine::log(engine::LogLevel::Error, kLogTag, "archive entry '%s' cannot be read: extraction stops",
                        name.c_str());
            // Entries written before this one stay in the folder, and no retry is scheduled.
            return;
        }
        // Sub-folders are made under the output folder only: the joined path never left it.
        const std::string parent = path->substr(0, path->rfind('/'));
        if (!files()->createDirectory(parent) || !files()->writeBytes(*path, data)) {
            engine::log(engine::LogLevel::Warn, kLogTag, "archive entry '%s' cannot be written: skipped", name.c_str());
        }
    }
}

void InstallationDetectionManager::downloadConfigCompleted(CHttpRequestHandler* handler) {
    const CHttpResponse* response = responseOf(handler);
    if (response == nullptr || !response->isSuccess()) {
        engine::log(engine::LogLevel::Error, kLogTag, "the games configuration did not download (status %d)",
                    response != nullptr ? response->getResponseCode() : 0);
        // Unlike the resources, the configuration is asked for again at once, without a delay. The
        // counter is shared, so failures of one download leave fewer attempts to the other.
        if (m_retryCount != kMaxRetries) {
            ++m_retryCount;
            downloadAllAppsConfiguration();
        }
        return;
    }
    // Checked before anything is stored: a bad answer must not replace a good cache.
    const std::string& body = *response->getOutputData();
    engine::Value document;
    std::string error;
    if (body.empty() || !engine::plist::parse(body, document, &error)) {
        engine::log(engine::LogLevel::Error, kLogTag, "the downloaded games configuration is not a property list%s%s",
                    error.empty() ? "" : ": ", error.c_str());
        return;
    }
    if (!applyConfiguration(document, "download")) {
        return;
    }
    const std::string folder = outputFolder();
    // The text is stored as received, under the name initialize() looks for first, so the next
    // start begins with it. A failed write costs only the cache, since the new list is already in
    // use.
    if (!files()->createDirectory(folder) || !files()->writeText(folder + m_configurationFileName, body)) {
        engine::log(engine::LogLevel::Error, kLogTag, "the games configuration cannot be cached in %s", folder.c_str());
    }
    // Sent after the list has been replaced, so listeners that read it now get the new games.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kConfigurationUpdatedEvent);
}

void InstallationDetectionManager::performRetry() {
    // The test is for equality, which works because the counter grows by one at a time and is
    // checked before each step.
    if (m_retryCount == kMaxRetries || m_stopped) {
        return;
    }
    scheduler()->schedule([this](float dt) { retryDownloadConfigurations(dt); }, this, kRetryDelay, false, kRetryKey);
    ++m_retryCount;
}

void InstallationDetectionManager::retryDownloadConfigurations(float /*dt*/) {
    // The timer would repeat, so it is taken off first; a further failure can then schedule it
    // again under the same key. Only the resources are fetched again here.
    scheduler()->unschedule(kRetryKey, this);
    downloadLevelIcons();
}
