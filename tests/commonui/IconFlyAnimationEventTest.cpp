/*
 * Builds flight records without playing any flight and checks the values they start with: the icon
 * frame picked for the type, the positions, and the defaults for count, duration, spread, sound
 * and completion.
 */
#include "CommonUiTestSupport.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"

namespace commonuitest {
namespace {

// The icon sheet comes from the game's own pictures.
class IconFlyAnimationEventTest : public CommonUiTest {
protected:
    IconFlyAnimationEventTest() : CommonUiTest(resourcesOptions()) {
        engine::FileUtils::getInstance()->addSearchPath("gfx/");
    }
};

TEST_F(IconFlyAnimationEventTest, AFlightRecordTakesTheCoinFrameForCoinsAndTheGemFrameForAnyOtherType) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    struct Case {
        int type;
        const char* frame;
    };
    // The 7 is cast from a plain number to show that anything other than 0 gets the gem frame, not
    // just the type 1.
    for (const Case& c : {Case{0, "Common_Coin.png"}, Case{1, "Common_Gem.png"}, Case{7, "Common_Gem.png"}}) {
        SCOPED_TRACE(c.type);
        const IconFlyAnimationEvent event(static_cast<IconFlyAnimationEvent::AnimationType>(c.type),
                                          engine::Vec2(100, 200));
        ASSERT_NE(event.m_iconSpriteFrame.get(), nullptr);
        // Compares pointers, so the record has to share the cached frame and not hold a copy of
        // it.
        EXPECT_EQ(event.m_iconSpriteFrame.get(), frames->getSpriteFrame(c.frame));
        EXPECT_EQ(event.m_startPosition, engine::Vec2(100, 200));
    }
}

TEST_F(IconFlyAnimationEventTest, AGemFlightStartsWithTwentyIconsOfSixTenthsOfASecondWithSoundAndNoEnd) {
    engine::SpriteFrameCache::destroyInstance();  // the record loads the sheet itself
    const IconFlyAnimationEvent event(IconFlyAnimationEvent::GEMS, engine::Vec2(10, 20));
    ASSERT_NE(event.m_iconSpriteFrame.get(), nullptr);
    // The cache is fetched anew after the record is built, since the earlier instance was
    // destroyed and the record's loading filled the new one.
    EXPECT_EQ(event.m_iconSpriteFrame.get(), engine::SpriteFrameCache::getInstance()->getSpriteFrame("Common_Gem.png"));
    EXPECT_EQ(event.m_animationType, IconFlyAnimationEvent::GEMS);
    EXPECT_EQ(event.m_iconCount, 20);
    EXPECT_FLOAT_EQ(event.m_flightDuration, 0.6f);
    EXPECT_FALSE(event.m_isWideSpread);
    EXPECT_TRUE(event.m_playIconSound);
    EXPECT_EQ(event.m_endPosition, engine::Vec2(0, 0));
    EXPECT_FALSE(event.m_onComplete);
}

}  // namespace
}  // namespace commonuitest
