/*
 * Gathers a level's files into three lists and deflates each list into a zip. collect fills a
 * local vector and hands it to m_parts only when all three parts have files; write calls collect
 * when m_parts is empty, then has zip pack each part and notes the archive's path in it. zip is
 * static, works on any list of entries and checks their names again. collect, write and zip return
 * false on failure, with the reason in the caller's error string.
 */
#include "LevelArchive.h"

#include <minizip/zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <utility>

#include "engine/base/Json.h"

namespace fs = std::filesystem;

namespace slothost {

namespace {

constexpr const char* kSoundExtension = ".ogg";  // the sound format of the platform the game runs as
constexpr const char* kAssetsFile = "LevelAssetsConfig.json";

// A regular file itself, not a link to one.
bool isPlainFile(const fs::directory_entry& entry) {
    // symlink_status looks at the entry itself, where status would follow a link to its target. On
    // an error the type is not regular, so the entry is left out.
    std::error_code ec;
    return entry.symlink_status(ec).type() == fs::file_type::regular;
}

// The regular files below `root`, named relative to it; top-level folders in `skipped` are left
// out, and so is every link (to a file or a folder).
bool listFiles(const fs::path& root, const std::set<std::string>& skipped, std::vector<ArchiveEntry>& entries,
               std::string& error) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().lexically_relative(root).generic_string();
        // depth is 0 only directly below `root`, so a skipped "gfx" there is not entered while a
        // folder "maps/gfx" still is.
        if (entry.is_symlink(ec) ||
            (it.depth() == 0 && entry.is_directory(ec) && skipped.count(entry.path().filename().string()) != 0)) {
            it.disable_recursion_pending();
            continue;
        }
        // Folders end up here too: they get no entry of their own, but the iterator still descends
        // into them.
        if (!isPlainFile(entry)) {
            continue;
        }
        if (!LevelArchive::isPlainEntryName(name)) {
            error = "'" + entry.path().string() + "' gives no plain entry name";
            return false;
        }
        entries.push_back({entry.path(), name});
    }
    if (ec) {
        error = "cannot list '" + root.string() + "': " + ec.message();
        return false;
    }
    // The order of a directory walk is unspecified; sorting by name makes the list the same on
    // each run.
    std::sort(entries.begin(), entries.end(),
              [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.name < b.name; });
    return true;
}

// Walks the JSON tree by recursion and keeps each string value once. Member names are not
// collected.
void collectStrings(const rapidjson::Value& value, std::set<std::string>& strings) {
    if (value.IsString()) {
        strings.emplace(value.GetString(), value.GetStringLength());
    } else if (value.IsArray()) {
        for (const auto& element : value.GetArray()) {
            collectStrings(element, strings);
        }
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            collectStrings(member.value, strings);
        }
    }
}

}  // namespace

// An empty file is a success with empty `bytes`, so callers must go by the result and not by the
// size.
bool readFileBytes(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

LevelArchive::LevelArchive(fs::path resources, int level, std::string resolution, int servedAs)
    : m_resources(std::move(resources)), m_level(level), m_resolution(std::move(resolution)), m_servedAs(servedAs) {}

bool LevelArchive::isPlainEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // Running while start <= size also checks the part after the last slash. "a/b" gives "a" and
    // "b", ends with start at 4 and passes; "a/../b" is refused at its second part.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool LevelArchive::collect(std::string& error) {
    // Cleared first, so after a failed collect parts() is empty rather than left from an earlier
    // run.
    m_parts.clear();
    const fs::path levelFolder = m_resources / "levels" / ("level" + std::to_string(m_level));
    std::error_code ec;
    if (!fs::is_directory(levelFolder, ec)) {
        error = "no level folder '" + levelFolder.string() + "'";
        return false;
    }
    // The resolution becomes a single step of the path below, so a slash or ".." in it is refused
    // before that path is built.
    if (!isPlainEntryName(m_resolution) || m_resolution.find('/') != std::string::npos) {
        error = "resolution '" + m_resolution + "' is no folder name";
        return false;
    }
    std::vector<LevelPart> parts{{"gfx", {}, {}}, {"common", {}, {}}, {"sfx", {}, {}}};
    const fs::path gfx = levelFolder / "gfx" / m_resolution;
    if (!fs::is_directory(gfx, ec) || !listFiles(gfx, {}, parts[0].entries, error)) {
        // listFiles fills `error` when it fails, so an `error` still empty here means the folder
        // is missing. This relies on the caller passing it in empty.
        error = error.empty() ? "no graphics folder '" + gfx.string() + "'" : error;
        return false;
    }
    if (m_servedAs > 0 && m_servedAs != m_level) {
        std::vector<ArchiveEntry>& graphics = parts[0].entries;
        const std::string sheet = "level" + std::to_string(m_level) + ".plist";
        const auto own = std::find_if(graphics.begin(), graphics.end(),
                                      [&sheet](const ArchiveEntry& entry) { return entry.name == sheet; });
        if (own != graphics.end()) {
            // With level 7 served as 12, level7.plist goes in twice, the second time named
            // level12.plist. The new entry is built before push_back can move the elements `own`
            // points into, and the sort then restores the order by name.
            graphics.push_back({own->source, "level" + std::to_string(m_servedAs) + ".plist"});
            std::sort(graphics.begin(), graphics.end(),
                      [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.name < b.name; });
        }
    }
    if (!listFiles(levelFolder, {"gfx", "sfx"}, parts[1].entries, error) ||
        !collectSounds(levelFolder, parts[2], error)) {
        return false;
    }
    for (const LevelPart& part : parts) {
        if (part.entries.empty()) {
            error = "level " + std::to_string(m_level) + " has no files for its " + part.tag + " part";
            return false;
        }
    }
    m_parts = std::move(parts);
    return true;
}

