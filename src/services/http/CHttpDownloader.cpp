#include "services/http/CHttpDownloader.h"

#include <curl/curl.h>

#include <filesystem>
#include <new>
#include <type_traits>

#include "commonui/GameCommonSettings.h"
#include "engine/base/Log.h"
#include "services/http/CHttpRequest.h"
#include "services/http/CurlOptions.h"
#include "services/http/HttpLogTag.h"
#include "services/http/IHttpDownloaderDelegate.h"

static_assert(std::is_same_v<curl_off_t, int64_t>, "xferInfo takes libcurl's offsets as int64_t");

namespace {

constexpr long kDownloadTimeout = 180;
constexpr long kDownloadConnectTimeout = 60;

size_t writeWithFwrite(const char* data, size_t bytes, std::FILE* file) {
    return std::fwrite(data, 1, bytes, file);
}

std::atomic<CHttpDownloader::FileWriter> s_fileWriter{&writeWithFwrite};

}  // namespace

void CHttpDownloader::setFileWriter(FileWriter writer) {
    s_fileWriter.store(writer != nullptr ? writer : &writeWithFwrite);
}

std::string CHttpDownloader::temporaryPathFor(const std::string& path) {
    return path + ".part";
}

CHttpDownloader* CHttpDownloader::create(CHttpRequest* request, const std::string& path, uint64_t resumeOffset,
                                         IHttpDownloaderDelegate* delegate, Priority priority, long long transferId) {
    auto* downloader = new (std::nothrow) CHttpDownloader(path, resumeOffset, delegate, priority, transferId);
    if (downloader == nullptr) {
        return nullptr;
    }
    downloader->setRequest(request);
    downloader->autorelease();
    return downloader;
}

CHttpDownloader::CHttpDownloader(const std::string& path, uint64_t resumeOffset, IHttpDownloaderDelegate* delegate,
                                 Priority priority, long long transferId)
    : IHttpTransfer(priority, transferId),
      m_delegate(delegate),
      m_path(path),
      m_temporaryPath(temporaryPathFor(path)),
      m_resumeOffset(resumeOffset),
      m_maxBytes(static_cast<uint64_t>(GameCommonSettings::kDefaultMaxDownloadBytes)) {
    m_error.reserve(kErrorBufferSize);
}

CHttpDownloader::~CHttpDownloader() {
    closeFile();
}

void CHttpDownloader::setRequest(CHttpRequest* request) { m_request = request; }

float CHttpDownloader::getProgress() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_progress;
}

void CHttpDownloader::setProgress(float progress) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (progress != m_progress) {
        m_progress = progress;
        m_progressChanged.store(true);
    }
}

std::string CHttpDownloader::getError() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

CHttpDownloader::ECompleteState CHttpDownloader::getCompleteState() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_completeState;
}

void CHttpDownloader::setCompleteState(ECompleteState state) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_completeState = state;
}

int CHttpDownloader::getResponseCode() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_responseCode;
}

void CHttpDownloader::setResponseCode(int code) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_responseCode = code;
}

