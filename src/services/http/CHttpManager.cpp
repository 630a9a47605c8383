#include "services/http/CHttpManager.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <unordered_map>

#include "commonui/CommonModule.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ZipArchive.h"
#include "services/http/CHttpDownloader.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CurlOptions.h"
#include "services/http/CurlTransfer.h"
#include "services/http/IHttpTransferOrder.h"

namespace {

constexpr const char* kTag = "HTTP";
constexpr const char* kUpdateKey = "CHttpManager::update";
// While transfers run the worker still wakes this often, on top of socket activity and
// libcurl's own timers; with nothing running it waits longer. Queueing, cancelling and
// stopping wake it at once.
constexpr int kActivePollMs = 100;
constexpr int kIdlePollMs = 1000;

CHttpManager* s_instance = nullptr;

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

CHttpManager* CHttpManager::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new CHttpManager();
    }
    return s_instance;
}

bool CHttpManager::hasInstance() {
    return s_instance != nullptr;
}

void CHttpManager::destroyInstance() {
    CHttpManager* manager = s_instance;
    if (manager == nullptr) {
        return;
    }
    s_instance = nullptr;
    manager->stopWorker();
    manager->dropEverything();
    manager->release();
}

CHttpManager::CHttpManager() {
    http_detail::ensureCurlGlobalInit();
    const int limit = CommonModule::getMaxConcurrentTransfers();
    m_maxConcurrentTransfers = limit <= 0 ? INT_MAX : limit;
    m_curlMulti = curl_multi_init();
    // The thread comes first: if it cannot be created the error leaves the constructor before
    // anything else refers to this object.
    try {
        m_worker = std::thread(&CHttpManager::curlLoop, this);
    } catch (...) {
        curl_multi_cleanup(multiOf(m_curlMulti));
        throw;
    }
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this,
                                                              kUpdateInterval, false, kUpdateKey);
}

CHttpManager::~CHttpManager() = default;

void CHttpManager::stopWorker() {
    m_stopRequested.store(true);
    wakeWorker();
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void CHttpManager::dropEverything() {
    // The worker has stopped: everything below runs on the main thread alone.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    }
    for (auto& slot : m_curlTransfers) {
        // Closes files and frees header lists of transfers still running; nothing is delivered.
        slot->finish(-1, m_curlMulti);
        if (IHttpTransfer* transfer = slot->getTransfer()) {
            slot->setTransfer(nullptr);
            transfer->release();
        }
    }
    m_curlTransfers.clear();
    for (IHttpTransfer* transfer : m_pendingTransfers) {
        transfer->release();
    }
    m_pendingTransfers.clear();
    for (IHttpTransfer* transfer : m_cancelledTransfers) {
        transfer->release();
    }
    m_cancelledTransfers.clear();
    m_runningTransfers = 0;
    if (m_curlMulti != nullptr) {
        curl_multi_cleanup(multiOf(m_curlMulti));
        m_curlMulti = nullptr;
    }
}

void CHttpManager::wakeWorker() {
    if (m_curlMulti != nullptr) {
        curl_multi_wakeup(multiOf(m_curlMulti));
    }
}

long long CHttpManager::startAsyncRequestHandlerFromRequest(CHttpRequest* request,
                                                            IHttpRequestHandlerDelegate* delegate,
                                                            IHttpTransfer::Priority priority) {
    const long long id = m_nextTransferId++;
    CHttpRequestHandler* handler = CHttpRequestHandler::handlerWithRequest(request, delegate, priority, id);
    if (handler == nullptr) {
        return -1;
    }
    handler->retain();
    addPendingRequest(handler);
    return id;
}

long long CHttpManager::startAsyncDownload(CHttpRequest* request, const std::string& path, bool resume,
                                           IHttpDownloaderDelegate* delegate, IHttpTransfer::Priority priority) {
    uint64_t offset = 0;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->fileExists(path)) {
        if (resume) {
            offset = static_cast<uint64_t>(std::max<int64_t>(0, files->getFileSize(path)));
        } else {
            files->removeFile(path);
        }
    }
    const long long id = m_nextTransferId++;
    CHttpDownloader* downloader = CHttpDownloader::create(request, path, offset, delegate, priority, id);
    if (downloader == nullptr) {
        return -1;
    }
    downloader->retain();
    addPendingRequest(downloader);
    return id;
}

