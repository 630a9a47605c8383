#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/http/IHttpRequestHandlerDelegate.h"

class LevelConfigModel;

// Keeps a game's jackpot definition current in "ModuleLevelConfig/Jackpot<id>.json", fetched
// again when the record's update stamp differs from the one stored at the last write. A body is
// stored only when it parses as JSON, byte for byte, by temporary file and rename, and the
// marker follows the file, so a failed fetch or write keeps the old file. Created on the heap by
// the catalogue, it owns itself and deletes itself right after its one callback. Main thread only.
class LevelJackpotJsonDownloader : public IHttpRequestHandlerDelegate {
public:
    using Callback = std::function<void(int levelId, bool success)>;

    static constexpr const char* kMarkerPrefix = "Level_Jackpot_json_";
    static constexpr int kRequestTimeout = 300;

    LevelJackpotJsonDownloader(std::shared_ptr<LevelConfigModel> record, Callback callback);
    LevelJackpotJsonDownloader(const LevelJackpotJsonDownloader&) = delete;
    LevelJackpotJsonDownloader& operator=(const LevelJackpotJsonDownloader&) = delete;

    // Once, right after construction. Without a fetch to do the callback has run and the
    // downloader is gone.
    void downloadLevelJackpotJson();
    // The record has a jackpot URL and the file is missing or older than the record.
    bool isDownloadNeeded() const;

    // writable + "ModuleLevelConfig/Jackpot" + id + ".json".
    static std::string getLevelJackpotJsonFileNameWithPath(int levelId);

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;
    // Shutdown took the transfer manager first: no result will come, and nobody waits for one.
    void onTransferManagerGone() override { delete this; }

private:
    ~LevelJackpotJsonDownloader() override;

    bool store(CHttpRequestHandler* handler) const;
    void finish(bool success);

    std::shared_ptr<LevelConfigModel> m_levelConfigModel;
    Callback m_callback;
    HttpSelfOwnership m_selfOwnership{this};
};