void CHttpDownloader::closeFile() {
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void CHttpDownloader::setupCurlEasy(void* handle) {
    std::error_code error;
    if (m_resumeOffset > 0 && !std::filesystem::exists(m_temporaryPath, error) &&
        std::filesystem::is_regular_file(m_path, error)) {
        std::filesystem::rename(m_path, m_temporaryPath, error);
        m_partialUnderTarget = !error;
    }
    // Appending keeps the bytes already there in front of the resumed part.
    m_file = std::fopen(m_temporaryPath.c_str(), m_resumeOffset == 0 ? "wb" : "ab");
    if (m_file == nullptr) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "download target '%s' cannot be opened", m_path.c_str());
        // No option is set: the handle has no URL, libcurl fails it and it is delivered as failed.
        setCompleteState(COMPLETE_FILE_ERROR);
        return;
    }
    m_fileOpened = true;
    CURL* easy = static_cast<CURL*>(handle);
    if (easy == nullptr || m_request == nullptr) {
        closeFile();
        discardFailedBytes();
        setCompleteState(COMPLETE_FAILED);
        return;
    }
    m_curlEasy = easy;
    const std::string& url = m_request->getUrl();
    m_curlMessage[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_curlMessage);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kDownloadTimeout);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kDownloadConnectTimeout);
    curl_easy_setopt(easy, CURLOPT_HEADER, 0L);
    curl_easy_setopt(easy, CURLOPT_FILETIME, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CHttpDownloader::curlWriter);
    http_detail::applyCommonCurlOptions(easy, url, m_request->getLowSpeedTimeout());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CHttpDownloader::xferInfo);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(m_resumeOffset));
    // An announced length past the limit ends the transfer before a byte is written; the writer
    // holds the limit for answers that announce nothing or less than they send.
    const uint64_t room = m_maxBytes > m_resumeOffset ? m_maxBytes - m_resumeOffset : 0;
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, http_detail::curlSizeLimit(room));
}

bool CHttpDownloader::acceptsBody() const {
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(m_curlEasy), CURLINFO_RESPONSE_CODE, &code);
    return m_resumeOffset == 0 ? code == 200 : code == 206;
}

size_t CHttpDownloader::curlWriter(char* data, size_t size, size_t count, void* userData) {
    auto* self = static_cast<CHttpDownloader*>(userData);
    if (self == nullptr || self->m_file == nullptr) {
        return 0;  // libcurl aborts the transfer
    }
    const size_t bytes = size * count;
    if (!self->acceptsBody()) {
        // An error page (or a whole file sent in answer to a range request) is not the
        // content asked for: read it off the connection without keeping it, up to the limit.
        self->m_bytesDiscarded += bytes;
        if (self->m_bytesDiscarded > self->m_maxBytes) {
            self->m_overLimit = true;
            return 0;
        }
        return bytes;
    }
    const uint64_t held = self->m_resumeOffset + self->m_bytesWritten;
    if (held > self->m_maxBytes || bytes > self->m_maxBytes - held) {
        self->m_overLimit = true;
        return 0;
    }
    const size_t written = s_fileWriter.load()(data, bytes, self->m_file);
    self->m_bytesSinceFlush += written;
    self->m_bytesWritten += written;
    if (self->m_bytesSinceFlush > kFlushThreshold) {
        std::fflush(self->m_file);
        self->m_bytesSinceFlush = 0;
    }
    // A short write makes libcurl end the transfer with a write error.
    return written;
}

int CHttpDownloader::xferInfo(void* userData, int64_t total, int64_t now, int64_t, int64_t) {
    auto* self = static_cast<CHttpDownloader*>(userData);
    if (self == nullptr || self->m_delegate == nullptr || total <= 0) {
        return 0;
    }
    const auto offset = static_cast<float>(self->m_resumeOffset);
    self->setProgress((offset + static_cast<float>(now)) / (offset + static_cast<float>(total)));
    if (total == now) {
        double seconds = 0;
        curl_easy_getinfo(static_cast<CURL*>(self->m_curlEasy), CURLINFO_TOTAL_TIME, &seconds);
        engine::log(engine::LogLevel::Debug, kHttpLogTag, "GAME: %s = %f", "dowloadTime", seconds);
    }
    return 0;
}

void CHttpDownloader::discardFailedBytes() {
    if (!m_fileOpened) {
        return;  // never opened by this transfer: whatever is there is not ours
    }
    std::error_code error;
    if (m_resumeOffset == 0 || m_overLimit) {
        // Bytes of a file over its limit are no start for a resume either.
        std::filesystem::remove(m_temporaryPath, error);
    } else {
        std::filesystem::resize_file(m_temporaryPath, m_resumeOffset, error);
        if (!error && m_partialUnderTarget) {
            std::filesystem::rename(m_temporaryPath, m_path, error);
        }
    }
    if (error) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "failed download '%s' cannot be taken back: %s",
                    m_temporaryPath.c_str(), error.message().c_str());
    }
}

