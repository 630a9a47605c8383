/*
 * Reads the border file once, in the constructor, and answers lookups from the resulting map. The
 * file's presence and then its syntax are checked before the parser sees the document.
 */
#include "levelassets/winanimations/WinAnimationsManager.h"

#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/services/FileUtils.h"
#include "levelassets/winanimations/WinAnimationsParser.h"
#include "services/analytics/AnalyticsHandler.h"

WinAnimationsManager::WinAnimationsManager() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool exists = files->fileExists(kWinAnimationsFile);
    if (!exists) {
        // Posted before the assertion, which would otherwise stop the game with the file's name
        // unreported.
        AnalyticsHandler::postCrashlyticsCustomLog(std::string("WinAnimations JSON file ") + kWinAnimationsFile +
                                                   " was not found");
    }
    GAME_ASSERT(exists, "WinAnimations JSON file is missing.");
    rapidjson::Document document;
    const std::string error = engine::parseJson(document, files->readText(kWinAnimationsFile));
    if (!error.empty()) {
        AnalyticsHandler::postCrashlyticsCustomLog(std::string("WinAnimations JSON file ") + kWinAnimationsFile + ": " +
                                                   error);
    }
    GAME_ASSERT(error.empty(), "WinAnimations JSON file contains error.");
    m_winAnimationsData = WinAnimationsParser().parseWinAnimationsData(document);
}

const WinBorderAnimationDataParent* WinAnimationsManager::getWinBorderAnimationDataById(WinBorderAnimationId id) const {
    // Unlike operator[], at() adds no empty record for an unknown id. The caller gets a plain
    // pointer; the record stays owned by the map.
    return m_winAnimationsData.at(id).get();
}