void CHttpManager::lockMutex() {
    if (!m_inUpdate) {
        m_managerMutex.lock();
    }
}

void CHttpManager::unlockMutex() {
    if (!m_inUpdate) {
        m_managerMutex.unlock();
    }
}

void CHttpManager::addPendingRequest(IHttpTransfer* transfer) {
    if (transfer == nullptr) {
        return;
    }
    lockMutex();
    m_pendingTransfers.push_back(transfer);
    std::push_heap(m_pendingTransfers.begin(), m_pendingTransfers.end(), IHttpTransferOrder());
    unlockMutex();
    wakeWorker();
}

bool CHttpManager::cancelTransfer(long long id) {
    bool found = false;
    lockMutex();
    for (auto& slot : m_curlTransfers) {
        const CurlTransfer::State state = slot->getState();
        IHttpTransfer* transfer = slot->getTransfer();
        if (state >= CurlTransfer::STATE_FINISHED || transfer == nullptr) {
            continue;
        }
        if (transfer->getTransferId() == id) {
            found = slot->requestCancel();
            break;
        }
    }
    if (!found) {
        // A queued transfer is dropped and answered like a cancelled running one, rather than
        // being left to run later for a caller who no longer wants it.
        auto it = std::find_if(m_pendingTransfers.begin(), m_pendingTransfers.end(),
                               [id](const IHttpTransfer* transfer) { return transfer->getTransferId() == id; });
        if (it != m_pendingTransfers.end()) {
            IHttpTransfer* transfer = *it;
            m_pendingTransfers.erase(it);
            std::make_heap(m_pendingTransfers.begin(), m_pendingTransfers.end(), IHttpTransferOrder());
            // Never started, so no worker can reach it: its clean-up runs here.
            transfer->cleanupCurlEasy(nullptr, -1);
            m_cancelledTransfers.push_back(transfer);
            found = true;
        }
    }
    unlockMutex();
    if (found) {
        wakeWorker();
    }
    return found;
}

bool CHttpManager::setTransferPriority(long long id, IHttpTransfer::Priority priority) {
    bool found = false;
    lockMutex();
    for (IHttpTransfer* transfer : m_pendingTransfers) {
        if (transfer->getTransferId() == id) {
            transfer->setPriority(priority);
            std::make_heap(m_pendingTransfers.begin(), m_pendingTransfers.end(), IHttpTransferOrder());
            found = true;
            break;
        }
    }
    unlockMutex();
    if (found) {
        wakeWorker();
    }
    return found;
}

void CHttpManager::end() {
    lockMutex();
    m_ended = true;
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    }
    for (IHttpTransfer* transfer : m_pendingTransfers) {
        transfer->release();
    }
    m_pendingTransfers.clear();
    for (IHttpTransfer* transfer : m_cancelledTransfers) {
        transfer->release();
    }
    m_cancelledTransfers.clear();
    for (auto& slot : m_curlTransfers) {
        slot->requestCancel();
    }
    unlockMutex();
    wakeWorker();
}

size_t CHttpManager::getSlotCount() {
    lockMutex();
    const size_t count = m_curlTransfers.size();
    unlockMutex();
    return count;
}

size_t CHttpManager::getPendingCount() {
    lockMutex();
    const size_t count = m_pendingTransfers.size();
    unlockMutex();
    return count;
}

int CHttpManager::getRunningTransferCount() {
    lockMutex();
    const int count = m_runningTransfers;
    unlockMutex();
    return count;
}

