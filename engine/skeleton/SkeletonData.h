#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

struct SkeletonEvent {
    std::string name;
    double time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct SkeletonAnimation {
    std::string name;
    double duration = 0;
    std::vector<SkeletonEvent> events;  // by time; equal times keep file order
};

// A skeleton description (".json", format "skeleton/1") with its atlas (".atlas"). Headless
// skeletons have no bones, slots or skins: only the size, the animations' durations and their
// events, which is everything the game reads.
class SkeletonData {
public:
    static constexpr const char* kFormat = "skeleton/1";

    // nullptr with `error` set when the text is not a valid description.
    static std::shared_ptr<SkeletonData> parse(std::string_view json, std::string& error);
    ~SkeletonData();

    const Size& getSize() const { return m_size; }
    const SkeletonAnimation* findAnimation(const std::string& name) const;  // case-sensitive
    const std::vector<SkeletonAnimation>& getAnimations() const { return m_animations; }
    const std::string& getJsonPath() const { return m_jsonPath; }
    const std::string& getAtlasPath() const { return m_atlasPath; }
    const std::string& getPageImage() const { return m_pageImage; }  // "" when the atlas names none
    Texture* getPageTexture() const { return m_pageTexture.get(); }   // null when missing

private:
    friend class SkeletonDataCache;
    Size m_size;
    std::vector<SkeletonAnimation> m_animations;
    std::string m_jsonPath;
    std::string m_atlasPath;
    std::string m_pageImage;
    RefPtr<Texture> m_pageTexture;
};

}  // namespace engine
