// Where a game's files live: its downloaded folder under the writable path, its shipped folder
// under the resources, and the picture, parts and jackpot files found in one or the other.
#include <map>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "engine/services/FileUtils.h"
#include "lobby/LevelButtonDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelConfigModel.h"
#include "lobby/LevelJackpotJsonDownloader.h"

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// "levels/level%d/gfx/%s/" with the id and the resolution put in as text, never run as a format.
std::string fillGfxFormat(std::string format, int levelId, const std::string& resolution) {
    // With id 7 and resolution "hd", "levels/level%d/gfx/%s/" becomes "levels/level7/gfx/hd/".
    // Both values go in as plain text, so a format string of the wrong shape gives a wrong path
    // rather than a read of missing arguments.
    CommonModuleUtils::replace(format, "%d", std::to_string(levelId));
    CommonModuleUtils::replace(format, "%s", resolution);
    return format;
}

}  // namespace

// --- Folders and paths ---------------------------------------------------------------------

const std::string& LevelConfigHandler::getResolution() { return getInstance()->m_resolution; }

// The path ends in "/", so callers append a name directly, as getBonusGamePathByIndex does.
// Nothing here checks that the folder exists.
std::string LevelConfigHandler::getLevelPathByIndex(int levelId) {
    return files()->getWritablePath() + kStoredFolder + "Level" + std::to_string(levelId) + "/";
}

std::string LevelConfigHandler::getBonusGamePathByIndex(int levelId) {
    return getLevelPathByIndex(levelId) + "BonusGame/";
}

// Relative, without the writable path. The lower-case "level" differs from the "Level" of the
// downloaded folder, which matters where file names are case-sensitive.
std::string LevelConfigHandler::getLocalLevelPathByIndex(int levelId) {
    return "levels/level" + std::to_string(levelId) + "/";
}

std::string LevelConfigHandler::getLocalLevelGfxPathByIndex(int levelId) {
    const LevelConfigHandler* handler = getInstance();
    return fillGfxFormat(handler->m_localGfxPathFormat, levelId, handler->m_resolution);
}

std::string LevelConfigHandler::getLocalLevelPartsGfxDirectoryPathByIndex(int levelId) {
    return getLocalLevelGfxPathByIndex(levelId);
}

std::string LevelConfigHandler::getLevelButtonGraphicsPath(int levelId) {
    return LevelButtonDownloader::getLevelButtonGraphicsPath(levelId);
}

std::string LevelConfigHandler::getLevelButtonPartsGraphicsDirectoryPath(int levelId) {
    return LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(levelId);
}

// Three choices in fixed order: a coming-soon game gets the shared picture even if its own was
// downloaded, then a downloaded picture wins over the shipped one. The shipped path is returned
// without a check that the file exists, so a caller that needs a real picture must test it, as
// findLevelForUnlockPrompt does.
std::string LevelConfigHandler::getLevelButtonImagePath(int levelId) {
    if (isComingSoonEnabled(levelId)) {
        return "gfx/" + getInstance()->m_resolution + "/levelButtonGfx/ComingSoonButton.png";
    }
    const std::string downloaded = getLevelButtonGraphicsPath(levelId);
    if (files()->fileExists(downloaded)) {
        return downloaded;
    }
    return getLocalLevelGfxPathByIndex(levelId) + getInstance()->m_localButtonImageName;
}

// Same preference as for the picture: the downloaded folder if it is there, otherwise the shipped
// one, unchecked.
std::string LevelConfigHandler::getLevelButtonPartsDirectoryPath(int levelId) {
    const std::string downloaded = getLevelButtonPartsGraphicsDirectoryPath(levelId);
    if (files()->directoryExists(downloaded)) {
        return downloaded;
    }
    return getLocalLevelGfxPathByIndex(levelId);
}

// A jackpot game with a file in neither place gets no entry, so a missing key can mean "no
// jackpot" or "no file yet". The downloaded file is tested first and hides a shipped one for the
// same id.
std::map<int, std::string> LevelConfigHandler::getLevelsJackpotJsonMap() {
    std::map<int, std::string> paths;
    for (const auto& [levelId, record] : getInstance()->m_levels) {
        if (!record->m_isJackpotEnabled) {
            continue;
        }
        const std::string downloaded = LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(levelId);
        const std::string local = getLocalLevelPathByIndex(levelId) + "Jackpot" + std::to_string(levelId) + ".json";
        if (files()->fileExists(downloaded)) {
            paths.emplace(levelId, downloaded);
        } else if (files()->fileExists(local)) {
            paths.emplace(levelId, local);
        }
    }
    return paths;
}
