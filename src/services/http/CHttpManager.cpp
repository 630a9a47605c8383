#include "services/http/CHttpManager.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "commonui/CommonModule.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/ScratchFolder.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ZipArchive.h"
#include "services/http/CHttpDownloader.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CHttpRequestHandler.h"
#include "services/http/CurlOptions.h"
#include "services/http/CurlTransfer.h"
#include "services/http/HttpLogTag.h"
#include "services/http/IHttpTransferDelegate.h"
#include "services/http/IHttpTransferOrder.h"
#include "services/http/UnpackJournal.h"

namespace {

constexpr const char* kUpdateKey = "CHttpManager::update";
// While transfers run the worker still wakes this often, on top of socket activity and
// libcurl's own timers; with nothing running it waits longer. Queueing, cancelling and
// stopping wake it at once.
constexpr int kActivePollMs = 100;
constexpr int kIdlePollMs = 1000;

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

std::atomic<bool> g_oneTransferAtATime{false};
std::atomic<uint64_t> g_queuedTransfers{0};  // raised under the manager's mutex as a transfer is queued

}  // namespace

void CHttpManager::destroyInstance() {
    if (CHttpManager* manager = existingInstance()) {
        manager->stopWorker();
        manager->dropEverything();
    }
    Singleton<CHttpManager>::destroyInstance();
}

void CHttpManager::setOneTransferAtATime(bool oneAtATime) { g_oneTransferAtATime.store(oneAtATime); }

bool CHttpManager::isOneTransferAtATime() { return g_oneTransferAtATime.load(); }

uint64_t CHttpManager::getQueuedTransferCount() { return g_queuedTransfers.load(std::memory_order_acquire); }

void CHttpManager::recoverInterruptedUnpacks() {
    UnpackJournal::recoverAll(withoutTrailingSlash(engine::FileUtils::getInstance()->getWritablePath()));
}

CHttpManager::CHttpManager() {
    // Before anything is downloaded or read from a level folder, an unpack that a stopped run
    // left half-way is finished or put back.
    recoverInterruptedUnpacks();
    http_detail::ensureCurlGlobalInit();
    const int limit = CommonModule::getMaxConcurrentTransfers();
    m_maxConcurrentTransfers = limit <= 0 ? INT_MAX : limit;
    const auto sizeLimit = [](int64_t bytes, int64_t fallback) { return static_cast<uint64_t>(bytes > 0 ? bytes : fallback); };
    m_maxResponseBytes = sizeLimit(CommonModule::getMaxResponseBytes(), GameCommonSettings::kDefaultMaxResponseBytes);
    m_maxDownloadBytes = sizeLimit(CommonModule::getMaxDownloadBytes(), GameCommonSettings::kDefaultMaxDownloadBytes);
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
    signalIdleChange();
}

void CHttpManager::dropEverything() {
    // The worker has stopped: everything below runs on the main thread alone.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    }
    // Each delegate that owns itself and has an undelivered transfer is told once, after all
    // were dropped: it would otherwise wait for a result forever.
    std::vector<IHttpTransferDelegate*> delegates;
    const auto drop = [&delegates](IHttpTransfer* transfer) {
        IHttpTransferDelegate* delegate = transfer->getTransferDelegate();
        if (delegate != nullptr && std::find(delegates.begin(), delegates.end(), delegate) == delegates.end()) {
            delegates.push_back(delegate);
        }
        transfer->release();
    };
    for (auto& slot : m_curlTransfers) {
        // Closes files and frees header lists of transfers still running; nothing is delivered.
        slot->finish(-1, m_curlMulti);
        if (IHttpTransfer* transfer = slot->getTransfer()) {
            slot->setTransfer(nullptr);
            drop(transfer);
        }
    }
    m_curlTransfers.clear();
    for (IHttpTransfer* transfer : m_pendingTransfers) {
        drop(transfer);
    }
    m_pendingTransfers.clear();
    for (IHttpTransfer* transfer : m_cancelledTransfers) {
        drop(transfer);
    }
    m_cancelledTransfers.clear();
    for (IHttpTransferDelegate* delegate : delegates) {
        if (HttpSelfOwnership::isLive(delegate)) {
            delegate->onTransferManagerGone();
        }
    }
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
    handler->setMaxResponseBytes(m_maxResponseBytes);
    handler->retain();
    addPendingRequest(handler);
    return id;
}

