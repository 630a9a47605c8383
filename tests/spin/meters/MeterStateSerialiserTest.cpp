/*
 * Checks how MeterStateSerialiser keeps each meter's fill and the bet of its reached exit point in
 * one JSON file per level, grouped by game mode name. The order of calls is initialize for the
 * level, then setGameModeName, then reads and writes by meter name. The tests compare the file's
 * exact text, so a change in member order or number format shows up here. They also prepare files
 * by hand before initialize, to see what is loaded, kept or set aside, and read the crash log
 * lines that initialize and failed writes leave behind.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../rigging/PlayerTestSupport.h"
#include "engine/services/FileUtils.h"
#include "spin/meters/MeterStateSerialiser.h"

namespace {

class MeterStateSerialiserTest : public PlayerTest {
protected:
    engine::FileUtils& files() { return *engine::FileUtils::getInstance(); }
    // Builds the path by hand and not through the serialiser, so a change of folder or file name
    // makes the tests fail instead of going unnoticed.
    std::string levelFile(int level) {
        return harness.writablePath() + "Meters/Level" + std::to_string(level) + ".json";
    }
    std::string read(const std::string& path) { return files().readText(path); }
    // A failed ASSERT leaves only this helper, not the calling test. The test is marked as failed
    // but runs on.
    void write(const std::string& path, const std::string& text) { ASSERT_TRUE(files().writeText(path, text)); }

    // Looks for a part of a line, since crash lines also carry text that varies, such as paths.
    bool anyCrashLineContains(const std::string& text) const {
        for (const std::string& line : javaPart->crashLogLines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MeterStateSerialiserTest, TheFileOfAMeterFollowsEveryWriteByteForByte) {
    // Constructing the serialiser is enough to create the folder; the file itself appears only
    // with initialize.
    MeterStateSerialiser serialiser;
    EXPECT_TRUE(files().directoryExists(harness.writablePath() + "Meters/"));
    EXPECT_EQ(serialiser.getFilePath(7), levelFile(7));

    serialiser.initialize(7);
    EXPECT_EQ(read(levelFile(7)), "{}");
    const std::vector<std::string> lines = javaPart->crashLogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Initialize MeterStateSerialiser for levelIndex: 7, ");
    EXPECT_EQ(lines[1], "WasFileExistBefore: false, ");

    serialiser.setGameModeName("Default");
    // An unknown meter gives back the fallback passed in, here 25, and a bet of 0, which stands
    // for no bet stored.
    EXPECT_EQ(serialiser.getState("M1", 25), 25);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("M1"), 0);

    serialiser.serialise("M1", 40, 0);
    EXPECT_EQ(read(levelFile(7)), R"({"Default":{"meters":{"M1":{"state":40}}}})");
    serialiser.serialise("M1", 100, 50000);
    EXPECT_EQ(read(levelFile(7)), R"({"Default":{"meters":{"M1":{"state":100,"betWhenExitPointReached":50000.0}}}})");
    EXPECT_EQ(serialiser.getState("M1", 25), 100);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("M1"), 50000);
    // A bet of 0 is not written as a number: the member disappears, so nothing of the earlier
    // 50000 is left to be read back.
    serialiser.serialise("M1", 0, 0);
    EXPECT_EQ(read(levelFile(7)), R"({"Default":{"meters":{"M1":{"state":0}}}})");
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("M1"), 0);
}

TEST_F(MeterStateSerialiserTest, MetersOfTwoGameModesLieSideBySideAndSurviveARestart) {
    {
        // The inner scope destroys this serialiser, so the second one below can know the fills
        // only from the file.
        MeterStateSerialiser serialiser;
        serialiser.initialize(3);
        serialiser.setGameModeName("Default");
        serialiser.serialise("M1", 40, 0);
        serialiser.setGameModeName("FreeSpins");
        // M1 exists in both modes with its own fill and bet. Writing 70 here must leave the 40
        // under "Default" as it is.
        serialiser.serialise("M1", 70, 250000);
        serialiser.serialise("M2", 5, 0);
    }
    EXPECT_EQ(read(levelFile(3)),
              R"({"Default":{"meters":{"M1":{"state":40}}},)"
              R"("FreeSpins":{"meters":{"M1":{"state":70,"betWhenExitPointReached":250000.0},"M2":{"state":5}}}})");

    MeterStateSerialiser again;
    again.initialize(3);
    EXPECT_TRUE(anyCrashLineContains("WasFileExistBefore: true, "));
    again.setGameModeName("Default");
    EXPECT_EQ(again.getState("M1", 0), 40);
    EXPECT_EQ(again.getBetWhenExitPointReached("M1"), 0);
    again.setGameModeName("FreeSpins");
    EXPECT_EQ(again.getState("M1", 0), 70);
    EXPECT_EQ(again.getBetWhenExitPointReached("M1"), 250000);
    // This mode was never written, so its meters yield the fallback even though M1 is stored under
    // the other two.
    again.setGameModeName("Bonus");
    EXPECT_EQ(again.getState("M1", 12), 12);
}

TEST_F(MeterStateSerialiserTest, StoredBetsReadBackTruncated) {
    MeterStateSerialiser serialiser;
    files().createDirectory(harness.writablePath() + "Meters/");
    // The bets cover a whole number written as a decimal, one with a fraction and a plain integer.
    // 50000.9 must read as 50000: the fraction is cut off, not rounded up.
    write(levelFile(1),
          R"({"Default":{"meters":{"A":{"state":10,"betWhenExitPointReached":50000.0},)"
          R"("B":{"state":10,"betWhenExitPointReached":50000.9},"C":{"state":10,"betWhenExitPointReached":7}}}})");
    serialiser.initialize(1);
    serialiser.setGameModeName("Default");
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("A"), 50000);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("B"), 50000);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("C"), 7);
}

// Files the meter logic cannot use are set aside and replaced by the empty object when the
// level is entered; other level files are left alone.
TEST_F(MeterStateSerialiserTest, DamagedFilesAreSetAsideAndReplacedByTheEmptyObject) {
    // The entries go from text that is no JSON object, through modes and meters of the wrong
    // shape, to single bad values. A state must be a whole number from 0 to 100, so "40", 40.5,
    // 101 and -1 all fail. 1e300 is valid JSON but far too large for a 64-bit integer.
    const std::vector<std::string> damaged = {
        "[1,2]",
        "not JSON at all",
        R"({"Default":{"meters":{"M1":{"state":40}})",  // truncated
        "",
        R"("text")",
        R"({"Default":{}})",
        R"({"Default":7})",
        R"({"Default":{"meters":[]}})",
        R"({"Default":{"meters":{"M1":5}}})",
        R"({"Default":{"meters":{"M1":{}}}})",
        R"({"Default":{"meters":{"M1":{"state":"40"}}}})",
        R"({"Default":{"meters":{"M1":{"state":40.5}}}})",
        R"({"Default":{"meters":{"M1":{"state":101}}}})",
        R"({"Default":{"meters":{"M1":{"state":-1}}}})",
        R"({"Default":{"meters":{"M1":{"state":40,"betWhenExitPointReached":-100.0}}}})",
        R"({"Default":{"meters":{"M1":{"state":40,"betWhenExitPointReached":"500"}}}})",
        R"({"Default":{"meters":{"M1":{"state":40,"betWhenExitPointReached":1e300}}}})",
    };
    MeterStateSerialiser serialiser;
    const std::string other = R"({"Default":{"meters":{"M1":{"state":33}}}})";
    // A good file of another level, read again after the loop to show that repairing level 5 does
    // not touch it.
    write(levelFile(2), other);
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        // Cleared in each round, so lines[0] and lines[1] come from this initialize and not from
        // the content before.
        javaPart->clear();
        write(levelFile(5), content);
        // The same serialiser is initialised again and again, so each call must replace what it
        // held. An empty file counts as existing and damaged, not as new.
        serialiser.initialize(5);
        EXPECT_EQ(read(levelFile(5)), "{}");
        // The original text is kept whole under the added ending, and a later damaged file
        // replaces the one set aside before.
        EXPECT_EQ(read(levelFile(5) + ".bad"), content);
        const std::vector<std::string> lines = javaPart->crashLogLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Initialize MeterStateSerialiser for levelIndex: 5, ");
        EXPECT_EQ(lines[1], "WasFileExistBefore: true, ");
        EXPECT_TRUE(anyCrashLineContains("Damaged file set aside"));
        serialiser.setGameModeName("Default");
        // Several of the damaged texts hold a state of 40; getting the fallback 20 shows that no
        // part of them is used.
        EXPECT_EQ(serialiser.getState("M1", 20), 20);
        EXPECT_EQ(serialiser.getBetWhenExitPointReached("M1"), 0);
    }
    EXPECT_EQ(read(levelFile(2)), other);
}

TEST_F(MeterStateSerialiserTest, UnknownMembersBesideTheKnownShapesAreKept) {
    MeterStateSerialiser serialiser;
    const std::string content = R"({"Default":{"meters":{"M1":{"state":40,"note":"x"}},"extra":1}})";
    write(levelFile(4), content);
    // Only the known members are checked. The unknown "note" and "extra" neither make the file
    // damaged nor get lost, as the text is unchanged after loading.
    serialiser.initialize(4);
    EXPECT_EQ(read(levelFile(4)), content);
    EXPECT_FALSE(files().fileExists(levelFile(4) + ".bad"));
}

TEST_F(MeterStateSerialiserTest, CrashReportLinesDescribeTheFileAndNeverTakeItsTextAsAFormat) {
    MeterStateSerialiser serialiser;
    // The mode name is made of printf conversions. If the text were used as a format, %s and %n
    // would take arguments that were never passed, so it must come out in the log unchanged.
    const std::string content = R"({"%s%n%d":{"meters":{}}})";
    write(levelFile(9), content);
    serialiser.initialize(9);
    const std::string last = javaPart->crashLogLines().back();
    // The match has to cover the whole line. The length 24 is the number of characters in
    // `content`, and the two groups catch the path and the text for the exact comparisons below.
    const std::regex expected(
        "MeterStateSerialiser [0-9]+ After Initialization: HasParseError: false, ParseError: 0, "
        "ParseErrorOffset: 0, Json Type: 3, IsFileExist: true, IsDirectoryExist: true, "
        "FileStatus: OK, FileContentLength: 24, FileName: (.*), FileContent: (.*), ");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(last, match, expected)) << last;
    EXPECT_EQ(match[1].str(), levelFile(9));
    EXPECT_EQ(match[2].str(), content);
    EXPECT_EQ(last.find("0x"), std::string::npos);
}

TEST_F(MeterStateSerialiserTest, OutOfRangeValuesAndCallsBeforeInitializeStop) {
    MeterStateSerialiser serialiser;
    expectViolation([&] { (void)serialiser.getState("M1", 0); }, "MeterStateSerialiser should be initialized");
    expectViolation([&] { (void)serialiser.getBetWhenExitPointReached("M1"); },
                    "MeterStateSerialiser should be initialized");
    expectViolation([&] { serialiser.serialise("M1", 0, 0); }, "MeterStateSerialiser should be initialized");
    serialiser.initialize(1);
    serialiser.setGameModeName("Default");
    // The bounds are inclusive: 100 and 0 are stored without complaint in the first test, while
    // 101 and -1 stop. The fallback given to getState is held to the same range.
    expectViolation([&] { serialiser.serialise("M1", 101, 0); }, "State must be lower or equal 100 ");
    expectViolation([&] { serialiser.serialise("M1", -1, 0); }, "State must be greater or equal 0");
    expectViolation([&] { serialiser.serialise("M1", 50, -10); }, "Bet must be greater or equal 0");
    expectViolation([&] { (void)serialiser.getState("M1", 101); }, "State must be lower or equal 100 ");
    // The rejected calls must stop before anything is written, so the file is still the empty
    // object from initialize.
    EXPECT_EQ(read(levelFile(1)), "{}");
}

// A write that fails leaves the earlier file as it was and keeps playing from memory; the next
// write that succeeds brings the file up to date.
TEST_F(MeterStateSerialiserTest, AFailedWriteIsReportedAndTheStateStaysInMemory) {
    MeterStateSerialiser serialiser;
    ASSERT_TRUE(files().createDirectory(levelFile(6)));  // a folder where the file should be
    serialiser.initialize(6);
    serialiser.setGameModeName("Default");
    // The write fails because a folder has the file's name, yet the values are kept in memory and
    // the two reads below return them.
    serialiser.serialise("M1", 60, 5000);
    EXPECT_EQ(serialiser.getState("M1", 0), 60);
    EXPECT_EQ(serialiser.getBetWhenExitPointReached("M1"), 5000);
    EXPECT_TRUE(anyCrashLineContains("Couldnt write in a file"));

    ASSERT_TRUE(files().removeDirectory(levelFile(6)));
    // Only M2 is passed, but the whole state is written from memory, so M1 with its 60 and 5000
    // reaches the file now as well.
    serialiser.serialise("M2", 10, 0);
    EXPECT_EQ(read(levelFile(6)),
              R"({"Default":{"meters":{"M1":{"state":60,"betWhenExitPointReached":5000.0},"M2":{"state":10}}}})");
}

}  // namespace
