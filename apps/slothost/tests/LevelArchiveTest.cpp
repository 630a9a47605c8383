/*
 * Packs a level folder into its three archives, graphics, common files and sounds, and checks
 * which files each holds, under which names, and what happens when something is absent or a name
 * is not allowed. One test takes the real level 1 through the game's own unzip; the others build a
 * small level 5 in a temporary folder. Collecting fills the list of parts from the folder, and
 * writing turns the parts into zip files in a work folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "LevelArchive.h"
#include "StubTestSupport.h"
#include "engine/testing/Harness.h"
#include "services/http/CHttpManager.h"

namespace {

using namespace stubtest;
using slothost::ArchiveEntry;
using slothost::LevelArchive;
using slothost::LevelPart;

// Keeps the order of the entries, so comparing with a list checks the order as well as the
// content.
std::vector<std::string> names(const LevelPart& part) {
    std::vector<std::string> found;
    for (const ArchiveEntry& entry : part.entries) {
        found.push_back(entry.name);
    }
    return found;
}

// The folder each part unpacks into below a downloaded level's folder.
const std::map<std::string, std::string> kFolders{{"gfx", "gfx/HDR/"}, {"common", ""}, {"sfx", "sfx/"}};

// The game's own unzip puts every entry of level 1's archives where a download of level 9 is
// opened from, with level 1's bytes; the sounds are the shared ones level 1's assets name, and
// level 1's tile sheet comes under level 9's name too, as the game loads it for level 9.
TEST(LevelArchiveTest, TheGamesUnzipRebuildsLevelOneAsADownloadedLevel) {
    engine::testing::HarnessOptions options;
    options.resourceRoot = resources().string() + "/";
    engine::testing::Harness harness(options);
    TempFolder work;
    // Packs level 1 at the HDR resolution, to be served as level 9.
    LevelArchive archive(resources(), 1, "HDR", 9);
    std::string error;
    ASSERT_TRUE(archive.write(work.path(), error)) << error;
    // The checks below index the parts by position: 0 is graphics, 1 common files, 2 sounds.
    ASSERT_EQ(archive.parts().size(), 3u);

    const fs::path level1 = resources() / "levels/level1";
    const fs::path level9 = fs::path(harness.writablePath()) / "ModuleLevelConfig/Level9";
    for (const LevelPart& part : archive.parts()) {
        SCOPED_TRACE(part.tag);
        EXPECT_EQ(part.archive, work.path() / (part.tag + ".zip"));
        // Relative to the writable path: the files read back through level9 are looked for under
        // that same folder.
        const std::string folder = "ModuleLevelConfig/Level9/" + kFolders.at(part.tag);
        ASSERT_TRUE(CHttpManager::unzipFile(part.archive.string(), folder));
        for (const ArchiveEntry& entry : part.entries) {
            SCOPED_TRACE(entry.name);
            EXPECT_TRUE(LevelArchive::isPlainEntryName(entry.name));
            // Compared with the entry's source, not with a file of the same name, because
            // level9.plist is read from level1.plist.
            EXPECT_EQ(readBytes(level9 / (kFolders.at(part.tag) + entry.name)), readBytes(entry.source));
        }
    }
    const std::vector<std::string> graphics = names(archive.parts()[0]);
    // One entry for each item in level 1's graphics folder, plus one for the sheet under level 9's
    // name. The iterator does not descend, so this sum holds while that folder has no subfolders.
    EXPECT_EQ(graphics.size(), 1 + static_cast<size_t>(std::distance(fs::directory_iterator(level1 / "gfx/HDR"),
                                                                      fs::directory_iterator())));
    EXPECT_TRUE(std::is_sorted(graphics.begin(), graphics.end()));
    EXPECT_EQ(readBytes(level9 / "gfx/HDR/level9.plist"), readBytes(level1 / "gfx/HDR/level1.plist"));
    EXPECT_TRUE(fs::exists(level9 / "gfx/HDR/level1.png")) << "the texture the sheet names";
    EXPECT_EQ(names(archive.parts()[1]),
              (std::vector<std::string>{"GridLayer.csb", "GridLayerFreeSpins.csb", "LevelAssetsConfig.json",
                                        "LevelConfig.json", "PayTable.json"}));
    // The sounds its assets name, and no other shared one.
    const std::vector<std::string> sounds = names(archive.parts()[2]);
    for (const char* named : {"Seven_Win_Sound.ogg", "Wild_Win_Sound.ogg", "FreeSpins_PopUp_Sound.ogg"}) {
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), named), sounds.end()) << named;
    }
    // A sound that is absent here shows that the shared folder is not packed whole.
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "BonusGame_PopUp_Sound.ogg"), sounds.end());
    // Level 1's sounds come from the shared folder, not from its own.
    for (const ArchiveEntry& entry : archive.parts()[2].entries) {
        EXPECT_EQ(entry.source, resources() / "sfx" / entry.name);
    }
}

// A level of our own: nested common files, its own sounds, and links that must not be followed.
class LevelFolderTest : public ::testing::Test {
protected:
    LevelFolderTest() : level(root.path() / "levels/level5") {
        writeBytes(level / "LevelConfig.json", "{}");
        // The assets name a sound without its extension; the shared file it leads to is
        // Shared_Sound.ogg.
        writeBytes(level / "LevelAssetsConfig.json", R"({"Sound": "Shared_Sound"})");
        writeBytes(level / "BonusGame/Game.json", "bonus");
        writeBytes(level / "gfx/HDR/a.png", "a");
        writeBytes(level / "gfx/HDR/sub/b.png", "b");
        // Another resolution than the one packed, so it must turn up in no part.
        writeBytes(level / "gfx/SD/c.png", "c");
        writeBytes(root.path() / "sfx/Shared_Sound.ogg", "shared");
        writeBytes(outside.path() / "secret.txt", "secret");
        // One link to a file among the graphics and one to a folder among the common files, so
        // both parts meet a link that leads out of the level.
        fs::create_symlink(outside.path() / "secret.txt", level / "gfx/HDR/link.png");
        fs::create_directory_symlink(outside.path(), level / "linked");
    }
    LevelArchive archive() const { return LevelArchive(root.path(), 5, "HDR"); }

    TempFolder root;
    TempFolder outside;
    // Declared after root because its initial value is built from root's path.
    fs::path level;
};

// Entry names are relative to the folder of their part, with forward slashes, as in sub/b.png.
// Graphics of either resolution stay out of the common part, and neither link appears anywhere.
TEST_F(LevelFolderTest, PartsHoldPlainNamesOfRegularFilesOnly) {
    LevelArchive packed = archive();
    std::string error;
    ASSERT_TRUE(packed.collect(error)) << error;
    EXPECT_EQ(names(packed.parts()[0]), (std::vector<std::string>{"a.png", "sub/b.png"}));
    EXPECT_EQ(names(packed.parts()[1]),
              (std::vector<std::string>{"BonusGame/Game.json", "LevelAssetsConfig.json", "LevelConfig.json"}));
    EXPECT_EQ(names(packed.parts()[2]), (std::vector<std::string>{"Shared_Sound.ogg"}));

    // A level with sounds of its own brings those instead of the shared ones.
    writeBytes(level / "sfx/Own.ogg", "own");
    // Collecting again on the same object replaces the earlier parts: the shared sound is gone,
    // not joined by the new one.
    ASSERT_TRUE(packed.collect(error)) << error;
    EXPECT_EQ(names(packed.parts()[2]), (std::vector<std::string>{"Own.ogg"}));
    // Still three common files, so the level's own sfx folder is not packed a second time among
    // them.
    EXPECT_EQ(names(packed.parts()[1]).size(), 3u);
}

// Only a copy served under another id gets the sheet under that id's name, and only when the
// level has a sheet of its own.
TEST_F(LevelFolderTest, TheTileSheetComesUnderTheIdTheCopyIsServedAs) {
    std::string error;
    // Served as 9, but there is no level5.plist yet, so no level9.plist is made up.
    LevelArchive plain(root.path(), 5, "HDR", 9);
    ASSERT_TRUE(plain.collect(error)) << error;
    EXPECT_EQ(names(plain.parts()[0]), (std::vector<std::string>{"a.png", "sub/b.png"}));

    writeBytes(level / "gfx/HDR/level5.plist", "sheet");
    // Neither 0 nor the level's own id adds a second sheet.
    for (const int servedAs : {0, 5}) {
        LevelArchive own(root.path(), 5, "HDR", servedAs);
        ASSERT_TRUE(own.collect(error)) << error;
        EXPECT_EQ(names(own.parts()[0]), (std::vector<std::string>{"a.png", "level5.plist", "sub/b.png"}));
    }
    LevelArchive copy(root.path(), 5, "HDR", 9);
    ASSERT_TRUE(copy.collect(error)) << error;
    EXPECT_EQ(names(copy.parts()[0]), (std::vector<std::string>{"a.png", "level5.plist", "level9.plist", "sub/b.png"}));
    // Index 2 is level9.plist in the sorted list above; its bytes come from level 5's sheet.
    EXPECT_EQ(copy.parts()[0].entries[2].source, level / "gfx/HDR/level5.plist");
}

// The removals add up, as nothing is put back between cases, so their order matters. In the second
// case the sounds are still gone, yet the error names the graphics folder; in the third the
// graphics are gone too, yet the level folder is named. The outermost fault is therefore the one
// reported.
TEST_F(LevelFolderTest, AMissingPartIsAnErrorAndWritesNoArchive) {
    const struct {
        const char* what;
        fs::path removed;
        std::string error;
    } cases[] = {
        {"no sounds", root.path() / "sfx/Shared_Sound.ogg", "level 5 has no files for its sfx part"},
        {"no graphics", level / "gfx/HDR", "no graphics folder '" + (level / "gfx/HDR").string() + "'"},
        {"no level", level, "no level folder '" + level.string() + "'"},
    };
    TempFolder work;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(c.removed);
        LevelArchive packed = archive();
        std::string error;
        EXPECT_FALSE(packed.write(work.path(), error));
        EXPECT_EQ(error, c.error);
        // A failed write leaves no parts on the object and no file in the work folder, not even
        // for the parts that could have been packed.
        EXPECT_TRUE(packed.parts().empty());
        EXPECT_TRUE(fs::is_empty(work.path()));
    }
}

// Archives carry a fixed date, so two runs of the host serve the same bytes.
TEST_F(LevelFolderTest, EqualFilesGiveEqualArchives) {
    TempFolder first;
    TempFolder second;
    std::string error;
    LevelArchive one = archive();
    ASSERT_TRUE(one.write(first.path(), error)) << error;
    // Moves one file's date back two days with its bytes unchanged. If an entry carried its file's
    // date, the two graphics archives would differ.
    fs::last_write_time(level / "gfx/HDR/a.png", fs::last_write_time(level / "gfx/HDR/a.png") - std::chrono::hours(48));
    LevelArchive two = archive();
    ASSERT_TRUE(two.write(second.path(), error)) << error;
    for (const char* name : {"gfx.zip", "common.zip", "sfx.zip"}) {
        EXPECT_EQ(readBytes(first.path() / name), readBytes(second.path() / name)) << name;
    }
}

// A name passes when it is relative and each piece between slashes is a real name: empty pieces,
// as in a//b or dir/, and the pieces . and .. are turned down, as is a backslash. A leading dot
// alone is fine, so .hidden passes.
TEST(LevelArchiveNames, OnlyPlainRelativeNamesPass) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"a.png", true},       {"sub/b.png", true}, {"", false},     {"/etc/passwd", false}, {"../x", false},
        {"a/../../x", false},  {"a/./b", false},    {"a//b", false}, {"a\\b", false},        {"dir/", false},
        {"..", false},         {".hidden", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelArchive::isPlainEntryName(c.name), c.plain) << c.name;
    }
}

// The source file exists, so the entry's name is the only reason to fail. The check covers the
// .partial name as well as the final one.
TEST(LevelArchiveNames, AnEntryWithAnUnsafeNameLeavesNoArchive) {
    TempFolder work;
    writeBytes(work.path() / "x", "x");
    std::string error;
    EXPECT_FALSE(LevelArchive::zip({{work.path() / "x", "../x"}}, work.path() / "bad.zip", error));
    EXPECT_EQ(error, "'../x' is no plain entry name");
    EXPECT_FALSE(fs::exists(work.path() / "bad.zip"));
    EXPECT_FALSE(fs::exists(work.path() / "bad.zip.partial"));
}

}  // namespace
