#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bonusengine/logging/ConsoleLogger.h"
#include "bonusengine/logging/FileLogger.h"
#include "bonusengine/logging/LogManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LogCapture.h"

namespace {

// Each test runs in a fresh engine whose writable folder is a temporary one.
class BonusEngineLogTest : public engine::testing::EngineTest {
protected:
    std::string logPath() const { return harness.writablePath() + "bonusgame.log"; }

    std::string logFile() const {
        std::ifstream in(logPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // What the manager printed to standard output while `write` ran.
    template <typename Write>
    static std::string printed(Write write) {
        std::fflush(stdout);
        ::testing::internal::CaptureStdout();
        write();
        std::fflush(stdout);
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(BonusEngineLogTest, AWarningGoesToTheConsoleFirstThenAsOneLineToTheLogFile) {
    LogManager log;
    ASSERT_EQ(log.loggers().size(), 2u);
    EXPECT_NE(dynamic_cast<ConsoleLogger*>(log.loggers()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FileLogger*>(log.loggers()[1].get()), nullptr);

    EXPECT_EQ(printed([&] { log.w("Grid", "%d boxes", 4); }), "WARNING(Grid): 4 boxes");
    // The file is flushed line by line, so it holds the line while the manager still lives.
    EXPECT_EQ(logFile(), "WARNING(Grid): 4 boxes\n");
}

TEST_F(BonusEngineLogTest, EachSeverityHasItsPrefixAndEveryLoggerSeesTheArgumentsFromTheStart) {
    LogManager log;
    const std::string console = printed([&] {
        log.d("Grid", "%d boxes\n", 4);
        log.e("Round", "%s failed after %.1f s\n", "picks", 2.5);
        log.i("Hud", "%d of %d\n", 1, 3);
        log.w("Wheel", "%c%c\n", 'o', 'k');
    });
    const std::string lines = "DEBUG(Grid): 4 boxes\nERROR(Round): picks failed after 2.5 s\nINFO(Hud): 1 of 3\n"
                              "WARNING(Wheel): ok\n";
    EXPECT_EQ(console, lines);
    // The file logger adds its own line end after the caller's.
    EXPECT_EQ(logFile(), "DEBUG(Grid): 4 boxes\n\nERROR(Round): picks failed after 2.5 s\n\nINFO(Hud): 1 of 3\n\n"
                         "WARNING(Wheel): ok\n\n");
}

// Growing the buffer formats the same arguments again: each attempt must start from its own copy.
TEST_F(BonusEngineLogTest, ALongLineIsWrittenWholeAndTheBufferKeepsItsGrownSize) {
    LogManager log;
    auto* file = dynamic_cast<FileLogger*>(log.loggers()[1].get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->bufferSize(), 256u);

    const std::string message(284, 'x');  // with "DEBUG(Tag): ", "123" and "\n" the line has 300 bytes
    const std::string console = printed([&] {
        log.d("Tag", "%s%d", message.c_str(), 123);
        log.d("Tag", "%s", "short");
    });
    EXPECT_EQ(console, "DEBUG(Tag): " + message + "123" + "DEBUG(Tag): short");
    EXPECT_EQ(logFile(), "DEBUG(Tag): " + message + "123\nDEBUG(Tag): short\n");
    EXPECT_EQ(file->bufferSize(), 512u);

    const std::string longer(1500, 'y');
    printed([&] { log.i("Tag", "%s", longer.c_str()); });
    EXPECT_EQ(file->bufferSize(), 2048u);
    EXPECT_EQ(logFile().substr(logFile().size() - 1512), "INFO(Tag): " + longer + "\n");
}

TEST_F(BonusEngineLogTest, ATagIsWrittenAsTextEvenWithPercentSigns) {
    LogManager log;
    EXPECT_EQ(printed([&] { log.i("100%s", "%s", "done"); }), "INFO(100%s): done");
    EXPECT_EQ(logFile(), "INFO(100%s): done\n");
}

TEST_F(BonusEngineLogTest, ANewManagerStartsTheLogFileAnew) {
    printed([&] {
        LogManager first;
        first.e("Old", "%s", "first game");
    });
    EXPECT_EQ(logFile(), "ERROR(Old): first game\n");
    printed([&] {
        LogManager second;
        second.i("New", "%s", "second game");
    });
    EXPECT_EQ(logFile(), "INFO(New): second game\n");
}

TEST_F(BonusEngineLogTest, AFileThatCannotBeOpenedIsReportedOnceAndTheConsoleGoesOn) {
    std::filesystem::create_directory(logPath());  // a folder where the file should be
    engine::testing::LogCapture deviceLog;
    LogManager log;
    EXPECT_EQ(deviceLog.errorsContaining("cannot create/open file for logging"), 1u);
    ASSERT_EQ(log.loggers().size(), 1u);
    EXPECT_EQ(printed([&] { log.w("Grid", "%d boxes", 4); }), "WARNING(Grid): 4 boxes");
    EXPECT_EQ(deviceLog.errorCount(), 1u);
}

TEST_F(BonusEngineLogTest, AFileLoggerBufferGrowsOnlyWhenAsked) {
    FileLogger file(harness.writablePath() + "other.log");
    EXPECT_TRUE(file.isOpen());
    EXPECT_EQ(file.bufferSize(), 256u);
    EXPECT_TRUE(file.allocBuffer(256u));
    EXPECT_EQ(file.bufferSize(), 256u);
    EXPECT_TRUE(file.allocBuffer(1024u));
    EXPECT_EQ(file.bufferSize(), 1024u);
}

}  // namespace
