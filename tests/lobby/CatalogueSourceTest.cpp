/*
 * Checks which table the level catalogue is built from: the stored copy of the remote table, or
 * the shipped one when no usable copy exists. The tests put a copy on disk, or deliver an answer
 * through the loopback server or straight to the success callback, and then compare the file with
 * the loaded names. An answer changes the file only; the records in memory follow at the next
 * refreshLevelConfig(), so checks made between the two still expect the old records.
 */
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"

namespace {

using namespace cataloguetest;

class CatalogueSourceTest : public CatalogueTest {
protected:
    std::string storedText() const { return files()->readText(LevelConfigHandler::getStoredTablePath()); }
    // Hands the answer to the success callback directly, so it is handled without the server or
    // any pumping, and a test can pass shapes such as a bare array or a null value.
    static void reply(const Value& answer) {
        LevelConfigHandler::getInstance()->parseDataRetrievedSuccess(LevelConfigHandler::kTableName, answer);
    }
    // Walks ids from 0, not lobby positions, so comparing the whole list checks the number of
    // records as well as their names.
    static std::vector<std::string> names() {
        std::vector<std::string> result;
        for (int id = 0; id < LevelConfigHandler::getTotalLevelCount(); ++id) {
            result.push_back(LevelConfigHandler::getLevelName(id));
        }
        return result;
    }
};

TEST_F(CatalogueSourceTest, AStoredTableWinsEvenWhenItLeavesTheLobbyEmpty) {
    // The row asks for engine 9.0.0 while the fixture's app version is 1.0.0, so it is refused and
    // the count is 0. A fallback to the shipped table would give 2.
    initializeWith({row(0, {{"MinRequiredEngineVersion", Value("9.0.0")}})});
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 0);
    EXPECT_EQ(LevelConfigHandler::getActiveLevelCount(), 0);

    storeTable({row(0, {{"LevelName", Value("Stored")}})});
    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(names(), (std::vector<std::string>{"Stored"}));
}

TEST_F(CatalogueSourceTest, AStoredCopyThatIsNoTableGivesTheShippedOneAndStaysOnDisk) {
    initialize();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no property list", "{\"results\": []}"},
        {"cut short", engine::plist::write(table({row(0)})).substr(0, 120)},
        {"no results", engine::plist::write(Value(ValueMap{{"rows", Value(ValueVector{row(0)})}}))},
        {"results is no array", engine::plist::write(Value(ValueMap{{"results", row(0)}}))},
    };
    // Each pass overwrites the copy of the pass before. The text is compared after the refresh, so
    // a load that deleted or rewrote an unreadable copy would fail here.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        writeFile(LevelConfigHandler::getStoredTablePath(), entry.text);
        LevelConfigHandler::refreshLevelConfig();
        EXPECT_EQ(names(), (std::vector<std::string>{"Shipped Zero", "Shipped One"}));
        EXPECT_EQ(storedText(), entry.text);
    }
}

TEST_F(CatalogueSourceTest, TheRemoteTableIsAskedForBeforeTheCatalogueLoadsAndItsAnswerWaitsForTheNextLoad) {
    server.answer(http_test::reply(
        200, R"({"results": [{"level": 0, "LevelName": "Remote", "MinRequiredEngineVersion": "1.0.0"}]})",
        "application/json"));
    // Row 0 is there for the log line its refusal causes, which marks a moment inside the load.
    // Row 1 is accepted and shows later which table is in memory.
    storeTable({row(0, {{"MinRequiredEngineVersion", Value("1.9")}, {"LevelName", Value("Refused")}}),
                row(1, {{"LevelName", Value("Stored")}})});
    // The refused row is logged while the catalogue loads: by then the request must be out.
    std::vector<std::string> contextsWhileLoading;
    engine::setLogSink([&](engine::LogLevel, const std::string&, const std::string& message) {
        if (message.find("counts as incompatible") != std::string::npos) {
            contextsWhileLoading = customKeyValues("ParseServiceContext");
        }
    });
    initialize();
    // The sink holds a reference to a local vector, so it has to be taken out before the test
    // returns.
    engine::setLogSink({});
    EXPECT_EQ(contextsWhileLoading, (std::vector<std::string>{"Get RequestLevels"}));

    // The answer arrives only while the harness is pumped; its name showing up in the file is the
    // sign that it was stored.
    ASSERT_TRUE(http_test::pumpUntil(harness, [&] {
        return files()->readText(LevelConfigHandler::getStoredTablePath()).find("Remote") != std::string::npos;
    }));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/parse/classes/Levels?limit=200");
    // Still the stored table: row 0 was refused, but id 1 makes the total 2. After the refresh the
    // remote table replaces it whole, so id 1 is gone too.
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 2);
    EXPECT_EQ(LevelConfigHandler::getLevelName(1), "Stored");

    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(names(), (std::vector<std::string>{"Remote"}));
}