void CHttpManager::update(float) {
    m_inUpdate = true;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        std::vector<IHttpTransfer*> cancelled;
        cancelled.swap(m_cancelledTransfers);
        for (IHttpTransfer* transfer : cancelled) {
            if (!m_ended) {
                transfer->mainThreadFinish();
            }
            transfer->release();
        }
        // Delegates may queue, cancel or reprioritise transfers from here (m_inUpdate lets them
        // skip the mutex this update holds); only the worker changes the slot list.
        for (size_t i = 0; i < m_curlTransfers.size() && !m_ended; ++i) {
            CurlTransfer* slot = m_curlTransfers[i].get();
            const CurlTransfer::State state = slot->getState();
            IHttpTransfer* transfer = slot->getTransfer();
            if (state == CurlTransfer::STATE_FINISHED) {
                if (transfer != nullptr) {
                    transfer->mainThreadFinish();
                }
                const bool retire = m_curlTransfers.size() > static_cast<size_t>(kMaxCurlTransfers);
                slot->requestComplete(retire);
                wake = wake || retire;
            } else if (state == CurlTransfer::STATE_RUNNING && transfer != nullptr) {
                transfer->mainThreadUpdate();
            }
        }
        wake = wake || canStartPending();
    }
    m_inUpdate = false;
    if (wake) {
        wakeWorker();
    }
}

bool CHttpManager::canStartPending() const {
    if (m_pendingTransfers.empty()) {
        return false;
    }
    return m_pendingTransfers.front()->getPriority() == IHttpTransfer::PRIORITY_HIGH ||
           m_runningTransfers < m_maxConcurrentTransfers;
}

void CHttpManager::curlLoop() {
    CURLM* multi = multiOf(m_curlMulti);
    if (multi == nullptr) {
        // Without a multi handle nothing can run; polling a null handle would spin.
        engine::log(engine::LogLevel::Error, kTag, "libcurl multi handle could not be created: no transfer will run");
        return;
    }
    while (!m_stopRequested.load()) {
        m_workerPasses.fetch_add(1);
        {
            std::lock_guard<std::mutex> lock(m_managerMutex);
            enqueueTransfers();
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        bool startable = false;
        {
            std::lock_guard<std::mutex> lock(m_managerMutex);
            processTransferResults();
            startable = canStartPending();
        }
        if (m_stopRequested.load()) {
            break;
        }
        if (startable) {
            continue;  // a slot just became free for a waiting transfer
        }
        curl_multi_poll(multi, nullptr, 0, running > 0 ? kActivePollMs : kIdlePollMs, nullptr);
    }
}

void CHttpManager::enqueueTransfers() {
    for (auto it = m_curlTransfers.begin(); it != m_curlTransfers.end();) {
        const CurlTransfer::State state = (*it)->getState();
        if (state == CurlTransfer::STATE_RETIRED) {
            it = m_curlTransfers.erase(it);
            continue;
        }
        if (state == CurlTransfer::STATE_CANCEL_REQUESTED && (*it)->finish(-1, m_curlMulti)) {
            --m_runningTransfers;
        }
        ++it;
    }
    const IHttpTransferOrder order;
    while (!m_pendingTransfers.empty() && m_pendingTransfers.front()->getPriority() == IHttpTransfer::PRIORITY_HIGH) {
        std::pop_heap(m_pendingTransfers.begin(), m_pendingTransfers.end(), order);
        IHttpTransfer* transfer = m_pendingTransfers.back();
        m_pendingTransfers.pop_back();
        enqueueTransfer(transfer);
    }
    while (!m_pendingTransfers.empty() && m_runningTransfers < m_maxConcurrentTransfers) {
        std::pop_heap(m_pendingTransfers.begin(), m_pendingTransfers.end(), order);
        IHttpTransfer* transfer = m_pendingTransfers.back();
        m_pendingTransfers.pop_back();
        enqueueTransfer(transfer);
    }
}

void CHttpManager::enqueueTransfer(IHttpTransfer* transfer) {
    CurlTransfer* slot = nullptr;
    for (auto& candidate : m_curlTransfers) {
        if (candidate->getState() == CurlTransfer::STATE_IDLE) {
            slot = candidate.get();
            break;
        }
    }
    if (slot == nullptr) {
        m_curlTransfers.push_back(std::make_unique<CurlTransfer>());
        slot = m_curlTransfers.back().get();
    }
    if (slot->enqueue(transfer, m_curlMulti)) {
        ++m_runningTransfers;
    }
}

void CHttpManager::processTransferResults() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(m_curlMulti), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Read before finish() removes the handle, which invalidates the message.
        CURL* easy = message->easy_handle;
        const int result = static_cast<int>(message->data.result);
        for (auto& slot : m_curlTransfers) {
            if (slot->getCurlEasy() == easy) {
                if (slot->finish(result, m_curlMulti)) {
                    --m_runningTransfers;
                }
                break;
            }
        }
    }
}

