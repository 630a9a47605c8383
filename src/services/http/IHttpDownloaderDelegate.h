#pragma once

#include "services/http/IHttpTransferDelegate.h"

class CHttpDownloader;

// Told on the main thread how a file download goes.
class IHttpDownloaderDelegate : public IHttpTransferDelegate {
public:
    ~IHttpDownloaderDelegate() override = default;
    virtual void onDownloadProgress(CHttpDownloader* downloader) = 0;
    virtual void onDowloadFailed(CHttpDownloader* downloader) = 0;
    virtual void onDownloadFinish(CHttpDownloader* downloader) = 0;
};
