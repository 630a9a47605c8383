/*
 * Tests the shared texture cache: loading at once or on the next frame, finding a texture by
 * relative or full path, and the different ways of removing it. Asynchronous requests are queued
 * and completed when harness.step() runs a frame, so tests step before they look at results.
 * Reference counts decide what removal means: the cache gives up its own reference, and a texture
 * held elsewhere lives on outside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

class TextureCacheTest : public engine::testing::EngineTest {
protected:
    // Refers to the instance that exists when the test starts, and is no longer usable after
    // destroyInstance().
    TextureCache* cache = TextureCache::getInstance();
    static std::string full(const std::string& name) { return std::string(SLOT_TEST_FIXTURES_DIR) + name; }
};

// Splits at newlines and keeps empty pieces: "a\nb" gives two lines, "a\n" gives "a" and an empty
// one, and empty text gives one empty line. A stray newline at the end of a text therefore shows
// up in the line count.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes text.size() so that the piece after a final newline is kept. After the
    // last piece start is size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST_F(TextureCacheTest, SyncLoadGivesPixelAndPointSizesCachedByFullPath) {
    Texture* small = cache->addImage("textures/small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getPath(), full("textures/small.png"));
    EXPECT_EQ(small->getPixelsWide(), 8);
    EXPECT_EQ(small->getPixelsHigh(), 4);
    EXPECT_EQ(small->getContentSize(), Size(8, 4));
    EXPECT_EQ(small->getPixels(), nullptr);  // pixels are dropped unless a renderer asks for them
    EXPECT_EQ(small->getReferenceCount(), 1u);  // the cache's own reference

    // The same file by another name is the same texture.
    EXPECT_EQ(cache->addImage(full("textures/small.png")), small);
    EXPECT_EQ(cache->getTexture("textures/small.png"), small);
    EXPECT_EQ(cache->getTexture(full("textures/small.png")), small);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    Director::getInstance()->setContentScaleFactor(2);
    // The size in points follows the factor in force when it is asked for, not the one at loading:
    // 8 / 2 by 4 / 2 here, and 8 / 0.5 by 4 / 0.5 below.
    EXPECT_EQ(small->getContentSize(), Size(4, 2));
    Director::getInstance()->setContentScaleFactor(0.5f);
    EXPECT_EQ(small->getContentSize(), Size(16, 8));

    harness.step(3);  // cached textures outlive the frames' pool drains
    EXPECT_EQ(cache->getTexture("textures/small.png"), small);
}

// Covers a missing file, a damaged image, a file of another kind, an empty name and a folder. A
// failure is not remembered as an entry in the cache.
TEST_F(TextureCacheTest, MissingOrUndecodableImagesGiveNull) {
    for (const char* name : {"textures/none.png", "textures/truncated.png", "textures/metrics.fnt", "", "textures"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache->addImage(name), nullptr);
        EXPECT_EQ(cache->getTexture(name), nullptr);
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RetainedPixelsAreRgbaTopRowFirst) {
    // Set before loading, since the pixels are otherwise not kept.
    cache->setRetainPixels(true);
    Texture* small = cache->addImage("textures/small.png");
    ASSERT_NE(small, nullptr);
    ASSERT_NE(small->getPixels(), nullptr);
    const Bytes& px = *small->getPixels();
    // 8 x 4 pixels with four bytes each.
    ASSERT_EQ(px.size(), 8u * 4u * 4u);
    EXPECT_EQ((std::vector<unsigned>{px[0], px[1], px[2], px[3]}), (std::vector<unsigned>{255, 0, 0, 255}));
    // Byte 28 starts the eighth pixel, the last one of the top row. Its blue is still 255 at an
    // alpha of 128, so the colours are not multiplied by alpha.
    EXPECT_EQ((std::vector<unsigned>{px[28], px[29], px[30], px[31]}), (std::vector<unsigned>{0, 0, 255, 128}));
}

TEST_F(TextureCacheTest, AsyncRequestsCompleteNextFrameInRequestOrder) {
    // Loaded beforehand, so that one of the requests below asks for a texture already in the
    // cache. It has to wait its turn like the others.
    Texture* cached = cache->addImage("textures/small.png");
    struct Completion {
        std::string name;
        Texture* texture;
        uint64_t frame;
    };
    std::vector<Completion> done;
    // Makes a callback that notes which request completed, with what texture and in which frame.
    // The name is copied into the callback because it runs long after record() has returned.
    auto record = [&](const std::string& name) {
        return [&done, name](Texture* t) { done.push_back({name, t, Director::getInstance()->getFrameCount()}); };
    };
    const uint64_t requestFrame = Director::getInstance()->getFrameCount();
    cache->addImageAsync("textures/tall.png", record("tall"));
    cache->addImageAsync("textures/none.png", record("none"));
    cache->addImageAsync("textures/small.png", record("small"));
    cache->addImageAsync("textures/sheet_text.png");  // no callback: loads all the same
    EXPECT_TRUE(done.empty());  // never inside the call

    harness.step();
    // Four requests were made, but the one without a callback leaves no entry.
    ASSERT_EQ(done.size(), 3u);
    EXPECT_EQ(done[0].name, "tall");
    ASSERT_NE(done[0].texture, nullptr);
    EXPECT_EQ(done[0].texture->getPixelsHigh(), 5);
    EXPECT_EQ(done[0].texture, cache->getTexture("textures/tall.png"));
    EXPECT_EQ(done[1].name, "none");
    // A failed load still calls back, with null, and keeps its place in the order.
    EXPECT_EQ(done[1].texture, nullptr);
    EXPECT_EQ(done[2].name, "small");
    EXPECT_EQ(done[2].texture, cached);
    for (const auto& c : done) EXPECT_EQ(c.frame, requestFrame + 1);
    EXPECT_NE(cache->getTexture("textures/sheet_text.png"), nullptr);

    // A request made from a completion waits for the frame after.
    done.clear();
    // The outer request completes in the next step and only then makes the nested one. Were that
    // served within the same step, done would not be empty after it.
    cache->addImageAsync("textures/tall.png", [&](Texture*) {
        cache->addImageAsync("textures/small.png", record("nested"));
    });
    harness.step();
    EXPECT_TRUE(done.empty());
    harness.step();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].texture, cached);
}

TEST_F(TextureCacheTest, AsyncCompletionMayRemoveItsTexture) {
    int calls = 0;
    cache->addImageAsync("textures/tall.png", [&](Texture* t) {
        ++calls;
        ASSERT_NE(t, nullptr);
        // Takes away the cache's reference while the completion is still running. The texture must
        // not be destroyed before the callback returns.
        cache->removeTexture(t);
        EXPECT_EQ(t->getPixelsWide(), 3);  // still alive for the rest of the callback
    });
    harness.step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, RequestsPendingWhenTheCacheIsDestroyedAreDropped) {
    int calls = 0;
    cache->addImageAsync("textures/tall.png", [&](Texture*) { ++calls; });
    // Destroys the cache between the request and the frame that would complete it. The step below
    // must then neither call back nor load the texture into a new cache.
    TextureCache::destroyInstance();
    harness.step();
    EXPECT_EQ(calls, 0);
    // Asks for the instance again, because the fixture's pointer refers to the destroyed one.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, DescriptionListsLoadOrderAndEndsWithTheSummary) {
    EXPECT_EQ(cache->getDescription(), "TextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)");

    cache->addImage("textures/sheet_text.png");     // 64 x 32 x 4 = 8 KB
    Texture* numbers = cache->addImage("textures/sheet_numbers.png");  // 48 x 16 x 4 = 3 KB
    // A second reference besides the cache's own, which the listing shows as rc=2.
    RefPtr<Texture> held = numbers;
    std::vector<std::string> lines = splitLines(cache->getDescription());
    // One line for each texture and the summary, with no newline after it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\"" + full("textures/sheet_text.png") + "\" rc=1 64 x 32 => 8 KB");
    EXPECT_EQ(lines[1], "\"" + full("textures/sheet_numbers.png") + "\" rc=2 48 x 16 => 3 KB");
    // 8 + 3 = 11 KB, and 11 / 1024 rounds to 0.01 MB.
    EXPECT_EQ(lines[2], "TextureCache dumpDebugInfo: 2 textures, for 11 KB (0.01 MB)");
}

TEST_F(TextureCacheTest, RemovalKeepsTexturesHeldElsewhereAlive) {
    Texture* small = cache->addImage("textures/small.png");
    Texture* tall = cache->addImage("textures/tall.png");
    cache->addImage("textures/sheet_text.png");
    // Only this texture has a holder besides the cache, so it is the one that
    // removeUnusedTextures() has to leave in place.
    RefPtr<Texture> held = tall;

    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTexture("textures/small.png"), nullptr);
    EXPECT_EQ(cache->getTexture("textures/sheet_text.png"), nullptr);
    EXPECT_EQ(cache->getTexture("textures/tall.png"), tall);
    (void)small;

    // Removal by name does not ask whether the texture is in use. It leaves the cache, and the
    // object stays with its remaining holder.
    cache->removeTextureForKey("textures/tall.png");
    EXPECT_EQ(cache->getTexture("textures/tall.png"), nullptr);
    EXPECT_EQ(held->getReferenceCount(), 1u);  // only ours is left
    EXPECT_EQ(held->getPixelsWide(), 3);

    // The old texture is still held, so its address cannot be used again, and a different pointer
    // proves a new object.
    Texture* again = cache->addImage("textures/tall.png");
    EXPECT_NE(again, held.get());  // a removed texture is loaded afresh
    cache->removeTexture(again);
    EXPECT_EQ(cache->getTextureCount(), 0u);

    cache->addImage("textures/small.png");
    cache->addImage("textures/tall.png");
    // Empties the cache whatever the reference counts are, and the summary goes back to zero.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(cache->getDescription(), "TextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)");
}
