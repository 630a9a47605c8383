/*
 * Fetches a jackpot file when the stored copy is missing or its stamp differs, checks the answer
 * and writes it to disk. Control runs from downloadLevelJackpotJson through the HTTP manager into
 * one of the two response methods, then through store to finish, which reports the result and
 * deletes the object. A call with nothing to fetch goes straight to finish.
 */
#include "lobby/LevelJackpotJsonDownloader.h"

#include <rapidjson/document.h>

#include <utility>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelConfigHelper.h"
#include "lobby/LevelConfigModel.h"
#include "services/http/CHttpManager.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CHttpResponse.h"

namespace {

constexpr const char* kLogTag = "LevelJackpot";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

std::string markerKey(int levelId) { return LevelJackpotJsonDownloader::kMarkerPrefix + std::to_string(levelId); }

}  // namespace

LevelJackpotJsonDownloader::LevelJackpotJsonDownloader(std::shared_ptr<LevelConfigModel> record, Callback callback)
    : m_levelConfigModel(std::move(record)), m_callback(std::move(callback)) {}

LevelJackpotJsonDownloader::~LevelJackpotJsonDownloader() = default;

std::string LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(int levelId) {
    return files()->getWritablePath() + "ModuleLevelConfig/Jackpot" + std::to_string(levelId) + ".json";
}

bool LevelJackpotJsonDownloader::isDownloadNeeded() const {
    const LevelConfigModel& record = *m_levelConfigModel;
    if (record.m_jackpotJsonUrl.empty()) {
        return false;
    }
    // The stamps are compared for equality, not by age, so a record with an earlier stamp also
    // causes a fetch. A marker never written reads as "", which matches a record without a stamp;
    // then only a missing file leads to a download.
    return engine::KeyValueStore::getInstance()->getString(markerKey(record.m_levelId), "") != record.m_updatedAt ||
           !files()->fileExists(getLevelJackpotJsonFileNameWithPath(record.m_levelId));
}

void LevelJackpotJsonDownloader::downloadLevelJackpotJson() {
    // finish deletes this object, so the return must follow at once and no member may be touched
    // after it.
    if (!isDownloadNeeded()) {
        finish(true);
        return;
    }
    CHttpRequest* request = CHttpRequest::requestByURL(m_levelConfigModel->m_jackpotJsonUrl, CHttpRequest::TYPE_GET,
                                                       kRequestTimeout, nullptr);
    CHttpManager::getInstance()->startAsyncRequestHandlerFromRequest(request, this, IHttpTransfer::PRIORITY_NORMAL);
}

void LevelJackpotJsonDownloader::onFinishReceiveResponse(CHttpRequestHandler* handler) { finish(store(handler)); }

// A failed transfer takes the same path; store turns it down when the response is null, empty or
// unsuccessful.
void LevelJackpotJsonDownloader::onFailResponse(CHttpRequestHandler* handler) { finish(store(handler)); }

bool LevelJackpotJsonDownloader::store(CHttpRequestHandler* handler) const {
    const int levelId = m_levelConfigModel->m_levelId;
    const CHttpResponse* response = handler->getResponse();
    if (response == nullptr || response->getOutputData()->empty() || !response->isSuccess()) {
        return false;
    }
    const std::string& body = *response->getOutputData();
    rapidjson::Document document;
    const std::string error = engine::parseJson(document, body);
    // Leaving here keeps the old file and its marker, so a later downloader for this record will
    // find the download still needed and try again.
    if (!error.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "jackpot file of level %d is no JSON (%s): not stored", levelId,
                    error.c_str());
        return false;
    }
    // The folder has to exist before the write, which may be the first one into it.
    if (!files()->createDirectory(files()->getWritablePath() + LevelConfigHandler::kStoredFolder) ||
        !LevelConfigHelper::writeFile(getLevelJackpotJsonFileNameWithPath(levelId),
                                      engine::Bytes(body.begin(), body.end()))) {
        engine::log(engine::LogLevel::Error, kLogTag, "jackpot file of level %d cannot be written", levelId);
        return false;
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Set only after the file is written: if the app stops between the two steps, the old marker
    // remains and the file is fetched again. The other order could mark an old file as current.
    store->setString(markerKey(levelId), m_levelConfigModel->m_updatedAt);
    store->flush();
    return true;
}

// The callback runs while the object still exists, and the deletion comes last. Callers must treat
// finish as the end of the object's life.
void LevelJackpotJsonDownloader::finish(bool success) {
    if (m_callback) {
        m_callback(m_levelConfigModel->m_levelId, success);
    }
    delete this;
}
