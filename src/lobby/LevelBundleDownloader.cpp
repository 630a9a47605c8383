#include "lobby/LevelBundleDownloader.h"

#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelConfigHelper.h"
#include "lobby/LevelConfigModel.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/http/CHttpDownloader.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"

namespace {

constexpr const char* kGfxTag = "gfx";
constexpr const char* kCommonTag = "common";
constexpr const char* kSfxTag = "sfx";
constexpr const char* kBonusGfxTag = "bonus-gfx";
constexpr const char* kBonusCommonTag = "bonus-common";
constexpr const char* kBonusSfxTag = "bonus-sfx";

std::string versionKey(int levelId) { return LevelBundleDownloader::kBundleVersionKeyPrefix + std::to_string(levelId); }

struct InstalledCheck {
    const void* owner = nullptr;
    LevelBundleDownloader::BundleCheck check;
};

InstalledCheck& installedCheck() {
    static InstalledCheck installed;
    return installed;
}

}  // namespace

LevelBundleDownloader::LevelBundleDownloader(std::shared_ptr<LevelConfigModel> record, Callback callback,
                                             CHttpManager* httpManager, IHttpTransfer::Priority priority)
    : m_levelConfigModel(std::move(record)),
      m_callback(std::move(callback)),
      m_httpManager(httpManager),
      m_priority(priority) {}

LevelBundleDownloader::~LevelBundleDownloader() = default;

int LevelBundleDownloader::getStoredBundleVersion(int levelId) {
    return engine::KeyValueStore::getInstance()->getInt(versionKey(levelId), kNeverStoredVersion);
}

void LevelBundleDownloader::setBundleCheck(const void* owner, BundleCheck check) {
    installedCheck() = InstalledCheck{owner, std::move(check)};
}

void LevelBundleDownloader::clearBundleCheck(const void* owner) {
    if (installedCheck().owner == owner) {
        installedCheck() = InstalledCheck{};
    }
}

bool LevelBundleDownloader::isUpdateNeeded(const LevelConfigModel& record) {
    return getStoredBundleVersion(record.m_levelId) != record.m_bundleVersion;
}

bool LevelBundleDownloader::isDownloadNeeded(const LevelConfigModel& record) {
    return getStoredBundleVersion(record.m_levelId) == kNeverStoredVersion;
}

void LevelBundleDownloader::downloadLevelBundle(bool updateOnly) {
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "Download level bundle for level %d, UpdateOnly is %d", m_levelConfigModel->m_levelId, updateOnly ? 1 : 0));
    m_pendingDownloads = 0;
    bool needed = isUpdateNeeded(*m_levelConfigModel);
    if (!updateOnly && !needed) {
        needed = isDownloadNeeded(*m_levelConfigModel);
    }
    if (!needed) {
        sendCallback(false);
        return;
    }
    m_downloadStartTime = CommonModuleUtils::getCurrentTimeInSeconds();
    downloadLevelBundleGfxResources();
    downloadLevelBundleCommonResources();
    downloadLevelBundleSfxResources();
    downloadLevelBundleBonusGfxResources();
    downloadLevelBundleBonusCommonResources();
    downloadLevelBundleBonusSfxResources();
}

void LevelBundleDownloader::setDownloadPriority(IHttpTransfer::Priority priority) {
    if (priority == m_priority) {
        return;
    }
    m_priority = priority;
    if (m_httpManager == nullptr) {
        return;
    }
    for (const long long id : m_transferIds) {
        m_httpManager->setTransferPriority(id, priority);
    }
}

bool LevelBundleDownloader::hasBonusGame() const { return !m_levelConfigModel->m_bonusBundleCommonUrl.empty(); }

void LevelBundleDownloader::downloadLevelBundleGfxResources() {
    requestPart(m_levelConfigModel->m_levelBundleUrl, kGfxTag);
}

void LevelBundleDownloader::downloadLevelBundleCommonResources() {
    requestPart(m_levelConfigModel->m_levelBundleCommonUrl, kCommonTag);
}

void LevelBundleDownloader::downloadLevelBundleSfxResources() {
    requestPart(m_levelConfigModel->m_levelBundleSfxUrl, kSfxTag);
}

void LevelBundleDownloader::downloadLevelBundleBonusGfxResources() {
    if (hasBonusGame()) {
        requestPart(m_levelConfigModel->m_bonusBundleUrl, kBonusGfxTag);
    }
}

void LevelBundleDownloader::downloadLevelBundleBonusCommonResources() {
    if (hasBonusGame()) {
        requestPart(m_levelConfigModel->m_bonusBundleCommonUrl, kBonusCommonTag);
    }
}

void LevelBundleDownloader::downloadLevelBundleBonusSfxResources() {
    if (!m_levelConfigModel->m_bonusBundleSfxUrl.empty()) {
        requestPart(m_levelConfigModel->m_bonusBundleSfxUrl, kBonusSfxTag);
    }
}

void LevelBundleDownloader::requestPart(const std::string& url, const char* tag) {
    ++m_pendingDownloads;
    ++m_requestedDownloads;
    m_requestedParts.insert(tag);
    CHttpRequest* request = CHttpRequest::requestByURL(url, CHttpRequest::TYPE_GET, kRequestTimeout, nullptr);
    request->setTag(tag);
    startDownload(request);
}

