/*
 * Tests how a sprite takes its texture, texture rectangle and content size from a file, a frame or
 * a texture, and what it keeps when the new image or frame is missing. The fixture loads one sheet
 * beforehand, so frame names resolve through the shared frame cache. Other tests empty the caches
 * under a living sprite to show that it holds its own references.
 */
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineTest.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCache.h"

using namespace engine;

namespace {

class SpriteTest : public engine::testing::EngineTest {
protected:
    // Makes coin.png, gem.png and star.png available by name. If the sheet does not load, the test
    // body is not run.
    void SetUp() override {
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesFromFile("textures/sheet_text.plist"));
    }
};

}  // namespace

// Goes through the ways to create a sprite. A factory that cannot find its source returns null and
// not an empty sprite, whereas create() without a source gives a valid sprite of size zero.
TEST_F(SpriteTest, CreationTable) {
    Texture* tall = TextureCache::getInstance()->addImage("textures/tall.png");
    SpriteFrame* gem = SpriteFrameCache::getInstance()->getSpriteFrame("gem.png");
    // For a case with created false only the null result is checked, and the two measures are left
    // unused.
    struct Case {
        const char* name;
        Sprite* sprite;
        bool created;
        Size contentSize;
        Rect textureRect;
    };
    const Case cases[] = {
        {"empty", Sprite::create(), true, {0, 0}, {0, 0, 0, 0}},
        {"from file", Sprite::createFromFile("textures/small.png"), true, {8, 4}, {0, 0, 8, 4}},
        {"from a missing file", Sprite::createFromFile("textures/none.png"), false, {}, {}},
        {"from an undecodable file", Sprite::createFromFile("textures/truncated.png"), false, {}, {}},
        {"from a frame name: the original size", Sprite::createFromFrameName("coin.png"), true, {24, 12}, {0, 0, 20, 10}},
        {"from a missing frame name", Sprite::createFromFrameName("none.png"), false, {}, {}},
        {"from a frame", Sprite::createFromFrame(gem), true, {16, 16}, {20, 0, 16, 16}},
        {"from a null frame", Sprite::createFromFrame(nullptr), false, {}, {}},
        {"from a whole texture", Sprite::createFromTexture(tall), true, {3, 5}, {0, 0, 3, 5}},
        {"from part of a texture", Sprite::createFromTexture(tall, Rect(1, 1, 2, 3)), true, {2, 3}, {1, 1, 2, 3}},
        {"from a null texture", Sprite::createFromTexture(nullptr), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.created) {
            EXPECT_EQ(c.sprite, nullptr);
            continue;
        }
        ASSERT_NE(c.sprite, nullptr);
        // Content size and texture rectangle may differ: coin.png covers 20 x 10 in the texture,
        // but the sprite takes the frame's original size of 24 x 12.
        EXPECT_EQ(c.sprite->getContentSize(), c.contentSize);
        EXPECT_EQ(c.sprite->getTextureRect(), c.textureRect);
        EXPECT_EQ(c.sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_FALSE(c.sprite->isCascadeOpacity());
    }
    EXPECT_TRUE(Sprite::createFromFrame(gem)->isTextureRectRotated());
}

// A size set by hand lasts only until the next change of frame, texture or texture rectangle. Each
// of these sets the content size anew from what is then shown.
TEST_F(SpriteTest, ContentSizeFollowsTheFrameUntilOverridden) {
    Sprite* sprite = Sprite::createFromFrameName("coin.png");
    sprite->setContentSize(Size(100, 50));
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    sprite->setSpriteFrame("star.png");
    EXPECT_EQ(sprite->getContentSize(), Size(10, 12));
    sprite->setContentSize(Size(100, 50));
    sprite->setTexture("textures/small.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    sprite->setTextureRect(Rect(0, 0, 4, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    sprite->setScale(2, 3);
    // The bounding box does include the scale: 4 x 2 or 2 high by 3, which gives 4 * 2 = 8 wide
    // and 2 * 3 = 6 high.
    EXPECT_EQ(sprite->getBoundingBox().size, Size(8, 6));  // the node's scale is outside the content size
}

TEST_F(SpriteTest, MissingImagesAndFramesKeepWhatTheSpriteShows) {
    Sprite* sprite = Sprite::createFromFrameName("coin.png");
    SpriteFrame* coin = sprite->getSpriteFrame();
    Texture* texture = sprite->getTexture();

    sprite->setTexture("textures/none.png");
    sprite->setSpriteFrame("none.png");
    // The cast picks the overload that takes a frame. A null frame is ignored without a report, so
    // the three calls here leave two soft assertions.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getSpriteFrame(), coin);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 12));
    ASSERT_EQ(harness.softAssertions().size(), 2u);
    EXPECT_NE(harness.softAssertions()[0].find("textures/none.png"), std::string::npos);
    EXPECT_NE(harness.softAssertions()[1].find("none.png"), std::string::npos);
}

TEST_F(SpriteTest, ASpriteHoldsItsTextureAndFrame) {
    // The reference keeps the sprite itself alive through the step below, as it has no parent to
    // hold it.
    RefPtr<Sprite> sprite = Sprite::createFromFrameName("coin.png");
    SpriteFrame* coin = sprite->getSpriteFrame();
    // Frames go before textures, because a cached frame would keep its texture in use. The sheet's
    // texture then survives only through what the sprite holds.
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_TRUE(SpriteFrameCache::getInstance()->hasSpriteFrame("coin.png"));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("gem.png"));
    EXPECT_NE(TextureCache::getInstance()->getTexture("textures/sheet_text.png"), nullptr);

    SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    // Runs a frame so that releases put off until its end have happened before the sprite is
    // checked.
    harness.step();
    EXPECT_EQ(sprite->getSpriteFrame(), coin);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 64);

    // A sprite made from a file still has a frame, so that a saved frame can be put back.
    Sprite* fromFile = Sprite::createFromFile("textures/small.png");
    ASSERT_NE(fromFile->getSpriteFrame(), nullptr);
    EXPECT_EQ(fromFile->getSpriteFrame()->getRect(), Rect(0, 0, 8, 4));
    // The sprite lets go of this frame when it is given another, so it must be held here to be put
    // back.
    RefPtr<SpriteFrame> saved = fromFile->getSpriteFrame();
    // The cache is empty by now, and coin is still valid only because the first sprite holds it.
    fromFile->setSpriteFrame(coin);
    fromFile->setSpriteFrame(saved.get());
    EXPECT_EQ(fromFile->getContentSize(), Size(8, 4));
    EXPECT_EQ(fromFile->getTexture(), saved->getTexture());

    // Unlike a null frame or a missing file, a null texture is taken as given: it clears the
    // sprite and its size.
    fromFile->setTexture(static_cast<Texture*>(nullptr));
    EXPECT_EQ(fromFile->getTexture(), nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(0, 0));
}

TEST_F(SpriteTest, SizesAreInPointsUnderTheContentScaleFactor) {
    Director::getInstance()->setContentScaleFactor(2);
    // 8 x 4 pixels at a factor of 2 make 4 x 2 points.
    EXPECT_EQ(Sprite::createFromFile("textures/small.png")->getContentSize(), Size(4, 2));
}

// Flipping sets two independent flags and leaves the content size alone.
TEST_F(SpriteTest, Flips) {
    Sprite* sprite = Sprite::createFromFile("textures/small.png");
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
}

TEST_F(SpriteTest, ASpriteInTheRunningSceneSurvivesFrames) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    harness.step();
    Sprite* sprite = Sprite::createFromFrameName("gem.png");
    // From here on the scene holds the sprite. The test keeps only a plain pointer, which must
    // stay valid over the next two frames.
    scene->addChild(sprite);
    harness.step(2);
    EXPECT_EQ(sprite->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrame("gem.png"));
    EXPECT_EQ(sprite->getParent(), scene);
}
