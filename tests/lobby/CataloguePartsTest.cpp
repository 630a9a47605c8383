/*
 * Checks how the JSON file describing a level button's parts becomes a design id, part names,
 * colours and animated settings. The tests write that file where a download would leave it, then
 * load the table, since the parts are read during the start-up or a refresh and not at the query.
 * A downloaded file takes precedence over a shipped one, and the two are treated differently when
 * they are invalid: the first is deleted, the second kept.
 */
#include <map>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "lobby/LevelButtonDownloader.h"
#include "lobby/LevelConfigModel.h"

namespace {

using namespace cataloguetest;

// Level 4 ships a parts file naming design 5, whose scene "LevelButton_5.csb" the fixtures hold.
class CataloguePartsTest : public CatalogueTest {
protected:
    // The parts address is what makes the handler read a parts file at all; a bare row(level)
    // leaves the design at 0.
    static Value partsRow(int level) { return row(level, {{"LevelButtonParts_HDR", fileObject("b/parts.zip")}}); }
    void download(int level, const std::string& text) {
        writeFile(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(level), text);
    }
    // Dereferences without a check, so it suits just levels loaded from a row that is not shipped;
    // for others the handler returns null.
    static const LevelConfigModel& record(int levelId) { return *LevelConfigHandler::getLevelConfigModel(levelId); }
};

TEST_F(CataloguePartsTest, TheDownloadedPartsFileComesBeforeTheShippedOne) {
    initializeWith({partsRow(4)});
    EXPECT_EQ(LevelConfigHandler::getLevelButtonInfoPartPath(4), "levels/level4/gfx/HDR/Level_Button_Parts_Info.json");
    EXPECT_EQ(LevelConfigHandler::getLevelDesignId(4), 5);
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(4), (std::vector<std::string>{"shipped_body.png"}));

    // Design 5 is kept because its scene exists; the names alone tell which file was read.
    download(4, R"({"Level_Design_Id": 5, "Parts_Name": ["downloaded_body.png", "wheel.png"]})");
    LevelConfigHandler::refreshLevelConfig();
    EXPECT_EQ(LevelConfigHandler::getLevelButtonInfoPartPath(4),
              LevelButtonDownloader::getLevelButtonPartsGraphicsPath(4));
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(4), (std::vector<std::string>{"downloaded_body.png", "wheel.png"}));
    EXPECT_EQ(record(4).m_levelButtonPartsUrl, "b/parts.zip");
}

TEST_F(CataloguePartsTest, ADesignWithoutItsSceneIsThePlainButtonWithoutPartsAddress) {
    download(2, R"({"Level_Design_Id": 6, "Parts_Name": ["body.png"]})");
    // Design 5 would be valid, so the 0 expected for level 3 can come from nothing but the missing
    // address.
    download(3, R"({"Level_Design_Id": 5})");
    initializeWith({partsRow(2), row(3)});
    EXPECT_EQ(LevelConfigHandler::getLevelDesignId(2), 0);
    // Falling back to design 0 empties the address in the record, yet the names read from the same
    // file stay.
    EXPECT_EQ(record(2).m_levelButtonPartsUrl, "");
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(2), (std::vector<std::string>{"body.png"}));
    EXPECT_EQ(LevelConfigHandler::getLevelDesignId(3), 0) << "a row without a parts address reads no parts file";
}

TEST_F(CataloguePartsTest, ColoursSplitAtCommasAndAnimatedPartsKeepTheirFirstSettings) {
    // Empty pieces vanish, so "a,,b" gives two colours, while "glow" keeps its key with an empty
    // list. The repeated "loop" key is deliberate: the first value, "true", wins.
    download(2, R"({"Level_Design_Id": 5,
                    "Parts_Color": {"frame": "a,,b", "glow": ""},
                    "Animated_Parts": [{"name": "spin", "loop": "true", "loop": "false"}, {"name": "coin"}]})");
    initializeWith({partsRow(2)});
    EXPECT_EQ(LevelConfigHandler::getLevelBodyPartsColor(2),
              (std::map<std::string, std::vector<std::string>>{{"frame", {"a", "b"}}, {"glow", {}}}));
    EXPECT_EQ(
        LevelConfigHandler::getAnimatedLevelBodyParts(2),
        (std::vector<std::map<std::string, std::string>>{{{"name", "spin"}, {"loop", "true"}}, {{"name", "coin"}}}));
    EXPECT_TRUE(LevelConfigHandler::getLevelBodyParts(2).empty());
}

