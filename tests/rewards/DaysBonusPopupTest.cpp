/*
 * Plays the days popup from opening to report on the game's own scenes, once for each of the
 * shared screen sizes. open() creates it, shows it and waits until it has appeared; tests then
 * tap, press back or page, and step a known number of frames to look at each stage. Coin and gem
 * flights arrive as dispatcher events and go into flights, while the popup's callback fills
 * reports. Day indexes here start at 0, whereas the keys of the Days map start at 1, so index 6 is
 * days[7].
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../support/PlayedSounds.h"
#include "../support/ScreenSizes.h"
#include "DailyBonusTestSupport.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "commonui/LocalizationHandler.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "engine/ui/BitmapText.h"
#include "rewards/dailybonus/DailyRewardsScroller.h"
#include "rewards/dailybonus/DaysBonusPopup.h"
#include "rewards/dailybonus/GiftRewardPopup.h"
#include "rewards/dailybonus/IRewardItem.h"

namespace {

using namespace dailybonustest;
using Report = std::pair<int, std::vector<std::string>>;

// A week of coins, 100 on day 1 up to 700 on day 7, or with day 7 a gift of coins and gems.
DaysBonusPopup::Days week(bool giftOnDaySeven = false) {
    // Each call builds new models, which matters because the map holds shared pointers: a test may
    // change a day in place without touching another test's week.
    DaysBonusPopup::Days days;
    for (int day = 1; day <= 7; ++day) {
        auto model = std::make_shared<ConsecutiveDayBonusModel>();
        model->day = day;
        model->rewards.push_back({ConsecutiveDailyRewardData::kCoins, day * 100});
        if (giftOnDaySeven && day == 7) {
            model->rewards = {{ConsecutiveDailyRewardData::kCoins, 5000}, {ConsecutiveDailyRewardData::kGems, 10}};
        }
        days[day] = model;
    }
    return days;
}

// The days popup on the game's own scenes and texts; the coin and gem flights it asks for and
// its reports are recorded.
class DaysBonusPopupTest : public ::testing::TestWithParam<engine::Size> {
protected:
    static constexpr int kAppearFrames = 25;
    // At 60 frames a second, 1.5 × 0.6 s = 0.9 s, which is 54 frames.
    static constexpr int kFlightWaitFrames = 54;  // 1.5 flights of 0.6 s
    static constexpr int kSecondFrames = 60;

    DaysBonusPopupTest() : harness(resources(GetParam())) {
        useGameContent();
        scene = harness.runScene();
        // The listener is kept so that the destructor can remove it: its callback captures this
        // fixture and must not be called after it has gone.
        flightListener = dispatcher()->addCustomEventListener(
            IconFlyAnimationEvent::kEventName, [this](engine::CustomEvent* event) {
                // Only the kind is copied out; the event itself belongs to the sender and is not
                // kept.
                flights.push_back(static_cast<IconFlyAnimationEvent*>(event->getUserData())->m_animationType);
            });
    }
    ~DaysBonusPopupTest() override {
        // The order matters. The listener goes while the dispatcher is there, and the popup's
        // reference is dropped before the singletons are destroyed; left to the member's own
        // destruction, it would be released only afterwards.
        dispatcher()->removeEventListener(flightListener);
        popup = nullptr;
        leaveGameContent();
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // The reference held in popup keeps the object alive after it leaves the scene, so isShown()
    // and later checks can still ask it. The callback turns the rewards into strings at once and
    // keeps no reference to them.
    void open(int dayIndex, const DaysBonusPopup::Days& days = week()) {
        popup = DaysBonusPopup::create(dayIndex, days, [this](int day, const auto& rewards) {
            reports.emplace_back(day, described(rewards));
        });
        ASSERT_NE(popup.get(), nullptr);
        popup->showPopup(scene);
        harness.step(kAppearFrames);
    }
    IRewardItem* item(int day) const { return popup->getItem(day); }
    std::string dayText(int day) const { return harness.findAs<engine::ui::BitmapText>("**/txtDay", item(day))->getString(); }
    bool canCollect(int day) const { return harness.find("**/btnCollect", item(day))->isVisible(); }
    void tapCollect(int day) { ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", item(day)))); }
    int centred() const { return popup->getCenteredDay(); }
    bool isShown() const { return popup->getParent() != nullptr; }
    size_t played(const std::string& sound) {
        const auto sounds = test_support::playedSounds(harness.audio());
        return static_cast<size_t>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // The gift popup is looked for beside the days popup, as a direct child of the scene, and is
    // null before the reveal and after it has closed.
    GiftRewardPopup* gift() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* shown = dynamic_cast<GiftRewardPopup*>(child)) return shown;
        }
        return nullptr;
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    engine::RefPtr<DaysBonusPopup> popup;
    engine::EventListener* flightListener = nullptr;
    std::vector<IconFlyAnimationEvent::AnimationType> flights;
    std::vector<Report> reports;
};

