/*
 * Tests reading zip archives from disk and from memory: listing, iterating, extracting by name,
 * and refusing damaged, foreign or oversized input. Parameterised tests run the same checks for
 * both sources and compare against contents rebuilt in code. Other tests change single bytes of a
 * good archive, located through small header scanners, and expect either no archive or one failed
 * entry. Refusals must also log one line, which LogCapture collects through the global log sink.
 * The last test writes its own archives to check the limits on entry count and total size.
 */
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/ZipArchive.h"

using engine::Bytes;
using engine::ZipArchive;

namespace {

// The subfolder is appended directly, so the macro's path has to end with a slash.
const std::string kDir = std::string(SLOT_TEST_FIXTURES_DIR) + "codecs/";

// Binary mode prevents newline translation, which would corrupt archive bytes on some platforms. A
// file that cannot be opened gives an empty result rather than an error.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The entries of sample.zip, as written by the fixture generator.
struct ExpectedEntry {
    std::string name;
    Bytes bytes;
};
// The order matters: tests compare it with the archive order. A directory counts as an entry with
// an empty body.
std::vector<ExpectedEntry> sampleEntries() {
    std::string readme;
    for (int i = 0; i < 20; ++i) {
        readme += "hello zip\n";
    }
    Bytes pattern(3000);
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Runs through values below 251 in steps of 7, wrapping after index 35: 35 gives 245, 36
        // gives 252 % 251 = 1. Shifted or missing bytes therefore show up in a comparison.
        pattern[i] = static_cast<unsigned char>((i * 7) % 251);
    }
    return {{"readme.txt", text(readme)},
            {"dir/", {}},
            {"dir/data.bin", pattern},
            {"dir/stored.txt", text("stored entry")},
            {"empty.txt", {}}};
}

// Collects log lines for the duration of a test.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the object must stay in place while
        // installed. There is one sink for the whole process: a second capture would replace the
        // first, and its destructor would leave none installed.
        engine::setLogSink([this](engine::LogLevel, const std::string&, const std::string& message) {
            lines.push_back(message);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    std::vector<std::string> lines;
};

// Offset of the central directory record of `name` ("PK\1\2", name at +46).
size_t centralRecord(const Bytes& zip, const std::string& name) {
    // 46 bytes is the fixed part of a central record. The bound keeps both that part and the name
    // inside the buffer.
    for (size_t i = 0; i + 46 + name.size() <= zip.size(); ++i) {
        if (std::memcmp(&zip[i], "PK\x01\x02", 4) == 0) {
            // Lengths are stored low byte first.
            const size_t nameLength = zip[i + 28] | (zip[i + 29] << 8);
            // The length is compared first; otherwise "dir/" would match the record of
            // "dir/data.bin".
            if (nameLength == name.size() && std::memcmp(&zip[i + 46], name.data(), name.size()) == 0) {
                return i;
            }
        }
    }
    // Reports the failure without leaving the function, so callers go on with offset 0 and the
    // test is still marked as failed.
    ADD_FAILURE() << "no central record for " << name;
    return 0;
}

// Offset of the first data byte of the local entry `name` ("PK\3\4", data after name and extra).
size_t localData(const Bytes& zip, const std::string& name) {
    for (size_t i = 0; i + 30 + name.size() <= zip.size(); ++i) {
        if (std::memcmp(&zip[i], "PK\x03\x04", 4) == 0) {
            const size_t nameLength = zip[i + 26] | (zip[i + 27] << 8);
            // Local headers carry an extra field of their own between name and data, so its length
            // has to be skipped too.
            const size_t extraLength = zip[i + 28] | (zip[i + 29] << 8);
            if (nameLength == name.size() && std::memcmp(&zip[i + 30], name.data(), name.size()) == 0) {
                return i + 30 + nameLength + extraLength;
            }
        }
    }
    ADD_FAILURE() << "no local entry for " << name;
    return 0;
}

enum class Source { File, Buffer };

class ZipArchiveSourceTest : public ::testing::TestWithParam<Source> {
protected:
    std::unique_ptr<ZipArchive> open(const std::string& fixture) {
        const std::string path = kDir + fixture;
        // Both ways start from the same fixture; the buffer variant reads the file here and hands
        // over the bytes.
        return GetParam() == Source::File ? ZipArchive::openFile(path) : ZipArchive::openBuffer(readFile(path));
    }
};

}  // namespace

