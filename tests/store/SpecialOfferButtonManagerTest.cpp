/*
 * Follows the special offer button through its schedule: shown for a countdown, away for an
 * interval, and held back by a day limit and a session limit. Each schedule test writes the
 * tables, starts the handler anew, shows the button and then steps the clock. The button's
 * callbacks and the recorded custom events tell what happened, while the manager's model holds the
 * remaining counts. The last tests take the parser and the state file by themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SpecialOfferTestSupport.h"
#include "commonui/CommonModule.h"
#include "core/EventNames.h"
#include "engine/testing/ContractAssertions.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonManager.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModelDumper.h"
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonModelParser.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using Lines = std::vector<std::string>;

ValueVector names(std::initializer_list<const char*> texts) {
    ValueVector values;
    for (const char* text : texts) {
        values.emplace_back(text);
    }
    return values;
}

// The button's schedule over the win and experience offers, on a scene of its own; the install
// is the test's start.
class SpecialOfferButtonManagerTest : public offertest::SpecialOfferTest {
protected:
    SpecialOfferButtonManagerTest() {
        harness.runScene();
        CommonModule::getGameInstallTime();
    }
    // Runs before the base fixture is torn down, so the button goes while the handler and the
    // lists its callbacks write to still exist.
    ~SpecialOfferButtonManagerTest() override { removeButton(); }

    // The tables as cached, then the start-up.
    void start(const ValueMap& button, const ValueVector& rows = {Value(offertables::offerRow("WinMultiplier")),
                                                                  Value(offertables::offerRow("XPMultiplier"))}) {
        // The tables must be in place before the handler is made, since it starts from them.
        // Destroying the old one drops its state in memory, and the listener has to be registered
        // with the new one.
        offertables::useButton(button);
        offertables::useOffers(rows);
        SpecialOfferHandler::destroyInstance();
        SpecialOfferHandler::initialize(wallet);
        SpecialOfferHandler::registerListener(&listener);
    }
    // Keeps the button in `widget` so that removeButton can take it away. Presses are noted as the
    // number of the offer type, and showing and hiding go to one list so their order can be
    // checked.
    SpecialOfferButton* show() {
        widget = SpecialOfferHandler::showSpecialOfferButton(
            harness.find(""), engine::Vec2(100, 100),
            [this](SpecialOfferButton*, SpecialOfferType t) { pressed.push_back(static_cast<int>(t)); },
            [this](SpecialOfferButton*) { calls.push_back("shown"); },
            [this](SpecialOfferButton*) { calls.push_back("hidden"); });
        return widget;
    }
    // Can be called with no button or twice, as the pointer is cleared. The extra frame lets the
    // removal finish before a test goes on.
    void removeButton() {
        if (widget != nullptr) {
            widget->removeFromParent();
            widget = nullptr;
            harness.step();
        }
    }
    static SpecialOfferButtonManager* manager() { return handler()->getButtonManager(); }
    int shownEvents() const {
        return static_cast<int>(std::count(customs.events.begin(), customs.events.end(), "SPECIAL_OFFER_BUTTON_SHOWN=1"));
    }
    static void newSession() {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            EventNames::SPECIAL_OFFER_SESSION_STARTED_EVENT);
    }
    // Countdown and Interval are in minutes, so 5 means 300 seconds. The default limits are high
    // enough not to end a short test's schedule.
    static ValueMap record(int countdown, int interval, int dayLimit = 100, int sessionLimit = 10) {
        return ValueMap{{"Offers", Value(names({"WinMultiplier", "XPMultiplier"}))},
                        {"Countdown", Value(countdown)},
                        {"Interval", Value(interval)},
                        {"DayLimit", Value(dayLimit)},
                        {"SessionLimit", Value(sessionLimit)}};
    }

    SpecialOfferButton* widget = nullptr;
    std::vector<int> pressed;
    Lines calls;
};

TEST_F(SpecialOfferButtonManagerTest, TheButtonShowsForItsCountdownThenWaitsItsInterval) {
    start(record(5, 5));
    ASSERT_NE(show(), nullptr);
    EXPECT_FALSE(widget->isVisible());
    harness.stepSeconds(1);
    EXPECT_TRUE(widget->isShown()) << "at the first update";
    EXPECT_EQ(calls, Lines{"shown"});
    EXPECT_EQ(shownEvents(), 1);
    // 1 + 298 is 299 seconds, just short of the 300 the button stays. Two more pass the end, and
    // the same margin is used for the interval: 297 seconds still away, 3 more and it is back.
    harness.stepSeconds(298);
    EXPECT_TRUE(widget->isShown());
    harness.stepSeconds(2);
    EXPECT_FALSE(widget->isShown()) << "after its five minutes";
    harness.stepSeconds(297);
    EXPECT_FALSE(widget->isShown());
    harness.stepSeconds(3);
    EXPECT_TRUE(widget->isShown()) << "after the five minutes away";
    EXPECT_EQ(calls, (Lines{"shown", "hidden", "shown"}));
    EXPECT_EQ(shownEvents(), 2);
    // Two appearances cost two from each limit: 100 - 2 and 10 - 2.
    EXPECT_EQ(manager()->getModel().dayLimitRemains, 98);
    EXPECT_EQ(manager()->getModel().sessionLimitRemains, 8);
}

TEST_F(SpecialOfferButtonManagerTest, ARestartInTheMiddleOfAnAppearanceResumesItUncounted) {
    start(record(5, 5));
    show();
    harness.stepSeconds(101);
    ASSERT_TRUE(widget->isShown());
    // The button goes before its handler does. After that only the state file carries the
    // appearance over to the new handler.
    removeButton();
    SpecialOfferHandler::destroyInstance();
    SpecialOfferHandler::initialize(wallet);
    // The appearance was counted when it began, and the count came back from the file. It is still
    // 99 after the button shows again, so resuming costs nothing.
    EXPECT_EQ(manager()->getModel().dayLimitRemains, 99);
    show();
    harness.stepSeconds(1);
    EXPECT_TRUE(widget->isShown());
    // 199 seconds are left of 300. The appearance began about one second into the test and has
    // used 101 seconds, so the restart did not begin the countdown again.
    EXPECT_EQ(harness.findAs<engine::ui::BitmapText>("**/txtSpecialOffer", widget)->getString(), "00:03:19");
    EXPECT_EQ(shownEvents(), 1);
    EXPECT_EQ(manager()->getModel().dayLimitRemains, 99);
    EXPECT_EQ(manager()->getModel().sessionLimitRemains, 10) << "a new process is a new session";
}

