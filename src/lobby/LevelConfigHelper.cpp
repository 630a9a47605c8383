/*
 * Answers small questions about platforms, paths and URLs, reports download errors to analytics,
 * and writes files through one replaceable writer shared by the whole process.
 */
#include "lobby/LevelConfigHelper.h"

#include <utility>

#include "engine/services/FileUtils.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

LevelConfigHelper::FileWriter s_fileWriter;

}  // namespace

bool LevelConfigHelper::shouldLevelConfigModelBeUpdated(const std::string& storedPlatform,
                                                        const std::string& newPlatform) {
    return storedPlatform == "all" && (newPlatform == "Amazon" || newPlatform == "Android");
}

bool LevelConfigHelper::isDirectory(const std::string& path) {
    // "a.b/c" is a folder, as its dot comes before the last slash, and so is "gfx/"; "gfx/a.png"
    // is a file. A file without an extension counts as a folder.
    const size_t lastSlash = path.rfind('/');
    if (lastSlash == std::string::npos) {
        return true;
    }
    return path.find('.', lastSlash) == std::string::npos;
}

// With neither mark present the search gives npos, and substr keeps the whole URL.
std::string LevelConfigHelper::urlForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

void LevelConfigHelper::postDownloadErrorEvent(const std::string& message) {
    AnalyticsHandler::postErrorEvent({{"category", "error"}, {"severity", "warning"}, {"message", message}}, false);
}

bool LevelConfigHelper::writeFile(const std::string& fullPath, const engine::Bytes& data) {
    if (s_fileWriter) {
        return s_fileWriter(fullPath, data);
    }
    return engine::FileUtils::getInstance()->writeBytes(fullPath, data);
}

void LevelConfigHelper::setFileWriter(FileWriter writer) { s_fileWriter = std::move(writer); }