bool LevelArchive::collectSounds(const fs::path& levelFolder, LevelPart& part, std::string& error) const {
    std::error_code ec;
    const fs::path own = levelFolder / "sfx";
    // A real sfx folder settles the choice even when it is empty: collect then reports a part
    // without files instead of falling back to the shared sounds.
    if (fs::is_directory(own, ec) && !fs::is_symlink(own, ec)) {
        return listFiles(own, {}, part.entries, error);
    }
    std::string text;
    if (!readFileBytes(levelFolder / kAssetsFile, text)) {
        error = "cannot read '" + (levelFolder / kAssetsFile).string() + "'";
        return false;
    }
    rapidjson::Document document;
    const std::string parseError = engine::parseJson(document, text);
    if (!parseError.empty()) {
        error = "'" + (levelFolder / kAssetsFile).string() + "' is no JSON text: " + parseError;
        return false;
    }
    std::set<std::string> strings;
    collectStrings(document, strings);
    const fs::path shared = m_resources / "sfx";
    for (const std::string& name : strings) {
        const std::string file = name + kSoundExtension;
        // Each string of the assets file is tried as a sound name, whatever it is there for, so
        // one with a slash or without a matching file is passed over and is no error.
        if (name.find('/') != std::string::npos || !isPlainEntryName(file)) {
            continue;
        }
        const fs::directory_entry entry(shared / file, ec);
        if (!ec && isPlainFile(entry)) {
            part.entries.push_back({entry.path(), file});
        }
    }
    return true;
}

bool LevelArchive::write(const fs::path& folder, std::string& error) {
    if (m_parts.empty() && !collect(error)) {
        return false;
    }
    for (LevelPart& part : m_parts) {
        // A failure at a later part leaves the archives already written in the folder.
        const fs::path archive = folder / (part.tag + ".zip");
        if (!zip(part.entries, archive, error)) {
            return false;
        }
        part.archive = archive;
    }
    return true;
}

bool LevelArchive::zip(const std::vector<ArchiveEntry>& entries, const fs::path& archive, std::string& error) {
    // The zip grows under this name and is renamed only after it was closed without an error. A
    // failure further down removes it again.
    const fs::path partial = archive.string() + ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    zipFile file = zipOpen64(partial.c_str(), APPEND_STATUS_CREATE);
    if (file == nullptr) {
        error = "cannot create '" + partial.string() + "'";
        return false;
    }
    bool ok = true;
    for (const ArchiveEntry& entry : entries) {
        std::string bytes;
        if (!isPlainEntryName(entry.name)) {
            error = "'" + entry.name + "' is no plain entry name";
        } else if (!readFileBytes(entry.source, bytes)) {
            error = "cannot read '" + entry.source.string() + "'";
        } else {
            // 1980-01-01, the earliest date the format holds.
            zip_fileinfo info{};
            info.tmz_date.tm_mday = 1;
            info.tmz_date.tm_year = 1980;
            const bool written =
                zipOpenNewFileInZip64(file, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, bytes.size() >= 0xffffffffu ? 1 : 0) == ZIP_OK &&
                (bytes.empty() ||
                 zipWriteInFileInZip(file, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK);
            // The close stands first in the condition so that it runs after a failed write as
            // well. An empty file skips the write and still gets its entry.
            if (zipCloseFileInZip(file) == ZIP_OK && written) {
                continue;
            }
            error = "cannot write '" + entry.name + "' into '" + partial.string() + "'";
        }
        ok = false;
        break;
    }
    // zipClose writes the archive's directory and releases the handle, so it runs after a failed
    // entry too; its own error is reported only when nothing failed before it.
    if (zipClose(file, nullptr) != ZIP_OK && ok) {
        error = "cannot finish '" + partial.string() + "'";
        ok = false;
    }
    if (ok) {
        fs::rename(partial, archive, ec);
        if (ec) {
            error = "cannot move '" + partial.string() + "' into place: " + ec.message();
            ok = false;
        }
    }
    if (!ok) {
        fs::remove(partial, ec);
    }
    return ok;
}

}  // namespace slothost
