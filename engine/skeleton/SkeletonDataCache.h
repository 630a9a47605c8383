#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class SkeletonData;

// Parsed skeletons by their full json and atlas paths, so that each pair is read once.
class SkeletonDataCache {
public:
    static SkeletonDataCache* getInstance();
    static void destroyInstance();

    // Both names resolve through the search paths. nullptr (one log line, no assertion) when
    // either file is missing or the description is malformed. The atlas's page image, when it
    // names one, is loaded through the texture cache; a missing image is a soft assertion only.
    std::shared_ptr<const SkeletonData> load(const std::string& jsonFile, const std::string& atlasFile);
    void purge();
    size_t size() const { return m_entries.size(); }

private:
    SkeletonDataCache() = default;
    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> m_entries;
};

}  // namespace engine
