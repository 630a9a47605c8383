#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/http/IHttpRequestHandlerDelegate.h"

class LevelConfigModel;

// Keeps a game's lobby button graphics current in "ModuleLevelConfig/LevelParts_<id>/": either
// one picture (Base_Sprite.png) or a zip of button parts with its description file. The record's
// update stamp, stored as a marker of the kind written, tells whether a fetch is due.
//
// New graphics are written into a fresh folder beside the button folder and swapped in by rename
// once every file is written, so a failed fetch, a bad archive or a failed write leaves the old
// graphics and marker as they were. Created on the heap by the catalogue, it owns itself and
// deletes itself right after its one callback. Main thread only.
class LevelButtonDownloader : public IHttpRequestHandlerDelegate {
public:
    using Callback = std::function<void(int levelId, bool success)>;

    static constexpr const char* kPartsMarkerPrefix = "Level_Button_Parts_Graphics_";
    static constexpr const char* kPictureMarkerPrefix = "Level_Button_Graphics_";
    static constexpr int kRequestTimeout = 300;

    LevelButtonDownloader(std::shared_ptr<LevelConfigModel> record, Callback callback);
    LevelButtonDownloader(const LevelButtonDownloader&) = delete;
    LevelButtonDownloader& operator=(const LevelButtonDownloader&) = delete;

    // Once, right after construction, with the parts URL when the record has one, else the
    // picture URL. Without a fetch to do the callback has run and the downloader is gone.
    void downloadLevelButtonGraphics(const std::string& url);
    // The kind in use (parts when the record has a parts URL) is missing or older than the record.
    bool isDownloadNeeded() const;

    // writable + "ModuleLevelConfig/LevelParts_" + id + "/Base_Sprite.png": the single picture.
    static std::string getLevelButtonGraphicsPath(int levelId);
    // The parts description "Level_Button_Parts_Info.json" in the same folder.
    static std::string getLevelButtonPartsGraphicsPath(int levelId);
    // writable + "ModuleLevelConfig/LevelParts_" + id + "/".
    static std::string getLevelButtonPartsGraphicsDirectoryPath(int levelId);

    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;
    // Shutdown took the transfer manager first: no result will come, and nobody waits for one.
    void onTransferManagerGone() override { delete this; }

private:
    ~LevelButtonDownloader() override;

    void handleResponse(CHttpRequestHandler* handler);
    // Each fills the fresh folder and swaps it in; false leaves the button folder untouched.
    bool storeParts(const std::string& body);
    bool storePicture(const std::string& body);
    bool swapInFreshFolder() const;
    void storeMarker(const char* prefix) const;
    void finish(bool success);

    std::shared_ptr<LevelConfigModel> m_levelConfigModel;
    Callback m_callback;
    HttpSelfOwnership m_selfOwnership{this};
};
