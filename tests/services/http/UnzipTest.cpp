#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "HttpTestSupport.h"
#include "engine/testing/Harness.h"
#include "services/http/CHttpManager.h"

namespace http_test {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Writes an archive with minizip's writer; stored (not deflated) entries when `stored`, so a
// test can damage an entry's bytes where it knows them to be.
void makeZip(const std::string& path, const Entries& entries, bool stored = false) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                                      stored ? 0 : Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        if (!content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::vector<std::string> filesUnder(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(dir)) {
        return names;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        names.push_back(std::filesystem::relative(entry.path(), dir).string() + (entry.is_directory() ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
}

class UnzipTest : public ::testing::Test {
protected:
    std::string writable(const std::string& name) const { return harness.writablePath() + name; }
    engine::testing::Harness harness;
};

TEST_F(UnzipTest, UnpacksFilesAndFoldersUnderTheDestination) {
    const std::string zip = writable("bundle.zip");
    makeZip(zip, {{"level3/", ""},
                  {"level3/LevelConfig.json", "{\"id\":3}"},
                  {"LICENSE", "license text"},
                  {"deep/er/file.txt", "no folder entries for these"},
                  {"level3/empty.txt", ""}});
    ASSERT_TRUE(CHttpManager::unzipFile(zip, "levels/"));
    const std::string root = writable("levels/");
    EXPECT_EQ(filesUnder(root), (std::vector<std::string>{"LICENSE", "deep/", "deep/er/", "deep/er/file.txt", "level3/",
                                                          "level3/LevelConfig.json", "level3/empty.txt"}));
    EXPECT_EQ(readFile(root + "level3/LevelConfig.json"), "{\"id\":3}");
    EXPECT_EQ(readFile(root + "LICENSE"), "license text");  // a name without "." is still a file
    EXPECT_EQ(readFile(root + "deep/er/file.txt"), "no folder entries for these");
    EXPECT_TRUE(fileExists(zip));  // the archive itself stays

    // Unpacking again replaces the files.
    makeZip(zip, {{"LICENSE", "new text"}});
    ASSERT_TRUE(CHttpManager::unzipFile(zip, "levels"));
    EXPECT_EQ(readFile(root + "LICENSE"), "new text");
}

TEST_F(UnzipTest, UnsafeNamesRefuseTheWholeArchive) {
    for (const char* bad : {"../x", "/x", "a/../../x", "C:x", "a\\..\\x", "./"}) {
        const std::string zip = writable("slip.zip");
        makeZip(zip, {{"ok.txt", "fine"}, {bad, "escaped"}, {"later.txt", "fine"}});
        EXPECT_FALSE(CHttpManager::unzipFile(zip, "dest/")) << bad;
        EXPECT_TRUE(filesUnder(writable("dest/")).empty()) << bad;
        EXPECT_FALSE(fileExists(writable("x"))) << bad;
        EXPECT_FALSE(fileExists(harness.writablePath() + "../x")) << bad;
    }
    // A destination outside the writable path is refused as well.
    const std::string zip = writable("plain.zip");
    makeZip(zip, {{"ok.txt", "fine"}});
    EXPECT_FALSE(CHttpManager::unzipFile(zip, "../outside/"));
    EXPECT_FALSE(std::filesystem::exists(harness.writablePath() + "../outside"));
}

TEST_F(UnzipTest, EmptyOrUnreadableArchiveIsRemoved) {
    const std::string empty = writable("empty.zip");
    makeZip(empty, {});
    const std::string garbage = writable("garbage.zip");
    writeFile(garbage, "this is not a zip archive");
    for (const std::string& zip : {empty, garbage}) {
        EXPECT_FALSE(CHttpManager::unzipFile(zip, "dest/")) << zip;
        EXPECT_FALSE(fileExists(zip)) << zip;
    }
    EXPECT_FALSE(CHttpManager::unzipFile(writable("missing.zip"), "dest/"));
}

TEST_F(UnzipTest, DamagedEntryChangesNoExistingFile) {
    const std::string dest = writable("dest/");
    writeFile(dest + "a.txt", "old a");
    writeFile(dest + "b.txt", "old b");
    const std::string zip = writable("damaged.zip");
    const std::string payload(4000, 'P');
    makeZip(zip, {{"a.txt", "new a"}, {"b.txt", payload}, {"c.txt", "new c"}}, true);
    // Flip a byte inside b.txt's stored data, which its CRC then no longer matches.
    std::string bytes = readFile(zip);
    const size_t at = bytes.find(std::string(100, 'P'));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 50] = 'Q';
    writeFile(zip, bytes);

    EXPECT_FALSE(CHttpManager::unzipFile(zip, "dest/"));
    EXPECT_EQ(readFile(dest + "a.txt"), "old a");
    EXPECT_EQ(readFile(dest + "b.txt"), "old b");
    EXPECT_EQ(filesUnder(dest), (std::vector<std::string>{"a.txt", "b.txt"}));  // no temporaries left behind
}

}  // namespace
}  // namespace http_test
