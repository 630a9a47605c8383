#include "lobby/LevelButtonDownloader.h"

#include <optional>
#include <utility>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/ZipArchive.h"
#include "lobby/LevelConfigHelper.h"
#include "lobby/LevelConfigModel.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace {

constexpr const char* kLogTag = "LevelButton";
constexpr const char* kZipError = "Level_Icon_download_failure_[zip error]";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// The button folder and its two neighbours of a swap, all named by the level id alone.
std::string buttonFolder(int levelId) {
    return withoutTrailingSlash(LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(levelId));
}
std::string freshFolder(int levelId) { return buttonFolder(levelId) + ".incoming"; }
std::string replacedFolder(int levelId) { return buttonFolder(levelId) + ".replaced"; }

bool removeFolder(const std::string& path) { return !files()->directoryExists(path) || files()->removeDirectory(path); }

// An empty fresh folder, whatever an interrupted earlier attempt left there.
bool makeFreshFolder(int levelId) {
    const std::string fresh = freshFolder(levelId);
    return removeFolder(fresh) && files()->createDirectory(fresh);
}

engine::Bytes bytesOf(const std::string& text) { return engine::Bytes(text.begin(), text.end()); }

}  // namespace

LevelButtonDownloader::LevelButtonDownloader(std::shared_ptr<LevelConfigModel> record, Callback callback)
    : m_levelConfigModel(std::move(record)), m_callback(std::move(callback)) {}

LevelButtonDownloader::~LevelButtonDownloader() = default;

std::string LevelButtonDownloader::getLevelButtonGraphicsPath(int levelId) {
    return getLevelButtonPartsGraphicsDirectoryPath(levelId) + "Base_Sprite.png";
}

std::string LevelButtonDownloader::getLevelButtonPartsGraphicsPath(int levelId) {
    return getLevelButtonPartsGraphicsDirectoryPath(levelId) + "Level_Button_Parts_Info.json";
}

std::string LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(int levelId) {
    return files()->getWritablePath() + "ModuleLevelConfig/LevelParts_" + std::to_string(levelId) + "/";
}

bool LevelButtonDownloader::isDownloadNeeded() const {
    const LevelConfigModel& record = *m_levelConfigModel;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string id = std::to_string(record.m_levelId);
    // Only the marker of the kind in use counts: each kind stores its own marker alone.
    if (!record.m_levelButtonPartsUrl.empty()) {
        return store->getString(kPartsMarkerPrefix + id, "") != record.m_updatedAt ||
               !files()->fileExists(getLevelButtonPartsGraphicsPath(record.m_levelId));
    }
    if (!record.m_levelButtonUrl.empty()) {
        return store->getString(kPictureMarkerPrefix + id, "") != record.m_updatedAt ||
               !files()->fileExists(getLevelButtonGraphicsPath(record.m_levelId));
    }
    return false;
}

void LevelButtonDownloader::downloadLevelButtonGraphics(const std::string& url) {
    if (!isDownloadNeeded()) {
        finish(true);
        return;
    }
    CHttpRequest* request = CHttpRequest::requestByURL(url, CHttpRequest::TYPE_GET, kRequestTimeout, nullptr);
    CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, this, IHttpTransfer::PRIORITY_NORMAL);
}

void LevelButtonDownloader::onFinishReceiveResponse(CHttpRequestHandler* handler) { handleResponse(handler); }

void LevelButtonDownloader::onFailResponse(CHttpRequestHandler* handler) { handleResponse(handler); }

void LevelButtonDownloader::handleResponse(CHttpRequestHandler* handler) {
    CHttpRequest* request = handler->getRequest();
    const CHttpResponse* response = handler->getResponse();
    const std::string body = response != nullptr ? *response->getOutputData() : std::string();
    const int status = response != nullptr ? response->getResponseCode() : 0;
    if (body.empty() || status < 200 || status > 299) {
        const char* format = body.empty() ? "Level_Icon_download_failure_[buffer empty, HttpStatus = %d, tag = %s]"
                                          : "Level_Icon_download_failure_[HttpStatus = %d, tag = %s]";
        LevelConfigHelper::postDownloadErrorEvent(
            CommonModuleUtils::getStdStringWithFormat(format, status, request->getTag().c_str()));
        finish(false);
        return;
    }
    const bool parts = request->getUrl().find(".zip") != std::string::npos;
    finish(parts ? storeParts(body) : storePicture(body));
}

