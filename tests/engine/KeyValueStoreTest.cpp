#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/FileReplacements.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Plist.h"
#include "engine/services/ScratchFolder.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Each test gets its own writable folder; both singletons are destroyed afterwards so
// that no test sees another's values or settings.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch = std::make_unique<ScratchFolder>("kvstoretest");
        m_dir = m_scratch->path();
        ASSERT_FALSE(m_dir.empty());
        FileUtils::getInstance()->setWritablePath(m_dir);
        m_file = m_dir + "KeyValueStore.plist";
        setLogSink([this](LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        KeyValueStore::destroyInstance();
        FileUtils::destroyInstance();
        setLogSink({});
        m_scratch.reset();
    }

    static KeyValueStore* store() { return KeyValueStore::getInstance(); }
    // Drops the live instance so the next use reads the file again, as a new process would.
    static KeyValueStore* reopen() {
        KeyValueStore::destroyInstance();
        return KeyValueStore::getInstance();
    }
    // What the frame loop does at the end of every frame.
    static void endOfFrame() {
        if (KeyValueStore::hasInstance()) {
            KeyValueStore::getInstance()->flush();
        }
    }
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    std::unique_ptr<ScratchFolder> m_scratch;
    std::string m_dir;
    std::string m_file;
    std::vector<std::string> lines;
};