std::string CHttpManager::urlEscape(const std::string& text) {
    http_detail::ensureCurlGlobalInit();
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        return std::string();
    }
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) {
        return std::string();
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

namespace {

bool writeWholeFile(const std::string& path, const engine::Bytes& data) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), file) == data.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool CHttpManager::unzipFile(const std::string& zipPath, const std::string& destination) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::openFile(zipPath);
    if (archive == nullptr || archive->firstEntryName().empty()) {
        engine::log(engine::LogLevel::Error, kTag, "unzip: '%s' is empty or unreadable; removed", zipPath.c_str());
        archive.reset();
        files->removeFile(zipPath);
        return false;
    }

    std::string dir = files->getWritablePath();
    if (!destination.empty()) {
        std::optional<std::string> joined = engine::FileUtils::joinUnder(dir, destination);
        if (!joined) {
            engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': destination '%s' leaves the writable path",
                        zipPath.c_str(), destination.c_str());
            return false;
        }
        dir = *joined;
    }
    if (dir.back() != '/') {
        dir += '/';
    }

    // Every name is checked before anything is written, so a hostile archive writes nothing.
    struct Target {
        std::string path;
        std::string temporary;
    };
    std::vector<std::string> names = archive->entryNames();
    for (const std::string& name : names) {
        std::optional<std::string> path = engine::ZipArchive::isSafeEntryName(name)
                                              ? engine::FileUtils::joinUnder(dir, name)
                                              : std::nullopt;
        if (!path || *path == dir) {
            engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': unsafe entry name '%s'; nothing unpacked",
                        zipPath.c_str(), name.c_str());
            return false;
        }
    }
    if (!files->createDirectory(dir)) {
        engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': cannot create '%s'", zipPath.c_str(), dir.c_str());
        return false;
    }

    std::vector<Target> targets;
    std::unordered_map<std::string, size_t> targetByPath;
    auto discardTemporaries = [&targets] {
        for (const Target& target : targets) {
            std::remove(target.temporary.c_str());
        }
    };
    bool first = true;
    while (true) {
        const std::string name = first ? archive->firstEntryName() : archive->nextEntryName();
        first = false;
        if (name.empty()) {
            break;
        }
        const std::string path = *engine::FileUtils::joinUnder(dir, name);
        if (engine::ZipArchive::isDirectoryName(name)) {
            if (!files->createDirectory(path)) {
                engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': cannot create directory '%s'",
                            zipPath.c_str(), name.c_str());
                discardTemporaries();
                return false;
            }
            continue;
        }
        engine::Bytes data;
        if (!archive->readCurrentEntry(data)) {
            engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': entry '%s' cannot be read; nothing unpacked",
                        zipPath.c_str(), name.c_str());
            discardTemporaries();
            return false;
        }
        auto known = targetByPath.find(path);
        if (known == targetByPath.end()) {
            known = targetByPath.emplace(path, targets.size()).first;
            targets.push_back({path, path + ".unzip-part"});
        }
        const Target& target = targets[known->second];
        const std::string parent = parentOf(path);
        if ((!parent.empty() && !files->createDirectory(parent)) || !writeWholeFile(target.temporary, data)) {
            engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': entry '%s' cannot be written; nothing unpacked",
                        zipPath.c_str(), name.c_str());
            discardTemporaries();
            return false;
        }
    }

    bool complete = true;
    for (const Target& target : targets) {
        if (complete && std::rename(target.temporary.c_str(), target.path.c_str()) == 0) {
            continue;
        }
        if (complete) {
            engine::log(engine::LogLevel::Error, kTag, "unzip: '%s': cannot move '%s' into place", zipPath.c_str(),
                        target.path.c_str());
        }
        complete = false;
        std::remove(target.temporary.c_str());
    }
    return complete;
}
