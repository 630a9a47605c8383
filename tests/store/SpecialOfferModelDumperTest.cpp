/*
 * Checks how the running state of one offer travels between its record and its JSON file. dump
 * writes the start time, the shown count, the day index and the method, and restoreFromDump reads
 * them back into a record that already has its configuration from the table. The harness clock
 * drives both the day index and the start time, so each test sets the day before it dumps or
 * restores. A missing file is normal, while a damaged one must leave the record untouched and get
 * out of the way of the next dump.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpecialOfferTestSupport.h"
#include "commonui/CommonModule.h"
#include "store/SpecialOffer/SpecialOfferModelDumper.h"

namespace {

using engine::Value;
using Method = SpecialOfferActivationMethod;

// One parsed offer ("offerXPMultiplier", preferring the video) whose methods give different
// values, and its state file; the install is the test's start.
class SpecialOfferModelDumperTest : public offertest::SpecialOfferTest {
protected:
    // The install time is fixed before any test moves the clock, and the folder is created because
    // the tests write state files straight into it. The three methods get different factors and
    // minutes, so a restored factor of 3 can come only from SecondaryCurrency.
    SpecialOfferModelDumperTest() {
        CommonModule::getGameInstallTime();
        engine::FileUtils::getInstance()->createDirectory(engine::FileUtils::getInstance()->getWritablePath() +
                                                          SpecialOfferModelDumper::kFolder);
        engine::ValueMap row = offertables::offerRow("XPMultiplier");
        row["ValueByActivationMethod"] = Value(
            R"({"IAP":{"Multiplier":4,"Timer":40},"SecondaryCurrency":{"Multiplier":3,"Timer":25},"VideoAd":{"Multiplier":2,"Timer":10}})");
        engine::ValueMap table{{"results", Value(engine::ValueVector{Value(row)})}};
        bool parsed = false;
        offer = SpecialOfferModelParser().parse(table, parsed).at("offerXPMultiplier");
    }
    // Sets the clock one hour into the given day, clear of the day boundary. Day 3 gives
    // 1700000000 + 2 * 86400 + 3600 = 1700176400 seconds. The cast matters for late days, as 25 *
    // 86400000 no longer fits a 32-bit int.
    void onDay(int day) { harness.clock().set(1700000000000 + static_cast<int64_t>(day - 1) * 86400000 + 3600000); }
    std::string file() const { return stateFile(offer.m_objectId); }

    SpecialOfferModelDumper dumper;
    SpecialOfferDataModel offer;
};

// The text is compared as a whole, so the order of the members is part of the format. Activating
// changes the start time only and leaves the shown count at 1.
TEST_F(SpecialOfferModelDumperTest, TheFileHoldsTheRunningStateInItsOrder) {
    onDay(3);
    EXPECT_EQ(SpecialOfferModelDumper::_getInGameDayIndex(), 3);
    offer.updateLimitsBy(1);
    EXPECT_TRUE(dumper.dump(offer));
    EXPECT_EQ(file(), R"({"startTime":0,"shown":1,"dayIndex":3,"offerActivationType":1})");
    offer.activate();
    dumper.dump(offer);
    EXPECT_EQ(file(), R"({"startTime":1700176400,"shown":1,"dayIndex":3,"offerActivationType":1})");
}

// A day is 86400 seconds from the moment of install, not a calendar day, and counting begins at 1.
// The last second, 86399, still belongs to day 1, and 5 * 86400 + 7 seconds fall on day 6.
TEST_F(SpecialOfferModelDumperTest, TheDayIndexCountsWholeDaysFromTheInstall) {
    const struct {
        int64_t secondsSinceInstall;
        int day;
    } cases[] = {{0, 1}, {86399, 1}, {86400, 2}, {5 * 86400 + 7, 6}};
    for (const auto& c : cases) {
        harness.clock().set(1700000000000 + c.secondsSinceInstall * 1000);
        EXPECT_EQ(SpecialOfferModelDumper::_getInGameDayIndex(), c.day) << c.secondsSinceInstall;
    }
}

// The day index saved with the count says which day it belongs to. On the same day the count of 2
// is restored; a day later it is dropped.
TEST_F(SpecialOfferModelDumperTest, TheShownCountHoldsForItsOwnDayOnly) {
    onDay(5);
    offer.updateLimitsBy(2);
    dumper.dump(offer);
    SpecialOfferDataModel sameDay = offer;
    sameDay.m_shownToday = 0;
    EXPECT_TRUE(dumper.restoreFromDump(sameDay));
    EXPECT_EQ(sameDay.m_shownToday, 2);
    onDay(6);
    SpecialOfferDataModel nextDay = offer;
    EXPECT_TRUE(dumper.restoreFromDump(nextDay));
    // The copy went in with a count of 2, so 0 shows that restoring resets an outdated count
    // instead of leaving the record alone.
    EXPECT_EQ(nextDay.m_shownToday, 0);
    EXPECT_EQ(nextDay.m_limitPerDay, offer.m_limitPerDay);
}

// Restoring a method must also load that method's factor and minutes. Type 2 is the secondary
// currency and 3 the store; 0 or no entry falls back to the method preferred in the table, here
// the video.
TEST_F(SpecialOfferModelDumperTest, TheStoredMethodBringsItsValuesAndNoneMeansThePreferredOne) {
    const struct {
        const char* text;
        Method method;
        int multiplier;
        int minutes;
    } cases[] = {
        {R"({"startTime":0,"shown":0,"dayIndex":1,"offerActivationType":2})", Method::SECONDARY_CURRENCY, 3, 25},
        {R"({"startTime":0,"shown":0,"dayIndex":1,"offerActivationType":3})", Method::IAP, 4, 40},
        {R"({"startTime":0,"shown":0,"dayIndex":1,"offerActivationType":0})", Method::VIDEO_AD, 2, 10},
        {R"({"startTime":0,"shown":0,"dayIndex":1})", Method::VIDEO_AD, 2, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::FileUtils::getInstance()->writeText(SpecialOfferModelDumper::stateFilePath(offer.m_objectId), c.text);
        SpecialOfferDataModel restored = offer;
        // The record is first moved to the IAP values, 4 and 40. If restoring changed the method
        // without reloading the values, the video cases would still show those instead of 2 and
        // 10.
        restored.setActivationMethod(Method::IAP);
        restored.initValues();
        EXPECT_TRUE(dumper.restoreFromDump(restored));
        EXPECT_EQ(restored.m_activationMethod, c.method);
        EXPECT_EQ(restored.getMultiplier(), c.multiplier);
        EXPECT_EQ(restored.getTimeLeft(), c.minutes * 60);
    }
}

// The dumper does not judge whether an offer has run out. If it cleared the start time here, the
// handler would never see the offer end and could not announce it.
TEST_F(SpecialOfferModelDumperTest, ARestoredStartLongAgoStaysUntilTheHandlerEndsIt) {
    offertables::writeState(offer.m_objectId, 1600000000);
    EXPECT_TRUE(dumper.restoreFromDump(offer));
    EXPECT_TRUE(offer.isActive());
    EXPECT_LT(offer.getTimeLeft(), 0);
}

// No file is the normal state of an offer that was never saved, so it counts as success and logs
// no parsing failure.
TEST_F(SpecialOfferModelDumperTest, AMissingFileRestoresNothing) {
    SpecialOfferDataModel restored = offer;
    EXPECT_TRUE(dumper.restoreFromDump(restored));
    EXPECT_EQ(restored.m_activationMethod, Method::VIDEO_AD);
    EXPECT_EQ(crashLines(), (std::vector<std::string>{"Restoring offer offerXPMultiplier"}));
}

// The texts cover a negative, missing or non-numeric start, a missing day, a count that is text,
// an unknown method, a list in place of an object and cut-off JSON. A missing method is not among
// them, because that is allowed.
TEST_F(SpecialOfferModelDumperTest, ABadFileIsSetAsideAndLeavesTheRecordAsConfigured) {
    // A negative start used to stop every start of the game.
    const char* const texts[] = {
        R"({"startTime":-5,"shown":1,"dayIndex":1,"offerActivationType":2})",
        R"({"shown":1,"dayIndex":1,"offerActivationType":2})",
        R"({"startTime":"soon","shown":1,"dayIndex":1})",
        R"({"startTime":0,"shown":1,"offerActivationType":2})",
        R"({"startTime":0,"shown":"one","dayIndex":1})",
        R"({"startTime":0,"shown":1,"dayIndex":1,"offerActivationType":9})",
        R"([0,1,1,2])",
        R"({"startTime":0,)",
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = SpecialOfferModelDumper::stateFilePath(offer.m_objectId);
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Drops the lines recorded in the previous round, since the comparison below expects
        // exactly the two of this one.
        javaPart->clear();
        files->writeText(path, text);
        SpecialOfferDataModel restored = offer;
        // The value 7 appears in none of the texts. Several of them have a good count of 1 next to
        // the bad member, so a record filled member by member before the failure would show up
        // here.
        restored.m_shownToday = 7;
        EXPECT_FALSE(dumper.restoreFromDump(restored));
        EXPECT_EQ(restored.m_startTime, 0);
        EXPECT_EQ(restored.m_shownToday, 7);
        EXPECT_EQ(restored.m_activationMethod, Method::VIDEO_AD);
        EXPECT_EQ(crashLines(),
                  (std::vector<std::string>{"Restoring offer offerXPMultiplier", std::string("Parsing failed: ") + text}));
        EXPECT_FALSE(files->fileExists(path));
        // The name with .bad is the same in every round, so an earlier set-aside file is replaced
        // by the newer one.
        EXPECT_EQ(files->readText(path + ".bad"), text);
        // With the damaged file out of the way, the record can be saved again under its usual
        // name.
        EXPECT_TRUE(dumper.dump(restored));
        EXPECT_EQ(stateFile(offer.m_objectId), R"({"startTime":0,"shown":7,"dayIndex":1,"offerActivationType":1})");
    }
}

}  // namespace
