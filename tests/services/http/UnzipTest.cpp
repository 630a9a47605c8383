/*
 * Checks that unpacking a zip archive either applies as a whole or changes nothing, even when the
 * process is killed halfway. The simpler tests call CHttpManager::unzipFile and compare the files
 * under the destination. The failure cases take a snapshot of the writable folder before and
 * after. The kill tests fork a child that stops after each rename of its move, end it at a chosen
 * rename, and then make a manager in the parent, which finishes or undoes the move. The limits and
 * the step observer are process-wide, so they are restored after each case or set only in the
 * child.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <random>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "support/HttpTestSupport.h"
#include "support/ZipWriter.h"
#include "engine/services/ZipArchive.h"
#include "engine/testing/Harness.h"
#include "services/http/CHttpManager.h"
#include "services/http/UnpackJournal.h"

namespace http_test {
namespace {

using Entries = test_support::ZipEntries;
using test_support::makeZip;

// Returns paths relative to the folder, with "/" after folder names. A missing folder gives an
// empty list, so callers can check that nothing was unpacked without knowing whether the
// destination was created.
std::vector<std::string> filesUnder(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(dir)) {
        return names;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        names.push_back(std::filesystem::relative(entry.path(), dir).string() + (entry.is_directory() ? "/" : ""));
    }
    // Directory iteration has no fixed order, so the names are sorted to make lists comparable.
    // The order is by byte, which puts "LICENSE" before "deep/".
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
    // The destination is given without its trailing slash here and must lead to the same folder as
    // "levels/" above.
    ASSERT_TRUE(CHttpManager::unzipFile(zip, "levels"));
    EXPECT_EQ(readFile(root + "LICENSE"), "new text");
}

TEST_F(UnzipTest, UnsafeNamesRefuseTheWholeArchive) {
    for (const char* bad : {"../x", "/x", "a/../../x", "C:x", "a\\..\\x", "./"}) {
        const std::string zip = writable("slip.zip");
        // The bad name sits between two good ones. As "ok.txt" must not appear either, a bad name
        // has to stop the unpack before any entry reaches the destination.
        makeZip(zip, {{"ok.txt", "fine"}, {bad, "escaped"}, {"later.txt", "fine"}});
        EXPECT_FALSE(CHttpManager::unzipFile(zip, "dest/")) << bad;
        EXPECT_TRUE(filesUnder(writable("dest/")).empty()) << bad;
        // From dest/, both "../x" and "a/../../x" lead to this path, so a name that got through
        // would show up here.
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
    // An archive with no entries counts as a failure, just like a file that is no archive, and in
    // both cases the file is deleted.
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
    // The entries are stored uncompressed, so the run of P can be found in the archive's bytes.
    // The good "a.txt" comes first, which shows that even an entry read without error must not be
    // put in place before the rest has been read.
    makeZip(zip, {{"a.txt", "new a"}, {"b.txt", payload}, {"c.txt", "new c"}}, true);
    // Flip a byte inside b.txt's stored data, which its CRC then no longer matches.
    std::string bytes = readFile(zip);
    const size_t at = bytes.find(std::string(100, 'P'));
    ASSERT_NE(at, std::string::npos);
    // Swapping one letter keeps every length and offset intact, so only the checksum can reveal
    // the damage.
    bytes[at + 50] = 'Q';
    writeFile(zip, bytes);

    EXPECT_FALSE(CHttpManager::unzipFile(zip, "dest/"));
    EXPECT_EQ(readFile(dest + "a.txt"), "old a");
    EXPECT_EQ(readFile(dest + "b.txt"), "old b");
    EXPECT_EQ(filesUnder(dest), (std::vector<std::string>{"a.txt", "b.txt"}));  // no temporaries left behind
}

// Every file and folder under `dir` with its bytes ("/" for a folder), leaving out `skip`.
std::map<std::string, std::string> snapshot(const std::string& dir, const std::string& skip) {
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        const std::string name = std::filesystem::relative(entry.path(), dir).string();
        // This is a prefix test on the relative name. An empty prefix would match every name and
        // leave the map empty, so a caller that wants everything has to pass one that matches
        // nothing.
        if (name.rfind(skip, 0) != 0) {
            found[name] = entry.is_directory() ? "/" : readFile(entry.path().string());
        }
    }
    return found;
}

// Sets the same 4-byte little-endian field in the local header and the central record of
// `name` (offsets 22 and 24: the uncompressed size), so the archive stays coherent and lies.
void patchUncompressedSize(std::string& zip, const std::string& name, uint32_t size) {
    int patched = 0;
    // The bound leaves room for the larger of the two headers, 46 bytes, plus the name, so the
    // reads below stay inside the archive.
    for (size_t i = 0; i + 46 + name.size() <= zip.size(); ++i) {
        const bool local = std::memcmp(&zip[i], "PK\x03\x04", 4) == 0;
        const bool central = std::memcmp(&zip[i], "PK\x01\x02", 4) == 0;
        // The name follows the fixed part of the header, which is 30 bytes long in a local header
        // and 46 in a central record.
        const size_t nameAt = i + (local ? 30 : 46);
        if ((local || central) && zip.compare(nameAt, name.size(), name) == 0) {
            std::memcpy(&zip[i + (local ? 22 : 24)], &size, 4);
            ++patched;
        }
    }
    // One local header and one central record must have been changed. Any other count means that
    // the name was missing or that the bytes matched somewhere else.
    ASSERT_EQ(patched, 2) << name;
}

// The limits in force for one case; the defaults come back afterwards.
struct ZipLimitsScope {
    explicit ZipLimitsScope(engine::ZipArchive::Limits limits) { engine::ZipArchive::setLimits(limits); }
    ~ZipLimitsScope() { engine::ZipArchive::setLimits(engine::ZipArchive::Limits()); }
};

TEST_F(UnzipTest, HostileOrFailingArchivesLeaveTheWritableFilesAsTheyWere) {
    const std::string zeros(1024 * 1024, '\0');
    const std::string damagedPayload(4000, 'P');
    engine::ZipArchive::Limits small;
    // 64 KiB in total is far less than the 1 MiB of zeros, which compresses to very little, so the
    // size of the archive itself gives no warning.
    small.maxTotalBytes = 64 * 1024;
    small.maxEntries = 3;
    const engine::ZipArchive::Limits defaults;
    // The folder "dest/blocked" holds a file, so an entry named "blocked" cannot take its place.
    const Entries before = {{"dest/keep.txt", "old keep"}, {"dest/blocked/inner.txt", "inner"}};
    const struct Case {
        const char* what;
        Entries entries;
        engine::ZipArchive::Limits limits;
        const char* destination;
        bool succeeds;
        Entries after;  // files that change, on success
        bool stored = false;
        bool damageEntry = false;  // flips a byte of the entry holding damagedPayload
        // With 1000 declared, the total of 1001 bytes lies well under 65536, so a check of the
        // declared sizes passes and the entry has to be stopped while it inflates.
        uint32_t declaredSize = 0;  // when set, "zeros.bin" claims this uncompressed size
    } cases[] = {
        {"a name that an older unpack used for its temporary", {{"a.unzip-part", "part bytes"}, {"a", "a bytes"}},
         defaults, "dest/", true, {{"dest/a.unzip-part", "part bytes"}, {"dest/a", "a bytes"}}},
        {"1 MiB of zeros declared past the total", {{"small.txt", "s"}, {"zeros.bin", zeros}}, small, "dest/",
         false, {}},
        {"1 MiB of zeros inflating past its declared size", {{"small.txt", "s"}, {"zeros.bin", zeros}}, small,
         "dest/", false, {}, false, false, 1000},
        {"more entries than the limit", {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}, small, "dest/", false, {}},
        {"a damaged entry after new folders and a replacement",
         {{"new/deep/one.txt", "one"}, {"keep.txt", "new keep"}, {"bad.txt", damagedPayload}, {"last.txt", "l"}},
         defaults, "fresh/dest/", false, {}, true, true},
        {"a file that cannot replace a folder, after new folders and a replacement",
         {{"new/deep/one.txt", "one"}, {"keep.txt", "new keep"}, {"blocked", "over a folder"}}, defaults, "dest/",
         false, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same files, and results of the previous one would otherwise be
        // counted as its own.
        for (const char* folder : {"dest", "fresh", "zips"}) {
            std::filesystem::remove_all(writable(folder));
        }
        for (const auto& [name, content] : before) {
            writeFile(writable(name), content);
        }
        const std::string zip = writable("zips/archive.zip");
        std::filesystem::create_directories(writable("zips"));
        makeZip(zip, c.entries, c.stored);
        if (c.damageEntry || c.declaredSize != 0) {
            std::string bytes = readFile(zip);
            if (c.damageEntry) {
                const size_t at = bytes.find(std::string(100, 'P'));
                ASSERT_NE(at, std::string::npos) << c.what;
                bytes[at + 50] = 'Q';
            } else {
                patchUncompressedSize(bytes, "zeros.bin", c.declaredSize);
            }
            writeFile(zip, bytes);
        }
        // The archive's folder is left out, so the comparison covers only what the unpack did to
        // the other files. Folders are part of the snapshot, so a new empty one left by a failed
        // unpack is noticed too.
        std::map<std::string, std::string> expected = snapshot(harness.writablePath(), "zips");
        // A failing case lists no changes, which leaves the expected state equal to the one before
        // the unpack.
        for (const auto& [name, content] : c.after) {
            expected[name] = content;
        }

        // The scope ends with each round, so the limits of one case do not reach the next.
        ZipLimitsScope limits(c.limits);
        EXPECT_EQ(CHttpManager::unzipFile(zip, c.destination), c.succeeds) << c.what;
        EXPECT_EQ(snapshot(harness.writablePath(), "zips"), expected) << c.what;
    }
}


// The pipes of an unpacking child: it reports each rename of its move and waits to be let on.
int g_stepReport = -1;
int g_stepGoAhead = -1;

// Runs in the child as the step observer. The observer is a plain function without arguments, so
// the pipe ends reach it through the globals. The read blocks until the parent sends a byte, which
// holds the move exactly between two renames; a closed pipe also ends the wait.
void reportStepAndWait() {
    char byte = 's';
    if (::write(g_stepReport, &byte, 1) == 1) {
        [[maybe_unused]] const ssize_t ignored = ::read(g_stepGoAhead, &byte, 1);
    }
}

// Unpacks `zip` in a child process and kills it with SIGKILL right after the move's `steps`-th
// rename, while it waits for the go-ahead: the kill point is exact, whatever the machine's speed.
// False when the child ended before reaching that step.
bool unpackAndKillAfter(const std::string& zip, const std::string& destination, int steps) {
    // Each pipe carries one direction: the child reports steps through the first, and the parent
    // lets it go on through the second.
    int report[2];
    int goAhead[2];
    if (::pipe(report) != 0 || ::pipe(goAhead) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::close(goAhead[1]);
        g_stepReport = report[1];
        g_stepGoAhead = goAhead[0];
        // The observer is set after the fork, so unpacking in the parent is never held up.
        UnpackJournal::setStepObserver(&reportStepAndWait);
        // The child then leaves through _exit, which skips the exit handlers and static
        // destructors it inherited from the test process.
        CHttpManager::unzipFile(zip, destination);
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(goAhead[0]);
    // The parent has closed its copies of the child's pipe ends, so a read returns 0 once the
    // child is gone and the loop below cannot hang on a child that ended early.
    bool reached = false;
    char byte = 0;
    // With steps = 3, the parent reads a report and answers it twice, then reads the third and
    // kills the child without answering, so a fourth rename never starts.
    for (int step = 1; step <= steps && ::read(report[0], &byte, 1) == 1; ++step) {
        if (step == steps) {
            reached = true;
            ::kill(child, SIGKILL);
        } else if (::write(goAhead[1], &byte, 1) != 1) {
            break;
        }
    }
    ::close(goAhead[1]);  // a child that was not killed runs to its end
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status must confirm the signal, which rules out a child that ended in some other
    // way.
    return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::vector<std::string> stagingFoldersUnder(const std::string& dir) {
    std::vector<std::string> found;
    // Only the top level is searched, so the caller has to pass the folder that directly holds the
    // staging folders.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(UnpackJournal::kStagingPrefix) + "-", 0) == 0) {
            found.push_back(name);
        }
    }
    return found;
}

TEST_F(UnzipTest, AnUnpackKilledMidMoveIsAllOldOrAllNewAfterTheNextStart) {
    const std::map<std::string, std::string> old = {
        {"LevelConfig.json", "old config"}, {"gfx/a.png", "old a"}, {"keep.txt", "not in the archive"}};
    const Entries archive = {{"LevelConfig.json", "new config"}, {"gfx/a.png", "new a"},  {"gfx/b.png", "new b"},
                             {"sfx/", ""},                      {"sfx/s.ogg", "new s"}, {"BonusGame/x.json", "new x"}};
    // Five files take five renames, and the two they replace one more each.
    constexpr int kSteps = 7;
    const std::string level = writable("levels/level9/");
    // No name here begins with a line break, so nothing is left out of the snapshot.
    const auto tree = [&] { return snapshot(level, "\n"); };
    // The level folder is removed first, so files from the previous round cannot survive into the
    // next one.
    const auto lay = [&](const std::map<std::string, std::string>& files) {
        std::filesystem::remove_all(level);
        for (const auto& [name, content] : files) {
            std::filesystem::create_directories(std::filesystem::path(level + name).parent_path());
            writeFile(level + name, content);
        }
    };
    const std::string zip = writable("archive.zip");
    makeZip(zip, archive);

    lay(old);
    const std::map<std::string, std::string> allOld = tree();
    // An undisturbed unpack supplies the complete new state to compare with. It still holds
    // "keep.txt", because files the archive does not name stay where they are.
    ASSERT_TRUE(CHttpManager::unzipFile(zip, "levels/level9/"));
    const std::map<std::string, std::string> allNew = tree();
    ASSERT_NE(allOld, allNew);

    // The fixed seed makes the chosen kill points repeatable, so a failing round can be run again.
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> killPoint(1, kSteps);
    for (int run = 0; run < 20; ++run) {
        const int steps = killPoint(random);
        SCOPED_TRACE("killed after rename " + std::to_string(steps));
        lay(old);
        ASSERT_TRUE(unpackAndKillAfter(zip, "levels/level9/", steps));
        // This also holds for a kill after the seventh and last rename: the files are then all in
        // place, but the staging folder has not been cleared yet.
        ASSERT_EQ(stagingFoldersUnder(harness.writablePath()).size(), 1u) << "the killed move left its staging folder";

        // Making the manager triggers the recovery. It is destroyed again so that the next round
        // makes a new one and recovers anew.
        CHttpManager::getInstance();  // the next start
        CHttpManager::destroyInstance();
        const std::map<std::string, std::string> after = tree();
        // Either complete state is accepted, since the kill point decides which one is reachable.
        // A mixture, such as a new config beside the old gfx/a.png, matches neither.
        EXPECT_TRUE(after == allOld || after == allNew);
        EXPECT_TRUE(stagingFoldersUnder(harness.writablePath()).empty());
    }
}

TEST_F(UnzipTest, AKilledMoveThatCannotBeFinishedIsPutBackAtTheNextStart) {
    const std::string level = writable("levels/level9/");
    writeFile(level + "LevelConfig.json", "old config");
    writeFile(level + "keep.txt", "kept");
    const std::string zip = writable("archive.zip");
    makeZip(zip, {{"LevelConfig.json", "new config"}, {"sfx/s.ogg", "new s"}, {"b.png", "new b"}});
    // Killed once the old definition was moved aside and the new one took its place.
    ASSERT_TRUE(unpackAndKillAfter(zip, "levels/level9/", 2));
    // Confirms the state that recovery has to undo: the first rename moved the old file aside and
    // the second put the new one in its place.
    EXPECT_EQ(readFile(level + "LevelConfig.json"), "new config");
    // Something now stands where a staged file must go: the move cannot be finished.
    std::filesystem::create_directories(level + "b.png/");

    CHttpManager::getInstance();
    CHttpManager::destroyInstance();
    // The blocking folder "b.png" is left out because the test made it itself. The old config is
    // back, and neither "sfx" nor its file may remain.
    EXPECT_EQ(snapshot(level, "b.png"), (std::map<std::string, std::string>{{"LevelConfig.json", "old config"},
                                                                            {"keep.txt", "kept"}}));
    EXPECT_TRUE(stagingFoldersUnder(harness.writablePath()).empty());
}

// Nothing was moved yet, so there is nothing to finish or undo, and recovery only has to delete
// the folder.
TEST_F(UnzipTest, TheNextStartRemovesStagingFoldersThatNeverReachedTheirMove) {
    // A process stopped while it was still writing entries: nothing of the destination moved.
    writeFile(writable("levels/level9/LevelConfig.json"), "old config");
    std::filesystem::create_directories(writable(".unzip-abc123/entries/gfx"));
    writeFile(writable(".unzip-abc123/entries/gfx/a.png"), "half written");
    // The writable path ends with a separator, which is cut off here to pass the bare folder.
    // Recovery is called directly, without making a manager.
    UnpackJournal::recoverAll(harness.writablePath().substr(0, harness.writablePath().size() - 1));
    EXPECT_TRUE(stagingFoldersUnder(harness.writablePath()).empty());
    EXPECT_EQ(readFile(writable("levels/level9/LevelConfig.json")), "old config");
    // The half-written entry must be thrown away with its folder and must not be moved into the
    // level.
    EXPECT_FALSE(fileExists(writable("levels/level9/gfx/a.png")));
}

}  // namespace
}  // namespace http_test