TEST_F(KeyValueStoreTest, AbsentKeysGiveTheDefaults) {
    EXPECT_FALSE(KeyValueStore::hasInstance());
    KeyValueStore* s = store();
    EXPECT_TRUE(KeyValueStore::hasInstance());
    EXPECT_FALSE(s->getBool("k"));
    EXPECT_EQ(s->getInt("k"), 0);
    EXPECT_EQ(s->getInt64("k"), 0);
    EXPECT_EQ(s->getFloat("k"), 0.0f);
    EXPECT_EQ(s->getDouble("k"), 0.0);
    EXPECT_EQ(s->getString("k"), "");
    EXPECT_TRUE(s->getBool("k", true));
    EXPECT_EQ(s->getInt("k", -7), -7);
    EXPECT_EQ(s->getInt64("k", int64_t{1} << 40), int64_t{1} << 40);
    EXPECT_EQ(s->getFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(s->getDouble("k", 0.25), 0.25);
    EXPECT_EQ(s->getString("k", "dflt"), "dflt");
    EXPECT_FALSE(s->hasKey("k"));

    // A stored zero or empty text is not absent: the default no longer applies.
    s->setInt("zero", 0);
    s->setString("empty", "");
    EXPECT_TRUE(s->hasKey("zero"));
    EXPECT_EQ(s->getInt("zero", 9), 0);
    EXPECT_EQ(s->getString("empty", "dflt"), "");
    EXPECT_FALSE(exists(m_file));  // nothing written before a flush
    EXPECT_TRUE(lines.empty());
}

TEST_F(KeyValueStoreTest, CrossTypeReadsConvert) {
    KeyValueStore* s = store();
    s->setString("text 12", "12");
    s->setInt("int 12", 12);
    s->setBool("true", true);
    s->setDouble("double", 3.75);
    s->setString("FALSE", "FALSE");
    s->setInt64("big", 5000000000);
    s->setFloat("float", 0.1f);
    const std::string seconds = std::to_string(1700000000.123456);  // "1700000000.123456"
    s->setString("to_string", seconds);
    char percentF[64];
    std::snprintf(percentF, sizeof(percentF), "%f", 37.0);
    s->setString("percent f", percentF);

    EXPECT_EQ(s->getInt("text 12"), 12);
    EXPECT_EQ(s->getInt64("text 12"), 12);
    EXPECT_EQ(s->getDouble("text 12"), 12.0);
    EXPECT_TRUE(s->getBool("text 12"));
    EXPECT_EQ(s->getString("int 12"), "12");
    EXPECT_EQ(s->getDouble("int 12"), 12.0);
    EXPECT_EQ(s->getInt("true"), 1);
    EXPECT_EQ(s->getString("true"), "true");
    EXPECT_EQ(s->getInt("double"), 3);
    EXPECT_EQ(s->getString("double"), "3.75");
    EXPECT_FALSE(s->getBool("FALSE", true));
    EXPECT_EQ(s->getInt("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(s->getString("big"), "5000000000");
    EXPECT_EQ(s->getDouble("big"), 5e9);
    EXPECT_EQ(s->getString("float"), "0.1");

    EXPECT_EQ(s->getString("to_string"), seconds);
    EXPECT_EQ(s->getDouble("to_string"), 1700000000.123456);
    EXPECT_EQ(s->getInt64("to_string"), 1700000000);
    EXPECT_EQ(s->getString("percent f"), "37.000000");
    EXPECT_EQ(s->getInt64("percent f"), 37);

    // The same answers once the values have been through the file.
    ASSERT_TRUE(s->flush());
    s = reopen();
    EXPECT_EQ(s->getString("to_string"), seconds);
    EXPECT_EQ(s->getInt64("to_string"), 1700000000);
    EXPECT_EQ(s->getString("percent f"), "37.000000");
    EXPECT_EQ(s->getInt("text 12"), 12);
    EXPECT_EQ(s->getString("int 12"), "12");
    EXPECT_EQ(s->getFloat("float"), 0.1f);
}

TEST_F(KeyValueStoreTest, FlushedValuesReadBackExactly) {
    const double doubles[] = {0.1, 1.0 / 3.0, 1e300, -2.5e-308, 5e-324, 1700000000.5, 0.0};
    const std::string keys[] = {"player@example.com", "<tag> & \"quotes\" 'single'", "ünïcødé 🎰", "",
                                "line\nbreak\ttab", "  padded  ", "RMRoute_12345_channel"};
    KeyValueStore* s = store();
    for (size_t i = 0; i < std::size(doubles); ++i) {
        s->setDouble("d" + std::to_string(i), doubles[i]);
    }
    for (const std::string& key : keys) {
        s->setString(key, "value of " + key);
    }
    s->setBool("bool", true);
    s->setInt("int", -123456);
    s->setInt64("int64", std::numeric_limits<int64_t>::min());
    s->setFloat("float", 3.3f);
    s->setString("json", R"({"a":[1,2],"b":"<&>"})");
    s->setString("cr", "a\r\nb\r");
    ASSERT_TRUE(s->flush());
    EXPECT_TRUE(exists(m_file));
    EXPECT_FALSE(exists(m_file + ".tmp"));

    s = reopen();
    for (size_t i = 0; i < std::size(doubles); ++i) {
        EXPECT_EQ(s->getDouble("d" + std::to_string(i)), doubles[i]) << i;
    }
    for (const std::string& key : keys) {
        EXPECT_EQ(s->getString(key), "value of " + key) << key;
    }
    EXPECT_TRUE(s->getBool("bool"));
    EXPECT_EQ(s->getInt("int"), -123456);
    EXPECT_EQ(s->getInt64("int64"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(s->getFloat("float"), 3.3f);
    EXPECT_EQ(s->getString("json"), R"({"a":[1,2],"b":"<&>"})");
    EXPECT_EQ(s->getString("cr"), "a\r\nb\r");

    // The file is an ordinary plist dictionary.
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(m_file).at("int"), Value(-123456));
    EXPECT_TRUE(lines.empty());
}

TEST_F(KeyValueStoreTest, AChangeIsWrittenAtTheEndOfItsFrame) {
    KeyValueStore* s = store();
    endOfFrame();
    EXPECT_FALSE(exists(m_file));  // nothing changed yet: nothing written

    s->setInt("coins", 100);
    EXPECT_FALSE(exists(m_file));
    endOfFrame();
    ASSERT_TRUE(exists(m_file));
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(m_file).at("coins"), Value(100));

    // Setting the value it already has is no change, so no write is due.
    std::filesystem::remove(m_file);
    s->setInt("coins", 100);
    endOfFrame();
    EXPECT_FALSE(exists(m_file));

    s->setInt("coins", 101);
    s->remove("missing key");
    endOfFrame();
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(m_file).at("coins"), Value(101));

    // Another type is a change even when the text would read the same.
    s->setString("coins", "101");
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(m_file).at("coins"), Value("101"));

    s->remove("coins");
    EXPECT_FALSE(s->hasKey("coins"));
    endOfFrame();
    EXPECT_FALSE(reopen()->hasKey("coins"));
}

// A change made of several calls, each asking for a flush, is one replacement of the file: the
// file never holds the first half of it. Readers see every part at once.
TEST_F(KeyValueStoreTest, ABatchReplacesTheFileOnceAtItsOutermostEnd) {
    KeyValueStore* s = store();
    test_support::FileReplacements replacements(m_file);
    ASSERT_TRUE(replacements.isWatching());
    {
        KeyValueStore::Batch outer;
        s->setString("bet", "-200");
        EXPECT_TRUE(s->flush());
        {
            KeyValueStore::Batch inner;
            s->setString("win", "600");
            EXPECT_TRUE(s->flush());
        }
        EXPECT_TRUE(KeyValueStore::isInBatch());
        EXPECT_EQ(replacements.take(), 0);
        EXPECT_FALSE(exists(m_file));
        EXPECT_EQ(s->getString("win"), "600");
        s->setInt("spins", 1);  // pending without a flush of its own: the end writes it too
    }
    EXPECT_FALSE(KeyValueStore::isInBatch());
    EXPECT_EQ(replacements.take(), 1);
    const ValueMap stored = FileUtils::getInstance()->readValueMap(m_file);
    EXPECT_EQ(stored, (ValueMap{{"bet", Value("-200")}, {"win", Value("600")}, {"spins", Value(1)}}));

    // Outside a batch every flush with a change writes at once; a batch without one writes nothing.
    s->setInt("spins", 2);
    s->flush();
    s->setInt("spins", 3);
    s->flush();
    EXPECT_EQ(replacements.take(), 2);
    {
        KeyValueStore::Batch unchanged;
        s->setInt("spins", 3);
        s->flush();
    }
    EXPECT_EQ(replacements.take(), 0);
}

TEST_F(KeyValueStoreTest, ABatchLeftByAnExceptionWritesNothingAndDestroyingStillWrites) {
    KeyValueStore* s = store();
    s->setInt("coins", 100);
    ASSERT_TRUE(s->flush());
    test_support::FileReplacements replacements(m_file);
    try {
        KeyValueStore::Batch failing;
        s->setInt("coins", 0);
        throw std::runtime_error("the step failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(KeyValueStore::isInBatch());
    EXPECT_EQ(replacements.take(), 0);
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(m_file).at("coins"), Value(100));
    EXPECT_EQ(s->getInt("coins"), 0);  // still pending: the next write takes it

    // Going away inside a batch writes what is pending rather than losing it.
    {
        KeyValueStore::Batch open;
        s->setInt("coins", 5);
        KeyValueStore::destroyInstance();
        EXPECT_EQ(replacements.take(), 1);
    }
    EXPECT_EQ(store()->getInt("coins"), 5);
}

// The frame loop runs every frame in a batch: however often a frame's code flushes, the file is
// replaced once, at the frame's end, and not at all by a frame that changed nothing.
TEST_F(KeyValueStoreTest, AFrameReplacesTheFileAtMostOnce) {
    engine::testing::HarnessOptions options;
    options.memoryOnlyStore = false;
    engine::testing::Harness harness(options);
    const std::string file = harness.writablePath() + "KeyValueStore.plist";
    test_support::FileReplacements replacements(file);
    ASSERT_TRUE(replacements.isWatching());
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (int step = 1; step <= 3; ++step) {
        scheduler->performFunctionInMainThread([step] {
            KeyValueStore::getInstance()->setInt("step", step);
            KeyValueStore::getInstance()->flush();
        });
    }
    harness.step();
    EXPECT_EQ(replacements.take(), 1);
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(file).at("step"), Value(3));
    harness.step(3);
    EXPECT_EQ(replacements.take(), 0);

    // A change made between frames (a touch) is written by the next frame's end at the latest.
    KeyValueStore::getInstance()->setInt("step", 4);
    EXPECT_EQ(replacements.take(), 0);
    harness.step();
    EXPECT_EQ(replacements.take(), 1);
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(file).at("step"), Value(4));
}