long long CHttpManager::startAsyncDownload(CHttpRequest* request, const std::string& path, bool resume,
                                           IHttpDownloaderDelegate* delegate, IHttpTransfer::Priority priority) {
    uint64_t offset = 0;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string temporary = CHttpDownloader::temporaryPathFor(path);
    if (!resume) {
        for (const std::string& stale : {temporary, path}) {
            if (files->fileExists(stale)) {
                files->removeFile(stale);
            }
        }
    } else {
        // The temporary holds the bytes of an interrupted download; a file under the final name
        // alone is a partial one that an older build left there.
        const std::string& partial = files->fileExists(temporary) ? temporary : path;
        if (files->fileExists(partial)) {
            offset = static_cast<uint64_t>(std::max<int64_t>(0, files->getFileSize(partial)));
        }
        if (offset >= m_maxDownloadBytes) {
            // Bytes already at the limit can only grow past it: the download starts afresh.
            files->removeFile(partial);
            offset = 0;
        }
    }
    const long long id = m_nextTransferId++;
    CHttpDownloader* downloader = CHttpDownloader::create(request, path, offset, delegate, priority, id);
    if (downloader == nullptr) {
        return -1;
    }
    downloader->setMaxBytes(m_maxDownloadBytes);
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
    g_queuedTransfers.fetch_add(1, std::memory_order_release);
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
        signalIdleChange();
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
    signalIdleChange();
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

bool CHttpManager::waitUntilIdle(std::chrono::steady_clock::duration timeout) {
    std::unique_lock<std::mutex> lock(m_managerMutex);
    if (isIdleLocked()) {
        return true;  // most calls: nothing in flight, and no clock read for a deadline
    }
    return m_idleChanged.wait_for(lock, timeout, [this] { return isIdleLocked(); });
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
            if (state != CurlTransfer::STATE_FINISHED && state != CurlTransfer::STATE_RUNNING) {
                continue;  // idle, retired or cancelled: nothing to hand over
            }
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
    if (isOneTransferAtATime()) {
        return m_runningTransfers == 0;
    }
    return m_pendingTransfers.front()->getPriority() == IHttpTransfer::PRIORITY_HIGH ||
           m_runningTransfers < m_maxConcurrentTransfers;
}

void CHttpManager::curlLoop() {
    CURLM* multi = multiOf(m_curlMulti);
    if (multi == nullptr) {
        // Without a multi handle nothing can run; polling a null handle would spin.
        engine::log(engine::LogLevel::Error, kHttpLogTag, "libcurl multi handle could not be created: no transfer will run");
        return;
    }
    while (!m_stopRequested.load()) {
        m_workerPasses.fetch_add(1);
        // The idle wait is woken only once the manager is idle: a wake-up while transfers still
        // run or wait would only put the waiting thread back to sleep.
        bool idle = false;
        {
            std::lock_guard<std::mutex> lock(m_managerMutex);
            enqueueTransfers();
            idle = isIdleLocked();
        }
        if (idle) {
            signalIdleChange();  // the transfers that were queued could not start
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        bool startable = false;
        {
            std::lock_guard<std::mutex> lock(m_managerMutex);
            processTransferResults();
            startable = canStartPending();
            idle = isIdleLocked();
        }
        if (idle) {
            signalIdleChange();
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
    const auto startNext = [this] {
        std::pop_heap(m_pendingTransfers.begin(), m_pendingTransfers.end(), IHttpTransferOrder());
        IHttpTransfer* transfer = m_pendingTransfers.back();
        m_pendingTransfers.pop_back();
        enqueueTransfer(transfer);
    };
    if (isOneTransferAtATime()) {
        // The next one starts as this pass finds none running; one that cannot start has ended too.
        while (!m_pendingTransfers.empty() && m_runningTransfers == 0) {
            startNext();
        }
        return;
    }
    while (!m_pendingTransfers.empty() && m_pendingTransfers.front()->getPriority() == IHttpTransfer::PRIORITY_HIGH) {
        startNext();
    }
    while (!m_pendingTransfers.empty() && m_runningTransfers < m_maxConcurrentTransfers) {
        startNext();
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

bool isUnder(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// Creates the folders from below `root` down to `path` (both without a trailing slash) that are
// missing, one by one, noting each in `created`; false when one cannot be made or a file is there.
bool makeFolders(const std::string& root, const std::string& path, std::vector<std::string>& created) {
    if (!isUnder(path, root)) {
        return false;
    }
    std::error_code error;
    size_t at = root.size();
    while (at < path.size()) {
        const size_t end = std::min(path.find('/', at + 1), path.size());
        const std::string folder = path.substr(0, end);
        at = end;
        const auto status = std::filesystem::symlink_status(folder, error);
        if (std::filesystem::is_directory(status)) {
            continue;
        }
        if (std::filesystem::exists(status) || !std::filesystem::create_directory(folder, error)) {
            return false;
        }
        created.push_back(folder);
    }
    return true;
}

// A fresh private folder beside the writable files for one unpack (a rename into place stays on
// one file system), whose name no target of the unpack shares; it goes with everything left in
// it when the unpack ends, however it ends. Null when none can be made.
std::unique_ptr<engine::ScratchFolder> makeStagingFolder(const std::string& root, const std::string& destination,
                                                         const std::vector<std::string>& targets) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto folder = std::make_unique<engine::ScratchFolder>(UnpackJournal::kStagingPrefix, root);
        if (folder->path().empty()) {
            return nullptr;
        }
        const std::string path = withoutTrailingSlash(folder->path());
        const bool clashes = isUnder(destination, path) ||
                             std::any_of(targets.begin(), targets.end(),
                                         [&](const std::string& target) { return isUnder(target, path); });
        if (!clashes) {
            return folder;
        }
    }
    return nullptr;
}

}  // namespace

bool CHttpManager::unzipFile(const std::string& zipPath, const std::string& destination) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::unique_ptr<engine::ZipArchive> archive = engine::ZipArchive::openFile(zipPath);
    if (archive == nullptr || archive->firstEntryName().empty()) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s' is empty, unreadable or over the limits; removed",
                    zipPath.c_str());
        archive.reset();
        files->removeFile(zipPath);
        return false;
    }

    const std::string root = withoutTrailingSlash(files->getWritablePath());
    std::string dir = root;
    if (!destination.empty()) {
        std::optional<std::string> joined = engine::FileUtils::joinUnder(root, destination);
        if (!joined) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': destination '%s' leaves the writable path",
                        zipPath.c_str(), destination.c_str());
            return false;
        }
        dir = withoutTrailingSlash(*joined);
    }

    // Every name is checked before anything is written, so a hostile archive writes nothing.
    std::vector<std::string> targets;
    for (const std::string& name : archive->entryNames()) {
        std::optional<std::string> path = engine::ZipArchive::isSafeEntryName(name)
                                              ? engine::FileUtils::joinUnder(dir, name)
                                              : std::nullopt;
        if (!path || withoutTrailingSlash(*path) == dir) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': unsafe entry name '%s'; nothing unpacked",
                        zipPath.c_str(), name.c_str());
            return false;
        }
        targets.push_back(withoutTrailingSlash(*path));
    }

    // Entries are written under a private folder first, where no entry's name can meet a
    // temporary of another, and move into place only once every one was read and written.
    const std::unique_ptr<engine::ScratchFolder> staging = makeStagingFolder(root, dir, targets);
    const std::string stagingPath = staging != nullptr ? withoutTrailingSlash(staging->path()) : "";
    const std::string stagedRoot = stagingPath + "/entries";
    std::vector<std::string> stagingFolders;
    if (stagingPath.empty() || !makeFolders(stagingPath, stagedRoot, stagingFolders)) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': no staging folder can be made under '%s'",
                    zipPath.c_str(), root.c_str());
        return false;
    }

    struct Item {
        std::string target;
        std::string staged;  // "" for a folder
    };
    std::vector<Item> items;
    std::unordered_map<std::string, size_t> itemByTarget;
    size_t index = 0;
    for (std::string name = archive->firstEntryName(); !name.empty(); name = archive->nextEntryName(), ++index) {
        const std::string& target = targets[index];
        const bool folder = engine::ZipArchive::isDirectoryName(name);
        auto known = itemByTarget.find(target);
        if (known != itemByTarget.end() && items[known->second].staged.empty() != folder) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': entry '%s' is both a folder and a file",
                        zipPath.c_str(), name.c_str());
            return false;
        }
        if (folder) {
            if (known == itemByTarget.end()) {
                itemByTarget.emplace(target, items.size());
                items.push_back({target, ""});
            }
            continue;
        }
        engine::Bytes data;
        if (!archive->readCurrentEntry(data)) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': entry '%s' cannot be read; nothing unpacked",
                        zipPath.c_str(), name.c_str());
            return false;
        }
        const std::string staged = stagedRoot + target.substr(dir.size());
        if (!makeFolders(stagedRoot, staged.substr(0, staged.find_last_of('/')), stagingFolders) ||
            !writeWholeFile(staged, data)) {
            engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': entry '%s' cannot be written; nothing unpacked",
                        zipPath.c_str(), name.c_str());
            return false;
        }
        if (known == itemByTarget.end()) {
            itemByTarget.emplace(target, items.size());
            items.push_back({target, staged});
        }
    }

    // The plan is on the disk before the first rename: a kill from here on is finished (or put
    // back) at the next start, so the destination is never left half old, half new.
    std::vector<UnpackJournal::Entry> entries;
    entries.reserve(items.size());
    for (const Item& item : items) {
        entries.push_back({item.target, item.staged});
    }
    UnpackJournal journal(root, stagingPath);
    if (!journal.begin(dir, entries)) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': cannot plan the move under '%s'; nothing unpacked",
                    zipPath.c_str(), dir.c_str());
        return false;
    }
    if (!journal.commit()) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "unzip: '%s': cannot move the entries into place; nothing unpacked",
                    zipPath.c_str());
        return false;
    }
    return true;
}
