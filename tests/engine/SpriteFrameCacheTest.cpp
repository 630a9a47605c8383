/*
 * Exercises the sprite frame cache with small sheets from the fixture folder: loading registers
 * frames by name, and removal works by frame, by sheet or by lack of other holders. Most checks go
 * through the name listings and through isSheetLoaded(), which turns false once a sheet has lost a
 * frame or had one replaced. Frames hold their textures, so several tests empty both caches in
 * turn to see what survives. Names are accepted both relative to the fixture folder and as full
 * paths.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/testing/EngineTest.h"
#include "engine/textures/Animation.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

constexpr const char* kTextSheet = "textures/sheet_text.plist";        // frame strings, metadata names the texture
constexpr const char* kNumberSheet = "textures/sheet_numbers.plist";   // numbers, texture by the sheet's name

class SpriteFrameCacheTest : public engine::testing::EngineTest {
protected:
    // A plain pointer to the shared instance, so a test that destroys the cache has to fetch it
    // again before further use.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Gives the full path under which the engine knows a fixture. Nothing is put between the two
    // parts, so the folder macro has to end with its own separator.
    static std::string full(const std::string& name) { return std::string(SLOT_TEST_FIXTURES_DIR) + name; }
};

// Builds a listing filter. The expression is compiled once and kept inside the returned function,
// so the filter does not depend on the pattern string afterwards.
std::function<bool(const std::string&)> matching(const std::string& pattern) {
    return [re = std::regex(pattern)](const std::string& name) { return std::regex_match(name, re); };
}

// What one frame must look like once its sheet is loaded. The measures are in pixels, and
// expectFrames() turns them into points.
struct FrameCase {
    const char* name;
    const char* texture;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// Pixel measures of both fixture sheets.
const FrameCase kFrames[] = {
    {"coin.png", "textures/sheet_text.png", {0, 0, 20, 10}, false, {1, -1}, {24, 12}},
    {"gem.png", "textures/sheet_text.png", {20, 0, 16, 16}, true, {0, 0}, {16, 16}},
    {"star.png", "textures/sheet_text.png", {36, 0, 10, 12}, false, {0, 0}, {10, 12}},
    {"bar_1.png", "textures/sheet_numbers.png", {0, 0, 30, 8}, false, {2, 0}, {34, 8}},
    {"bar_2.png", "textures/sheet_numbers.png", {0, 8, 30, 8}, false, {0, 0}, {30, 8}},
    {"cherry.png", "textures/sheet_numbers.png", {30, 0, 10, 10}, true, {0, 0}, {10, 10}},
};

// Compares the cached frames with the table, for which both sheets must be loaded. Pixel measures
// are divided by the content scale: at 0.5 the 20 x 10 rectangle of coin.png becomes 40 x 20
// points. A failed ASSERT leaves only this helper, so the calling test carries on after it.
void expectFrames(SpriteFrameCache* cache, float contentScale) {
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = cache->getSpriteFrame(c.name);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->getTexture(), nullptr);
        // The texture must be the one that belongs to the frame's sheet, known by its full path.
        EXPECT_EQ(frame->getTexture()->getPath(), std::string(SLOT_TEST_FIXTURES_DIR) + c.texture);
        EXPECT_EQ(frame->getRect(), Rect(c.rect.origin / contentScale, c.rect.size / contentScale));
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset / contentScale);
        EXPECT_EQ(frame->getOriginalSize(), c.originalSize / contentScale);
    }
}

}  // namespace

TEST_F(SpriteFrameCacheTest, BothSheetFormatsRegisterTheirFrames) {
    EXPECT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    EXPECT_TRUE(frames->addSpriteFramesFromFile(kNumberSheet));
    EXPECT_TRUE(frames->isSheetLoaded(kTextSheet));
    // This sheet was loaded by its relative name and must be found by its full path too.
    EXPECT_TRUE(frames->isSheetLoaded(full(kNumberSheet)));
    // Three frames from each sheet, with no name in common.
    EXPECT_EQ(frames->getSpriteFrameCount(), 6u);
    expectFrames(frames, 1);
    // An unknown name gives null and is not an error.
    EXPECT_EQ(frames->getSpriteFrame("nothing.png"), nullptr);
    EXPECT_FALSE(frames->hasSpriteFrame("nothing.png"));
}

TEST_F(SpriteFrameCacheTest, FramesAreInPointsUnderTheContentScaleFactor) {
    Director::getInstance()->setContentScaleFactor(0.5f);
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kNumberSheet));
    expectFrames(frames, 0.5f);
    EXPECT_EQ(frames->getSpriteFrame("coin.png")->getRect().size, Size(40, 20));
    // The texture is 64 x 32 pixels, and 64 / 0.5 by 32 / 0.5 gives 128 x 64 points.
    EXPECT_EQ(frames->getSpriteFrame("coin.png")->getTexture()->getContentSize(), Size(128, 64));
}

// A sheet is registered whole or not at all. The sheets are tried one after the other on the same
// cache, so the counts after the loop cover them together: a single frame left behind by one
// failed load would show there.
TEST_F(SpriteFrameCacheTest, BadSheetsRegisterNothing) {
    const char* sheets[] = {
        "textures/missing_texture.plist",  // texture not found
        "textures/bad_frame.plist",        // one frame's rectangle is not a rectangle
        "textures/malformed.plist",        // not XML
        "textures/no_frames.plist",        // no frames dictionary
        "textures/nowhere.plist",          // no such file
        "",
    };
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        EXPECT_FALSE(frames->addSpriteFramesFromFile(sheet));
        EXPECT_FALSE(frames->isSheetLoaded(sheet));
    }
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
    EXPECT_EQ(frames->listLoadedSheets(), "");
    EXPECT_FALSE(frames->hasSpriteFrame("ghost.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("good.png"));
    // A sheet refused for its frames does not load its texture either.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ExplicitTextureOverridesTheSheetsOwn) {
    // The sheet that fails on its own, because its texture is missing, loads once a usable texture
    // is named for it.
    ASSERT_TRUE(frames->addSpriteFramesFromFile("textures/missing_texture.plist", "textures/small.png"));
    SpriteFrame* ghost = frames->getSpriteFrame("ghost.png");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getTexture()->getPath(), full("textures/small.png"));
    // The reverse case: the sheet's own texture exists, but the named one does not. The load fails
    // and does not fall back to the sheet's own texture.
    EXPECT_FALSE(frames->addSpriteFramesFromFile(kTextSheet, "textures/nowhere.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("coin.png"));
}

TEST_F(SpriteFrameCacheTest, ALoadedSheetIsNotLoadedAgain) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    SpriteFrame* coin = frames->getSpriteFrame("coin.png");
    // The full path is recognised as the sheet already loaded by its relative name. The call
    // reports success and leaves the frames as they are, which the unchanged pointer below shows.
    EXPECT_TRUE(frames->addSpriteFramesFromFile(full(kTextSheet)));
    EXPECT_EQ(frames->getSpriteFrame("coin.png"), coin);
    // The sheet is listed once, under the name it was first loaded by.
    EXPECT_EQ(frames->listLoadedSheets(), std::string(kTextSheet) + "  ");
}

TEST_F(SpriteFrameCacheTest, FramesKeepTheirTextureAlive) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    // This reference keeps the frame alive after the cache lets go of it below. A plain pointer
    // would not.
    RefPtr<SpriteFrame> coin = frames->getSpriteFrame("coin.png");
    TextureCache::getInstance()->removeUnusedTextures();  // held by the frames: kept
    EXPECT_NE(TextureCache::getInstance()->getTexture("textures/sheet_text.png"), nullptr);
    // Both caches are emptied and a frame is run, so that references due for release at the end of
    // a frame are gone as well. What is left of the texture is held by coin alone.
    TextureCache::getInstance()->removeAllTextures();
    frames->removeAllSpriteFrames();
    harness.step();
    ASSERT_NE(coin->getTexture(), nullptr);
    EXPECT_EQ(coin->getTexture()->getPixelsWide(), 64);
}

TEST_F(SpriteFrameCacheTest, RemoveUnusedKeepsAnExtraRetainedFrame) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kNumberSheet));
    // Makes coin.png the one frame with a holder besides the cache. Without this reference it
    // would go with the other five.
    RefPtr<SpriteFrame> coin = frames->getSpriteFrame("coin.png");

    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->listFrameNames(), "coin.png  ");
    EXPECT_EQ(frames->getSpriteFrame("coin.png"), coin.get());
    // A sheet that lost frames counts as not loaded, so that loading it again restores them.
    EXPECT_FALSE(frames->isSheetLoaded(kTextSheet));
    EXPECT_FALSE(frames->isSheetLoaded(kNumberSheet));
    // The sheet is read again because it no longer counts as loaded. The names of gem.png and
    // star.png come back next to coin.png, which had stayed in the cache.
    EXPECT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    EXPECT_TRUE(frames->isSheetLoaded(kTextSheet));
    EXPECT_EQ(frames->listFrameNames(), "coin.png  gem.png  star.png  ");
}

TEST_F(SpriteFrameCacheTest, RemoveSpriteFramesFromFileRemovesWhatThatSheetAdded) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kNumberSheet));
    SpriteFrame* single = SpriteFrame::create(TextureCache::getInstance()->addImage("textures/small.png"),
                                              Rect(0, 0, 2, 2));
    // Added by hand, so it belongs to no sheet and must outlast the removal of both.
    frames->addSpriteFrame(single, "single.png");

    frames->removeSpriteFramesFromFile(kTextSheet);
    EXPECT_FALSE(frames->isSheetLoaded(kTextSheet));
    EXPECT_EQ(frames->listFrameNames(), "bar_1.png  bar_2.png  cherry.png  single.png  ");
    EXPECT_EQ(frames->listLoadedSheets(), std::string(kNumberSheet) + "  ");

    frames->removeSpriteFramesFromFile("textures/nowhere.plist");  // unknown: nothing happens
    // Loaded by its relative name and removed by its full path.
    frames->removeSpriteFramesFromFile(full(kNumberSheet));
    EXPECT_EQ(frames->listFrameNames(), "single.png  ");
    EXPECT_EQ(frames->listLoadedSheets(), "");
}

// A name belongs to whichever source registered it last. Removing a sheet takes away only the
// frames that are still its own, so a frame that has since been replaced stays under its name.
TEST_F(SpriteFrameCacheTest, AFrameReplacedByAnotherSheetStaysWhenTheFirstSheetGoes) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    ASSERT_TRUE(frames->addSpriteFramesFromFile("textures/sheet_override.plist"));  // has its own star.png
    SpriteFrame* star = frames->getSpriteFrame("star.png");
    EXPECT_EQ(star->getRect(), Rect(0, 0, 6, 6));
    // The first sheet lost star.png to the second, so it counts as incomplete even though coin.png
    // and gem.png are still there.
    EXPECT_FALSE(frames->isSheetLoaded(kTextSheet));

    // Works although the sheet no longer counts as loaded: coin.png and gem.png go, while star.png
    // now belongs to the other sheet.
    frames->removeSpriteFramesFromFile(kTextSheet);
    EXPECT_EQ(frames->getSpriteFrame("star.png"), star);
    EXPECT_EQ(frames->listFrameNames(), "moon.png  star.png  ");

    // Replacing a frame by hand works the same way.
    SpriteFrame* mine = SpriteFrame::create(star->getTexture(), Rect(1, 1, 1, 1));
    frames->addSpriteFrame(mine, "moon.png");
    EXPECT_FALSE(frames->isSheetLoaded("textures/sheet_override.plist"));
    // Now star.png goes with its sheet, while moon.png stays because the cached frame is the one
    // added by hand.
    frames->removeSpriteFramesFromFile("textures/sheet_override.plist");
    EXPECT_EQ(frames->listFrameNames(), "moon.png  ");
    EXPECT_EQ(frames->getSpriteFrame("moon.png"), mine);
}

// The revision tells whether a frame looked up earlier may no longer be the one under its name.
// Adding new names leaves it alone, while replacing or removing a cached frame moves it on. The
// steps build on each other: each one runs on the cache as the step before left it, so their order
// matters.
TEST_F(SpriteFrameCacheTest, TheRevisionChangesWhenAFrameIsRemovedOrReplacedAndOnlyThen) {
    // Held here because several steps use the same frame, the later ones after the cache may have
    // been the only other holder.
    RefPtr<SpriteFrame> extra;
    // One action on the cache, with whether the revision must differ afterwards.
    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    const Step steps[] = {
        {"a sheet loaded", [&] { frames->addSpriteFramesFromFile(kTextSheet); }, false},
        {"the same sheet loaded again", [&] { frames->addSpriteFramesFromFile(kTextSheet); }, false},
        {"a frame added under a new name",
         [&] {
             extra = SpriteFrame::create(TextureCache::getInstance()->addImage("textures/small.png"), Rect(0, 0, 2, 2));
             // The name is new to the cache, so nothing that was looked up before is affected.
             frames->addSpriteFrame(extra.get(), "single.png");
         },
         false},
        {"the same frame added under its name again", [&] { frames->addSpriteFrame(extra.get(), "single.png"); }, false},
        {"a missing frame removed", [&] { frames->removeSpriteFrame("nowhere.png"); }, false},
        {"a frame replaced by hand", [&] { frames->addSpriteFrame(extra.get(), "coin.png"); }, true},
        {"a frame replaced by another sheet",
         [&] { frames->addSpriteFramesFromFile("textures/sheet_override.plist"); },
         true},
        {"a frame removed", [&] { frames->removeSpriteFrame("gem.png"); }, true},
        {"the unused frames removed", [&] { frames->removeUnusedSpriteFrames(); }, true},
        {"every frame removed", [&] { frames->removeAllSpriteFrames(); }, true},
        {"the cache destroyed",
         [&] {
             SpriteFrameCache::destroyInstance();
             // The old pointer refers to the destroyed instance, and the next step loads a sheet
             // through this variable.
             frames = SpriteFrameCache::getInstance();
         },
         true},
        {"a sheet loaded into the new cache", [&] { frames->addSpriteFramesFromFile(kTextSheet); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Read through the class and not through an instance, so the comparison also holds across
        // the step that destroys the cache.
        const uint64_t before = SpriteFrameCache::revision();
        step.run();
        // Zero must not turn up as a revision after a step, not even once the cache has been
        // destroyed and made anew.
        EXPECT_NE(SpriteFrameCache::revision(), 0u);
        // Only a difference is asked for, not by how much the number moves.
        EXPECT_EQ(SpriteFrameCache::revision() != before, step.changes);
    }
}

// Both listings take the same kind of filter, but each applies it to its own names: sheet paths in
// one, frame names in the other. So a pattern may pick a sheet and none of its frames, as
// ".*numbers.*" does, or frames and no sheet, as the pattern with "bar_" does.
TEST_F(SpriteFrameCacheTest, ListingsTakeAFilterAndPutTwoBlanksAfterEachName) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    // Loaded by its full path, which is therefore the name that the sheet listing shows.
    ASSERT_TRUE(frames->addSpriteFramesFromFile(full(kNumberSheet)));

    struct Case {
        const char* pattern;  // nullptr = no filter
        std::string sheets;
        std::string names;
    };
    const Case cases[] = {
        {nullptr, std::string(kTextSheet) + "  " + full(kNumberSheet) + "  ",
         "bar_1.png  bar_2.png  cherry.png  coin.png  gem.png  star.png  "},
        {".*numbers.*", full(kNumberSheet) + "  ", ""},
        {"bar_.*|gem\\.png", "", "bar_1.png  bar_2.png  gem.png  "},
        {"coin", "", ""},  // whole-string match: a part of a name is not enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern ? c.pattern : "no filter");
        // An empty function stands for no filter and lets every name through.
        auto filter = c.pattern ? matching(c.pattern) : std::function<bool(const std::string&)>();
        EXPECT_EQ(frames->listLoadedSheets(filter), c.sheets);
        EXPECT_EQ(frames->listFrameNames(filter), c.names);
    }
}

TEST_F(SpriteFrameCacheTest, AnimationDurationAndFramesByName) {
    ASSERT_TRUE(frames->addSpriteFramesFromFile(kTextSheet));
    // Each frame lasts 0.05 seconds and the whole runs twice.
    Animation* animation = Animation::create({}, 0.05f, 2);
    animation->addSpriteFrameWithName("coin.png");
    animation->addSpriteFrameWithName("gem.png");
    animation->addSpriteFrameWithName("nothing.png");  // not cached: skipped with a soft assertion
    animation->addSpriteFrame(frames->getSpriteFrame("star.png"));
    EXPECT_EQ(animation->getFrames().size(), 3u);
    // The skipped name adds no time: 3 frames x 0.05 x 2 runs = 0.3 seconds.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    // Only the missing name is reported, and the message has to say which one it was.
    ASSERT_EQ(harness.softAssertions().size(), 1u);
    EXPECT_NE(harness.softAssertions()[0].find("nothing.png"), std::string::npos);

    RefVector<SpriteFrame> twelve;
    // The same frame twelve times over counts twelve times: 12 / 60 = 0.2 seconds for the single
    // run that is used when no number is given.
    for (int i = 0; i < 12; ++i) twelve.pushBack(frames->getSpriteFrame("coin.png"));
    EXPECT_FLOAT_EQ(Animation::create(twelve, 1.0f / 60.0f)->getDuration(), 0.2f);

    // A clone is a separate frame object with equal measures, but it shares the texture and does
    // not copy it.
    SpriteFrame* copy = frames->getSpriteFrame("coin.png")->clone();
    EXPECT_NE(copy, frames->getSpriteFrame("coin.png"));
    EXPECT_EQ(copy->getRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(copy->getOriginalSize(), Size(24, 12));
    EXPECT_EQ(copy->getTexture(), frames->getSpriteFrame("coin.png")->getTexture());
}