void LevelBundleDownloader::startDownload(CHttpRequest* request) {
    if (m_httpManager == nullptr) {
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + getDownloadDirectory(request);
    if (LevelConfigHelper::isDirectory(folder) && !files->directoryExists(folder)) {
        files->createDirectory(folder);
    }
    const long long id = m_httpManager->startAsyncDownload(request, folder + kArchiveName, false, this, m_priority);
    m_transferIds.push_back(id);
}

std::string LevelBundleDownloader::getDownloadDirectory(CHttpRequest* request) const {
    const std::string tag = request->getTag();
    const std::string level =
        std::string(LevelConfigHandler::kStoredFolder) + "Level" + std::to_string(m_levelConfigModel->m_levelId);
    const std::string& resolution = LevelConfigHandler::getResolution();
    if (tag == kGfxTag) {
        return level + "/gfx/" + resolution + "/";
    }
    if (tag == kCommonTag) {
        return level + "/";
    }
    if (tag == kSfxTag) {
        return level + "/sfx/";
    }
    if (tag == kBonusGfxTag) {
        return level + "/BonusGame/gfx/" + resolution + "/";
    }
    if (tag == kBonusCommonTag) {
        return level + "/BonusGame/";
    }
    if (tag == kBonusSfxTag) {
        return level + "/BonusGame/sfx/";
    }
    return LevelConfigHandler::kStoredFolder;
}

void LevelBundleDownloader::onDownloadProgress(CHttpDownloader* /*downloader*/) {
    // Progress is counted in whole parts.
}

void LevelBundleDownloader::onDowloadFailed(CHttpDownloader* downloader) {
    CHttpRequest* request = downloader->getRequest();
    AnalyticsHandler::postCustomEvent(
        "LevelDownload",
        CommonModuleUtils::getStdStringWithFormat(
            "LevelBundleDownloader::onDowloadFailed tag = %s, url = %s, http_code = %d", request->getTag().c_str(),
            LevelConfigHelper::urlForLog(request->getUrl()).c_str(), downloader->getResponseCode()),
        false);
    --m_pendingDownloads;
    sendCallback(false);
}

void LevelBundleDownloader::onDownloadFinish(CHttpDownloader* downloader) {
    CHttpRequest* request = downloader->getRequest();
    const std::string tag = request->getTag();
    AnalyticsHandler::postCustomEvent(
        "LevelDownload",
        CommonModuleUtils::getStdStringWithFormat("LevelBundleDownloader::onDownloadFinish tag = %s, url = %s",
                                                  tag.c_str(), LevelConfigHelper::urlForLog(request->getUrl()).c_str()),
        false);
    --m_pendingDownloads;
    // The transfer manager refuses unsafe entry names and unpacks all or nothing.
    if (!CHttpManager::unzipFile(downloader->getPath(), getDownloadDirectory(request))) {
        LevelConfigHelper::postDownloadErrorEvent("Level_download_fail[unzip]");
        sendCallback(false);
        return;
    }
    engine::FileUtils::getInstance()->removeFile(downloader->getPath());
    m_arrivedParts.insert(tag);
    sendCallback(true);
    // This downloader may be gone now: the event is posted without it. It goes out as an error
    // event, as the dashboards expect.
    LevelConfigHelper::postDownloadErrorEvent("Level_download_success");
}

void LevelBundleDownloader::sendCallback(bool fromFinish) {
    const int levelId = m_levelConfigModel->m_levelId;
    if (m_pendingDownloads > 0) {
        Progress progress{levelId, m_pendingDownloads, m_requestedDownloads};
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kProgressEvent, &progress);
        return;
    }
    // Without a fetch nothing was asked for and the stored bundle stands; a bundle that arrived
    // counts once it reads whole.
    bool success = m_arrivedParts == m_requestedParts;
    if (success && !m_requestedParts.empty()) {
        success = acceptArrivedBundle();
    }
    if (success) {
        synchLocalVersionToUserDefaults();
        if (fromFinish) {
            postDownloadTimeEvent();
        }
    }
    if (m_callback) {
        m_callback(levelId, success);
    }
    delete this;
}

bool LevelBundleDownloader::acceptArrivedBundle() {
    const int levelId = m_levelConfigModel->m_levelId;
    const BundleCheck check = installedCheck().check;
    const std::string refusal = check ? check(levelId) : std::string();
    if (refusal.empty()) {
        return true;
    }
    engine::log(engine::LogLevel::Error, "LevelBundleDownloader", "bundle of level %d refused: %s", levelId,
                refusal.c_str());
    engine::FileUtils::getInstance()->removeDirectory(LevelConfigHandler::getLevelPathByIndex(levelId));
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->remove(versionKey(levelId));
    store->flush();
    LevelConfigHelper::postDownloadErrorEvent("Level_download_fail[check]");
    return false;
}

void LevelBundleDownloader::synchLocalVersionToUserDefaults() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setInt(versionKey(m_levelConfigModel->m_levelId), m_levelConfigModel->m_bundleVersion);
    store->flush();
}

void LevelBundleDownloader::postDownloadTimeEvent() {
    const float elapsed = static_cast<float>(CommonModuleUtils::getCurrentTimeInSeconds() - m_downloadStartTime);
    AnalyticsHandler::postCustomEvent(
        "DebugLevelDownloadTime",
        {{std::to_string(m_levelConfigModel->m_levelId),
          CommonModuleUtils::getStdStringWithFormat("%f", static_cast<double>(elapsed))}},
        false);
}
