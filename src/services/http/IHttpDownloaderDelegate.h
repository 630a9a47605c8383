#pragma once

class CHttpDownloader;

// Told on the main thread how a file download goes.
class IHttpDownloaderDelegate {
public:
    virtual ~IHttpDownloaderDelegate() = default;
    virtual void onDownloadProgress(CHttpDownloader* downloader) = 0;
    virtual void onDowloadFailed(CHttpDownloader* downloader) = 0;
    virtual void onDownloadFinish(CHttpDownloader* downloader) = 0;
};