// Opened on index 2, so indexes 0 and 1 are past and 3 to 6 are to come.
TEST_P(DaysBonusPopupTest, PastDaysAreDoneTodayAloneCanBeCollectedAndDaysToComeWait) {
    open(2);
    EXPECT_EQ(played(DaysBonusPopup::kAppearSound), 1u);
    EXPECT_EQ(centred(), 2);
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        const std::string number = std::to_string(day + 1);
        // Index 2 reads as today; the others show their number counted from 1, so index 0 is day
        // 1.
        const std::string expected =
            day == 2 ? LocalizationHandler::getLocalizedValue("CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/TODAY", 0)
                     : LocalizationHandler::getLocalizedValue("CONSECUTIVE_DAILY_BONUS/REWARD_ITEM/DAY_X", 1, number.c_str());
        EXPECT_EQ(dayText(day), expected);
        EXPECT_EQ(canCollect(day), day == 2);
        engine::Timeline* timeline = item(day)->getTimeline();
        EXPECT_FALSE(timeline->isPlaying());
        // The timeline's last frame is the done mark. Past days stand there without playing, while
        // today and the days to come stay at frame 0.
        EXPECT_EQ(timeline->getCurrentFrame(), day < 2 ? timeline->getDuration() : 0);
    }
}

TEST_P(DaysBonusPopupTest, TheDaysFollowTheBlanketsOpacity) {
    // Built by hand because open() would step past the fade that this test follows frame by frame.
    popup = DaysBonusPopup::create(0, week(), {});
    ASSERT_NE(popup.get(), nullptr);
    popup->showPopup(scene);
    engine::Node* blanket = harness.find("**/blancket", popup.get());
    // The popup's update comes before the frame's timelines: the days take the blanket's
    // opacity as the frame before left it.
    for (int frame = 1; frame <= 14; ++frame) {
        // Read before the step, since the day shows this value one frame late.
        const uint8_t before = blanket->getOpacity();
        harness.step();
        EXPECT_EQ(item(4)->getOpacity(), before) << frame;
    }
    // On the fifteenth frame the day has caught up at 255, so the blanket had reached it by the
    // fourteenth.
    harness.step();
    EXPECT_EQ(blanket->getOpacity(), 255);
    EXPECT_EQ(item(4)->getOpacity(), 255);
}

TEST_P(DaysBonusPopupTest, ARegularDayFliesItsCoinsOnceMarksItselfDoneShowsTheNextDayAndReports) {
    // The last day is chosen so that the move to the next one has to wrap from 6 to 0.
    open(6);
    tapCollect(6);
    EXPECT_EQ(flights, std::vector<IconFlyAnimationEvent::AnimationType>{IconFlyAnimationEvent::COINS})
        << "every flight listener hears it once";
    EXPECT_EQ(played(IRewardItem::kCollectSound), 1u);
    // Frame 53 is still waiting for the coins and frame 55 already plays the mark, so the wait is
    // held to the 54 frames between them.
    harness.step(kFlightWaitFrames - 1);
    EXPECT_FALSE(item(6)->getTimeline()->isPlaying());
    harness.step(2);
    EXPECT_TRUE(item(6)->getTimeline()->isPlaying()) << "the done mark";
    // The move to the next day takes about a second. The report comes only after the popup closes,
    // so a caller hears nothing while the day is still being marked.
    harness.step(kSecondFrames + 1);
    EXPECT_EQ(centred(), 0) << "the next day, round the week";
    EXPECT_TRUE(reports.empty());
    harness.step(20);
    EXPECT_EQ(reports, (std::vector<Report>{{6, {"1:700"}}}));
    EXPECT_FALSE(isShown());
    EXPECT_EQ(flights.size(), 1u);
}

