/*
 * Generates a set of assets with ContentGenerator and checks that the engine loads them with the
 * expected sizes, metrics and pixels, then checks the generator's refusals and its comparison with
 * files on disk. The fixture writes one description's files once for the suite and gives each test
 * a new harness rooted at that folder, so its tests share the files and must leave them unchanged.
 * The later tests drive a generator directly, and the one that damages files writes them to a
 * folder of its own. Expected values are literals in case tables, tied to the fixture description
 * and to the generator's packing rules.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundInfo.h"
#include "engine/base/RefPtr.h"
#include "engine/particles/QuadParticleSystem.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/services/ScratchFolder.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/testing/Harness.h"
#include "engine/text/FontCache.h"
#include "engine/text/Label.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"
#include "tools/contentgen/ContentGenerator.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scratch folder's path as the tests join it, without the trailing '/'.
fs::path joinable(const ScratchFolder& folder) { return fs::path(folder.path()).parent_path(); }

// The engine reads what the generator writes: fixtures/EveryKind.json is generated once into a
// temporary folder, and every test runs the engine on that folder as its resource root.
class GeneratedContentTest : public ::testing::Test {
protected:
    // GoogleTest calls this once, before it builds the first fixture object, so s_root is set by
    // the time options() reads it. The folder has to exist before the generator writes into it. A
    // failed ASSERT leaves only this function, and its message carries the generator's own error.
    static void SetUpTestSuite() {
        s_scratch = std::make_unique<ScratchFolder>("contentgen-test");
        s_root = joinable(*s_scratch);
        contentgen::ContentGenerator generator;
        std::string error;
        ASSERT_TRUE(generator.addDescriptionPath(SLOT_TEST_FIXTURES_DIR "EveryKind.json", error)) << error;
        ASSERT_TRUE(generator.writeTo(s_root.string(), error)) << error;
    }
    // Releases the folder object as the suite ends, instead of during static destruction at
    // program exit.
    static void TearDownTestSuite() { s_scratch.reset(); }

    // The harness takes its resource root at construction. options() is static so that it can run
    // before any member exists.
    GeneratedContentTest() : harness(options()) {}
    // A destructor's body runs before the members are destroyed, so both caches go while the
    // harness still stands. Fonts and skeletons cached by one test are then not carried into the
    // next.
    ~GeneratedContentTest() override {
        FontCache::destroyInstance();
        SkeletonDataCache::destroyInstance();
    }
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions options;
        // joinable() cut the trailing '/' off for joining paths; the resource root gets it back.
        options.resourceRoot = s_root.string() + "/";
        return options;
    }
    // Gives the full name of a generated file, the form that Texture::getPath() is compared with.
    // Sheets, fonts and sounds are loaded by their short names instead, which exercises the
    // resource root.
    static std::string path(const std::string& name) { return (s_root / name).string(); }

    engine::testing::Harness harness;
    // Static because GoogleTest builds a new fixture object for each test, while the files are
    // written only once.
    static std::unique_ptr<ScratchFolder> s_scratch;
    static fs::path s_root;
};

std::unique_ptr<ScratchFolder> GeneratedContentTest::s_scratch;
fs::path GeneratedContentTest::s_root;

// One expected colour. The channels are unsigned rather than bytes so that a failure prints
// numbers, not characters.
struct Pixel {
    int x, y;
    unsigned r, g, b, a;
};

// Loads the file through the engine and compares only the listed points. The size is asserted
// first because the index below relies on it. A failed ASSERT returns from this helper alone, and
// the calling test goes on.
void expectPixels(const std::string& file, int width, int height, const std::vector<Pixel>& pixels) {
    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithFile(file)) << file;
    ASSERT_EQ(image->getWidth(), width) << file;
    ASSERT_EQ(image->getHeight(), height) << file;
    for (const Pixel& p : pixels) {
        // Four bytes a pixel, rows from the top: (2, 1) in a picture 8 wide starts at (1 * 8 + 2)
        // * 4 = 40.
        const size_t at = (static_cast<size_t>(p.y) * static_cast<size_t>(width) + static_cast<size_t>(p.x)) * 4;
        const Bytes& rgba = image->getRgba();
        // The four channels are compared as one value, so a failure shows the whole colour rather
        // than one channel.
        EXPECT_EQ((std::vector<unsigned>{rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]}),
                  (std::vector<unsigned>{p.r, p.g, p.b, p.a}))
            << file << " at " << p.x << "," << p.y;
    }
}

}  // namespace

// The points straddle the clip's edge: (3, 0) keeps the checker's blue while (4, 0) has the line.
// The line's alpha of 128 is stored as it is, because drawing replaces pixels. One row down, (4,
// 1) is checker again: 4 / 2 + 1 / 2 = 2 is even, so it has the first colour.
TEST_F(GeneratedContentTest, ImagesHoldTheirPatternAndClippedShapesStayInsideTheirClip) {
    // A checker of 2-pixel cells, then a half-transparent line along the top, clipped to the right half.
    expectPixels("pictures/Pattern.png", 8, 4,
                 {{0, 0, 255, 0, 0, 255}, {2, 1, 0, 0, 255, 255}, {3, 0, 0, 0, 255, 255},
                  {4, 0, 0, 255, 0, 128}, {7, 0, 0, 255, 0, 128}, {4, 1, 255, 0, 0, 255}});
}

// The places in Text.plist follow from a gap of 2. Red takes 16 x 16 at the origin; green, 32
// wide, starts a row at y = 16 + 2 = 18; blue starts one at y = 18 + 8 + 2 = 28, and the sheet
// ends at 28 + 8 = 36. Numbers.plist has no gap, so small stands at x = 10, right against tall.
TEST_F(GeneratedContentTest, SpriteFramesOfBothSheetFormatsLoadWithTheirPlacesOffsetsAndSizes) {
    // Frames go left to right and start a new row before passing the sheet's maximum width; the
    // padding stands between frames and rows.
    const struct {
        const char* sheet;
        const char* texture;
        Size textureSize;
        const char* frame;
        Rect rect;
        Vec2 offset;
        // A frame that gives no source size gets its own size here, and one that gives no offset
        // gets {0, 0}.
        Size originalSize;
        // A corner pixel of the frame's place on the sheet: blue's last row is 28 + 8 - 1 = 35,
        // small's last column is 10 + 5 - 1 = 14.
        Pixel inside;
    } cases[] = {
        {"sheets/Text.plist", "sheets/Text.png", {32, 36}, "red.png", {0, 0, 16, 16}, {0, 0}, {16, 16},
         {15, 15, 255, 0, 0, 255}},
        {"sheets/Text.plist", "sheets/Text.png", {32, 36}, "green.png", {0, 18, 32, 8}, {1, -2}, {34, 12},
         {31, 18, 0, 255, 0, 255}},
        {"sheets/Text.plist", "sheets/Text.png", {32, 36}, "blue.png", {0, 28, 8, 8}, {0, 0}, {8, 8},
         {0, 35, 0, 0, 255, 255}},
        {"sheets/Numbers.plist", "sheets/NumbersPage.png", {15, 20}, "tall.png", {0, 0, 10, 20}, {0, 0}, {10, 20},
         {9, 19, 255, 255, 255, 255}},
        {"sheets/Numbers.plist", "sheets/NumbersPage.png", {15, 20}, "small.png", {10, 0, 5, 5}, {2, 3}, {9, 11},
         {14, 4, 9, 9, 9, 255}},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        // The same sheet is added again for each of its frames, and each of these calls must
        // succeed.
        ASSERT_TRUE(cache->addSpriteFramesFromFile(c.sheet));
        SpriteFrame* frame = cache->getSpriteFrame(c.frame);
        // Fatal, because the checks below dereference the frame.
        ASSERT_NE(frame, nullptr);
        // The sheet names its texture by file name alone; this shows that the name was resolved to
        // the sheet's folder under the resource root.
        EXPECT_EQ(frame->getTexture()->getPath(), path(c.texture));
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), c.textureSize.width);
        EXPECT_EQ(frame->getTexture()->getPixelsHigh(), c.textureSize.height);
        EXPECT_EQ(frame->getRect().origin.x, c.rect.origin.x);
        EXPECT_EQ(frame->getRect().origin.y, c.rect.origin.y);
        EXPECT_EQ(frame->getRect().size.width, c.rect.size.width);
        EXPECT_EQ(frame->getRect().size.height, c.rect.size.height);
        EXPECT_EQ(frame->getOffset().x, c.offset.x);
        EXPECT_EQ(frame->getOffset().y, c.offset.y);
        EXPECT_EQ(frame->getOriginalSize().width, c.originalSize.width);
        EXPECT_EQ(frame->getOriginalSize().height, c.originalSize.height);
        // The generator writes "rotated" as false in both formats.
        EXPECT_FALSE(frame->isRotated());
        // The frame's own corner pixel of the sheet carries the frame's picture.
        expectPixels(c.texture, static_cast<int>(c.textureSize.width), static_cast<int>(c.textureSize.height),
                     {c.inside});
    }
}

TEST_F(GeneratedContentTest, ASecondSheetElsewhereFramesTheTextureItsEntryWrote) {
    // An image and a font page get one frame over the whole picture, named after its file; a
    // sheet's second copy lists the same frames. Each resolves the texture from its own folder.
    const struct {
        const char* sheet;
        const char* frame;
        // The sheet itself holds only the path from its own folder: Pattern.plist at the root
        // names pictures/Pattern.png, while fonts/Tiny.plist names just Tiny.png.
        const char* texture;
        Rect rect;
        Size originalSize;
    } cases[] = {
        {"Pattern.plist", "Pattern.png", "pictures/Pattern.png", {0, 0, 8, 4}, {8, 4}},
        {"fonts/Tiny.plist", "Tiny.png", "fonts/Tiny.png", {0, 0, 32, 41}, {32, 41}},
        {"TextElsewhere.plist", "green.png", "sheets/Text.png", {0, 18, 32, 8}, {34, 12}},
        {"TextElsewhere.plist", "blue.png", "sheets/Text.png", {0, 28, 8, 8}, {8, 8}},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        // Sheet and frame together tell the cases apart, since two of them use the same sheet.
        SCOPED_TRACE(c.sheet + std::string(" ") + c.frame);
        ASSERT_TRUE(cache->addSpriteFramesFromFile(c.sheet));
        SpriteFrame* frame = cache->getSpriteFrame(c.frame);
        ASSERT_NE(frame, nullptr);
        // Compares the resolved path, so a texture name taken relative to the wrong folder fails
        // here.
        EXPECT_EQ(frame->getTexture()->getPath(), path(c.texture));
        EXPECT_EQ(frame->getRect().origin.x, c.rect.origin.x);
        EXPECT_EQ(frame->getRect().origin.y, c.rect.origin.y);
        EXPECT_EQ(frame->getRect().size.width, c.rect.size.width);
        EXPECT_EQ(frame->getRect().size.height, c.rect.size.height);
        EXPECT_EQ(frame->getOriginalSize().width, c.originalSize.width);
        EXPECT_EQ(frame->getOriginalSize().height, c.originalSize.height);
    }
    // The same texture, not a second copy of it, stands behind both sheets.
    ASSERT_TRUE(cache->addSpriteFramesFromFile("sheets/Text.plist"));
    SpriteFrame* original = cache->getSpriteFrame("red.png");
    ASSERT_NE(original, nullptr);
    // This compares pointers: a second texture loaded from the same file would fail even though
    // its pixels are equal.
    EXPECT_EQ(original->getTexture(), TextureCache::getInstance()->addImage(path("sheets/Text.png")));
}

TEST_F(GeneratedContentTest, ALabelLaysOutWithTheGeneratedFontsAdvancesAndKerning) {
    // Tiny.fnt: size 20, line height 24; A, B and é advance 12, the blank 6, '?' 9; A-B kerns by -2.
    const struct {
        std::string text;
        // The width is that of the widest line. In the last case é alone is 12 and BA is 12 + 12 =
        // 24, because a kerning pair is ordered and A-B does not apply to B followed by A.
        float width;
        int lines;
    } cases[] = {
        {"AB", 22, 1},       // 12 + 12 - 2
        {"A B", 30, 1},      // no kerning across the blank
        {"AZ", 21, 1},       // Z is not in the font: it advances as '?'
        {"\u00e9\nBA", 24, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RefPtr<Label> label(Label::createWithBitmapFont("fonts/Tiny.fnt", c.text));
        ASSERT_NE(label.get(), nullptr);
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width);
        // Height depends on the line count alone: two lines give 2 x 24 = 48, whatever characters
        // they hold.
        EXPECT_FLOAT_EQ(label->getContentSize().height, 24.0f * c.lines);
        EXPECT_EQ(label->getStringNumLines(), c.lines);
    }
    // Five glyphs of 10 x 20 in cells a pixel apart, three to a row of at most 32 pixels.
    std::shared_ptr<const BitmapFont> font = FontCache::getInstance()->getBitmapFont("fonts/Tiny.fnt");
    ASSERT_NE(font, nullptr);
    // Glyphs stand in code point order, so the blank comes first and its cell is empty at (0, 0).
    // The next cell starts at x = 10 + 1 = 11 with the outline of '?', and (15, 10) lies in the
    // hollow of that box.
    expectPixels("fonts/Tiny.png", 32, 41, {{0, 0, 0, 0, 0, 0}, {11, 0, 255, 255, 255, 255}, {15, 10, 0, 0, 0, 0}});
}

TEST_F(GeneratedContentTest, ASkeletonLoadsWithItsSizeAnimationsEventsAndPage) {
    RefPtr<SkeletonNode> node(SkeletonNode::createFromFiles("anims/Coin.json", "anims/Coin.atlas"));
    ASSERT_NE(node.get(), nullptr);
    EXPECT_EQ(node->getContentSize().width, 120);
    EXPECT_EQ(node->getContentSize().height, 80);
    EXPECT_DOUBLE_EQ(node->getAnimationDuration("idle"), 1.0);
    EXPECT_DOUBLE_EQ(node->getAnimationDuration("win"), 1.5);
    std::vector<std::string> events;
    // The listener is set before the animation starts and before time moves, so no event can pass
    // unrecorded. Name and integer value are joined into one string to be compared at once.
    node->setEventListener([&](SkeletonTrack*, const SkeletonEvent& e) {
        events.push_back(e.name + " " + std::to_string(e.intValue));
    });
    ASSERT_NE(node->setAnimation(0, "win", false), nullptr);
    // The event lies between 0.4 and 0.6 seconds. The first step stops short of it; the second
    // brings the time to 0.6 and must report it exactly once.
    node->update(0.4f);
    EXPECT_TRUE(events.empty());
    node->update(0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"NextAnimationEvent 3"});
    // The atlas names the page drawn beside it, which the skeleton loads.
    EXPECT_NE(TextureCache::getInstance()->getTexture("anims/Coin.png"), nullptr);
    // A load can return a node and still raise soft assertions, so their absence is checked
    // separately.
    EXPECT_TRUE(harness.softAssertions().empty());
}

TEST_F(GeneratedContentTest, AParticleSystemLoadsItsPropertiesAndItsTextureIsAnImage) {
    RefPtr<QuadParticleSystem> system(QuadParticleSystem::create("effects/Sparkle.plist"));
    ASSERT_NE(system.get(), nullptr);
    EXPECT_FLOAT_EQ(system->getDuration(), 2.0f);
    EXPECT_FLOAT_EQ(system->getLife(), 0.5f);
    EXPECT_FLOAT_EQ(system->getLifeVariance(), 0.25f);
    EXPECT_EQ(system->getTotalParticles(), 40);
    // Keys the engine does not use itself are kept for a renderer, with their types.
    const ValueMap& properties = system->getProperties();
    // Fatal, because at() below throws when the key is absent.
    ASSERT_EQ(properties.count("blendAdditive"), 1u);
    EXPECT_TRUE(properties.at("blendAdditive").asBool());
    ASSERT_EQ(properties.count("startColor"), 1u);
    EXPECT_EQ(properties.at("startColor").asValueVector().size(), 4u);
    // The index is only reached if the value is an array; 0.5 shows that a fraction came through
    // the plist as a number.
    EXPECT_FLOAT_EQ(properties.at("startColor").asValueVector()[1].asFloat(), 0.5f);
    // A canvas starts out transparent, so the corner that the drawing does not reach stays 0, 0,
    // 0, 0.
    expectPixels("effects/Sparkle.png", 8, 8, {{4, 4, 255, 255, 255, 255}, {0, 0, 0, 0, 0, 0}});
}

// The expected length is kept in whole samples, because seconds alone would hide the rounding:
// 0.75 s at 22050 Hz is 16537.5 samples, written as 16538. The cases include sounds of no samples
// at all, which must still be readable and playable.
TEST_F(GeneratedContentTest, SoundsLastTheLengthAskedInTheHeaderTheEngineReadsAndInTheirSamples) {
    const struct {
        const char* file;
        SoundInfo::Format format;
        int sampleRate;
        int channels;
        int64_t samples;  // round(seconds x sample rate)
        bool silent;
    } cases[] = {
        {"sounds/Tone.wav", SoundInfo::Format::Wav, 44100, 2, 11025, false},
        {"sounds/Silence.ogg", SoundInfo::Format::OggVorbis, 22050, 1, 16538, true},
        {"sounds/Tone.ogg", SoundInfo::Format::OggVorbis, 44100, 2, 57330, false},
        {"sounds/Blip.ogg", SoundInfo::Format::OggVorbis, 22050, 1, 221, false},  // shorter than one Vorbis block
        {"sounds/Nothing.ogg", SoundInfo::Format::OggVorbis, 22050, 1, 0, true},
        {"sounds/Nothing.wav", SoundInfo::Format::Wav, 22050, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Derived from the rounded count, not from the seconds asked: 16538 / 22050 is slightly
        // more than 0.75.
        const double seconds = static_cast<double>(c.samples) / c.sampleRate;
        const SoundInfo info = SoundInfo::fromFile(path(c.file));
        EXPECT_EQ(info.getFormat(), c.format);
        EXPECT_EQ(info.getSampleRate(), c.sampleRate);
        EXPECT_EQ(info.getChannels(), c.channels);
        EXPECT_DOUBLE_EQ(info.getDuration(), seconds);

        const int id = AudioEngine::play2d(c.file);
        // Fatal, so that the duration is not asked of an invalid id.
        ASSERT_NE(id, AudioEngine::kInvalidAudioId);
        EXPECT_DOUBLE_EQ(AudioEngine::getDuration(id), seconds);
        AudioEngine::stop(id);

        // The decoder below reads Vorbis only, so a WAV case ends here.
        if (c.format != SoundInfo::Format::OggVorbis) continue;
        // The reference decoder reads the whole stream: every sample asked, silence or a tone.
        OggVorbis_File vorbis;
        // ov_fopen returns 0 on success. Leaving on failure also skips ov_clear, which is for a
        // stream that was opened.
        ASSERT_EQ(ov_fopen(path(c.file).c_str(), &vorbis), 0);
        // The index -1 asks for the total over all logical streams in the file.
        EXPECT_EQ(ov_pcm_total(&vorbis, -1), c.samples);
        int64_t decoded = 0;
        float loudest = 0;
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            // Returns the samples decoded per channel, at most 4096 and often fewer, so the loop
            // adds up what it gets. 0 is the end of the stream and a negative number an error.
            const long n = ov_read_float(&vorbis, &pcm, 4096, &section);
            if (n <= 0) {
                EXPECT_EQ(n, 0) << "decoding error";
                break;
            }
            // Only the first channel is measured, which every stream has. The buffers belong to
            // the decoder and hold good until the next read.
            for (long i = 0; i < n; ++i) loudest = std::max(loudest, std::fabs(pcm[0][i]));
            decoded += n;
        }
        // Also closes the file that ov_fopen opened.
        ov_clear(&vorbis);
        // The total above comes from the stream's positions; this one counts what really comes
        // out, so both must agree.
        EXPECT_EQ(decoded, c.samples);
        if (c.silent) {
            // Silence must decode to exact zeros. A tone gets only a lower bound, because Vorbis
            // is lossy and its peak is not reproduced exactly.
            EXPECT_EQ(loudest, 0.0f);
        } else {
            EXPECT_GT(loudest, 0.3f);
        }
    }
}

namespace {

// Each call uses a new generator, so the cases cannot clash over output paths. The number of files
// is reported after a failure as well, which lets a caller check that a refusal left nothing
// behind.
bool generate(const std::string& description, std::string& error, size_t* files = nullptr) {
    contentgen::ContentGenerator generator;
    const bool ok = generator.addDescription(description, "test.json", error);
    if (files != nullptr) *files = generator.files().size();
    return ok;
}

}  // namespace

TEST(ContentGeneratorTest, DescriptionsThatCannotBeBuiltAreRefusedNamingTheEntryAndKey) {
    const struct {
        const char* what;
        std::string description;
        // Only a part of the error is expected. Cases that begin with "test.json:" also pin the
        // place the message names; the others pin just its wording.
        std::string message;
    } cases[] = {
        {"malformed JSON", R"({"outputs": [)", "test.json: malformed JSON: Invalid value. at offset 13"},
        {"nested too deep", std::string(100, '['), "test.json: malformed JSON: nested deeper than 64 levels"},
        {"a misspelt key", R"({"outputs": [{"kind": "sound", "path": "a.wav", "seconds": 1, "sampelRate": 8000}]})",
         "test.json: outputs[0] \"a.wav\": \"sampelRate\" is not a known key here"},
        {"a path leaving the root", R"({"outputs": [{"kind": "image", "path": "../a.png", "size": [1, 1]}]})",
         "test.json: outputs[0]: \"path\" \"../a.png\" is not a relative path inside the output root"},
        {"an absolute path", R"({"outputs": [{"kind": "image", "path": "/tmp/a.png", "size": [1, 1]}]})",
         "\"path\" \"/tmp/a.png\" is not a relative path inside the output root"},
        {"an unknown kind", R"({"outputs": [{"kind": "movie", "path": "a.mp4"}]})",
         "test.json: outputs[0]: \"kind\" \"movie\" is not one of"},
        {"an unknown drawing", R"({"outputs": [{"kind": "image", "path": "a.png", "size": [1, 1],
                                   "draw": [{"op": "spiral"}]}]})",
         "test.json: outputs[0] \"a.png\" draw[0]: \"op\" \"spiral\" is not one of"},
        {"an image too large", R"({"outputs": [{"kind": "image", "path": "a.png", "size": [5000, 1]}]})",
         "\"size\" holds a value that is not an integer from 1 to 4096"},
        {"a ring wider inside than outside",
         R"({"outputs": [{"kind": "image", "path": "a.png", "size": [9, 9],
              "draw": [{"op": "ring", "center": [4, 4], "outer": 2, "inner": 3}]}]})",
         "draw[0]: \"inner\" is not from 0 to the outer radius"},
        {"a sound too long", R"({"outputs": [{"kind": "sound", "path": "a.ogg", "seconds": 3600}]})",
         "\"seconds\" is not from 0 to 60"},
        {"a skeleton event after its animation ends",
         R"({"outputs": [{"kind": "skeleton", "path": "a.json", "size": [1, 1],
              "animations": {"idle": {"duration": 1, "events": [{"name": "late", "time": 2}]}}}]})",
         "\"animations\" give a skeleton the engine refuses: animation 'idle': event 'late' lies outside the animation"},
        {"a sheet frame listed twice",
         R"({"outputs": [{"kind": "spritesheet", "path": "s.plist", "frames": [
              {"name": "a", "size": [1, 1]}, {"name": "a", "size": [1, 1]}]}]})",
         "frames[1]: \"name\" \"a\" is listed twice"},
        {"one file written twice",
         R"({"outputs": [{"kind": "image", "path": "s.png", "size": [1, 1]},
                         {"kind": "spritesheet", "path": "s.plist", "frames": [{"name": "a", "size": [1, 1]}]}]})",
         "test.json: \"s.png\" is written twice"},
        {"a second sheet below its texture's folder",
         R"({"outputs": [{"kind": "image", "path": "gfx/a.png", "size": [1, 1], "sheet": "gfx/more/a.plist"}]})",
         "\"sheet\" must lie in the folder of the texture \"gfx/a.png\" or above it"},
        {"a second sheet that is not a plist",
         R"({"outputs": [{"kind": "bitmapfont", "path": "f.fnt", "face": "F", "size": 8, "chars": "A",
              "sheet": "f.json"}]})",
         "\"sheet\" must end in \".plist\""},
        {"a second sheet over the first",
         R"({"outputs": [{"kind": "spritesheet", "path": "s.plist", "sheet": "s.plist",
              "frames": [{"name": "a", "size": [1, 1]}]}]})",
         "test.json: \"s.plist\" is written twice"},
        {"a particle texture without a name",
         R"({"outputs": [{"kind": "particles", "path": "p.plist", "properties": {},
              "texture": {"size": [1, 1]}}]})",
         "\"texture\" is drawn but the properties name no \"texture\" file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // Starts at a number that no case yields, so the check below fails unless generate()
        // really stored a count.
        size_t files = 99;
        EXPECT_FALSE(generate(c.description, error, &files));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(files, 0u);  // nothing from a refused description
    }
}

// Works in a folder of its own, since it damages what it wrote. Undamaged output must compare
// clean first; otherwise the two problems below could have another cause.
TEST(ContentGeneratorTest, TheCheckNamesEveryCommittedFileThatDiffersOrIsMissing) {
    contentgen::ContentGenerator generator;
    std::string error;
    ASSERT_TRUE(generator.addDescriptionPath(SLOT_TEST_FIXTURES_DIR "EveryKind.json", error)) << error;
    const ScratchFolder scratch("contentgen-test");
    const fs::path root = joinable(scratch);
    ASSERT_TRUE(generator.writeTo(root.string(), error)) << error;
    EXPECT_TRUE(generator.compareWith(root.string()).empty());

    {
        // Opened for reading and writing without truncation, so one byte changes and the length
        // stays the same. The block closes the stream, which flushes the byte before the
        // comparison reads the file.
        std::fstream font(root / "fonts/Tiny.fnt", std::ios::in | std::ios::out | std::ios::binary);
        // Offset 5 is the 'f' of "face" in "info face=", so the line becomes "info Xace=".
        font.seekp(5);
        font.put('X');
    }
    fs::remove(root / "sounds/Tone.ogg");
    const std::vector<std::string> problems = generator.compareWith(root.string());
    // Fatal, because both elements are indexed below. They come in the order in which the
    // generator lists its files.
    ASSERT_EQ(problems.size(), 2u);
    // rfind from position 0 that returns 0 means "starts with"; the rest of the message holds a
    // path that depends on the machine.
    EXPECT_EQ(problems[0].rfind("fonts/Tiny.fnt: differs from what ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("sounds/Tone.ogg: is missing under ", 0), 0u) << problems[1];
}

// Builds the real descriptions in memory only; nothing is written to disk here. A clash between
// two of them would already fail the first call.
TEST(ContentGeneratorTest, TheCommittedDescriptionsBuildAndListEachFileOnce) {
    contentgen::ContentGenerator generator;
    std::string error;
    ASSERT_TRUE(generator.addDescriptionPath(SLOT_CONTENT_DESCRIPTIONS_DIR, error)) << error;
    EXPECT_FALSE(generator.files().empty());
    // A second copy of a committed description writes the same files again, which is refused.
    EXPECT_FALSE(generator.addDescriptionPath(SLOT_CONTENT_DESCRIPTIONS_DIR, error));
    // Checks the reason as well, since a folder that could not be read would also return false.
    EXPECT_NE(error.find("is written twice"), std::string::npos) << error;
}
