#include "engine/textures/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Types.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/services/Value.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* g_instance = nullptr;

// Reads the numbers of "{{x,y},{w,h}}" or "{x,y}": only braces, commas and blanks may stand
// between them, and exactly `count` numbers must be present.
bool parseNumbers(const std::string& text, float* out, size_t count) {
    size_t found = 0;
    const char* p = text.c_str();
    while (*p != '\0') {
        char c = *p;
        if (c == '{' || c == '}' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            ++p;
            continue;
        }
        char* end = nullptr;
        float value = std::strtof(p, &end);
        if (end == p || found == count || !std::isfinite(value)) return false;
        out[found++] = value;
        p = end;
    }
    return found == count;
}

struct FrameData {
    std::string name;
    Rect rect;  // pixels
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

const Value* field(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Fills `frame` from one frame dictionary; false with a reason when it is not a frame.
bool readFrame(const ValueMap& dict, FrameData& frame, std::string& reason) {
    if (const Value* text = field(dict, "frame")) {
        float r[4];
        if (!text->isString() || !parseNumbers(text->asString(), r, 4)) {
            reason = "'frame' is not a rectangle {{x,y},{w,h}}";
            return false;
        }
        frame.rect = Rect(r[0], r[1], r[2], r[3]);
        if (const Value* offset = field(dict, "offset")) {
            float o[2];
            if (!offset->isString() || !parseNumbers(offset->asString(), o, 2)) {
                reason = "'offset' is not a point {x,y}";
                return false;
            }
            frame.offset = Vec2(o[0], o[1]);
        }
        if (const Value* source = field(dict, "sourceSize")) {
            float s[2];
            if (!source->isString() || !parseNumbers(source->asString(), s, 2)) {
                reason = "'sourceSize' is not a size {w,h}";
                return false;
            }
            frame.sourceSize = Size(s[0], s[1]);
        }
    } else {
        const Value* x = field(dict, "x");
        const Value* y = field(dict, "y");
        const Value* w = field(dict, "width");
        const Value* h = field(dict, "height");
        if (!x || !y || !w || !h || !x->isNumber() || !y->isNumber() || !w->isNumber() || !h->isNumber()) {
            reason = "neither 'frame' nor the numbers x, y, width and height";
            return false;
        }
        frame.rect = Rect(x->asFloat(), y->asFloat(), w->asFloat(), h->asFloat());
        auto number = [&](const char* key) {
            const Value* v = field(dict, key);
            return v ? v->asFloat() : 0.0f;
        };
        frame.offset = Vec2(number("offsetX"), number("offsetY"));
        frame.sourceSize = Size(number("sourceWidth"), number("sourceHeight"));
    }
    if (const Value* rotated = field(dict, "rotated")) frame.rotated = rotated->asBool();
    if (frame.rect.size.width < 0 || frame.rect.size.height < 0 || frame.sourceSize.width < 0 ||
        frame.sourceSize.height < 0) {
        reason = "negative size";
        return false;
    }
    return true;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

std::string listNames(const std::vector<std::string>& names, const std::function<bool(const std::string&)>& filter) {
    std::string out;
    for (const std::string& name : names) {
        if (filter && !filter(name)) continue;
        out += name;
        out += "  ";
    }
    return out;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (g_instance == nullptr) g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance() {
    frameDropped();
    delete g_instance;
    g_instance = nullptr;
}

SpriteFrameCache::Sheet* SpriteFrameCache::findSheet(const std::string& fullPath) {
    for (Sheet& sheet : m_sheets) {
        if (sheet.fullPath == fullPath) return &sheet;
    }
    return nullptr;
}

const SpriteFrameCache::Sheet* SpriteFrameCache::findSheet(const std::string& fullPath) const {
    return const_cast<SpriteFrameCache*>(this)->findSheet(fullPath);
}

std::string SpriteFrameCache::sheetPathFor(const std::string& plist) const {
    std::string full = FileUtils::getInstance()->fullPathFor(plist);
    if (!full.empty()) return full;
    // A sheet file removed after loading is still known under the names it was loaded by.
    for (const Sheet& sheet : m_sheets) {
        if (sheet.passedName == plist || sheet.fullPath == plist) return sheet.fullPath;
    }
    return {};
}

bool SpriteFrameCache::addSpriteFramesFromFile(const std::string& plist) { return loadSheet(plist, nullptr); }

bool SpriteFrameCache::addSpriteFramesFromFile(const std::string& plist, const std::string& textureFile) {
    return loadSheet(plist, &textureFile);
}

bool SpriteFrameCache::loadSheet(const std::string& plist, const std::string* textureFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = plist.empty() ? std::string() : files->fullPathFor(plist);
    if (full.empty()) {
        log(LogLevel::Error, "engine", "SpriteFrameCache: sheet '%s' not found", plist.c_str());
        return false;
    }
    if (const Sheet* loaded = findSheet(full); loaded != nullptr && loaded->complete) return true;

    std::string text;
    FileStatus status = files->readContents(full, text);
    if (status != FileStatus::OK) {
        log(LogLevel::Error, "engine", "SpriteFrameCache: sheet '%s' could not be read (status %d)", full.c_str(),
            static_cast<int>(status));
        return false;
    }
    Value root;
    std::string error;
    if (!plist::parse(text, root, &error)) {
        log(LogLevel::Error, "engine", "SpriteFrameCache: sheet '%s' is malformed: %s", full.c_str(), error.c_str());
        return false;
    }
    const Value* framesValue = root.isMap() ? field(root.asValueMap(), "frames") : nullptr;
    if (framesValue == nullptr || !framesValue->isMap()) {
        log(LogLevel::Error, "engine", "SpriteFrameCache: sheet '%s' has no 'frames' dictionary", full.c_str());
        return false;
    }

    std::vector<FrameData> frames;
    for (const auto& [name, value] : framesValue->asValueMap()) {
        FrameData frame;
        frame.name = name;
        std::string reason = "not a dictionary";
        if (!value.isMap() || !readFrame(value.asValueMap(), frame, reason)) {
            log(LogLevel::Error, "engine", "SpriteFrameCache: sheet '%s', frame '%s': %s", full.c_str(), name.c_str(),
                reason.c_str());
            return false;
        }
        frames.push_back(std::move(frame));
    }

    // The texture: the caller's, else the one the metadata names (next to the sheet, then
    // through the search paths), else the sheet's own name with ".png".
    std::string textureName;
    Texture* texture = nullptr;
    TextureCache* textures = TextureCache::getInstance();
    if (textureFile != nullptr) {
        textureName = *textureFile;
        texture = textures->addImage(textureName);
    } else {
        const Value* metadata = field(root.asValueMap(), "metadata");
        const Value* named = metadata && metadata->isMap() ? field(metadata->asValueMap(), "textureFileName") : nullptr;
        std::string fileName = named ? named->asString() : std::string();
        if (!fileName.empty()) {
            textureName = fileName;
            std::optional<std::string> beside = FileUtils::joinUnder(directoryOf(full), fileName);
            if (beside && files->fileExists(*beside)) {
                texture = textures->addImage(*beside);
            } else {
                texture = textures->addImage(fileName);
            }
        } else {
            textureName = withPngExtension(full);
            texture = textures->addImage(textureName);
        }
    }
    if (texture == nullptr) {
        log(LogLevel::Error, "engine", "SpriteFrameCache: texture '%s' of sheet '%s' could not be loaded",
            textureName.c_str(), full.c_str());
        return false;
    }

    float factor = Director::hasInstance() ? Director::getInstance()->getContentScaleFactor() : 1.0f;
    if (factor <= 0) factor = 1;
    // Frames in byte order, so that a sheet registers the same way whatever the map's order.
    std::sort(frames.begin(), frames.end(), [](const FrameData& a, const FrameData& b) { return a.name < b.name; });
    std::vector<RefPtr<SpriteFrame>> created;
    for (const FrameData& f : frames) {
        Rect rect(f.rect.origin / factor, f.rect.size / factor);
        SpriteFrame* frame = SpriteFrame::newFrame(texture, rect, f.rotated, f.offset / factor, f.sourceSize / factor);
        if (frame == nullptr) {
            log(LogLevel::Error, "engine", "SpriteFrameCache: frame '%s' of '%s' could not be created", f.name.c_str(),
                full.c_str());
            return false;
        }
        created.emplace_back(frame);
        frame->release();  // `created`, then the cache, holds the one reference
    }

    // A sheet loaded again after losing frames keeps its place in the load order; its names are
    // taken back first so that registering them again does not count as losing them.
    if (Sheet* previous = findSheet(full)) {
        for (const std::string& name : previous->frameNames) m_frameOwner.erase(name);
        previous->frameNames.clear();
    } else {
        m_sheets.push_back(Sheet{plist, full, {}, true});
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string& name = frames[i].name;
        disown(name);  // a frame of that name from another sheet is replaced
        RefPtr<SpriteFrame>& slot = m_frames[name];
        if (slot.get() != nullptr) frameDropped();
        slot = created[i];
        m_frameOwner[name] = full;
        names.push_back(name);
    }
    Sheet* sheet = findSheet(full);  // looked up again: disown() may have erased other records
    sheet->passedName = plist;
    sheet->frameNames = std::move(names);
    sheet->complete = true;
    return true;
}

void SpriteFrameCache::disown(const std::string& name) {
    auto owner = m_frameOwner.find(name);
    if (owner == m_frameOwner.end()) return;
    std::string sheetPath = std::move(owner->second);
    m_frameOwner.erase(owner);
    auto it = std::find_if(m_sheets.begin(), m_sheets.end(), [&](const Sheet& s) { return s.fullPath == sheetPath; });
    if (it == m_sheets.end()) return;
    it->frameNames.erase(std::remove(it->frameNames.begin(), it->frameNames.end(), name), it->frameNames.end());
    it->complete = false;
    if (it->frameNames.empty()) m_sheets.erase(it);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    std::string full = sheetPathFor(plist);
    const Sheet* sheet = full.empty() ? nullptr : findSheet(full);
    return sheet != nullptr && sheet->complete;
}

SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        log(LogLevel::Debug, "engine", "SpriteFrameCache: frame '%s' is not cached", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    RefPtr<SpriteFrame> keep = frame;  // the frame may be the one it replaces
    disown(name);
    RefPtr<SpriteFrame>& slot = m_frames[name];
    if (slot.get() != nullptr && slot.get() != frame) frameDropped();
    slot = keep;
}

void SpriteFrameCache::removeSpriteFrame(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    disown(name);
    RefPtr<SpriteFrame> keep = std::move(it->second);  // released once the maps are consistent
    m_frames.erase(it);
    frameDropped();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    std::string full = sheetPathFor(plist);
    Sheet* sheet = full.empty() ? nullptr : findSheet(full);
    if (sheet == nullptr) return;
    std::vector<std::string> names = sheet->frameNames;
    for (const std::string& name : names) removeSpriteFrame(name);
    // Whatever is left of the record (nothing, normally) goes with it.
    m_sheets.erase(std::remove_if(m_sheets.begin(), m_sheets.end(), [&](const Sheet& s) { return s.fullPath == full; }),
                   m_sheets.end());
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<std::string> unused;
    for (const auto& [name, frame] : m_frames) {
        if (frame->getReferenceCount() == 1) unused.push_back(name);
    }
    for (const std::string& name : unused) removeSpriteFrame(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    auto frames = std::move(m_frames);
    m_frames.clear();
    frameDropped();
    m_frameOwner.clear();
    m_sheets.clear();
}

std::string SpriteFrameCache::listLoadedSheets(const std::function<bool(const std::string&)>& filter) const {
    std::vector<std::string> names;
    for (const Sheet& sheet : m_sheets) {
        if (sheet.complete) names.push_back(sheet.passedName);
    }
    return listNames(names, filter);
}

std::string SpriteFrameCache::listFrameNames(const std::function<bool(const std::string&)>& filter) const {
    std::vector<std::string> names;
    names.reserve(m_frames.size());
    for (const auto& entry : m_frames) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    return listNames(names, filter);
}

}  // namespace engine