TEST_F(KeyValueStoreTest, DestroyingWritesPendingChanges) {
    store()->setString("pending", "yes");
    KeyValueStore::destroyInstance();
    EXPECT_FALSE(KeyValueStore::hasInstance());
    EXPECT_EQ(store()->getString("pending"), "yes");
}

TEST_F(KeyValueStoreTest, AFailedWriteIsReportedAndRetried) {
    const std::string folder = m_dir + "nested/";
    KeyValueStore::setFileName("nested/store.plist");
    KeyValueStore* s = store();
    s->setInt("a", 1);
    put(m_dir + "nested", "a file where the folder should be");
    lines.clear();
    EXPECT_FALSE(s->flush());
    EXPECT_FALSE(lines.empty());
    std::filesystem::remove(m_dir + "nested");
    EXPECT_TRUE(s->flush());  // still pending, so the next flush writes it
    EXPECT_EQ(FileUtils::getInstance()->readValueMap(folder + "store.plist").at("a"), Value(1));
}

// The folder is not looked at before every write, yet a folder removed after a write is made
// again by the next one, which stores every value.
TEST_F(KeyValueStoreTest, AFolderRemovedAfterAWriteIsMadeAgainByTheNext) {
    KeyValueStore::setFileName("nested/store.plist");
    KeyValueStore* s = store();
    s->setInt("a", 1);
    ASSERT_TRUE(s->flush());
    std::filesystem::remove_all(m_dir + "nested");
    s->setInt("b", 2);
    EXPECT_TRUE(s->flush());
    const ValueMap stored = FileUtils::getInstance()->readValueMap(m_dir + "nested/store.plist");
    EXPECT_EQ(stored, (ValueMap{{"a", Value(1)}, {"b", Value(2)}}));
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string valid = plist::write(Value(ValueMap{{"old", Value(1)}}));
    struct Case {
        const char* label;
        std::string content;
        std::string asideName;
    };
    const Case cases[] = {
        {"malformed", "<plist><dict><key>a</key>", m_file + ".bad"},
        {"array root", plist::write(Value(ValueVector{Value(1)})), m_file + ".bad.1"},
        {"truncated", valid.substr(0, valid.size() / 2), m_file + ".bad.2"},
        {"empty", "", m_file + ".bad.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KeyValueStore::destroyInstance();
        put(m_file, c.content);
        lines.clear();
        KeyValueStore* s = store();
        EXPECT_FALSE(s->hasKey("old"));
        EXPECT_FALSE(exists(m_file));
        ASSERT_TRUE(exists(c.asideName));
        EXPECT_EQ(slurp(c.asideName), c.content);  // kept as it was, earlier ones untouched
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(m_file), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(c.asideName), std::string::npos) << lines.back();

        s->setInt("fresh", 1);
        ASSERT_TRUE(s->flush());
        EXPECT_EQ(reopen()->getInt("fresh"), 1);
        std::filesystem::remove(m_file);
    }
    EXPECT_EQ(slurp(m_file + ".bad"), "<plist><dict><key>a</key>");

    // A folder where the file should be is unreadable too, and is moved aside whole.
    KeyValueStore::destroyInstance();
    std::filesystem::create_directories(m_file + "/inner");
    EXPECT_FALSE(store()->hasKey("old"));
    EXPECT_TRUE(std::filesystem::is_directory(m_file + ".bad.4/inner"));
    store()->setInt("after", 2);
    EXPECT_TRUE(store()->flush());
}

