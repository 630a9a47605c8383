#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class BitmapFont;

// Parsed bitmap fonts by full path: each ".fnt" is read once until purged.
class FontCache {
public:
    static FontCache* getInstance();
    static void destroyInstance();

    // nullptr (and a log line) when the file is missing or unusable; failures are not
    // remembered, so a font downloaded later is found.
    std::shared_ptr<const BitmapFont> getBitmapFont(const std::string& fntFile);
    void purge();
    size_t getFontCount() const { return m_fonts.size(); }

private:
    FontCache() = default;
    ~FontCache() = default;

    std::unordered_map<std::string, std::shared_ptr<const BitmapFont>> m_fonts;
};

}  // namespace engine
