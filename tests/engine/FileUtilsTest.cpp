/*
 * Tests FileUtils against real files in a scratch folder: how names resolve and are cached, which
 * paths are refused, and how reads, writes and folder operations succeed or fail. SetUp points the
 * resource root and the writable path into that folder and routes log messages into `lines`, so
 * tests can check that a failure is reported as well as returned. Names refused by lookup are
 * checked through the soft assertion record instead. joinUnder is static and touches no files, so
 * its table runs without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ScratchFolder.h"

using namespace engine;

namespace {

// A fresh folder per test and a captured log; FileUtils is destroyed afterwards so that
// no test sees another's search paths or cache.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch = std::make_unique<ScratchFolder>("fileutilstest");
        m_dir = m_scratch->path();
        // An empty path would make m_root the relative folder "res/", and the tests would then
        // work in the current directory.
        ASSERT_FALSE(m_dir.empty());
        m_root = m_dir + "res/";
        std::filesystem::create_directories(m_root);
        files = FileUtils::getInstance();
        files->setResourceRoot(m_root);
        files->setWritablePath(m_dir + "writable");
        // The record is shared across tests, so entries left by an earlier one would break checks
        // that expect it to be empty.
        clearSoftAssertionRecord();
        // The sink captures this fixture, so it has to be taken out again before the fixture is
        // destroyed.
        setLogSink([this](LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // Comes first, so that nothing logged by the steps below still reaches this object.
        setLogSink({});
        clearSoftAssertionRecord();
        FileUtils::destroyInstance();
        // Comes after the instance has gone, since its root and writable path lie in this folder.
        m_scratch.reset();
    }

    // Creates a file (and its folders) under the resource root.
    std::string put(const std::string& relative, const std::string& text = "x") {
        const std::string path = m_root + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Reads without FileUtils, so the write tests do not depend on the class they check. A missing
    // file also gives an empty string here.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    // Borrowed from the singleton, not owned. A test that destroys the instance must fetch this
    // pointer again.
    FileUtils* files = nullptr;
    std::unique_ptr<ScratchFolder> m_scratch;
    std::string m_dir;
    std::string m_root;
    // Captured log messages, one entry each, as the tag, a colon and the text.
    std::vector<std::string> lines;
};

TEST_F(FileUtilsTest, SearchPathsAreStoredInFullForm) {
    files->setSearchPaths({"gfx", "sfx/", "/abs/folder", "gfx"});
    // Relative entries are placed under the resource root and absolute ones are kept. Each gets
    // exactly one trailing slash, and the repeated "gfx" is not merged.
    const std::vector<std::string> expected{m_root + "gfx/", m_root + "sfx/", "/abs/folder/", m_root + "gfx/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
    files->addSearchPath("first", true);
    files->addSearchPath("last");
    EXPECT_EQ(files->getSearchPaths().front(), m_root + "first/");
    EXPECT_EQ(files->getSearchPaths().back(), m_root + "last/");
    EXPECT_EQ(files->getResourceRoot(), m_root);
}

TEST_F(FileUtilsTest, ResolutionOrder) {
    put("only-root-and-c.txt");
    put("c/only-root-and-c.txt");
    put("b/in-b-and-c.txt");
    put("c/in-b-and-c.txt");
    put("root-only.txt");
    put("front/in-b-and-c.txt");
    // Folder "a" is never created: a search path that does not exist is passed over and the next
    // one is tried.
    files->setSearchPaths({"a", "b", "c"});

    struct Row {
        const char* name;
        std::string expected;
    };
    const Row rows[] = {
        {"in-b-and-c.txt", m_root + "b/in-b-and-c.txt"},  // the second of three paths
        {"only-root-and-c.txt", m_root + "c/only-root-and-c.txt"},
        {"root-only.txt", m_root + "root-only.txt"},  // the root is searched last
        {"nowhere.txt", ""},
        {"b/in-b-and-c.txt", m_root + "b/in-b-and-c.txt"},  // relative to the root, with a folder
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(files->fullPathFor(row.name), row.expected);
        // fileExists() must agree with the lookup: true exactly when a path was found.
        EXPECT_EQ(files->fileExists(row.name), !row.expected.empty());
    }

    files->addSearchPath("front", true);  // front insertion wins and drops the cached answer
    EXPECT_EQ(files->fullPathFor("in-b-and-c.txt"), m_root + "front/in-b-and-c.txt");

    const std::string absolute = m_root + "root-only.txt";
    // An absolute name bypasses the search paths and comes back unchanged if the file exists.
    EXPECT_EQ(files->fullPathFor(absolute), absolute);
    EXPECT_EQ(files->fullPathFor(m_root + "missing.txt"), "");
    EXPECT_EQ(files->fullPathFor(m_root + "c"), "");  // a directory is not a file
    EXPECT_FALSE(files->fileExists("c"));
    EXPECT_TRUE(files->directoryExists("c"));
    EXPECT_TRUE(files->directoryExists(m_root + "c/"));
    EXPECT_FALSE(files->directoryExists("root-only.txt"));
    EXPECT_EQ(files->fullPathFor(""), "");
    // Names that were merely not found leave no soft assertion, unlike the refused names in the
    // next test.
    EXPECT_TRUE(softAssertionRecord().empty());
}

TEST_F(FileUtilsTest, NamesThatClimbOrSmuggleAreRefused) {
    put("inside/..hidden");
    // A real file one level above the resource root. Because it exists, a lookup that followed
    // ".." would find it, and an empty answer means refusal, not absence.
    const std::string outside = m_dir + "secret.txt";
    std::ofstream(outside) << "secret";
    files->setSearchPaths({"inside"});

    // The last name contains a zero byte. The explicit length of 16 keeps what follows it, where a
    // plain C string would stop after "ok".
    const std::string refused[] = {"../secret.txt", "inside/../../secret.txt", "..", "a/..", "a\\b",
                                   std::string("ok\0../secret.txt", 16)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Cleared for each name, so the message found below belongs to this one.
        clearSoftAssertionRecord();
        EXPECT_EQ(files->fullPathFor(name), "");
        EXPECT_FALSE(files->fileExists(name));
        EXPECT_EQ(files->getFileSize(name), -1);
        // Asserted because back() on an empty record is undefined.
        ASSERT_FALSE(softAssertionRecord().empty());
        EXPECT_NE(softAssertionRecord().back().find("refused name"), std::string::npos);
    }
    clearSoftAssertionRecord();
    EXPECT_EQ(files->fullPathFor("..hidden"), m_root + "inside/..hidden");  // not a ".." segment
    EXPECT_TRUE(softAssertionRecord().empty());
}

TEST_F(FileUtilsTest, ResolutionCache) {
    files->setSearchPaths({"a", "b"});
    put("b/x.txt");
    // The file exists already, but a name enters the cache only through a lookup.
    EXPECT_EQ(files->getCachedFullPath("x.txt"), "");
    EXPECT_EQ(files->fullPathFor("x.txt"), m_root + "b/x.txt");
    EXPECT_EQ(files->getCachedFullPath("x.txt"), m_root + "b/x.txt");

    put("a/x.txt");  // a better match appears, but the cached answer stands until the paths change
    EXPECT_EQ(files->fullPathFor("x.txt"), m_root + "b/x.txt");
    // The list is the same as before; setting it is enough to drop the cached answers.
    files->setSearchPaths({"a", "b"});
    EXPECT_EQ(files->getCachedFullPath("x.txt"), "");
    EXPECT_EQ(files->fullPathFor("x.txt"), m_root + "a/x.txt");

    // A failed lookup is not remembered: a file downloaded later is found.
    EXPECT_EQ(files->fullPathFor("later.txt"), "");
    put("b/later.txt");
    // Found with no purge in between, so the earlier miss was not stored.
    EXPECT_EQ(files->fullPathFor("later.txt"), m_root + "b/later.txt");

    // removeFile drops the cached name, so the next lookup finds the next candidate.
    EXPECT_TRUE(files->removeFile(m_root + "a/x.txt"));
    EXPECT_EQ(files->getCachedFullPath("x.txt"), "");
    EXPECT_EQ(files->fullPathFor("x.txt"), m_root + "b/x.txt");

    // So does removing a whole folder, and a downloaded file deleted behind our back is not
    // returned. The shipped files do not change while the app runs: their answers stand as cached.
    EXPECT_TRUE(files->removeDirectory(m_root + "b"));
    EXPECT_EQ(files->getCachedFullPath("x.txt"), "");
    // Both copies are gone by now: a/x.txt by removeFile and b/x.txt along with its folder.
    EXPECT_EQ(files->fullPathFor("x.txt"), "");
    const std::string downloads = files->getWritablePath() + "downloads/";
    std::filesystem::create_directories(downloads);
    std::ofstream(downloads + "gone.txt") << "x";
    files->addSearchPath(downloads, true);
    // This lookup fills the cache, so the one after the deletion tests whether a cached path under
    // the writable folder is checked again.
    EXPECT_EQ(files->fullPathFor("gone.txt"), downloads + "gone.txt");
    std::filesystem::remove(downloads + "gone.txt");
    EXPECT_EQ(files->fullPathFor("gone.txt"), "");
    put("a/shipped.txt");
    EXPECT_EQ(files->fullPathFor("shipped.txt"), m_root + "a/shipped.txt");
    // Deleted directly on disk, because removeFile would drop the cached name and hide the
    // behaviour tested here.
    std::filesystem::remove(m_root + "a/shipped.txt");
    EXPECT_EQ(files->fullPathFor("shipped.txt"), m_root + "a/shipped.txt");

    files->fullPathFor("later.txt");
    files->purgeCache();
    EXPECT_EQ(files->getCachedFullPath("later.txt"), "");
}

TEST_F(FileUtilsTest, RootAndWritablePathDefaultsAndForms) {
    // SetUp has already set both paths, so a new instance is needed to see the defaults.
    FileUtils::destroyInstance();
    const std::string cwd = std::filesystem::current_path().string() + "/";
    files = FileUtils::getInstance();
    EXPECT_EQ(files->getResourceRoot(), cwd + "data/");
    EXPECT_EQ(files->getWritablePath(), cwd + "writable/");

    files->setWritablePath(m_dir + "deep/er/writable");
    EXPECT_EQ(files->getWritablePath(), m_dir + "deep/er/writable/");
    // Setting the writable path also creates the folder with its missing parents.
    EXPECT_TRUE(std::filesystem::is_directory(m_dir + "deep/er/writable"));
    files->setWritablePath(m_dir + "w2/");
    // A slash that is already there is not doubled.
    EXPECT_EQ(files->getWritablePath(), m_dir + "w2/");
    files->setResourceRoot("relative/res");
    // A relative root is made absolute against the current directory.
    EXPECT_EQ(files->getResourceRoot(), cwd + "relative/res/");
}

TEST_F(FileUtilsTest, DirectoriesAndFiles) {
    const std::string nested = m_dir + "one/two/three";
    // Creates all three missing levels in one call.
    EXPECT_TRUE(files->createDirectory(nested));
    EXPECT_TRUE(files->directoryExists(nested));
    EXPECT_TRUE(files->createDirectory(nested));  // already there
    std::ofstream(nested + "/f.txt") << "f";
    std::ofstream(m_dir + "one/g.txt") << "g";

    const std::string blocked = m_dir + "one/g.txt/child";
    // A path cannot continue below a regular file, so this must fail and not replace the file.
    EXPECT_FALSE(files->createDirectory(blocked));  // a file is in the way

    EXPECT_TRUE(files->renameFile(m_dir + "one/g.txt", m_dir + "one/h.txt"));
    EXPECT_EQ(slurp(m_dir + "one/h.txt"), "g");
    EXPECT_FALSE(files->renameFile(m_dir + "one/none.txt", m_dir + "one/x.txt"));

    EXPECT_FALSE(files->removeDirectory(m_dir + "one/h.txt"));  // not a directory
    // The refused call must not delete the file as a side effect.
    EXPECT_TRUE(exists(m_dir + "one/h.txt"));
    EXPECT_TRUE(files->removeDirectory(m_dir + "one"));
    EXPECT_FALSE(exists(m_dir + "one"));
    EXPECT_TRUE(files->removeDirectory(m_dir + "one"));  // gone afterwards either way
    // Unlike removeDirectory on the line above, removeFile reports false for something that is
    // already gone.
    EXPECT_FALSE(files->removeFile(m_dir + "one/h.txt"));

    lines.clear();
    EXPECT_FALSE(files->removeDirectory("/"));
    EXPECT_FALSE(files->removeDirectory("//"));
    // One message for each of the two refused calls.
    EXPECT_EQ(lines.size(), 2u);
    // A folder that is expected on the platform, used as a sign that nothing below the root was
    // deleted.
    EXPECT_TRUE(exists("/tmp"));
}

TEST_F(FileUtilsTest, ReadingFiles) {
    // The length of 5 keeps the zero byte in the data. Together with 0xff and the newline it shows
    // that reading neither stops early nor converts text.
    const std::string binary("a\0b\xff\n", 5);
    const std::string path = put("data/blob.bin", binary);
    // Filled beforehand so the test can tell that the output is replaced and not appended to.
    std::string out = "stale";
    EXPECT_EQ(files->readContents("data/blob.bin", out), FileStatus::OK);
    EXPECT_EQ(out, binary);
    EXPECT_EQ(files->readText(path), binary);
    EXPECT_EQ(files->readBytes(path), Bytes(binary.begin(), binary.end()));
    EXPECT_EQ(files->getFileSize("data/blob.bin"), 5);
    put("empty.txt", "");
    // An empty file is a success with empty output. Only the status tells it apart from a failed
    // read.
    EXPECT_EQ(files->readContents("empty.txt", out), FileStatus::OK);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(lines.empty());

    struct Row {
        const char* label;
        std::string name;
        FileStatus status;
    };
    // A path below a regular file counts as missing, while a directory does exist and so fails at
    // opening, with or without its slash.
    const Row rows[] = {
        {"missing name", "data/missing.bin", FileStatus::NotExists},
        {"missing absolute", m_root + "data/missing.bin", FileStatus::NotExists},
        {"below a file", path + "/child", FileStatus::NotExists},
        {"directory", m_root + "data", FileStatus::OpenFailed},
        {"directory with slash", m_root + "data/", FileStatus::OpenFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        lines.clear();
        out = "stale";
        EXPECT_EQ(files->readContents(row.name, out), row.status);
        // A failed read clears the output, so a caller cannot mistake old content for the file's.
        EXPECT_EQ(out, "");
        // Counted before readText and readBytes are given the same bad name, so exactly one
        // message belongs to readContents.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(row.name), std::string::npos) << lines[0];
        EXPECT_EQ(files->readText(row.name), "");
        EXPECT_TRUE(files->readBytes(row.name).empty());
        EXPECT_EQ(files->getFileSize(row.name), -1);
    }

    // Logged by number, so the numbers are part of the interface.
    const std::pair<FileStatus, int> codes[] = {
        {FileStatus::OK, 0},           {FileStatus::NotExists, 1},        {FileStatus::OpenFailed, 2},
        {FileStatus::ReadFailed, 3},   {FileStatus::NotInitialized, 4},   {FileStatus::TooLarge, 5},
        {FileStatus::ObtainSizeFailed, 6}};
    for (const auto& [status, code] : codes) {
        EXPECT_EQ(static_cast<int>(status), code);
    }
}

TEST_F(FileUtilsTest, FileExtensions) {
    const std::pair<const char*, const char*> rows[] = {
        {"a.png", ".png"},        {"dir/IMAGE.PNG", ".png"}, {"a.tar.gz", ".gz"}, {"noext", ""},
        {"dir.d/file", ""},       {".hidden", ""},           {"dir/.hidden", ""}, {"file.", ""},
        {"/abs/x.Plist", ".plist"}, {"", ""}};
    // The extension starts at the last dot of the last path component and is returned in lower
    // case. A leading dot, a trailing dot or a dot in a folder name gives none: "dir.d/file"
    // yields an empty string and "a.tar.gz" yields ".gz".
    for (const auto& [path, ext] : rows) {
        EXPECT_EQ(FileUtils::getFileExtension(path), ext) << path;
    }
}

TEST_F(FileUtilsTest, AtomicWrites) {
    const std::string target = m_dir + "state.txt";
    ASSERT_TRUE(files->writeText(target, "first"));
    ASSERT_TRUE(files->writeText(target, "second"));
    EXPECT_EQ(slurp(target), "second");
    // The content goes through a file named after the target plus ".tmp", which must be gone after
    // a successful write.
    EXPECT_FALSE(exists(target + ".tmp"));
    ASSERT_TRUE(files->writeBytes(m_dir + "bytes.bin", Bytes{0, 1, 255}));
    // The length of 3 is needed because the expected text begins with a zero byte.
    EXPECT_EQ(slurp(m_dir + "bytes.bin"), std::string("\0\1\xff", 3));
    EXPECT_TRUE(lines.empty());

    // The rename cannot replace a non-empty folder: the write fails, the old content stays
    // and the temporary is cleaned away.
    const std::string occupied = m_dir + "occupied";
    std::filesystem::create_directories(occupied);
    std::ofstream(occupied + "/keep.txt") << "old";
    EXPECT_FALSE(files->writeText(occupied, "new"));
    EXPECT_EQ(slurp(occupied + "/keep.txt"), "old");
    EXPECT_FALSE(exists(occupied + ".tmp"));
    // One message for the failed write, naming the target and the step that failed.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(occupied), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("renaming"), std::string::npos) << lines[0];

    // A temporary that cannot be created leaves the old file alone too.
    lines.clear();
    // A non-empty folder takes the temporary's name, so the temporary file cannot be opened.
    std::filesystem::create_directories(target + ".tmp/blocker");
    EXPECT_FALSE(files->writeText(target, "third"));
    EXPECT_EQ(slurp(target), "second");
    // Cleaning up after the failure must not remove something that this write did not create.
    EXPECT_TRUE(exists(target + ".tmp/blocker"));
    EXPECT_EQ(lines.size(), 1u);

    lines.clear();
    // Writing does not create missing parent folders; createDirectory has to be called first.
    EXPECT_FALSE(files->writeText(m_dir + "no/such/folder/file.txt", "x"));
    EXPECT_FALSE(files->writeValueMap(ValueMap{{"a", Value(1)}}, m_dir + "no/such/file.plist"));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(FileUtilsTest, NothingIsWrittenOutsideTheGivenFolder) {
    const std::string writable = files->getWritablePath();
    // This place lies in the scratch folder and can be written to, so only a refusal keeps the
    // file from appearing.
    const std::string escaped = m_dir + "escaped.txt";  // the writable path's parent
    const std::string climbing = writable + "../escaped.txt";
    std::ofstream(m_dir + "victim.txt") << "keep";

    EXPECT_EQ(FileUtils::joinUnder(writable, "../escaped.txt"), std::nullopt);
    EXPECT_EQ(FileUtils::joinUnder(writable, "sub/../../escaped.txt"), std::nullopt);
    struct Attempt {
        const char* label;
        // Wrapped in a function so the call happens inside the loop, after the log has been
        // cleared for it.
        std::function<bool()> run;
    };
    // The rows cover two kinds of refused path: absolute ones that climb with "..", and relative
    // ones, which write operations do not accept. "rename out" has a valid source, so its target
    // alone must cause the refusal.
    const Attempt attempts[] = {
        {"text", [&] { return files->writeText(climbing, "x"); }},
        {"bytes", [&] { return files->writeBytes(climbing, Bytes{1}); }},
        {"map", [&] { return files->writeValueMap(ValueMap{}, climbing); }},
        {"vector", [&] { return files->writeValueVector(ValueVector{}, climbing); }},
        {"relative", [&] { return files->writeText("escaped.txt", "x"); }},
        {"directory", [&] { return files->createDirectory(writable + "../escaped.txt"); }},
        {"remove file", [&] { return files->removeFile(writable + "../victim.txt"); }},
        {"remove directory", [&] { return files->removeDirectory(writable + "../"); }},
        {"rename out", [&] { return files->renameFile(m_dir + "victim.txt", writable + "../escaped.txt"); }},
        {"rename relative", [&] { return files->renameFile("victim.txt", "escaped.txt"); }},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.label);
        lines.clear();
        EXPECT_FALSE(attempt.run());
        // Each refusal leaves exactly one message, so it is neither silent nor reported twice.
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_FALSE(exists(escaped));
    }
    // The victim was the aim of one removal and the source of a rename, and still has its content.
    EXPECT_EQ(slurp(m_dir + "victim.txt"), "keep");
    // Removing the parent through "../" would have taken the writable folder with it.
    EXPECT_TRUE(exists(writable));

    // The normalised join is the way to build such names.
    const std::optional<std::string> joined = FileUtils::joinUnder(writable, "sub/../inside.txt");
    ASSERT_TRUE(joined.has_value());
    EXPECT_TRUE(files->writeText(*joined, "ok"));
    // "sub/.." cancels out before the path is used, so the file lands directly in the writable
    // folder and no "sub" folder is needed.
    EXPECT_EQ(slurp(writable + "inside.txt"), "ok");
}

TEST(FileUtilsJoinUnderTest, Table) {
    const std::string base = "/w/";
    struct Row {
        std::string relative;
        // No value means the name was refused. That differs from a join that ends at the base
        // itself, such as "/w/".
        std::optional<std::string> expected;
    };
    // Segments are applied one at a time, and ".." takes back the previous one. "a/b/../.." goes
    // a, a/b, a, base and is accepted as "/w/", while "a/../../x" is at the base after its first
    // ".." and is refused at the second, even though a name follows.
    const Row rows[] = {
        {"a/b.txt", "/w/a/b.txt"},
        {"./a", "/w/a"},
        {"a/./b", "/w/a/b"},
        {"a/../b", "/w/b"},
        {"a//b///c", "/w/a/b/c"},
        {"dir/", "/w/dir/"},
        {"a/b/../..", "/w/"},
        {"..x/y", "/w/..x/y"},
        {"c:", std::nullopt},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"..", std::nullopt},
        {"/abs", std::nullopt},
        {"C:x", std::nullopt},
        {"z:/x", std::nullopt},
        {"a\\b", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& row : rows) {
        // The relative name is printed on failure because the rows have no labels.
        EXPECT_EQ(FileUtils::joinUnder(base, row.relative), row.expected) << row.relative;
    }
    EXPECT_EQ(FileUtils::joinUnder("/w", "x"), "/w/x");  // a missing separator is supplied
    EXPECT_EQ(FileUtils::joinUnder("/w/", "1:x"), "/w/1:x");  // not a drive letter
}

}  // namespace