TEST_F(KeyValueStoreTest, MemoryOnlyTouchesNoFile) {
    put(m_file, plist::write(Value(ValueMap{{"stored", Value(5)}})));
    const std::string before = slurp(m_file);
    KeyValueStore::useMemoryOnly(true);
    KeyValueStore* s = store();
    EXPECT_FALSE(s->hasKey("stored"));  // not read
    s->setInt("stored", 6);
    s->setString("new", "x");
    EXPECT_TRUE(s->flush());
    endOfFrame();
    EXPECT_EQ(s->getInt("stored"), 6);

    // Switching the setting on the live instance changes nothing for it.
    KeyValueStore::useMemoryOnly(false);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(slurp(m_file), before);
    EXPECT_EQ(std::filesystem::directory_iterator(m_dir)->path().string(), m_file);  // the only entry

    // destroyInstance restores the default: the next instance reads the file again.
    KeyValueStore::useMemoryOnly(true);
    KeyValueStore::destroyInstance();
    EXPECT_EQ(slurp(m_file), before);
    EXPECT_EQ(store()->getInt("stored"), 5);
}

TEST_F(KeyValueStoreTest, FileNameSettingAndItsReset) {
    KeyValueStore::setFileName("Other.plist");
    store()->setInt("a", 1);
    KeyValueStore::destroyInstance();  // writes, then restores the default name
    EXPECT_TRUE(exists(m_dir + "Other.plist"));
    EXPECT_FALSE(exists(m_file));
    EXPECT_FALSE(store()->hasKey("a"));
    store()->setInt("b", 2);
    KeyValueStore::destroyInstance();
    EXPECT_TRUE(exists(m_file));

    // A name that would leave the writable path is refused; the store keeps to memory.
    KeyValueStore::setFileName("../Escaped.plist");
    lines.clear();
    store()->setInt("c", 3);
    EXPECT_TRUE(store()->flush());
    EXPECT_FALSE(exists(m_dir + "../Escaped.plist"));
    EXPECT_EQ(lines.size(), 1u);
}

