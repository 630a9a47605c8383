/*
 * Resolves a font name to a full path, then returns the cached font for that path or reads and
 * parses the file. The single instance is created on first use and no locking is done, so calls
 * must not run concurrently.
 */
#include "engine/text/FontCache.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/text/BitmapFont.h"

namespace engine {

namespace {
FontCache* g_instance = nullptr;
}

FontCache* FontCache::getInstance() {
    if (g_instance == nullptr) g_instance = new FontCache();
    return g_instance;
}

// Fonts still held through a shared_ptr elsewhere survive this and purge(). The next getInstance()
// starts with an empty cache.
void FontCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

std::shared_ptr<const BitmapFont> FontCache::getBitmapFont(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = fntFile.empty() ? std::string() : files->fullPathFor(fntFile);
    if (full.empty()) {
        log(LogLevel::Error, "engine", "FontCache: font '%s' not found", fntFile.c_str());
        return nullptr;
    }
    // Keyed by full path, so different names that resolve to one file share one font.
    auto it = m_fonts.find(full);
    if (it != m_fonts.end()) return it->second;

    std::string text;
    FileStatus status = files->readContents(full, text);
    if (status != FileStatus::OK) {
        log(LogLevel::Error, "engine", "FontCache: font '%s' could not be read (status %d)", full.c_str(),
            static_cast<int>(status));
        return nullptr;
    }
    std::string error;
    auto font = BitmapFont::parse(text, &error);
    if (!font) {
        log(LogLevel::Error, "engine", "FontCache: font '%s' is unusable: %s", full.c_str(), error.c_str());
        return nullptr;
    }
    m_fonts.emplace(full, font);
    return font;
}

void FontCache::purge() { m_fonts.clear(); }

}  // namespace engine
