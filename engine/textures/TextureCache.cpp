/*
 * Loads image files into textures and shares each one under its resolved full path. Names pass
 * through keyFor, so different spellings that resolve to one file meet in one entry. The map owns
 * the textures while a separate vector remembers load order, and the two must always list the same
 * keys, because the loops over the vector use at(). Asynchronous requests are queued on the
 * Director's scheduler and end up in the same addImage.
 */
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {
TextureCache* g_instance = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (g_instance == nullptr) g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance() {
    // Destroying the cache also drops m_alive, so requests still queued find nothing to lock and
    // their callbacks never run.
    delete g_instance;
    g_instance = nullptr;
}

TextureCache::TextureCache() : m_alive(std::make_shared<TextureCache*>(this)) {}

TextureCache::~TextureCache() = default;

std::string TextureCache::keyFor(const std::string& nameOrPath) const {
    if (nameOrPath.empty()) return {};
    std::string full = FileUtils::getInstance()->fullPathFor(nameOrPath);
    // A file deleted after loading still has its texture under the full path it had.
    if (full.empty() && m_textures.count(nameOrPath) != 0) return nameOrPath;
    return full;
}

Texture* TextureCache::addImage(const std::string& nameOrPath) {
    if (nameOrPath.empty()) {
        log(LogLevel::Error, "engine", "TextureCache: cannot load an image without a name");
        return nullptr;
    }
    std::string full = keyFor(nameOrPath);
    if (full.empty()) {
        log(LogLevel::Error, "engine", "TextureCache: image '%s' not found", nameOrPath.c_str());
        return nullptr;
    }
    auto found = m_textures.find(full);
    // A hit returns the texture as it was loaded: changing m_retainPixels later does not add or
    // drop its pixels. The pointer is borrowed, so a caller that keeps it must retain it.
    if (found != m_textures.end()) return found->second.get();

    Image image;
    if (!image.initWithFile(full)) {
        log(LogLevel::Error, "engine", "TextureCache: image '%s' could not be decoded", full.c_str());
        return nullptr;
    }
    Texture* texture = Texture::newWithImage(image, full, m_retainPixels);
    if (texture == nullptr) {
        log(LogLevel::Error, "engine", "TextureCache: texture for '%s' could not be created", full.c_str());
        return nullptr;
    }
    m_textures.emplace(full, texture);
    texture->release();  // the cache's RefPtr holds the one reference
    m_order.push_back(full);
    return texture;
}

void TextureCache::addImageAsync(const std::string& nameOrPath, std::function<void(Texture*)> callback) {
    // A weak pointer instead of `this`, because the queued function may run after destroyInstance.
    // The name is resolved only when the request runs.
    std::weak_ptr<TextureCache*> alive = m_alive;
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [alive, nameOrPath, callback = std::move(callback)] {
            auto cache = alive.lock();
            if (!cache) return;  // the cache was destroyed (engine reset) before the request completed
            // Held across the callback so that a callback removing it from the cache stays safe.
            RefPtr<Texture> texture = (*cache)->addImage(nameOrPath);
            if (callback) callback(texture.get());
        });
}

Texture* TextureCache::getTexture(const std::string& nameOrPath) const {
    // An empty name gives an empty key, which addImage never stores, so the lookup simply misses.
    std::string key = keyFor(nameOrPath);
    auto it = m_textures.find(key);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::erase(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) return;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), key), m_order.end());
    RefPtr<Texture> keep = std::move(it->second);  // released after the maps are consistent
    m_textures.erase(it);
}

void TextureCache::removeTexture(Texture* texture) {
    if (texture == nullptr) return;
    for (const auto& [key, cached] : m_textures) {
        if (cached.get() == texture) {
            // The key is copied because the reference belongs to the map node that erase destroys.
            // The loop has to end here, as its iterator is invalid afterwards.
            erase(std::string(key));
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& nameOrPath) { erase(keyFor(nameOrPath)); }

void TextureCache::removeUnusedTextures() {
    // Collected first, since erase changes m_order and would break a loop running over it.
    std::vector<std::string> unused;
    for (const std::string& key : m_order) {
        // A count of 1 is the cache's own reference.
        if (m_textures.at(key)->getReferenceCount() == 1) unused.push_back(key);
    }
    for (const std::string& key : unused) {
        log(LogLevel::Debug, "engine", "TextureCache: removing unused texture '%s'", key.c_str());
        erase(key);
    }
}

void TextureCache::removeAllTextures() {
    // The textures are released when this local goes out of scope, by which time the cache is
    // already empty and consistent.
    auto textures = std::move(m_textures);
    m_textures.clear();
    m_order.clear();
}

std::string TextureCache::getDescription() const {
    std::string out;
    char line[64];
    size_t totalBytes = 0;
    for (const std::string& key : m_order) {
        const Texture* texture = m_textures.at(key).get();
        size_t bytes = texture->getMemoryBytes();
        totalBytes += bytes;
        // The path is appended outside the fixed buffer, so its length does not matter here.
        // Kilobytes round down: 30 x 30 pixels are 3600 bytes, shown as 3 KB.
        std::snprintf(line, sizeof line, "\" rc=%u %d x %d => %zu KB\n", texture->getReferenceCount(),
                      texture->getPixelsWide(), texture->getPixelsHigh(), bytes / 1024);
        out += "\"" + key + line;
    }
    char summary[128];
    // Divides the byte total, not the rounded lines: two textures of 3600 bytes give 7 KB,
    // although their lines show 3 KB each.
    std::snprintf(summary, sizeof summary, "TextureCache dumpDebugInfo: %zu textures, for %zu KB (%.2f MB)",
                  m_order.size(), totalBytes / 1024, static_cast<double>(totalBytes) / (1024.0 * 1024.0));
    out += summary;
    return out;
}

}  // namespace engine