TEST_P(ZipArchiveSourceTest, ListsNamesInArchiveOrderAndIteratesThem) {
    auto zip = open("sample.zip");
    ASSERT_NE(zip, nullptr);
    std::vector<std::string> expected;
    for (const auto& entry : sampleEntries()) {
        expected.push_back(entry.name);
    }
    EXPECT_EQ(zip->entryNames(), expected);

    std::vector<std::string> iterated;
    // An empty name marks the end of the iteration.
    for (std::string name = zip->firstEntryName(); !name.empty(); name = zip->nextEntryName()) {
        iterated.push_back(name);
    }
    EXPECT_EQ(iterated, expected);
    EXPECT_EQ(zip->nextEntryName(), "");  // stays at the end
    EXPECT_EQ(zip->firstEntryName(), "readme.txt");  // restarts
}

TEST_P(ZipArchiveSourceTest, EntryBytesEqualWhatWasStored) {
    auto zip = open("sample.zip");
    ASSERT_NE(zip, nullptr);
    const auto expected = sampleEntries();

    // Through the iteration (current entry), deflated and stored alike.
    size_t index = 0;
    for (std::string name = zip->firstEntryName(); !name.empty(); name = zip->nextEntryName(), ++index) {
        // Fatal, so that surplus entries in the archive cannot make the lines below index past the
        // expected list.
        ASSERT_LT(index, expected.size());
        // Starts with junk, so entries without content prove that the output is replaced rather
        // than left alone or appended to.
        Bytes bytes {1, 2, 3};
        EXPECT_TRUE(zip->readCurrentEntry(bytes)) << name;
        EXPECT_EQ(bytes, expected[index].bytes) << name;
        EXPECT_EQ(ZipArchive::isDirectoryName(name), name == "dir/") << name;
    }

    // By name, in an order different from the archive's; reading by name leaves the iteration alone.
    EXPECT_EQ(zip->firstEntryName(), "readme.txt");
    // Backwards, so each lookup has to search instead of relying on the position of the last one.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it) {
        Bytes bytes;
        EXPECT_TRUE(zip->readEntry(it->name, bytes)) << it->name;
        EXPECT_EQ(bytes, it->bytes) << it->name;
    }
    // The iteration still stands on the first entry despite five reads by name, so the next one is
    // the second.
    EXPECT_EQ(zip->nextEntryName(), "dir/");
}

TEST_P(ZipArchiveSourceTest, EmptyArchiveHasNoFirstName) {
    auto zip = open("empty.zip");
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->firstEntryName(), "");
    EXPECT_EQ(zip->nextEntryName(), "");
    EXPECT_TRUE(zip->entryNames().empty());
    Bytes bytes;
    // There is no current entry to read.
    EXPECT_FALSE(zip->readCurrentEntry(bytes));
}

TEST_P(ZipArchiveSourceTest, UnknownEntryNameReadsNothing) {
    // Installed before opening, so the count below also shows that opening a good archive logs
    // nothing.
    LogCapture logs;
    auto zip = open("sample.zip");
    ASSERT_NE(zip, nullptr);
    Bytes bytes {9};
    EXPECT_FALSE(zip->readEntry("missing.txt", bytes));
    EXPECT_FALSE(zip->readEntry("DIR/STORED.TXT", bytes));  // names compare exactly
    EXPECT_FALSE(zip->readEntry("", bytes));
    // A failed read clears the output, so the initial 9 is gone.
    EXPECT_TRUE(bytes.empty());
    // One line for each of the three failed lookups.
    EXPECT_EQ(logs.lines.size(), 3u);
}

TEST_P(ZipArchiveSourceTest, UnsafeNamesAreReportedAsStored) {
    auto zip = open("unsafe.zip");
    ASSERT_NE(zip, nullptr);
    // The archive opens and returns names unchanged; testing them with isSafeEntryName before
    // using them as paths is left to the caller.
    ASSERT_EQ(zip->entryNames(), (std::vector<std::string> {"../evil.txt", "ok/file.txt"}));
    EXPECT_FALSE(ZipArchive::isSafeEntryName(zip->firstEntryName()));
    EXPECT_TRUE(ZipArchive::isSafeEntryName(zip->nextEntryName()));
}

INSTANTIATE_TEST_SUITE_P(FromFileAndBuffer, ZipArchiveSourceTest, ::testing::Values(Source::File, Source::Buffer),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             // Names the two runs, so results read ".../File" and ".../Buffer"
                             // instead of ending in an index.
                             return info.param == Source::File ? "File" : "Buffer";
                         });

