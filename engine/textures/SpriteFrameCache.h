#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class SpriteFrame;
class Texture;

// Sprite frames by name, loaded from sheet plists or added one by one.
//
// A sheet plist is a dictionary with `frames` (name → frame dictionary) and an optional
// `metadata.textureFileName`. A frame dictionary is either the text form (`frame` "{{x,y},{w,h}}",
// `offset` "{x,y}", `rotated`, `sourceSize` "{w,h}") or the number form (`x`, `y`, `width`,
// `height`, `offsetX`, `offsetY`, `sourceWidth`, `sourceHeight`, `rotated`). Measures are texture
// pixels and become points through the Director's content scale factor.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // A missing or malformed sheet, or a texture that cannot be loaded, registers nothing and
    // gives false. A sheet already loaded is not loaded again (true).
    bool addSpriteFramesFromFile(const std::string& plist);
    bool addSpriteFramesFromFile(const std::string& plist, const std::string& textureFile);
    // True while every frame the sheet added is still cached.
    bool isSheetLoaded(const std::string& plist) const;

    SpriteFrame* getSpriteFrame(const std::string& name) const;  // nullptr when absent
    bool hasSpriteFrame(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);  // replaces a frame of that name
    void removeSpriteFrame(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);  // the frames that sheet added
    void removeUnusedSpriteFrames();                            // those only the cache holds
    void removeAllSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }
    // Changes whenever a cached frame is removed or replaced, and when the cache itself is
    // destroyed; adding a frame under a new name leaves it. A caller may keep a frame it looked up
    // together with this number, without a reference: while the number is the same, the cache
    // still holds that frame under that name. Never 0.
    static uint64_t revision() { return s_revision; }

    // Each name followed by two blanks: sheets under the name the caller passed, in load order;
    // frames sorted byte-wise. The filter, when given, selects the names listed.
    std::string listLoadedSheets(const std::function<bool(const std::string&)>& filter = {}) const;
    std::string listFrameNames(const std::function<bool(const std::string&)>& filter = {}) const;

private:
    struct Sheet {
        std::string passedName;
        std::string fullPath;
        std::vector<std::string> frameNames;  // the names this sheet added that it still owns
        bool complete = true;
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache() = default;
    bool loadSheet(const std::string& plist, const std::string* textureFile);
    Sheet* findSheet(const std::string& fullPath);
    const Sheet* findSheet(const std::string& fullPath) const;
    std::string sheetPathFor(const std::string& plist) const;
    // Drops `name` from the sheet that added it, which is then no longer complete.
    void disown(const std::string& name);
    static void frameDropped() { ++s_revision; }

    // Outlives the instance: a frame kept from a destroyed cache is not taken for one of a new cache.
    static inline uint64_t s_revision = 1;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::unordered_map<std::string, std::string> m_frameOwner;  // frame name → full path of its sheet
    std::vector<Sheet> m_sheets;                                 // load order
};

}  // namespace engine