TEST_F(SpecialOfferButtonManagerTest, TheDayLimitWaitsForALaterInGameDay) {
    // One minute shown and one away make a cycle of 120 seconds. The 600 seconds below would hold
    // five of them, so only the day limit of 1 keeps the button away.
    start(record(1, 1, 1));
    show();
    harness.stepSeconds(1);
    ASSERT_TRUE(widget->isShown());
    harness.stepSeconds(600);
    EXPECT_FALSE(widget->isShown());
    newSession();
    harness.stepSeconds(2);
    EXPECT_FALSE(widget->isShown()) << "the same day";
    harness.advanceClock(86400);
    harness.stepSeconds(2);
    EXPECT_FALSE(widget->isShown()) << "a new day within the session does not restore it";
    // The limit comes back only when a new session starts on a later day. The new session alone
    // and the new day alone were both refused above.
    newSession();
    harness.stepSeconds(1);
    EXPECT_TRUE(widget->isShown());
    EXPECT_EQ(shownEvents(), 2);
}

TEST_F(SpecialOfferButtonManagerTest, TheSessionLimitWaitsForANewSession) {
    // A session limit of 1 with plenty left for the day, so a new session on the same day is
    // enough to bring the button back.
    start(record(1, 1, 100, 1));
    show();
    harness.stepSeconds(1);
    harness.stepSeconds(600);
    EXPECT_FALSE(widget->isShown());
    newSession();
    harness.stepSeconds(1);
    EXPECT_TRUE(widget->isShown());
    EXPECT_EQ(shownEvents(), 2);
}

TEST_F(SpecialOfferButtonManagerTest, TheOfferStartedFromThePressHidesTheButtonACancelKeepsIt) {
    start(record(5, 5));
    show();
    harness.stepSeconds(1);
    ASSERT_TRUE(harness.tap(widget->getButton()));
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(std::count(customs.events.begin(), customs.events.end(), "SPECIAL_OFFER_BUTTON_PRESSED=1"), 1);
    // The button may pick either of the two offers, so the id is taken from the type that was
    // pressed, where 2 is the win offer.
    const std::string id = pressed[0] == 2 ? "offerWinMultiplier" : "offerXPMultiplier";
    using Code = sOfferResponseData::eResponseCode;
    SpecialOfferHandler::notifyListeners({&offer(id), Code::CANCELLED});
    harness.stepSeconds(1);
    EXPECT_TRUE(widget->isShown());

    ASSERT_TRUE(harness.tap(widget->getButton()));
    // Worked out again, since the second press may pick the other offer.
    const std::string picked = pressed[1] == 2 ? "offerWinMultiplier" : "offerXPMultiplier";
    SpecialOfferHandler::notifyListeners({&offer(picked), Code::ACTIVATED});
    // No time is stepped before this check, so the hiding happens inside notifyListeners and does
    // not wait for an update.
    EXPECT_FALSE(widget->isShown()) << "at once";
    EXPECT_EQ(calls, (Lines{"shown", "hidden"}));
}

