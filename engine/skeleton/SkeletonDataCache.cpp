/*
 * Loads skeleton descriptions together with their atlas page image and keeps the results for
 * reuse. load() resolves both names to full paths, looks the pair up, and on a miss reads both
 * texts, parses the JSON, fills in the paths and the texture, and stores the object. Only
 * successful loads are stored, so a failed pair is tried again on the next call. Users share
 * ownership with the cache, so emptying it does not destroy data still in use.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<SkeletonDataCache> g_instance;

// Keeps the trailing slash so a file name can follow directly: "ui/hero.atlas" gives "ui/", and a
// path without a slash gives "".
std::string directoryOf(const std::string& fullPath) {
    size_t slash = fullPath.find_last_of('/');
    return slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
}

// The atlas's first non-empty line, when it names a page image.
std::string pageImageOf(const std::string& atlasText) {
    size_t start = 0;
    while (start < atlasText.size()) {
        size_t end = atlasText.find('\n', start);
        if (end == std::string::npos) end = atlasText.size();
        std::string line = atlasText.substr(start, end - start);
        // '\r' is trimmed along with blanks, so files with Windows line ends give a clean name and
        // their empty lines still count as empty.
        size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos) {
            size_t last = line.find_last_not_of(" \t\r");
            line = line.substr(first, last - first + 1);
            // The length test rejects a line that is nothing but ".png". Whatever the answer, the
            // search stops at this first non-empty line.
            bool isImage = line.size() > 4 && FileUtils::getFileExtension(line) == ".png";
            return isImage ? line : std::string();
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace

SkeletonDataCache* SkeletonDataCache::getInstance() {
    if (!g_instance) {
        g_instance.reset(new SkeletonDataCache());
    }
    return g_instance.get();
}

// Pointers obtained from getInstance() dangle after this; the next getInstance() call builds a
// new, empty cache.
void SkeletonDataCache::destroyInstance() { g_instance.reset(); }

void SkeletonDataCache::purge() { m_entries.clear(); }

std::shared_ptr<const SkeletonData> SkeletonDataCache::load(const std::string& jsonFile, const std::string& atlasFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string jsonPath = files->fullPathFor(jsonFile);
    if (jsonPath.empty()) {
        log(LogLevel::Error, "engine", "Skeleton: '%s': file not found", jsonFile.c_str());
        return nullptr;
    }
    std::string atlasPath = files->fullPathFor(atlasFile);
    if (atlasPath.empty()) {
        log(LogLevel::Error, "engine", "Skeleton: '%s': atlas not found", atlasFile.c_str());
        return nullptr;
    }
    // Built from resolved paths, so different names for the same files share an entry. The
    // separator keeps pairs apart that would otherwise join to the same text, such as "a" + "bc"
    // and "ab" + "c".
    std::string key = jsonPath + '\n' + atlasPath;
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        return it->second;
    }
    std::string jsonText;
    std::string atlasText;
    if (files->readContents(jsonPath, jsonText) != FileStatus::OK) {
        log(LogLevel::Error, "engine", "Skeleton: '%s': cannot be read", jsonPath.c_str());
        return nullptr;
    }
    if (files->readContents(atlasPath, atlasText) != FileStatus::OK) {
        log(LogLevel::Error, "engine", "Skeleton: '%s': cannot be read", atlasPath.c_str());
        return nullptr;
    }
    std::string error;
    // Not const yet: the cache, a friend of SkeletonData, still has to fill in the fields below.
    // Callers only get it as const.
    std::shared_ptr<SkeletonData> data = SkeletonData::parse(jsonText, error);
    if (!data) {
        log(LogLevel::Error, "engine", "Skeleton: '%s': %s", jsonPath.c_str(), error.c_str());
        return nullptr;
    }
    data->m_jsonPath = jsonPath;
    data->m_atlasPath = atlasPath;
    data->m_pageImage = pageImageOf(atlasText);
    if (!data->m_pageImage.empty()) {
        // The page image sits beside the atlas, or anywhere on the search paths.
        std::optional<std::string> beside = FileUtils::joinUnder(directoryOf(atlasPath), data->m_pageImage);
        // Without a usable path beside the atlas, or with no file there, the bare name goes to the
        // texture cache.
        std::string source = beside && files->fileExists(*beside) ? *beside : data->m_pageImage;
        data->m_pageTexture = TextureCache::getInstance()->addImage(source);
        ENGINE_SOFT_ASSERT(data->m_pageTexture,
                           "Skeleton: '" + atlasFile + "': page image '" + data->m_pageImage + "' cannot be loaded");
    }
    // Stored even when the page image failed to load, so later calls return the same object with a
    // null texture until purge().
    m_entries.emplace(key, data);
    return data;
}

}  // namespace engine