TEST_F(CatalogueSourceTest, AReplyWithRowsIsStoredWholeAndReadsBackAsItCame) {
    initializeWith({row(0)});
    const Value answer(ValueMap{
        {"results", Value(ValueVector{row(3, {{"LevelName", Value("New")},
                                              {"LevelBundle_Common", fileObject("https://cdn.example/common.zip")},
                                              {"isResourceLocal", Value(false)},
                                              {"bundle_version", Value(4)}})})},
        {"count", Value(1)}});
    reply(answer);

    EXPECT_EQ(Value(files()->readValueMap(LevelConfigHandler::getStoredTablePath())), answer);
    EXPECT_FALSE(files()->fileExists(LevelConfigHandler::getStoredTablePath() + ".tmp"));
    // The set-up writes its table through the file utilities and leaves no entry under this key,
    // so the single value comes from storing the answer.
    EXPECT_EQ(customKeyValues("FileWriteContext"), (std::vector<std::string>{"LevelsConfig.plist"}));
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 1) << "the records wait for the next load";

    LevelConfigHandler::refreshLevelConfig();
    // The total is the highest id plus one: a table with just level 3 gives 4.
    EXPECT_EQ(LevelConfigHandler::getTotalLevelCount(), 4);
    EXPECT_EQ(LevelConfigHandler::getLevelName(3), "New");
}

TEST_F(CatalogueSourceTest, RepliesWithoutRowsLeaveTheStoredCopyAsItWas) {
    const Value answers[] = {
        table({}),
        Value(ValueMap{{"count", Value(0)}}),
        Value(ValueMap{{"results", Value("rows")}}),
        Value(ValueVector{row(0)}),
        Value(),
    };
    initialize();
    for (const Value& answer : answers) {
        SCOPED_TRACE(answer.getDescription());
        reply(answer);
        EXPECT_FALSE(files()->fileExists(LevelConfigHandler::getStoredTablePath()));
    }
    // The second round runs the same answers against an existing copy, since not creating a file
    // does not prove that an old one is left alone.
    storeTable({row(0, {{"LevelName", Value("Kept")}})});
    const std::string before = storedText();
    for (const Value& answer : answers) {
        SCOPED_TRACE(answer.getDescription());
        reply(answer);
        EXPECT_EQ(storedText(), before);
    }
    LevelConfigHandler::getInstance()->parseDataRetrievedFailed(R"({"error": "timeout", "tag": "Levels"})");
    EXPECT_EQ(storedText(), before);
    EXPECT_TRUE(customKeyValues("FileWriteContext").empty());
}

TEST_F(CatalogueSourceTest, RemovingTheStoredCopyBringsBackTheShippedTable) {
    initializeWith({row(0, {{"LevelName", Value("Stored")}})});
    LevelConfigHandler::removeParseConfiguration();
    EXPECT_FALSE(files()->fileExists(LevelConfigHandler::getStoredTablePath()));
    // A second removal finds no file and must do no harm.
    LevelConfigHandler::removeParseConfiguration();
    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(names(), (std::vector<std::string>{"Shipped Zero", "Shipped One"}));
}

}  // namespace
