/*
 * Checks how a level's button graphics and jackpot file are fetched, stored and marked as current.
 * The downloads are not started by hand: startWith() initializes the catalogue with one row and
 * pumps until its downloads are done. The outcome is then read from buttonEvents, the files on
 * disk and the marker strings, which take the row's updatedAt stamp after a success. Tests that
 * loop over cases destroy the catalogue first and plant old files and markers before startWith(),
 * so that each round has something to lose.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "DownloadTestSupport.h"
#include "lobby/LevelButtonDownloader.h"
#include "lobby/LevelConfigHelper.h"
#include "lobby/LevelJackpotJsonDownloader.h"

namespace {

using namespace cataloguetest;

constexpr int kLevel = 3;

// Level 3's button graphics and jackpot file, fetched through the catalogue's start-up.
class ButtonDownloadTest : public DownloadTest {
protected:
    // The writer is set on the class and would stay in place for later tests. Resetting it in the
    // destructor also covers a test that an ASSERT ends early.
    ~ButtonDownloadTest() override { LevelConfigHelper::setFileWriter(nullptr); }

    // The key decides between picture and parts archive. The stamp becomes the row's updatedAt,
    // which is the value marker() returns once the download has succeeded.
    Value buttonRow(const std::string& key, const std::string& path, const std::string& stamp = "s1") {
        return row(kLevel, {{key, fileObject(server.url(path))}, {"updatedAt", Value(stamp)}});
    }
    void startWith(Value levelRow) {
        initializeWith({std::move(levelRow)});
        finishDownloads();
    }
    static std::string folder() { return LevelButtonDownloader::getLevelButtonPartsGraphicsDirectoryPath(kLevel); }
    // Lists files and folders relative to the button folder, sorted because directory iteration
    // has no fixed order. A missing folder gives an empty list instead of an exception, so an
    // empty list does not show that the folder exists.
    static std::vector<std::string> filesInFolder() {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder())) {
            return names;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder())) {
            names.push_back(std::filesystem::relative(entry.path(), folder()).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // A marker that was never set reads as an empty string, which is how the tests recognise that
    // no download of that kind succeeded.
    static std::string marker(const char* prefix) { return store()->getString(prefix + std::to_string(kLevel), ""); }
    static std::string jackpotFile() { return LevelJackpotJsonDownloader::getLevelJackpotJsonFileNameWithPath(kLevel); }
};

TEST_F(ButtonDownloadTest, AGameWithoutButtonAddressesAsksNothingAndSucceeds) {
    startWith(row(kLevel));
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.path.rfind("/parse/", 0), 0u) << "only the remote table is asked: " << request.path;
    }
    EXPECT_EQ(buttonEvents, (std::vector<Result>{{kLevel, true}}));
}

TEST_F(ButtonDownloadTest, APartsArchiveUnpacksIntoTheButtonFolderAndSetsItsMarker) {
    // The entry ending in a slash is a folder, so the listing below holds "anim" beside
    // "anim/wheel.png". The capital L of the JSON file sorts before both.
    answers["/b/parts.zip"] = zipAnswer({{"Level_Button_Parts_Info.json", R"({"Level_Design_Id": 5})"},
                                         {"anim/", ""},
                                         {"anim/wheel.png", "png"}});
    startWith(buttonRow("LevelButtonParts_HDR", "/b/parts.zip"));
    EXPECT_EQ(buttonEvents, (std::vector<Result>{{kLevel, true}}));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Level_Button_Parts_Info.json", "anim", "anim/wheel.png"}));
    EXPECT_EQ(marker(LevelButtonDownloader::kPartsMarkerPrefix), "s1");
    // The 5 stands only in the downloaded JSON file, so the value proves that the record was read
    // again after unpacking.
    EXPECT_EQ(LevelConfigHandler::getLevelDesignId(kLevel), 5) << "the record reads the new parts file";
}

// Any address without ".zip" is the picture, whatever it holds; a change of kind replaces the
// other kind's files.
TEST_F(ButtonDownloadTest, APictureIsWrittenAsItCameAndReplacesTheParts) {
    answers["/b/parts.zip"] = zipAnswer({{"Level_Button_Parts_Info.json", R"({"Level_Design_Id": 5})"}});
    answers["/b/button.png"] = http_test::reply(200, "not a png at all", "image/png");
    startWith(buttonRow("LevelButtonParts_HDR", "/b/parts.zip"));
    ASSERT_EQ(filesInFolder(), (std::vector<std::string>{"Level_Button_Parts_Info.json"}));

    // The row now carries the picture key alone and a new stamp. The refresh has to fetch the
    // picture, and the listing that follows must hold nothing of the parts installed under s1.
    storeTable({buttonRow("LevelButton_HDR", "/b/button.png", "s2")});
    LevelConfigHandler::refreshLevelConfig();
    finishDownloads();
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Base_Sprite.png"}));
    EXPECT_EQ(http_test::readFile(LevelButtonDownloader::getLevelButtonGraphicsPath(kLevel)), "not a png at all");
    EXPECT_EQ(marker(LevelButtonDownloader::kPictureMarkerPrefix), "s2");
}

TEST_F(ButtonDownloadTest, AnEmptyArchiveLeavesAnEmptyFolderAndSucceeds) {
    answers["/b/parts.zip"] = zipAnswer({});
    startWith(buttonRow("LevelButtonParts_HDR", "/b/parts.zip"));
    EXPECT_EQ(buttonEvents, (std::vector<Result>{{kLevel, true}}));
    // The empty listing alone would also fit a folder that was never created, so its existence is
    // checked separately.
    EXPECT_TRUE(files()->directoryExists(folder()));
    EXPECT_TRUE(filesInFolder().empty());
    EXPECT_EQ(marker(LevelButtonDownloader::kPartsMarkerPrefix), "s1");
}

// Every failure reports false and leaves the old picture and its marker.
TEST_F(ButtonDownloadTest, FailuresKeepTheOldGraphicsAndMarker) {
    // The path also decides the kind of download. In the last two cases the answer is good and
    // only writing fails; those post no error message, while each of the others posts exactly one.
    const struct {
        const char* what;
        const char* path;
        http_test::ScriptedResponse answer;
        std::string message;  // "" for no error event
        bool failWrite;
    } cases[] = {
        {"status 500", "/b/button.png", http_test::reply(500, "oops"),
         "Level_Icon_download_failure_[HttpStatus = 500, tag = ]", false},
        {"empty body", "/b/button.png", http_test::reply(200, ""),
         "Level_Icon_download_failure_[buffer empty, HttpStatus = 200, tag = ]", false},
        {"unreadable archive", "/b/parts.zip", http_test::reply(200, "no zip"),
         "Level_Icon_download_failure_[zip error]", false},
        {"unsafe name", "/b/parts.zip", zipAnswer({{"ok.png", "a"}, {"../x", "b"}}),
         "Level_Icon_download_failure_[zip error]", false},
        {"picture write fails", "/b/button.png", http_test::reply(200, "new picture"), "", true},
        {"one entry cannot be written", "/b/parts.zip", zipAnswer({{"a.png", "a"}, {"b.png", "b"}}), "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The next startWith() needs a new catalogue, and the recorder is attached again so that
        // the events of that start-up reach appEvents.
        LevelConfigHandler::destroyInstance();
        AnalyticsHandler::getInstance()->setAppEventForwarder(&appEvents);
        buttonEvents.clear();
        writeFile(LevelButtonDownloader::getLevelButtonGraphicsPath(kLevel), "old picture");
        // The planted marker s0 differs from the row's s1, so the download is due. After the
        // failure both the picture and s0 must still be there.
        store()->setString(LevelButtonDownloader::kPictureMarkerPrefix + std::to_string(kLevel), "s0");
        // Messages pile up over the rounds, so each round compares against the count it started
        // with.
        const size_t errorsBefore = errorMessages().size();
        LevelConfigHelper::setFileWriter(nullptr);
        if (c.failWrite) {
            // This writer refuses b.png and Base_Sprite and lets other paths through. In the last
            // case a.png can therefore be written while b.png fails, and the listing must still
            // show nothing but the old picture.
            LevelConfigHelper::setFileWriter([](const std::string& path, const engine::Bytes& data) {
                return path.find("b.png") == std::string::npos && path.find("Base_Sprite") == std::string::npos &&
                       engine::FileUtils::getInstance()->writeBytes(path, data);
            });
        }
        answers[c.path] = c.answer;
        startWith(buttonRow(std::string(c.path).find(".zip") != std::string::npos ? "LevelButtonParts_HDR"
                                                                                   : "LevelButton_HDR",
                            c.path));
        EXPECT_EQ(buttonEvents, (std::vector<Result>{{kLevel, false}}));
        EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"Base_Sprite.png"}));
        EXPECT_EQ(http_test::readFile(LevelButtonDownloader::getLevelButtonGraphicsPath(kLevel)), "old picture");
        EXPECT_EQ(marker(LevelButtonDownloader::kPictureMarkerPrefix), "s0");
        // A failed parts archive must not set the marker of its own kind either.
        EXPECT_EQ(marker(LevelButtonDownloader::kPartsMarkerPrefix), "");
        EXPECT_FALSE(http_test::fileExists(writable("ModuleLevelConfig/x")));
        const std::vector<std::string> messages = errorMessages();
        if (c.message.empty()) {
            EXPECT_EQ(messages.size(), errorsBefore);
        } else {
            ASSERT_EQ(messages.size(), errorsBefore + 1);
            EXPECT_EQ(messages.back(), c.message);
        }
    }
}

TEST_F(ButtonDownloadTest, UnsafeEntryNamesRefuseTheWholeArchive) {
    // In turn: a step to the parent, an absolute path, a path that goes down one folder and up
    // two, a drive prefix, and a backslash as separator.
    for (const char* bad : {"../x", "/x", "a/../../x", "C:x", "a\\x"}) {
        SCOPED_TRACE(bad);
        LevelConfigHandler::destroyInstance();
        AnalyticsHandler::getInstance()->setAppEventForwarder(&appEvents);
        buttonEvents.clear();
        // The harmless entry comes first on purpose: if names were checked only while unpacking,
        // first.png would already be on disk when the bad one is met.
        answers["/b/parts.zip"] = zipAnswer({{"first.png", "written first"}, {bad, "x"}});
        startWith(buttonRow("LevelButtonParts_HDR", "/b/parts.zip"));
        EXPECT_EQ(buttonEvents, (std::vector<Result>{{kLevel, false}}));
        EXPECT_TRUE(filesInFolder().empty()) << "nothing written, not even the safe entry";
        EXPECT_FALSE(http_test::fileExists(writable("ModuleLevelConfig/x")));
    }
}

TEST_F(ButtonDownloadTest, UnchangedRecordsAskOnceForGraphicsAndJackpot) {
    answers["/b/button.png"] = http_test::reply(200, "picture");
    answers["/b/jackpot.json"] = http_test::reply(200, R"({"pot": 1})", "application/json");
    Value levelRow = buttonRow("LevelButton_HDR", "/b/button.png");
    levelRow.asValueMap()["jackpot_json"] = fileObject(server.url("/b/jackpot.json"));
    startWith(levelRow);
    // The table still says s1 and both markers hold s1 by now, so the refresh finds nothing due
    // and each address stays at one request.
    LevelConfigHandler::refreshLevelConfig();
    finishDownloads();
    EXPECT_EQ(requestsFor("/b/button.png"), 1);
    EXPECT_EQ(requestsFor("/b/jackpot.json"), 1);
    EXPECT_EQ(http_test::readFile(jackpotFile()), R"({"pot": 1})");
    EXPECT_EQ(marker(LevelJackpotJsonDownloader::kMarkerPrefix), "s1");
}

// Nothing is written unless a 200 body parses as JSON and is written whole.
TEST_F(ButtonDownloadTest, AJackpotFileIsStoredOnlyWhenItIsJsonAndWritten) {
    // Each case breaks one condition and keeps the others: valid JSON with the wrong status, the
    // right status without JSON, and good JSON that cannot be written.
    const struct {
        const char* what;
        http_test::ScriptedResponse answer;
        bool failWrite;
    } cases[] = {
        {"404 with a JSON body", http_test::reply(404, R"({"error": "none"})", "application/json"), false},
        {"200 without JSON", http_test::reply(200, "<html>", "text/html"), false},
        {"failed write", http_test::reply(200, R"({"pot": 2})", "application/json"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelConfigHandler::destroyInstance();
        AnalyticsHandler::getInstance()->setAppEventForwarder(&appEvents);
        writeFile(jackpotFile(), "old");
        store()->setString(LevelJackpotJsonDownloader::kMarkerPrefix + std::to_string(kLevel), "s0");
        LevelConfigHelper::setFileWriter(nullptr);
        if (c.failWrite) {
            // Returns false without touching the disk, so the old file can only change if
            // something bypasses the writer.
            LevelConfigHelper::setFileWriter([](const std::string&, const engine::Bytes&) { return false; });
        }
        answers["/b/jackpot.json"] = c.answer;
        startWith(row(kLevel, {{"jackpot_json", fileObject(server.url("/b/jackpot.json"))}, {"updatedAt", Value("s1")}}));
        EXPECT_EQ(http_test::readFile(jackpotFile()), "old");
        // The marker must keep s0 along with the old content; s1 here would mark a file as current
        // that was never stored.
        EXPECT_EQ(marker(LevelJackpotJsonDownloader::kMarkerPrefix), "s0");
    }
}

}  // namespace
