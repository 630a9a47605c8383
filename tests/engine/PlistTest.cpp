/*
 * Checks the plist reader and writer in two stages. Plain tests pass Value trees through
 * plist::write and plist::parse, comparing the result either with the source tree or with exact
 * expected text. Fixture tests then go through FileUtils and real files in a scratch folder, while
 * a log sink collects the messages. Failure tables pin the wording and line numbers of errors, so
 * rewording a message in the parser or in FileUtils means updating them here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "engine/services/ScratchFolder.h"
#include "engine/services/Value.h"

using namespace engine;

namespace {

// A failed parse is reported with the error and the XML but does not stop the test. The caller's
// comparison still runs on whatever came back.
Value roundTrip(const Value& v) {
    const std::string xml = plist::write(v);
    Value back;
    std::string error;
    EXPECT_TRUE(plist::parse(xml, back, &error)) << error << "\n" << xml;
    return back;
}

// Exact opening text the writer must produce. The tests append the root element and the closing
// plist tag to it, so one changed byte here breaks each full-text comparison.
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

TEST(PlistTest, MapRoundTripKeepsEveryKindOfValue) {
    // Puts containers inside containers, including an empty array and an empty map, which must
    // come back as their own kinds.
    ValueMap nested{{"list", Value(ValueVector{Value(1), Value("two"), Value(ValueVector{}), Value(ValueMap{})})},
                    {"flag", Value(false)}};
    // Values picked to break careless conversions. -9007199254740993 is one step beyond the whole
    // numbers a double can hold without gaps, so it survives only if integers never pass through a
    // double. 5e-324 is the smallest positive double. XML readers turn a literal CR LF into LF, so
    // the CR characters need special care to come back, and the bell and escape characters are not
    // legal as raw XML 1.0 text.
    ValueMap map{
        {"negative", Value(-42)},
        {"int min", Value(std::numeric_limits<int>::min())},
        {"big", Value(int64_t{-9007199254740993})},
        {"int64 max", Value(std::numeric_limits<int64_t>::max())},
        {"tenth", Value(0.1)},
        {"huge", Value(1e300)},
        {"tiny", Value(5e-324)},
        {"escaped", Value("<a & 'b' \"c\"> ]]>")},
        {"non-ascii", Value("Grüße, 日本, 🎰")},
        {"whitespace", Value("  two\tspaces\r\nand a CR  ")},
        {"blank", Value("   ")},
        {"control", Value("bell\x07 esc\x1b")},
        {"empty", Value("")},
        {"yes", Value(true)},
        {"nested", Value(nested)},
        {"key <&> \"quoted\" 'single' ü", Value("any text is a key")},
        {"", Value("empty key")},
    };
    EXPECT_EQ(roundTrip(Value(map)), Value(map));
}

TEST(PlistTest, NarrowKindsComeBackWidened) {
    // Plist text has one integer and one real element, so the original C++ width is lost and the
    // reader has to choose a kind from the number itself.
    ValueMap map{{"float", Value(0.1f)},
                 {"byte", Value(static_cast<unsigned char>(7))},
                 {"unsigned", Value(7u)},
                 {"big unsigned", Value(4000000000u)},
                 {"small int64", Value(int64_t{12})},
                 {"none", Value()}};
    const ValueMap back = roundTrip(Value(map)).asValueMap();
    EXPECT_EQ(back.at("float"), Value(0.1));  // the float's shortest text, read as a double
    // Narrowing the double 0.1 gives back the same float that was written, so the short text loses
    // nothing for float users.
    EXPECT_EQ(back.at("float").asFloat(), 0.1f);
    EXPECT_EQ(back.at("byte"), Value(7));
    EXPECT_EQ(back.at("unsigned"), Value(7));
    // 4000000000 is above the int maximum of 2147483647, so it is expected as a 64-bit value,
    // while 7u above fits an int.
    EXPECT_EQ(back.at("big unsigned"), Value(int64_t{4000000000}));
    EXPECT_EQ(back.at("small int64"), Value(12));
    // A null value does not survive the trip: it comes back as an empty string, so a reader cannot
    // tell the two apart.
    EXPECT_EQ(back.at("none"), Value(""));
}

TEST(PlistTest, WrittenTextIsSortedTabIndentedAndEscaped) {
    // Byte-wise order: upper case before lower case, multi-byte UTF-8 last.
    ValueMap map{{"\xC3\xA9t\xC3\xA9", Value(1)},
                 {"a", Value(ValueVector{Value(1.5), Value(true)})},
                 {"B", Value("x<y>&'\"")},
                 {"empty", Value(ValueMap{})}};
    // The root sits at the margin, and each level of nesting inside it adds one tab. An empty
    // container collapses to a single tag, and all five XML special characters become entities,
    // even in element text where quotes could stand as they are.
    const std::string expected = std::string(kHeader) +
                                 "<dict>\n"
                                 "\t<key>B</key>\n"
                                 "\t<string>x&lt;y&gt;&amp;&apos;&quot;</string>\n"
                                 "\t<key>a</key>\n"
                                 "\t<array>\n"
                                 "\t\t<real>1.5</real>\n"
                                 "\t\t<true/>\n"
                                 "\t</array>\n"
                                 "\t<key>empty</key>\n"
                                 "\t<dict/>\n"
                                 "\t<key>\xC3\xA9t\xC3\xA9</key>\n"
                                 "\t<integer>1</integer>\n"
                                 "</dict>\n"
                                 "</plist>\n";
    EXPECT_EQ(plist::write(Value(map)), expected);
    // A copied map must give identical bytes, so the output may depend on the content alone.
    EXPECT_EQ(plist::write(Value(map)), plist::write(Value(ValueMap(map))));
    EXPECT_EQ(plist::write(map), expected);  // a dictionary written as it is, without a Value around it
    // Into a kept string, whatever it held before (a longer text, then a shorter one).
    std::string kept(8000, 'x');
    // This overload must replace the string, not append to it. The 8000 old characters are more
    // than the new text needs, so a leftover tail would show in the comparison.
    plist::write(map, kept);
    EXPECT_EQ(kept, expected);
    plist::write(ValueMap{}, kept);
    EXPECT_EQ(kept, std::string(kHeader) + "<dict/>\n</plist>\n");
}

TEST(PlistTest, ContainerRootsOnly) {
    EXPECT_EQ(plist::write(Value(ValueVector{})), std::string(kHeader) + "<array/>\n</plist>\n");
    EXPECT_EQ(plist::write(Value(ValueMap{})), std::string(kHeader) + "<dict/>\n</plist>\n");
    // Empty roots must keep their kind: an empty array may not come back as an empty dictionary or
    // as null.
    EXPECT_EQ(roundTrip(Value(ValueVector{})), Value(ValueVector{}));
    EXPECT_EQ(roundTrip(Value(ValueMap{})), Value(ValueMap{}));
    // -1.25 has an exact binary form, so this case tests structure and not number formatting.
    ValueVector array{Value("a"), Value(ValueMap{{"k", Value(2)}}), Value(-1.25)};
    EXPECT_EQ(roundTrip(Value(array)), Value(array));
    // An int-key map is written as a dict whose keys are the decimal numbers.
    EXPECT_EQ(roundTrip(Value(ValueMapIntKey{{-3, Value("x")}})), Value(ValueMap{{"-3", Value("x")}}));
    // A scalar root yields an empty string instead of XML, which is how a caller can tell that
    // nothing was written.
    EXPECT_EQ(plist::write(Value(5)), "");
    EXPECT_EQ(plist::write(Value("text")), "");
}

TEST(PlistTest, ReadsHandWrittenFiles) {
    // Holds what the writer would not produce itself: comments, padding around a number, an
    // explicit plus sign, CDATA, numeric character references and a repeated key.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a comment -->
<plist version="1.0">
  <dict>
    <key>int</key>      <integer> 5 </integer>
    <key>wide</key>     <integer>3000000000</integer>
    <key>plus</key>     <integer>+12</integer>
    <key>real</key>     <real>2</real>
    <key>date</key>     <date>2024-01-02T03:04:05Z</date>
    <key>data</key>     <data>AAEC</data>
    <key>cdata</key>    <string><![CDATA[<raw & text>]]></string>
    <key>entity</key>   <string>&#233;&#x1F3B0;</string>
    <key>self</key>     <string/>
    <key>dup</key>      <string>first</string>
    <key>dup</key>      <string>last</string>
    <key>no</key>       <false/>
  </dict>
</plist>)";
    Value v;
    std::string error;
    // Fatal on purpose: the lookups below need a parsed dictionary.
    ASSERT_TRUE(plist::parse(xml, v, &error)) << error;
    const ValueMap& m = v.asValueMap();
    EXPECT_EQ(m.at("int"), Value(5));
    EXPECT_EQ(m.at("wide"), Value(int64_t{3000000000}));
    EXPECT_EQ(m.at("plus"), Value(12));
    // The element name decides the kind, so "2" inside a real element becomes a double, not an
    // int.
    EXPECT_EQ(m.at("real"), Value(2.0));
    // Dates and data blocks are kept as their plain text. Nothing is decoded, so AAEC stays four
    // characters.
    EXPECT_EQ(m.at("date"), Value("2024-01-02T03:04:05Z"));
    EXPECT_EQ(m.at("data"), Value("AAEC"));
    EXPECT_EQ(m.at("cdata"), Value("<raw & text>"));
    // &#233; is U+00E9, two bytes in UTF-8, and &#x1F3B0; is U+1F3B0, four bytes.
    EXPECT_EQ(m.at("entity"), Value("\xC3\xA9\xF0\x9F\x8E\xB0"));
    EXPECT_EQ(m.at("self"), Value(""));
    EXPECT_EQ(m.at("dup"), Value("last"));
    EXPECT_EQ(m.at("no"), Value(false));
    // Twelve keys are read, but "dup" occurs twice and its last value wins, which leaves eleven
    // entries.
    EXPECT_EQ(m.size(), 11u);

    // The plist wrapper is optional when reading. The same v is passed again, so the earlier
    // dictionary must be fully replaced.
    ASSERT_TRUE(plist::parse("<array><integer>1</integer></array>", v, &error)) << error;  // bare root
    EXPECT_EQ(v, Value(ValueVector{Value(1)}));
}

TEST(PlistTest, FailuresNameTheLine) {
    // Builds 1000 nested arrays by adding an opening tag in front and a closing tag behind on each
    // pass. The result is well formed, so only a depth limit can reject it.
    std::string deep;
    for (int i = 0; i < 1000; ++i) {
        deep.insert(0, "<array>");
        deep += "</array>";
    }
    struct Case {
        const char* label;
        std::string xml;
        std::string expected;  // contained in the error
    };
    const Case cases[] = {
        {"malformed", "<plist>\n<dict>\n<key>a</key>\n<string>x</dict>\n</plist>", "line 4: malformed XML"},
        {"unknown element", "<plist>\n<dict>\n<key>a</key>\n<colour>red</colour>\n</dict>\n</plist>",
         "line 4: unknown element <colour>"},
        {"string root", "<plist>\n<string>x</string>\n</plist>", "line 2: root is <string>"},
        {"other root", "<html/>", "line 1: root is <html>"},
        {"empty plist", "<plist>\n</plist>", "line 1: empty <plist>"},
        {"empty input", "", "line 1:"},
        {"bad integer", "<array>\n<integer>12x</integer>\n</array>", "line 2: not an integer"},
        {"empty integer", "<array><integer/></array>", "not an integer"},
        {"integer overflow", "<array><integer>9223372036854775808</integer></array>", "integer out of range"},
        {"bad real", "<array>\n\n<real>fast</real></array>", "line 3: not a number"},
        {"key without value", "<dict>\n<key>a</key>\n</dict>", "line 2: key \"a\" has no value"},
        {"two keys", "<dict><key>a</key><key>b</key></dict>", "key \"a\" has no value"},
        {"value without key", "<dict><string>a</string></dict>", "expected <key>"},
        {"stray text", "<array>word<true/></array>", "unexpected text"},
        {"element in string", "<array><string>a<b/></string></array>", "unexpected element <b>"},
        {"too deep", deep, "nested too deeply"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts as 5, so the null check below proves that a failed parse clears the output
        // instead of leaving the old value in place.
        Value v(5);
        std::string error;
        EXPECT_FALSE(plist::parse(c.xml, v, &error));
        EXPECT_TRUE(v.isNull());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    Value v;
    EXPECT_FALSE(plist::parse("<dict><key>a</key></dict>", v));  // the error text is optional
}

// Reads through FileUtils: bad files give empty results and exactly one log line naming the file.
class PlistFileTest : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so no test runs with an empty
    // folder path.
    void SetUp() override {
        m_scratch = std::make_unique<ScratchFolder>("plisttest");
        m_dir = m_scratch->path();
        ASSERT_FALSE(m_dir.empty());
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        setLogSink([this](LogLevel, const std::string& tag, const std::string& message) {
            m_lines.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        setLogSink({});
        m_scratch.reset();
        // Drops the singleton, so the next test does not inherit this one's FileUtils state.
        FileUtils::destroyInstance();
    }
    // The temporary stream closes at the end of its statement, so the content is on disk before
    // the path is returned. Binary mode keeps line endings as given. Names are appended directly
    // to m_dir, which therefore has to end in a separator for files to land inside the folder.
    std::string put(const std::string& name, const std::string& text) {
        std::ofstream(m_dir + name, std::ios::binary) << text;
        return m_dir + name;
    }

    std::unique_ptr<ScratchFolder> m_scratch;
    std::string m_dir;
    std::vector<std::string> m_lines;
};

TEST_F(PlistFileTest, ArrayRootFileRoundTrips) {
    FileUtils* files = FileUtils::getInstance();
    ValueVector vec{Value(1), Value(ValueMap{{"name", Value("reel")}}), Value(ValueVector{})};
    ASSERT_TRUE(files->writeValueVector(vec, m_dir + "list.plist"));
    EXPECT_EQ(files->readValueVector(m_dir + "list.plist"), vec);
    ValueMap map{{"a", Value(0.1)}};
    ASSERT_TRUE(files->writeValueMap(map, m_dir + "map.plist"));
    EXPECT_EQ(files->readValueMap(m_dir + "map.plist"), map);
    // A successful write or read must log nothing, so noise in the log counts as a failure.
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(PlistFileTest, BadFilesGiveEmptyResultsAndOneLine) {
    FileUtils* files = FileUtils::getInstance();
    // Both of these are valid plists. They fail below only because the root is the wrong kind for
    // the call that reads them.
    const std::string array = put("array.plist", plist::write(Value(ValueVector{Value(1)})));
    const std::string dict = put("dict.plist", plist::write(Value(ValueMap{{"a", Value(1)}})));
    // Cut off before the value and the closing tags.
    const std::string broken = put("broken.plist", "<plist><dict><key>a</key>");
    const std::string missing = m_dir + "missing.plist";
    struct Case {
        const char* label;
        // Wrapped in a function so that the read happens inside the loop, after the log lines are
        // cleared, and not while the table is being built.
        std::function<bool()> readIsEmpty;
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {"array root as map", [&] { return files->readValueMap(array).empty(); }, array, "array root"},
        {"dict root as vector", [&] { return files->readValueVector(dict).empty(); }, dict, "dictionary root"},
        {"malformed as map", [&] { return files->readValueMap(broken).empty(); }, broken, "malformed XML"},
        {"malformed as vector", [&] { return files->readValueVector(broken).empty(); }, broken, "malformed XML"},
        {"missing as map", [&] { return files->readValueMap(missing).empty(); }, missing, "not"},
        {"missing as vector", [&] { return files->readValueVector(missing).empty(); }, missing, "not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m_lines.clear();
        EXPECT_TRUE(c.readIsEmpty());
        // Fatal, because the checks below index the first line.
        ASSERT_EQ(m_lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests that the line begins
        // with the engine tag.
        EXPECT_EQ(m_lines[0].rfind("engine: ", 0), 0u) << m_lines[0];
        EXPECT_NE(m_lines[0].find(c.file), std::string::npos) << m_lines[0];
        EXPECT_NE(m_lines[0].find(c.reason), std::string::npos) << m_lines[0];
    }
}

}  // namespace