TEST_F(SpecialOfferButtonManagerTest, HidingTheButtonEndsTheAppearanceAtTheNextUpdate) {
    // The button's record names two offers, but only the win offer has a row, so it is the only
    // one the manager counts as available.
    start(record(5, 5), {Value(offertables::offerRow("WinMultiplier"))});
    show();
    harness.stepSeconds(1);
    ASSERT_TRUE(widget->isShown());
    EXPECT_EQ(manager()->getAvailableOffers(), std::vector<SpecialOfferType>{SpecialOfferType::WIN_MULTIPLIER});
    SpecialOfferHandler::hideSpecialOfferButton();
    // The call only ends the appearance. The button itself is hidden when the schedule is next
    // updated.
    EXPECT_TRUE(widget->isShown());
    harness.stepSeconds(1);
    EXPECT_FALSE(widget->isShown());
}

TEST_F(SpecialOfferButtonManagerTest, OneButtonPerScene) {
    start(record(5, 5));
    show();
    // The expected text is the condition as written in the code, so renaming m_button or changing
    // the message breaks this test.
    engine::testing::expectViolation([&] { show(); },
                                     "!m_button && \"Button already exists. Do not call it twice per scene\"");
}

TEST_F(SpecialOfferButtonManagerTest, TheTableListsEachKnownOfferOnce) {
    SpecialOfferButtonModelParser parser;
    // The two spellings of the win offer differ only in case and give one entry, and the unknown
    // "bonus" is dropped. Interval is not in the record, so the model keeps its default of 5.
    ValueMap table{{"results", Value(ValueVector{Value(ValueMap{
                                   {"Offers", Value(names({"winmultiplier", "WinMultiplier", "bonus", "MysteryGift"}))},
                                   {"Countdown", Value(3)},
                                   {"objectId", Value("b1")}})})}};
    bool ok = false;
    const SpecialOfferButtonModel model = parser.parse(table, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(model.offers, (std::vector<SpecialOfferType>{SpecialOfferType::WIN_MULTIPLIER, SpecialOfferType::MYSTERY_GIFT}));
    EXPECT_EQ(model.countdown, 3);
    EXPECT_EQ(model.interval, 5);
    // More than one record breaks the parser's contract, even when the records are empty. A table
    // without "results" is an ordinary failure and only clears `ok`.
    ValueMap twoRecords{{"results", Value(ValueVector{Value(ValueMap{}), Value(ValueMap{})})}};
    engine::testing::expectViolation([&] { parser.parse(twoRecords, ok); },
                                     "buttonData.size() <= 1 && \"Multiple records for button data\"");
    ValueMap none;
    parser.parse(none, ok);
    EXPECT_FALSE(ok);
}

TEST_F(SpecialOfferButtonManagerTest, TheStateFileKeepsWhatItHoldsAndLeavesTheRest) {
    SpecialOfferButtonModelDumper dumper;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The folder is made by hand because no offer has been saved here that would have created it.
    files->createDirectory(files->getWritablePath() + SpecialOfferModelDumper::kFolder);
    SpecialOfferButtonModel model;
    model.dayLimitRemains = 7;
    model.lastShownTime = 1700000000;
    dumper.dump(model);
    // Compared as exact text, so the key order and the missing spaces count too. dayIndex and
    // lastHiddenTime were not set and show the model's defaults.
    EXPECT_EQ(files->readText(SpecialOfferButtonModelDumper::stateFilePath()),
              R"({"remains":7,"dayIndex":1,"lastShownTime":1700000000,"lastHiddenTime":0})");
    // One field of the wrong type, one missing and one good. The restore still succeeds: the text
    // "7" leaves the default 100, the missing lastShownTime leaves the 9 set before, and only 55
    // is taken over.
    files->writeText(SpecialOfferButtonModelDumper::stateFilePath(), R"({"remains":"7","dayIndex":1,"lastHiddenTime":55})");
    SpecialOfferButtonModel restored;
    restored.lastShownTime = 9;
    EXPECT_TRUE(dumper.restoreFromDump(restored));
    EXPECT_EQ(restored.dayLimitRemains, 100) << "a remains of another type: unchanged";
    EXPECT_EQ(restored.lastShownTime, 9);
    EXPECT_EQ(restored.lastHiddenTime, 55);
    files->writeText(SpecialOfferButtonModelDumper::stateFilePath(), "{oops");
    // A file that is not valid JSON makes the whole restore fail, unlike a single field of the
    // wrong type.
    EXPECT_FALSE(dumper.restoreFromDump(restored));
}

}  // namespace