TEST(ZipArchive, EmptyArchiveWithACommentOpens) {
    Bytes data = readFile(kDir + "empty.zip");
    // An empty archive is just the 22-byte end record, whose last two bytes hold the comment
    // length.
    ASSERT_EQ(data.size(), 22u);
    // Low byte of the length; it must equal the four bytes appended next.
    data[20] = 4;  // comment length
    data.insert(data.end(), {'n', 'o', 't', 'e'});
    auto zip = ZipArchive::openBuffer(data);
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->firstEntryName(), "");
}

TEST(ZipArchive, CorruptOrForeignDataDoesNotOpen) {
    const Bytes sample = readFile(kDir + "sample.zip");
    // Fatal, since stepping back 10 bytes from the end of an empty buffer would be undefined.
    ASSERT_FALSE(sample.empty());
    // The end record takes 22 bytes or more, so removing 10 leaves it incomplete.
    Bytes truncated(sample.begin(), sample.end() - 10);  // end-of-directory record cut
    Bytes cutInHalf(sample.begin(), sample.begin() + sample.size() / 2);
    Bytes badDirectory = sample;
    // Flips the third signature byte, 0x01 to 0xfe, so the record is no longer recognised although
    // the end record still points to the directory.
    badDirectory[centralRecord(sample, "dir/data.bin") + 2] ^= 0xff;  // broken record signature

    Bytes claimsAnEntry = readFile(kDir + "empty.zip");
    // Offsets 8 and 10 hold the entry count for this disk and for the whole archive; both say 1
    // while no directory record exists.
    claimsAnEntry[8] = claimsAnEntry[10] = 1;  // an end record alone that counts one entry
    Bytes shortComment = readFile(kDir + "empty.zip");
    shortComment[20] = 9;  // announces a comment that is not there

    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"empty buffer", {}},
        {"directory that lists a missing entry", claimsAnEntry},
        {"end record with a missing comment", shortComment},
        {"plain text", readFile(kDir + "notazip.txt")},
        {"missing end record", truncated},
        {"cut in half", cutInHalf},
        {"damaged central directory", badDirectory},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        EXPECT_EQ(ZipArchive::openBuffer(c.data), nullptr) << c.what;
        // One line per refusal. It names the source as a memory buffer, as there is no path to
        // report.
        ASSERT_EQ(logs.lines.size(), 1u) << c.what;
        EXPECT_NE(logs.lines[0].find("memory buffer"), std::string::npos) << logs.lines[0];
    }
}

TEST(ZipArchive, MissingOrForeignFileDoesNotOpen) {
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {kDir + "no-such.zip", "not found"},
        {kDir, "not a regular file"},
        {kDir + "notazip.txt", "not a zip archive"},
        {"", "not found"},
    };
    // Besides refusing, openFile has to log the quoted path and the specific reason; the empty
    // path appears as a pair of quotes.
    for (const auto& c : cases) {
        LogCapture logs;
        EXPECT_EQ(ZipArchive::openFile(c.path), nullptr) << c.path;
        ASSERT_EQ(logs.lines.size(), 1u) << c.path;
        EXPECT_NE(logs.lines[0].find("'" + c.path + "'"), std::string::npos) << logs.lines[0];
        EXPECT_NE(logs.lines[0].find(c.reason), std::string::npos) << logs.lines[0];
    }
}

TEST(ZipArchive, DamagedOrEncryptedEntryFailsAloneWithoutStoppingOthers) {
    const Bytes sample = readFile(kDir + "sample.zip");
    Bytes damaged = sample;
    // Turns the 'r' of "stored" into 'R'. The entry is not compressed, so no decoder can notice,
    // and the checksum alone reveals the change.
    damaged[localData(sample, "dir/stored.txt") + 3] ^= 0x20;  // stored bytes no longer match the CRC
    Bytes encrypted = sample;
    // Bit 0 of the flags at offset 8 of the central record.
    encrypted[centralRecord(sample, "dir/data.bin") + 8] |= 0x01;  // "encrypted" flag

    const struct {
        const char* what;
        Bytes data;
        const char* brokenEntry;
    } cases[] = {{"crc mismatch", damaged, "dir/stored.txt"}, {"encrypted", encrypted, "dir/data.bin"}};
    for (const auto& c : cases) {
        LogCapture logs;
        auto zip = ZipArchive::openBuffer(c.data);
        // The directory is still readable, so the archive opens and the damage surfaces when the
        // entry is read.
        ASSERT_NE(zip, nullptr) << c.what;
        for (const auto& entry : sampleEntries()) {
            Bytes bytes;
            const bool broken = entry.name == c.brokenEntry;
            EXPECT_EQ(zip->readEntry(entry.name, bytes), !broken) << c.what << ": " << entry.name;
            // A failed read must leave no partial bytes behind.
            EXPECT_EQ(bytes, broken ? Bytes {} : entry.bytes) << c.what << ": " << entry.name;
        }
        // The single line belongs to the broken entry; the other four read without logging.
        EXPECT_EQ(logs.lines.size(), 1u) << c.what;
    }
}