// A writer killed at an arbitrary moment leaves either the previous complete file or the
// next one: every key carries the generation of the same write. Some kills are aimed at the
// file write itself (the moment the writer opens a file in the folder), others at any moment.
TEST_F(KeyValueStoreTest, SurvivesAWriterKilledWhileWriting) {
    constexpr int kKeys = 1000;
    const std::string padding(1000, 'x');
    struct Round {
        uint32_t fileEvent;  // 0: kill after the delay alone
        int delayUs;
    };
    const Round rounds[] = {{IN_MODIFY, 0},   {IN_MODIFY, 0}, {IN_MODIFY, 0}, {IN_MODIFY, 100},
                            {IN_MODIFY, 300}, {0, 0},         {0, 3000},     {0, 15000}};
    int lastGeneration = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE(std::to_string(round.fileEvent) + " " + std::to_string(round.delayUs));
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(started[0]);
            KeyValueStore* s = KeyValueStore::getInstance();
            for (int generation = s->getInt("generation") + 1;; ++generation) {
                for (int k = 0; k < kKeys; ++k) {
                    s->setString("key" + std::to_string(k), std::to_string(generation) + ":" + padding);
                }
                s->setInt("generation", generation);
                s->flush();
                if (started[1] >= 0) {
                    // The first file is complete: from here on every kill lands inside the loop.
                    const char ready = 1;
                    (void)!write(started[1], &ready, 1);
                    close(started[1]);
                    started[1] = -1;
                }
            }
        }
        // Whatever fails below, the writer must not outlive the test.
        struct Reaper {
            pid_t pid;
            ~Reaper() {
                if (pid > 0) {
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                }
            }
        } reaper{child};
        close(started[1]);
        char ready = 0;
        ASSERT_EQ(read(started[0], &ready, 1), 1);
        close(started[0]);

        if (round.fileEvent != 0) {
            const int watch = inotify_init1(IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(inotify_add_watch(watch, m_dir.c_str(), round.fileEvent), 0);
            pollfd event{watch, POLLIN, 0};
            ASSERT_EQ(poll(&event, 1, 20000), 1);
            usleep(static_cast<useconds_t>(round.delayUs));
            close(watch);
        } else {
            usleep(static_cast<useconds_t>(round.delayUs));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        reaper.pid = 0;
        ASSERT_TRUE(WIFSIGNALED(status));

        lines.clear();
        KeyValueStore* s = reopen();
        const int generation = s->getInt("generation");
        EXPECT_GE(generation, std::max(1, lastGeneration));
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(s->getString("key" + std::to_string(k)), std::to_string(generation) + ":" + padding) << k;
        }
        EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(exists(m_file + ".bad"));
        lastGeneration = generation;
        KeyValueStore::destroyInstance();
    }
}

}  // namespace