TEST_F(CataloguePartsTest, PartNamesThatAreNoPlainFileNamesAreDroppedWithOneLineEach) {
    // The raw string passes the escapes on to the JSON parser, which turns them into one backslash
    // and a zero character.
    download(2, R"({"Level_Design_Id": 5,
                    "Parts_Name": ["body.png", "", "/etc/passwd", "a\\b.png", "..", "x\u0000y.png", ".hidden",
                                   "sub/p.png"],
                    "Animated_Parts": [{"name": "../up"}, {"name": "spin"}, {"file": "unnamed"}]})");
    initializeWith({partsRow(2)});
    EXPECT_EQ(LevelConfigHandler::getLevelBodyParts(2), (std::vector<std::string>{"body.png"}));
    EXPECT_EQ(LevelConfigHandler::getAnimatedLevelBodyParts(2),
              (std::vector<std::map<std::string, std::string>>{{{"name", "spin"}}, {{"file", "unnamed"}}}));
    // The other lines are the downloads' validity test of the ids 0 and 1, which have no record.
    size_t partLines = 0;
    for (const std::string& line : crashLogLines()) {
        if (line.find("Level 2: button part name") != std::string::npos) {
            ++partLines;
        } else {
            // rfind with position 0 can match at the start of the line only, so this is a prefix
            // test.
            EXPECT_EQ(line.rfind("throwAssertForInvalidValue::Level:", 0), 0u) << line;
        }
    }
    // Seven of the eight Parts_Name entries are dropped, and "../up" makes eight. The animated
    // entry without a name has nothing to test, so it is kept and adds no line.
    EXPECT_EQ(partLines, 8u);
}

TEST_F(CataloguePartsTest, AnInvalidDownloadedPartsFileIsDeletedAndAShippedOneKept) {
    // The brackets are balanced, so the text is well-formed JSON and not a second case of broken
    // syntax.
    std::string tooDeep =
        R"({"Level_Design_Id": 5, "Parts_Name": )" + std::string(70, '[') + std::string(70, ']') + "}";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", R"({"Level_Design_Id": 5,)"},
        {"no design id", R"({"Parts_Name": []})"},
        {"design id as text", R"({"Level_Design_Id": "5"})"},
        {"fractional design id", R"({"Level_Design_Id": 5.5})"},
        {"names no array", R"({"Level_Design_Id": 5, "Parts_Name": "body.png"})"},
        {"a name no string", R"({"Level_Design_Id": 5, "Parts_Name": ["body.png", 3]})"},
        {"an animated setting no string",
         R"({"Level_Design_Id": 5, "Animated_Parts": [{"name": "spin", "loop": true}]})"},
        {"colours no object", R"({"Level_Design_Id": 5, "Parts_Color": ["a"]})"},
        {"no object", R"([5])"},
        {"nested too deep", tooDeep},
    };
    initialize();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Written anew in every round, because the refresh before has deleted the file.
        download(2, entry.text);
        storeTable({partsRow(2)});
        LevelConfigHandler::refreshLevelConfig();
        EXPECT_FALSE(files()->fileExists(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(2)));
        EXPECT_EQ(LevelConfigHandler::getLevelDesignId(2), 0);
        // Unlike a design without its scene, a refused file leaves the address in the record.
        EXPECT_EQ(record(2).m_levelButtonPartsUrl, "b/parts.zip");
    }

    // A record keeps what it had when a later file is refused.
    LevelConfigModel model;
    download(3, R"({"Level_Design_Id": 5, "Parts_Name": ["body.png"]})");
    ASSERT_TRUE(model.setPartsInfo(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(3)));
    download(3, R"({"Level_Design_Id": 5, "Parts_Name": [1]})");
    // The design id in this file is fine and the fault comes later, in the names. The old names
    // must survive, so nothing may be taken over before the whole file has passed.
    EXPECT_FALSE(model.setPartsInfo(LevelButtonDownloader::getLevelButtonPartsGraphicsPath(3)));
    EXPECT_EQ(model.m_levelPartsModel.m_partsName, (std::vector<std::string>{"body.png"}));
    EXPECT_EQ(model.m_levelPartsModel.m_designId, 5);
}

TEST_F(CataloguePartsTest, ADamagedShippedPartsFileIsLoggedAndKept) {
    // This resource root ships a cut-short parts file for level 4.
    const std::string shipped = std::string(SLOT_TEST_FIXTURES_DIR) + "damaged/";
    // Set before the start-up, which reads the shipped file; the log capture has to exist by then
    // too.
    files()->setResourceRoot(shipped);
    LogCapture log;
    initializeWith({partsRow(4)});
    EXPECT_EQ(LevelConfigHandler::getLevelDesignId(4), 0);
    EXPECT_TRUE(files()->fileExists(shipped + "levels/level4/gfx/HDR/Level_Button_Parts_Info.json"));
    EXPECT_EQ(log.countContaining(
                  "shipped parts file levels/level4/gfx/HDR/Level_Button_Parts_Info.json is damaged and kept"),
              1u);
}

}  // namespace
