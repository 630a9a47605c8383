/*
 * Runs LevelBundleDownloader against a scripted loopback server and checks what it leaves behind:
 * the result, the unpacked files, the stored version and the posted events. SetUp scripts one
 * archive per tag in answers, record() builds a model that points at three or six of them, start()
 * launches the download, and waitForResult() pumps frames until results holds an entry. A test
 * that downloads more than once has to clear results between runs, because a leftover entry ends
 * the next wait at once. The scripted answers can be replaced, held or failed one path at a time
 * before start().
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DownloadTestSupport.h"
#include "engine/testing/LogCapture.h"

namespace {

using namespace cataloguetest;

// The number is also spelled out in path(), level() and the LEVEL_BUNDLE_VERSION_7 keys below, so
// a change here has to be made in all of them.
constexpr int kLevel = 7;

// Level 7 with its parts on the loopback server; each archive holds one file named after its tag.
class BundleDownloadTest : public DownloadTest {
protected:
    // A tag serves as address, file name and content at once: "gfx" is served at /l7/gfx.zip and
    // unpacks to gfx.txt with the text "gfx". Reading a file back therefore shows which archive it
    // came from.
    static constexpr const char* kTags[] = {"gfx", "common", "sfx", "bonus-gfx", "bonus-common", "bonus-sfx"};

    void SetUp() override {
        initializeWith({row(0)});  // the catalogue gives the resolution folder "HDR"
        for (const char* tag : kTags) {
            answers[path(tag)] = zipAnswer({{std::string(tag) + ".txt", tag}});
        }
    }
    static std::string path(const std::string& tag) { return "/l7/" + tag + ".zip"; }

    // The bonus addresses are filled in only for a bonus game, which makes the difference between
    // three and six requests. Version 4 is what the tests expect in the store after a success.
    std::shared_ptr<LevelConfigModel> record(bool bonusGame, int version = 4) {
        auto model = std::make_shared<LevelConfigModel>();
        model->m_levelId = kLevel;
        model->m_bundleVersion = version;
        model->m_levelBundleUrl = server.url(path("gfx"));
        model->m_levelBundleCommonUrl = server.url(path("common"));
        model->m_levelBundleSfxUrl = server.url(path("sfx"));
        if (bonusGame) {
            model->m_bonusBundleUrl = server.url(path("bonus-gfx"));
            model->m_bonusBundleCommonUrl = server.url(path("bonus-common"));
            model->m_bonusBundleSfxUrl = server.url(path("bonus-sfx"));
        }
        return model;
    }
    // Starts a downloader; its one result lands in `results`.
    void start(std::shared_ptr<LevelConfigModel> model, bool updateOnly = false) {
        // The pointer is dropped when start() returns, so the outcome can be seen only through the
        // callback. That callback captures the fixture, which is why each test waits for the
        // result before it ends.
        auto* downloader = new LevelBundleDownloader(
            std::move(model), [this](int levelId, bool success) { results.emplace_back(levelId, success); },
            CHttpManager::getInstance(), IHttpTransfer::PRIORITY_NORMAL);
        downloader->downloadLevelBundle(updateOnly);
    }
    bool waitForResult() {
        return pump([this] { return !results.empty(); });
    }
    std::string level(const std::string& name) const { return writable("ModuleLevelConfig/Level7/" + name); }
    int partRequests() const {
        // rfind with position 0 can match only at the start of the path, so this counts requests
        // below /l7/ and leaves out whatever else the server was asked.
        const auto requests = server.requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [](const auto& request) { return request.path.rfind("/l7/", 0) == 0; }));
    }
    std::vector<int> remainingCounts() const {
        std::vector<int> counts;
        // Each entry's request count is compared with the total the server has seen by now. That
        // holds only in a test with a single download, since a second one raises the total above
        // the recorded numbers.
        for (const auto& [levelId, pending, requested] : progress) {
            EXPECT_EQ(levelId, kLevel);
            EXPECT_EQ(requested, partRequests());
            counts.push_back(pending);
        }
        return counts;
    }

    std::vector<Result> results;
};

TEST_F(BundleDownloadTest, NothingStoredIsFetchedEvenForAnUpdateOnly) {
    start(record(false), true);
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results, (std::vector<Result>{{kLevel, true}}));
    // The result alone would not tell a download from a skipped update; the three requests do.
    EXPECT_EQ(partRequests(), 3);
}

TEST_F(BundleDownloadTest, ThreePartsLandInTheirFoldersAndStoreTheVersion) {
    start(record(false));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results, (std::vector<Result>{{kLevel, true}}));
    // Three parts give two progress entries, 2 and 1. The last part shows up as the result and not
    // as a progress of 0.
    EXPECT_EQ(remainingCounts(), (std::vector<int>{2, 1}));
    EXPECT_EQ(storedVersion(kLevel), 4);
    EXPECT_EQ(http_test::readFile(level("gfx/HDR/gfx.txt")), "gfx");
    EXPECT_EQ(http_test::readFile(level("common.txt")), "common");
    EXPECT_EQ(http_test::readFile(level("sfx/sfx.txt")), "sfx");
    // These are the folders the three parts unpack into, the middle one being the level folder
    // itself. The downloaded archive must be gone from each of them once it is unpacked.
    for (const char* folder : {"gfx/HDR/", "", "sfx/"}) {
        EXPECT_FALSE(http_test::fileExists(level(std::string(folder) + "archive.zip"))) << folder;
    }
    // One event is posted per part, not per bundle, hence three events and three messages.
    EXPECT_EQ(appEvents.named("LevelDownload").size(), 3u);
    EXPECT_EQ(errorMessages(), (std::vector<std::string>(3, "Level_download_success")));
}

TEST_F(BundleDownloadTest, SixPartsOfABonusGameCountDownFromFive) {
    start(record(true));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results, (std::vector<Result>{{kLevel, true}}));
    EXPECT_EQ(remainingCounts(), (std::vector<int>{5, 4, 3, 2, 1}));
    // The BonusGame folder repeats the layout of the level folder: graphics under gfx/HDR, common
    // files at its top, sounds under sfx.
    EXPECT_EQ(http_test::readFile(level("BonusGame/gfx/HDR/bonus-gfx.txt")), "bonus-gfx");
    EXPECT_EQ(http_test::readFile(level("BonusGame/bonus-common.txt")), "bonus-common");
    EXPECT_EQ(http_test::readFile(level("BonusGame/sfx/bonus-sfx.txt")), "bonus-sfx");
}

// One bad part: the others still arrive and count down, the result is false, the version stays
// unstored and the next request asks for all six again.
TEST_F(BundleDownloadTest, OneFailingPartFailsTheBundleAndKeepsTheOthers) {
    // The part fails at three different stages: the HTTP status, a body that starts like a zip but
    // cannot be read as one, and a readable archive whose entry name points outside its folder.
    const struct {
        const char* what;
        http_test::ScriptedResponse answer;
    } cases[] = {
        {"status 404", http_test::reply(404, "gone")},
        {"damaged zip", http_test::reply(200, "PK\x03\x04 not really a zip", "application/zip")},
        {"zip slip", zipAnswer({{"../x", "outside"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files from the previous round would satisfy the existence checks below, so each round
        // starts without the level folder.
        files()->removeDirectory(writable("ModuleLevelConfig/Level7/"));
        progress.clear();
        results.clear();
        const auto good = answers[path("common")];
        answers[path("common")] = c.answer;
        start(record(true));
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(results, (std::vector<Result>{{kLevel, false}}));
        // A failed part counts down like an arrived one, so six parts still give five entries.
        EXPECT_EQ(progress.size(), 5u);
        EXPECT_EQ(storedVersion(kLevel), LevelBundleDownloader::kNeverStoredVersion);
        EXPECT_FALSE(http_test::fileExists(level("common.txt")));
        // The common part unpacks into Level7/, so "../x" would land at ModuleLevelConfig/x. The
        // next check names the same place through the unresolved path.
        EXPECT_FALSE(http_test::fileExists(writable("ModuleLevelConfig/x")));
        EXPECT_FALSE(http_test::fileExists(level("../x")));
        for (const char* file : {"gfx/HDR/gfx.txt", "sfx/sfx.txt", "BonusGame/gfx/HDR/bonus-gfx.txt",
                                 "BonusGame/bonus-common.txt", "BonusGame/sfx/bonus-sfx.txt"}) {
            EXPECT_TRUE(http_test::fileExists(level(file))) << file;
        }

        answers[path("common")] = good;
        // The server keeps counting over all rounds, so only the difference is meaningful: in the
        // first round it goes from 6 to 12. Six new requests show that the five parts already on
        // disk are fetched again.
        const int before = partRequests();
        results.clear();
        start(record(true));
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(results, (std::vector<Result>{{kLevel, true}}));
        EXPECT_EQ(partRequests() - before, 6);
        // The successful retry has just stored version 4; the next round must begin from the
        // never-stored state as the first one did.
        store()->setInt("LEVEL_BUNDLE_VERSION_7", LevelBundleDownloader::kNeverStoredVersion);
    }
}

// A bonus game names its parts one by one: the bundle is whole when every part it asked for came.
TEST_F(BundleDownloadTest, ABonusGameCompletesWithThePartsItsRecordNames) {
    const struct {
        const char* what;
        bool bonusSfx;
        int parts;
    } cases[] = {
        {"every bonus part", true, 6},
        {"no bonus sound", false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files()->removeDirectory(writable("ModuleLevelConfig/Level7/"));
        // The first round leaves version 4 and its files behind. Both go, so that the second round
        // downloads again and a missing bonus sound cannot be hidden by the earlier file.
        store()->remove("LEVEL_BUNDLE_VERSION_7");
        results.clear();
        auto model = record(true);
        if (!c.bonusSfx) {
            model->m_bonusBundleSfxUrl.clear();
        }
        const int before = partRequests();
        start(model);
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(results, (std::vector<Result>{{kLevel, true}}));
        EXPECT_EQ(partRequests() - before, c.parts);
        EXPECT_EQ(storedVersion(kLevel), 4);
        EXPECT_TRUE(http_test::fileExists(level("BonusGame/bonus-common.txt")));
        EXPECT_EQ(http_test::fileExists(level("BonusGame/sfx/bonus-sfx.txt")), c.bonusSfx);
    }
}

// The check the level loading sets reads every arrived bundle: a refused one is a failed download
// whose files go, and no version stays stored, an older one included, so the game is offered again.
TEST_F(BundleDownloadTest, ABundleTheCheckRefusesFailsAndLeavesNothingBehind) {
    // The check is set on the class and its lambda refers to locals of this test. The guard
    // removes it when the scope ends, also when an ASSERT returns early, and its own address is
    // the owner key given to both calls.
    struct CheckReset {
        ~CheckReset() { LevelBundleDownloader::clearBundleCheck(this); }
    } reset;
    std::vector<int> checked;
    std::string refusal = "ModuleLevelConfig/Level7/LevelConfig.json: missing";
    // The refusal is captured by reference, so clearing the string further down turns the same
    // check from refusing to accepting without setting it again.
    LevelBundleDownloader::setBundleCheck(&reset, [&](int levelId) {
        checked.push_back(levelId);
        return refusal;
    });
    store()->setInt("LEVEL_BUNDLE_VERSION_7", 3);
    engine::testing::LogCapture log;
    start(record(false));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results, (std::vector<Result>{{kLevel, false}}));
    // Three parts arrive but the check runs once, for the whole bundle.
    EXPECT_EQ(checked, (std::vector<int>{kLevel}));
    EXPECT_EQ(storedVersion(kLevel), LevelBundleDownloader::kNeverStoredVersion);
    EXPECT_FALSE(files()->directoryExists(level("")));
    EXPECT_EQ(log.errorsContaining("bundle of level 7 refused: " + refusal), 1u);

    // The same parts read whole count.
    refusal.clear();
    results.clear();
    start(record(false));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(results, (std::vector<Result>{{kLevel, true}}));
    EXPECT_EQ(checked, (std::vector<int>{kLevel, kLevel}));
    EXPECT_EQ(storedVersion(kLevel), 4);
    EXPECT_EQ(http_test::readFile(level("common.txt")), "common");
}

TEST_F(BundleDownloadTest, TheDownloadTimeIsPostedFromTheManualClock) {
    for (const char* tag : {"gfx", "common", "sfx"}) {
        answers[path(tag)].hold = true;
    }
    start(record(false));
    // All three requests must be held before the clock moves, so that the 42 seconds fall between
    // the start and the end of the download.
    ASSERT_TRUE(pump([this] { return server.heldCount() == 3; }));
    harness.advanceClock(42);
    server.release();
    ASSERT_TRUE(waitForResult());
    const auto times = appEvents.named("DebugLevelDownloadTime");
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].params, (std::map<std::string, std::string>{{"7", "42.000000"}}));
}

TEST_F(BundleDownloadTest, PostedUrlsLeaveOutQueryAndFragment) {
    auto model = record(false);
    model->m_levelBundleUrl += "?signature=secret#part";
    // The answer is scripted under the plain path, without the suffix added to the address above.
    // The 500 makes this part post a failure, whose text contains the address.
    answers[path("gfx")] = http_test::reply(500, "no");
    start(model);
    ASSERT_TRUE(waitForResult());
    for (const auto& event : appEvents.named("LevelDownload")) {
        EXPECT_EQ(event.value.find("secret"), std::string::npos) << event.value;
        EXPECT_EQ(event.value.find('#'), std::string::npos) << event.value;
    }
    const auto failed = appEvents.named("LevelDownload");
    // Parts can finish in any order, so the failure is searched for among the events instead of
    // being expected at a fixed position.
    EXPECT_TRUE(std::any_of(failed.begin(), failed.end(), [this](const RecordingAppEvents::Event& event) {
        return event.value == "LevelBundleDownloader::onDowloadFailed tag = gfx, url = " + server.url(path("gfx")) +
                                  ", http_code = 500";
    }));
}

}  // namespace