bool CHttpDownloader::moveIntoPlace(void* handle) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(m_temporaryPath, error);
    curl_off_t announced = -1;
    curl_easy_getinfo(static_cast<CURL*>(handle), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    const uint64_t expected = m_resumeOffset + m_bytesWritten;
    if (error || size != expected || (announced >= 0 && m_bytesWritten > 0 && uint64_t(announced) != m_bytesWritten)) {
        engine::log(engine::LogLevel::Error, kHttpLogTag,
                    "download '%s' is incomplete: %llu bytes on disk, %llu expected, %lld announced",
                    m_path.c_str(), static_cast<unsigned long long>(error ? 0 : size),
                    static_cast<unsigned long long>(expected), static_cast<long long>(announced));
        return false;
    }
    std::filesystem::rename(m_temporaryPath, m_path, error);
    if (error) {
        engine::log(engine::LogLevel::Error, kHttpLogTag, "download '%s' cannot be moved into place: %s", m_path.c_str(),
                    error.message().c_str());
        return false;
    }
    return true;
}

void CHttpDownloader::cleanupCurlEasy(void* handle, int result) {
    if (m_file != nullptr) {
        // A failed close may have lost buffered bytes: the file is not what was received.
        if (std::fclose(m_file) != 0 && result == 0) {
            result = CURLE_WRITE_ERROR;
        }
        m_file = nullptr;
    }
    if (m_overLimit || result == CURLE_FILESIZE_EXCEEDED) {
        m_overLimit = true;
        result = CURLE_FILESIZE_EXCEEDED;
        engine::log(engine::LogLevel::Warn, kHttpLogTag, "download of %s is over the limit of %llu bytes",
                    m_request != nullptr ? m_request->getUrl().c_str() : "",
                    static_cast<unsigned long long>(m_maxBytes));
    }
    bool success = false;
    int code = 0;
    if (result == 0 && handle != nullptr) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(handle), CURLINFO_RESPONSE_CODE, &status);
        code = static_cast<int>(status);
        // With an offset, 200 without a body is libcurl's "already complete" answer.
        success = m_resumeOffset == 0 ? code == 200 : (code == 206 || (code == 200 && m_bytesWritten == 0));
        if (success && !moveIntoPlace(handle)) {
            success = false;
            result = CURLE_WRITE_ERROR;
        }
    }
    if (!success) {
        discardFailedBytes();
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (result != 0) {
        engine::log(engine::LogLevel::Warn, kHttpLogTag, "download of %s failed: %d %s",
                    m_request != nullptr ? m_request->getUrl().c_str() : "", result,
                    result == -1 ? "(cancelled)" : m_curlMessage);
        m_error = std::to_string(result);
        m_completeState = COMPLETE_FAILED;
        return;
    }
    m_responseCode = code;
    m_completeState = success ? COMPLETE_SUCCESS : COMPLETE_FAILED;
    if (success && m_delegate != nullptr && m_progress != 1.0f) {
        m_progress = 1.0f;
        m_progressChanged.store(true);
    }
}

void CHttpDownloader::mainThreadUpdate() {
    if (m_delegate == nullptr || getCompleteState() != COMPLETE_NONE) {
        return;
    }
    if (m_progressChanged.exchange(false)) {
        m_delegate->onDownloadProgress(this);
    }
}

void CHttpDownloader::mainThreadFinish() {
    if (m_delegate == nullptr) {
        return;
    }
    switch (getCompleteState()) {
        case COMPLETE_SUCCESS:
            m_delegate->onDownloadFinish(this);
            break;
        case COMPLETE_FAILED:
        case COMPLETE_FILE_ERROR:
            m_delegate->onDowloadFailed(this);
            break;
        case COMPLETE_NONE:
            break;
    }
}
