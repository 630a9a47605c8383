/*
 * Tests decoding of PNG data into RGBA rows, both from bytes in memory and from files found
 * through FileUtils. PngWriter assembles inputs with matching checksums, so a case can vary
 * header, chunks and scanlines on their own; other damage is applied to the finished bytes.
 * LogCapture replaces the global log sink for the length of a scope, which lets a test count the
 * messages a refused image produces. The file tests configure FileUtils before each test and
 * destroy its instance afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"

using engine::Bytes;
using engine::Image;

namespace {

// Builds PNG files byte by byte. The image data goes into stored (uncompressed) deflate
// blocks, so the tests need no compressor and each case states its scanlines exactly.
class PngWriter {
public:
    // Extra chunks go between IHDR and IDAT because a palette must precede the image data.
    // Arguments are not checked, so a case can describe an impossible image. Each row in scanlines
    // must bring its own leading filter byte.
    static Bytes build(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                       const Bytes& scanlines, const std::vector<std::pair<std::string, Bytes>>& extraChunks = {},
                       uint8_t interlace = 0) {
        Bytes png {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        Bytes header;
        put32(header, width);
        put32(header, height);
        // The two zeros are the compression and filter methods; with them the header reaches the
        // 13 bytes that IHDR requires.
        header.insert(header.end(), {bitDepth, colorType, 0, 0, interlace});
        chunk(png, "IHDR", header);
        for (const auto& [type, data] : extraChunks) {
            chunk(png, type, data);
        }
        chunk(png, "IDAT", zlibStored(scanlines));
        chunk(png, "IEND", {});
        return png;
    }

private:
    // Writes the most significant byte first, as PNG and the zlib checksum require: 258 becomes 0,
    // 0, 1, 2.
    static void put32(Bytes& out, uint32_t v) {
        out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
    }
    // Bitwise CRC-32 as PNG uses it: reflected polynomial, all ones at the start, complemented at
    // the end.
    static uint32_t crc32(const Bytes& data) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char byte : data) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k) {
                crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
            }
        }
        return ~crc;
    }
    static void chunk(Bytes& png, const std::string& type, const Bytes& data) {
        put32(png, static_cast<uint32_t>(data.size()));
        // The CRC covers the type and the data but not the length, hence the joined buffer.
        Bytes typed(type.begin(), type.end());
        typed.insert(typed.end(), data.begin(), data.end());
        png.insert(png.end(), typed.begin(), typed.end());
        put32(png, crc32(typed));
    }
    static Bytes zlibStored(const Bytes& data) {
        Bytes out {0x78, 0x01};
        size_t offset = 0;
        // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465.
        // Testing the condition at the end gives empty input the one final block it still needs.
        do {
            const size_t n = std::min<size_t>(65535, data.size() - offset);
            const bool last = offset + n == data.size();
            // Bit 0 marks the last block and the zero bits above it select the stored type. The
            // length and its complement follow, low byte first.
            out.push_back(last ? 1 : 0);
            out.insert(out.end(), {uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
            out.insert(out.end(), data.begin() + offset, data.begin() + offset + n);
            offset += n;
        } while (offset < data.size());
        // Adler-32 over the uncompressed data, reduced at each step so the sums cannot overflow.
        // For the single byte 1, a and b both end at 2, giving 0x00020002.
        uint32_t a = 1, b = 0;
        for (unsigned char byte : data) {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        put32(out, (b << 16) | a);
        return out;
    }
};

// The sink captures this, so the object must stay in place while installed, and the destructor
// detaches it before lines is destroyed. Keep one alive at a time: a second would replace the sink
// and clear it on leaving.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](engine::LogLevel, const std::string&, const std::string& message) {
            lines.push_back(message);
        });
    }
    ~LogCapture() { engine::setLogSink({}); }
    std::vector<std::string> lines;
};

// Gives empty bytes when the file cannot be opened, so callers need to check the size.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A 2 × 2 RGBA image whose four pixels differ in every channel.
const Bytes kRgba2x2 = PngWriter::build(2, 2, 8, 6, {0, 255, 0, 0, 255, 0, 255, 0, 128,  //
                                                     0, 0, 0, 255, 64, 10, 20, 30, 0});

}  // namespace

// The first byte of each input row is filter type 0, not a pixel. In the palette case, indices 1
// and 0 pick (1, 2, 3) with alpha 77 and then (9, 8, 7) with alpha 0.
TEST(Image, DecodesEveryColourTypeToRgbaRowsTopToBottom) {
    const struct {
        const char* what;
        Bytes png;
        int width;
        int height;
        Bytes rgba;
    } cases[] = {
        {"rgba 8-bit, first row on top", kRgba2x2, 2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 10, 20, 30, 0}},
        {"rgb 8-bit gets opaque alpha", PngWriter::build(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6}), 2, 1,
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"grey 8-bit", PngWriter::build(2, 1, 8, 0, {0, 7, 200}), 2, 1, {7, 7, 7, 255, 200, 200, 200, 255}},
        {"grey with alpha", PngWriter::build(1, 1, 8, 4, {0, 50, 60}), 1, 1, {50, 50, 50, 60}},
        {"grey 1-bit expands to 0 and 255", PngWriter::build(3, 1, 1, 0, {0, 0b10100000}), 3, 1,
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"palette with transparency", PngWriter::build(2, 1, 8, 3, {0, 1, 0}, {{"PLTE", {9, 8, 7, 1, 2, 3}}, {"tRNS", {0, 77}}}),
         2, 1, {1, 2, 3, 77, 9, 8, 7, 0}},
        {"rgba 16-bit keeps the high bytes", PngWriter::build(1, 1, 16, 6, {0, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0}),
         1, 1, {0x12, 0x56, 0x9a, 0xde}},
        // Adam7 on 2 × 2: pass 1 holds (0,0), pass 6 holds (1,0), pass 7 the second row.
        {"interlaced", PngWriter::build(2, 2, 8, 2, {0, 1, 1, 1, 0, 2, 2, 2, 0, 3, 3, 3, 4, 4, 4}, {}, 1), 2, 2,
         {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}},
    };
    for (const auto& c : cases) {
        Image image;
        ASSERT_TRUE(image.initWithBytes(c.png)) << c.what;
        EXPECT_EQ(image.getWidth(), c.width) << c.what;
        EXPECT_EQ(image.getHeight(), c.height) << c.what;
        EXPECT_EQ(image.getRgba(), c.rgba) << c.what;
    }
}

TEST(Image, DamagedDataFailsCleanlyAndLeavesTheImageEmpty) {
    Bytes badCrc = kRgba2x2;
    // The signature takes 8 bytes, IHDR 25 and the IDAT length 4, so byte 40 is the last letter of
    // the chunk type, which the CRC covers.
    badCrc[40] ^= 0x01;  // inside the IDAT chunk
    Bytes badFilter = PngWriter::build(1, 1, 8, 2, {9, 1, 2, 3});  // filter type 9 does not exist
    // A row of two RGB pixels takes 1 + 6 bytes, so two rows need 14 bytes and this supplies 7.
    Bytes shortData = PngWriter::build(2, 2, 8, 2, {0, 1, 2, 3, 4, 5, 6});  // one row of two
    Bytes badSignature = kRgba2x2;
    badSignature[1] = 'Q';
    // The widest case carries a complete row, 40000 / 8 = 5000 bytes plus the filter byte, so its
    // width is the only reason to refuse it.
    const struct {
        const char* what;
        Bytes data;
    } cases[] = {{"empty", {}},
                 {"signature", badSignature},
                 {"chunk crc", badCrc},
                 {"filter type", badFilter},
                 {"missing rows", shortData},
                 {"zero width", PngWriter::build(0, 1, 8, 2, {0})},
                 {"wider than any texture", PngWriter::build(40000, 1, 1, 0, Bytes(5001, 0))}};
    for (const auto& c : cases) {
        LogCapture logs;
        Image image;
        // Filled first, so the failed load has old pixels to clear. The capture is already active,
        // so a message from this good load would count below too.
        ASSERT_TRUE(image.initWithBytes(kRgba2x2));
        EXPECT_FALSE(image.initWithBytes(c.data)) << c.what;
        EXPECT_EQ(image.getWidth(), 0) << c.what;
        EXPECT_EQ(image.getHeight(), 0) << c.what;
        EXPECT_TRUE(image.getRgba().empty()) << c.what;
        EXPECT_EQ(logs.lines.size(), 1u) << c.what;
    }
}

TEST(Image, EveryTruncationOfAValidFileIsRefused) {
    const Bytes png = readFile(std::string(SLOT_TEST_FIXTURES_DIR) + "codecs/valid.png");
    // Stops here if the fixture could not be read, since the loop would then run no case.
    ASSERT_GT(png.size(), 50u);
    LogCapture logs;
    for (size_t length = 0; length < png.size(); ++length) {
        Image image;
        EXPECT_FALSE(image.initWithBytes(Bytes(png.begin(), png.begin() + length))) << length;
    }
    Image whole;
    EXPECT_TRUE(whole.initWithBytes(png));
}

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = engine::FileUtils::getInstance();
        files->setResourceRoot(SLOT_TEST_FIXTURES_DIR);
        // Lets a bare name such as valid.png resolve to the codecs folder under the fixtures root.
        files->setSearchPaths({"codecs/"});
    }
    void TearDown() override { engine::FileUtils::destroyInstance(); }
};

TEST_F(ImageFileTest, IsValidForFilesResolvedThroughTheSearchPaths) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"valid.png", true},
        {std::string(SLOT_TEST_FIXTURES_DIR) + "codecs/valid.png", true},  // absolute
        {"codecs/valid.png", true},                                        // from the resource root
        {"truncated.png", false},
        {"text.png", false},
        {"missing.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        EXPECT_EQ(Image::isValid(c.name), c.valid) << "'" << c.name << "'";
        // A refusal is explained by exactly one line that names the file.
        EXPECT_EQ(logs.lines.size(), c.valid ? 0u : 1u) << "'" << c.name << "'";
        // An empty name is looked up as a pair of quotes, because searching for an empty string
        // succeeds in any text.
        if (!c.valid) {
            EXPECT_NE(logs.lines.front().find(c.name.empty() ? "''" : c.name), std::string::npos) << logs.lines.front();
        }
    }
}

TEST_F(ImageFileTest, InitWithFileDecodesTheFixture) {
    engine::RefPtr<Image> image(Image::create());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->initWithFile("valid.png"));
    EXPECT_EQ(image->getWidth(), 4);
    EXPECT_EQ(image->getHeight(), 3);
    ASSERT_EQ(image->getRgba().size(), 4u * 3u * 4u);
    // Pixel (x = 3, y = 2) of the generator: (3 * 60, 2 * 100, 200, 255 - 3 * 50).
    const unsigned char* last = image->getRgba().data() + (2 * 4 + 3) * 4;
    // Pixel index 2 * 4 + 3 = 11 starts at byte 44, the last four of 48. They are copied and
    // compared before the next load replaces the pixels.
    EXPECT_EQ(Bytes(last, last + 4), (Bytes {180, 200, 200, 105}));
    EXPECT_FALSE(image->initWithFile("truncated.png"));
    EXPECT_EQ(image->getWidth(), 0);
    // The pool holds one reference from create() and the RefPtr another; after the drain only the
    // RefPtr's remains.
    engine::AutoreleasePool::current()->drain();
    EXPECT_EQ(image->getReferenceCount(), 1u);
}