TEST(ZipArchive, BufferArchiveOutlivesTheCallersData) {
    auto zip = [] {
        Bytes data = readFile(kDir + "sample.zip");
        // The local buffer ends with the lambda, so the archive has to hold the bytes itself for
        // the read below.
        return ZipArchive::openBuffer(std::move(data));
    }();
    ASSERT_NE(zip, nullptr);
    Bytes bytes;
    EXPECT_TRUE(zip->readEntry("dir/stored.txt", bytes));
    EXPECT_EQ(bytes, text("stored entry"));
}

TEST(ZipArchive, SafeEntryNames) {
    // A ".." segment is refused wherever it stands, even in "a/../b", which would stay inside the
    // target. Also refused are empty names, a leading slash, a drive prefix, backslashes and an
    // embedded zero byte. The explicit length 3 keeps that zero byte, where the plain literal
    // would end at "a".
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"a/b.txt", true},
        {"dir/", true},
        {"file", true},
        {"a/..b/c", true},  // ".." only as a whole segment
        {"a/b../c", true},
        {"./a", true},
        {"", false},
        {"../x", false},
        {"..", false},
        {"a/..", false},
        {"a/../../x", false},
        {"a/../b", false},
        {"/x", false},
        {"C:x", false},
        {"c:/x", false},
        {"a\\b", false},
        {"..\\x", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZipArchive::isSafeEntryName(c.name), c.safe) << "'" << c.name << "'";
    }
}

namespace {

// An archive of the given entries (deflated), written by minizip's writer and read back.
Bytes zipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = ::testing::TempDir() + "zip-limits-test.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    // Non-fatal checks throughout, because gtest's fatal ones can be used only in functions
    // returning void.
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, content] : entries) {
        zip_fileinfo info {};
        EXPECT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory, so the file must not be read before this.
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    Bytes data = readFile(path);
    std::remove(path.c_str());
    return data;
}

}  // namespace

TEST(ZipArchive, ArchivesOverTheEntryOrSizeLimitDoNotOpenAndTheLimitsThemselvesDo) {
    ZipArchive::Limits limits;
    limits.maxTotalBytes = 1000;
    // Both limits are inclusive: two entries of 500 bytes reach exactly 1000 and open, while 500 +
    // 501 = 1001 is refused.
    limits.maxEntries = 2;
    const std::string half(500, 'z');
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* refusal;  // nullptr when the archive opens
    } cases[] = {
        {"exactly the limits", {{"a", half}, {"b", half}}, nullptr},
        {"one entry too many", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, "3 entries, above the limit of 2"},
        {"one byte too many", {{"a", half}, {"b", half + "z"}}, "entries declare more than the limit of 1000 bytes"},
    };
    for (const auto& c : cases) {
        const Bytes data = zipOf(c.entries);
        // The limits are static and apply to later opens, so the archive is built first and the
        // small limits surround a single call.
        ZipArchive::setLimits(limits);
        LogCapture logs;
        auto zip = ZipArchive::openBuffer(data);
        // Restored before the assertions, because a fatal one leaves the test at once and would
        // carry the small limits into later tests.
        ZipArchive::setLimits(ZipArchive::Limits());
        if (c.refusal == nullptr) {
            ASSERT_NE(zip, nullptr) << c.what;
            Bytes bytes;
            EXPECT_TRUE(zip->readEntry("b", bytes)) << c.what;
            EXPECT_EQ(bytes, text(half)) << c.what;
            continue;
        }
        EXPECT_EQ(zip, nullptr) << c.what;
        ASSERT_EQ(logs.lines.size(), 1u) << c.what;
        EXPECT_NE(logs.lines[0].find("memory buffer"), std::string::npos) << logs.lines[0];
        EXPECT_NE(logs.lines[0].find(c.refusal), std::string::npos) << logs.lines[0];
        // The default limits take the same archive.
        EXPECT_NE(ZipArchive::openBuffer(data), nullptr) << c.what;
    }
}
