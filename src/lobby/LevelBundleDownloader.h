#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "services/http/IHttpDownloaderDelegate.h"
#include "services/http/IHttpTransfer.h"

class CHttpManager;
class CHttpRequest;
class LevelConfigModel;

// Fetches one game's bundle: up to six zip parts, each downloaded as "archive.zip" into its own
// folder below "ModuleLevelConfig/Level<id>/" and unpacked there. Progress is counted in whole
// parts ("LEVEL_BUNDLE_DOWNLOAD_PROGRESS_EVENT" while parts still run), the result goes once to
// the callback, and the bundle version is stored only when every part requested arrived and the
// bundle check (when one is set) reads the bundle whole. A bundle the check refuses is a failed
// download: its folder goes and no version stays stored, so the game offers the download again.
//
// Created on the heap by the catalogue, it owns itself and deletes itself right after its
// callback, which may come inside downloadLevelBundle when nothing needs fetching. A failed part
// does not stop the others; nothing retries here. Main thread only.
class LevelBundleDownloader : public IHttpDownloaderDelegate {
public:
    using Callback = std::function<void(int levelId, bool success)>;
    // Reads an arrived bundle; empty when it reads whole, else the refused file and the reason.
    using BundleCheck = std::function<std::string(int levelId)>;

    static constexpr const char* kBundleVersionKeyPrefix = "LEVEL_BUNDLE_VERSION_";
    // -1 when never stored; the catalogue stores -2 to mark a bundle for a new fetch.
    static constexpr int kNeverStoredVersion = -1;
    static constexpr const char* kProgressEvent = "LEVEL_BUNDLE_DOWNLOAD_PROGRESS_EVENT";
    static constexpr const char* kArchiveName = "archive.zip";
    static constexpr int kRequestTimeout = 300;

    // The user data of the progress event, alive during the dispatch only.
    struct Progress {
        int32_t levelId;
        int32_t pendingDownloads;
        int32_t requestedDownloads;
    };

    LevelBundleDownloader(std::shared_ptr<LevelConfigModel> record, Callback callback, CHttpManager* httpManager,
                          IHttpTransfer::Priority priority);
    LevelBundleDownloader(const LevelBundleDownloader&) = delete;
    LevelBundleDownloader& operator=(const LevelBundleDownloader&) = delete;

    // Once, right after construction. Without a fetch to do the callback has run (success) and
    // the downloader is gone when this returns.
    void downloadLevelBundle(bool updateOnly);
    // Moves this game's transfers that still wait in the queue; running or ended ones stay.
    void setDownloadPriority(IHttpTransfer::Priority priority);

    // The stored version differs from the record's, a never stored bundle included.
    static bool isUpdateNeeded(const LevelConfigModel& record);
    // No bundle of the game was ever stored.
    static bool isDownloadNeeded(const LevelConfigModel& record);
    static int getStoredBundleVersion(int levelId);
    // The check every later arrival goes through, set by its owner (the level loading); the last
    // one set counts. Clearing takes it away only while the owner's is the one set.
    static void setBundleCheck(const void* owner, BundleCheck check);
    static void clearBundleCheck(const void* owner);

    void onDownloadProgress(CHttpDownloader* downloader) override;
    void onDowloadFailed(CHttpDownloader* downloader) override;
    void onDownloadFinish(CHttpDownloader* downloader) override;
    // Shutdown took the transfer manager first: no result will come, and nobody waits for one.
    void onTransferManagerGone() override { delete this; }

private:
    ~LevelBundleDownloader() override;

    void downloadLevelBundleGfxResources();
    void downloadLevelBundleCommonResources();
    void downloadLevelBundleSfxResources();
    void downloadLevelBundleBonusGfxResources();
    void downloadLevelBundleBonusCommonResources();
    void downloadLevelBundleBonusSfxResources();
    void requestPart(const std::string& url, const char* tag);
    void startDownload(CHttpRequest* request);
    // The part's folder relative to the writable path, from the level id and the tag only.
    std::string getDownloadDirectory(CHttpRequest* request) const;
    bool hasBonusGame() const;
    // Progress while parts run; at the last end the result, the callback and the deletion.
    void sendCallback(bool fromFinish);
    // True when the arrived bundle may count; otherwise its folder and stored version are gone.
    bool acceptArrivedBundle();
    void synchLocalVersionToUserDefaults();
    void postDownloadTimeEvent();

    std::shared_ptr<LevelConfigModel> m_levelConfigModel;
    Callback m_callback;
    // The tags of the parts asked for and of those unpacked; the bundle is whole when they match.
    std::set<std::string> m_requestedParts;
    std::set<std::string> m_arrivedParts;
    int32_t m_pendingDownloads = 0;
    int32_t m_requestedDownloads = 0;
    double m_downloadStartTime = 0;
    CHttpManager* m_httpManager;
    IHttpTransfer::Priority m_priority;
    std::vector<long long> m_transferIds;
    HttpSelfOwnership m_selfOwnership{this};
};
