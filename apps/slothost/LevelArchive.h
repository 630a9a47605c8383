#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace slothost {

// The whole file; false when it cannot be read.
bool readFileBytes(const std::filesystem::path& path, std::string& bytes);

// One file of an archive: where it is read from and the plain name it gets inside.
struct ArchiveEntry {
    std::filesystem::path source;
    std::string name;  // relative to the folder the part unpacks into, '/' separated
};

// One downloadable part of a level as the game fetches it: the tag its bundle downloader gives
// the part (which names the folder it unpacks into), the files it holds and, once written, the
// archive.
struct LevelPart {
    std::string tag;  // "gfx", "common" or "sfx"
    std::vector<ArchiveEntry> entries;  // sorted by name
    std::filesystem::path archive;      // empty until written
};

// Packs a bundled level folder (resources/levels/level<n>/) as the parts a download of it brings,
// so that the game unpacks them into the layout it opens a downloaded level from:
//  - "gfx": the files below gfx/<resolution>/, unpacked into the level's gfx/<resolution>/;
//  - "common": the level folder's own files (gfx/ and sfx/ are parts of their own), unpacked
//    into the level's folder;
//  - "sfx": the level's sfx/ when it has one; else the shared sounds its assets file names
//    (resources/sfx/<name>.ogg), since the bundled levels play those; unpacked into sfx/.
// Only regular files are taken (a link could reach outside resources/), and every entry name is
// a plain relative name: never absolute, never "..". The game refuses an empty archive, so a
// part without files is an error.
//  - a download served as another id also brings the level's tile sheet under that id's name
//    ("level<id>.plist", the sheet the game loads for it; its texture keeps its own name).
class LevelArchive {
public:
    // `servedAs`: the level id the download takes; 0 for the bundled level's own.
    LevelArchive(std::filesystem::path resources, int level, std::string resolution, int servedAs = 0);

    // Finds each part's files; false with the reason when the level or one of its parts is missing.
    bool collect(std::string& error);
    // Collects (when not done yet) and writes "<tag>.zip" of each part into `folder`, which must exist.
    bool write(const std::filesystem::path& folder, std::string& error);
    // In the order the bundle downloader requests them: gfx, common, sfx.
    const std::vector<LevelPart>& parts() const { return m_parts; }

    // Writes the entries, deflated, with a fixed date so that equal files give equal archives.
    // The archive appears whole or not at all.
    static bool zip(const std::vector<ArchiveEntry>& entries, const std::filesystem::path& archive,
                    std::string& error);
    // Relative, '/' separated, without empty, "." or ".." parts and without a backslash.
    static bool isPlainEntryName(const std::string& name);

private:
    bool collectSounds(const std::filesystem::path& levelFolder, LevelPart& part, std::string& error) const;

    std::filesystem::path m_resources;
    int m_level;
    std::string m_resolution;
    int m_servedAs;
    std::vector<LevelPart> m_parts;
};

}  // namespace slothost