// Follows a day with two rewards, which hands over to a second popup. The first tap only opens the
// gift; the flight starts with the gift's own button.
TEST_P(DaysBonusPopupTest, AGiftDayFlashesAwayRevealsBothAmountsFliesOnlyCoinsAndReportsBoth) {
    open(6, week(true));
    tapCollect(6);
    EXPECT_TRUE(flights.empty());
    harness.step(26);
    // Hidden but not finished: the days popup still has to make the report once the gift is
    // collected.
    EXPECT_FALSE(popup->isVisible());
    ASSERT_NE(gift(), nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtNumber", gift())->getString(), "5,000");
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtGems", gift())->getString(), "10");
    EXPECT_EQ(played(GiftRewardPopup::kAppearSound), 1u);
    harness.step(kAppearFrames);
    ASSERT_TRUE(harness.tap(harness.find("**/btnCollect", gift())));
    // The result is not asserted, since the button may refuse the tap; what counts is the single
    // flight below.
    harness.tap(harness.find("**/btnCollect", gift()));  // a second tap changes nothing
    EXPECT_EQ(flights, std::vector<IconFlyAnimationEvent::AnimationType>{IconFlyAnimationEvent::COINS});
    harness.step(kFlightWaitFrames + 20);
    // One report carries both rewards, coins first, although the gems had no flight.
    EXPECT_EQ(reports, (std::vector<Report>{{6, {"1:5000", "2:10"}}}));
    EXPECT_FALSE(isShown());
    EXPECT_EQ(gift(), nullptr);
}

TEST_P(DaysBonusPopupTest, BackReturnsToTodayAndCollectsItWithoutAClick) {
    open(2);
    ASSERT_TRUE(harness.tap(harness.find("rightButtonPanel/btnArrow", popup->getPopupLayer())));
    // The arrow scrolls for a second; the two extra frames make sure that it has ended before back
    // is pressed.
    harness.step(kSecondFrames + 2);
    ASSERT_NE(centred(), 2);
    harness.pressBack();
    // After 58 frames today is in the middle but nothing has flown; 4 frames later the collect has
    // begun. It has to wait for the scroll, as back may be pressed with today out of view.
    harness.step(kSecondFrames - 2);
    EXPECT_EQ(centred(), 2);
    EXPECT_TRUE(flights.empty());
    harness.step(4);
    EXPECT_EQ(flights.size(), 1u) << "collected as by a tap";
    // Flight wait, second and closing: 54 + 60 + 20 = 134 frames, enough for the report.
    harness.step(kFlightWaitFrames + kSecondFrames + 20);
    EXPECT_EQ(reports, (std::vector<Report>{{2, {"1:300"}}}));
    // The collect sound belongs to the tap on the button, so a collect through back is silent.
    EXPECT_EQ(played(IRewardItem::kCollectSound), 0u);
}

TEST_P(DaysBonusPopupTest, OnceACollectBeganBackTheCloseButtonAndMoreTapsDoNothing) {
    open(3);
    tapCollect(3);
    // These inputs come during the coin flight. The back press after the next wait falls in the
    // done mark, so both stages are covered.
    harness.tap(harness.find("**/btnCollect", item(3)));
    harness.pressBack();
    harness.tap(harness.find("**/btnClose", popup.get()));
    harness.step(kFlightWaitFrames + 2);
    harness.pressBack();
    // Three seconds are more than the rest of the sequence needs, so a second report would have
    // shown up by now.
    harness.step(kSecondFrames * 3);
    EXPECT_EQ(flights.size(), 1u);
    EXPECT_EQ(reports, (std::vector<Report>{{3, {"1:400"}}}));
}

TEST_P(DaysBonusPopupTest, TheArrowsPageByTheDaysThatFitOnScreen) {
    open(5);
    const int fit = popup->getScroller()->getVisibleItemsCount();
    // Days 0.7 × 760 × 0.98 apart, counted as the carousel is laid out from the left edge: three
    // at 16:9, five on a 21:9 phone, two on a 4:3 tablet.
    EXPECT_EQ(fit, GetParam().width == 2560 ? 5 : GetParam().height == 1536 ? 2 : 3);
    ASSERT_TRUE(harness.tap(harness.find("rightButtonPanel/btnArrow", popup->getPopupLayer())));
    harness.step(kSecondFrames + 2);
    // The step wraps round the week: from 5, three days on is 8 % 7 = 1, five is 3 and two is 0.
    // The left arrow makes the same step back to 5.
    EXPECT_EQ(centred(), (5 + fit) % 7);
    ASSERT_TRUE(harness.tap(harness.find("leftButtonPanel/btnArrow", popup->getPopupLayer())));
    harness.step(kSecondFrames + 2);
    EXPECT_EQ(centred(), 5);
    EXPECT_TRUE(reports.empty());
}

TEST_P(DaysBonusPopupTest, ARewardOfAnUnknownKindFliesNothingAndIsShownNowhere) {
    DaysBonusPopup::Days days = week(true);
    // Day 1 holds nothing but the unknown kind, and day 7 has it as a third entry after coins and
    // gems.
    days[1]->rewards = {{3, 50}};
    days[7]->rewards.push_back({3, 70});
    open(0, days);
    engine::clearSoftAssertionRecord();
    tapCollect(0);
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(harness.softAssertions().size(), 1u);
    // Only 80 frames, with no flight wait: without coins or gems to fly, the day goes straight to
    // its mark. The unknown reward is still reported unchanged.
    harness.step(kSecondFrames + 20);
    EXPECT_EQ(reports, (std::vector<Report>{{0, {"3:50"}}}));

    // The gift shows its coins and gems and leaves the third entry out.
    popup = nullptr;
    // The first run's report would otherwise remain beside whatever the second popup sends.
    reports.clear();
    open(6, days);
    tapCollect(6);
    harness.step(26);
    ASSERT_NE(gift(), nullptr);
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtNumber", gift())->getString(), "5,000");
    // The record was not cleared since the first part, so its one assertion and one from the gift
    // add up to 2.
    EXPECT_EQ(harness.softAssertions().size(), 2u);
}

// The dismiss callback is the only word a caller gets here, as the report never comes. The
// fixture's reference keeps the popup alive, so the count comes from its leaving the scene and not
// from its destruction.
TEST_P(DaysBonusPopupTest, APopupThatLeavesBeforeItsReportSaysSoOnce) {
    open(0);
    int dismissed = 0;
    popup->setDismissCallback([&dismissed] { ++dismissed; });
    popup->removeFromParent();
    harness.step();
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(reports.empty());
}

// Each test above runs once for every size in the list, and the name function labels the runs by
// screen.
INSTANTIATE_TEST_SUITE_P(Screens, DaysBonusPopupTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
