/*
 * Reads a level's folder from disk into memory as tagged lists of name and content, and lets a
 * caller rewrite one entry afterwards. Entries follow the directory iteration order, which the
 * standard leaves unspecified, so find them by name and not by position.
 */
#include "support/ShippedLevelBundle.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

BundleParts shippedLevelParts(int level, int servedAs) {
    const fs::path folder = fs::path(SLOT_RESOURCES_DIR) / "levels" / ("level" + std::to_string(level));
    const std::string gfx = "gfx/HDR/";
    const std::string sheet = "level" + std::to_string(level) + ".plist";
    BundleParts parts;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        const std::string content = contentOf(entry.path());
        // A prefix test: "gfx/HDR/a.png" goes to "gfx" as "a.png", while "BonusGame/b.plist" keeps
        // its relative path in "common".
        if (name.rfind(gfx, 0) != 0) {
            parts["common"].emplace_back(name, content);
            continue;
        }
        parts["gfx"].emplace_back(name.substr(gfx.size()), content);
        // Level 3 served as 7 lists level3.plist again as level7.plist; with equal ids that would
        // duplicate the name.
        if (name == gfx + sheet && servedAs != level) {
            parts["gfx"].emplace_back("level" + std::to_string(servedAs) + ".plist", content);
        }
    }
    parts["sfx"].emplace_back("sounds.txt", "the shared sounds");
    return parts;
}

bool changeEntry(BundleParts& parts, const std::string& tag, const std::string& name,
                 const std::function<std::string(const std::string&)>& change) {
    for (auto& [entry, content] : parts[tag]) {
        if (entry == name) {
            content = change(content);
            return true;
        }
    }
    return false;
}

}  // namespace test_support