bool LevelButtonDownloader::storeParts(const std::string& body) {
    const int levelId = m_levelConfigModel->m_levelId;
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::openBuffer(bytesOf(body));
    if (archive == nullptr) {
        LevelConfigHelper::postDownloadErrorEvent(kZipError);
        return false;
    }
    // Every name is checked and every entry read before anything is written.
    struct Entry {
        std::string path;
        engine::Bytes data;
        bool folder;
    };
    std::vector<Entry> entries;
    const std::string fresh = freshFolder(levelId);
    for (std::string name = archive->firstEntryName(); !name.empty(); name = archive->nextEntryName()) {
        std::optional<std::string> path =
            engine::ZipArchive::isSafeEntryName(name) ? engine::FileUtils::joinUnder(fresh, name) : std::nullopt;
        if (!path) {
            engine::log(engine::LogLevel::Error, kLogTag, "button parts of level %d: unsafe entry name '%s'", levelId,
                        name.c_str());
            LevelConfigHelper::postDownloadErrorEvent(kZipError);
            return false;
        }
        Entry entry{*path, {}, engine::ZipArchive::isDirectoryName(name)};
        if (!entry.folder && !archive->readCurrentEntry(entry.data)) {
            engine::log(engine::LogLevel::Error, kLogTag, "button parts of level %d: entry '%s' cannot be read",
                        levelId, name.c_str());
            LevelConfigHelper::postDownloadErrorEvent(kZipError);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    if (!makeFreshFolder(levelId)) {
        return false;
    }
    for (const Entry& entry : entries) {
        const std::string folder = entry.folder ? entry.path : entry.path.substr(0, entry.path.rfind('/'));
        if (!files()->createDirectory(folder) || (!entry.folder && !LevelConfigHelper::writeFile(entry.path, entry.data))) {
            engine::log(engine::LogLevel::Error, kLogTag, "button parts of level %d: '%s' cannot be written", levelId,
                        entry.path.c_str());
            removeFolder(fresh);
            return false;
        }
    }
    if (!swapInFreshFolder()) {
        return false;
    }
    storeMarker(kPartsMarkerPrefix);
    return true;
}

bool LevelButtonDownloader::storePicture(const std::string& body) {
    const int levelId = m_levelConfigModel->m_levelId;
    if (!makeFreshFolder(levelId)) {
        return false;
    }
    if (!LevelConfigHelper::writeFile(freshFolder(levelId) + "/Base_Sprite.png", bytesOf(body))) {
        engine::log(engine::LogLevel::Error, kLogTag, "button picture of level %d cannot be written", levelId);
        removeFolder(freshFolder(levelId));
        return false;
    }
    if (!swapInFreshFolder()) {
        return false;
    }
    storeMarker(kPictureMarkerPrefix);
    return true;
}

bool LevelButtonDownloader::swapInFreshFolder() const {
    const int levelId = m_levelConfigModel->m_levelId;
    const std::string target = buttonFolder(levelId);
    const std::string fresh = freshFolder(levelId);
    const std::string replaced = replacedFolder(levelId);
    const bool hadOld = files()->directoryExists(target);
    if (!removeFolder(replaced) || (hadOld && !files()->renameFile(target, replaced))) {
        removeFolder(fresh);
        return false;
    }
    if (!files()->renameFile(fresh, target)) {
        if (hadOld) {
            files()->renameFile(replaced, target);
        }
        removeFolder(fresh);
        return false;
    }
    removeFolder(replaced);
    return true;
}

void LevelButtonDownloader::storeMarker(const char* prefix) const {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setString(prefix + std::to_string(m_levelConfigModel->m_levelId), m_levelConfigModel->m_updatedAt);
    store->flush();
}

void LevelButtonDownloader::finish(bool success) {
    if (m_callback) {
        m_callback(m_levelConfigModel->m_levelId, success);
    }
    delete this;
}
