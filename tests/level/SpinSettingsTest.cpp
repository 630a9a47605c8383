/*
 * Checks how reel spin settings are read from JSON, layered over defaults, held to accepted ranges
 * and served through a manager. Tests build a JSON fragment, run it through the fixture's parse
 * helper, then compare getters or expect a contract violation with a given message. A settings
 * value answers for one mechanic, Regular or Cascading, so a test must read the getters that fit
 * it; the others raise a violation. Stop effects are callables that wrap a movement, so they are
 * checked by calling them and testing the type of the action they return.
 */
#include <functional>
#include <string>

#include "LevelTestSupport.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/testing/Harness.h"
#include "level/settings/GameSettingsParser.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "level/spinsettings/SpinSettingsPerTypeParser.h"

namespace {

class SpinSettingsTest : public ::testing::Test {
protected:
    // `members` are the members of an object that may hold "SpinSettingsPerType".
    SpinSettingsPerType parse(const std::string& members,
                              const SpinSettingsPerType& defaults = GameSettingsParser::getDefaultSpinSettings()) {
        // The braces are added here, so callers pass bare members: `"Other": 1` becomes `{"Other":
        // 1}`. The document is a local and dies on return, so the parsed settings must not refer
        // back into it.
        rapidjson::Document json = parseJson("{" + members + "}");
        return SpinSettingsPerTypeParser(json, defaults).parse();
    }
    // Parses over the default settings; a case that needs other defaults calls expectViolation
    // itself. The parse result is dropped because the violation is all that matters.
    void expectParseViolation(const std::string& members, const std::string& message) {
        expectViolation([&] { parse(members); }, message);
    }
    // The action a stop effect makes of a reel's stopping movement.
    static engine::IntervalAction* stopOf(const ReelStopEffect& effect) {
        // The distance and duration are arbitrary, since callers look at the type or parameter of
        // the wrapping action and not at the movement.
        return effect(engine::MoveBy::create(0.5f, engine::Vec2(0, -100)));
    }

    // A fixture member, so gtest builds one before each test body and destroys it afterwards.
    // Actions created in a test must not be used beyond that test.
    engine::testing::Harness harness;  // actions, autorelease pool, throwing contract handler
};

// The values a regular set has when JSON overrides nothing, the same for normal and fast spins.
// The stop effect is not covered here, so a test that cares about it has to apply it and look at
// the result.
void expectDefaultRegular(const SpinSettingsRegularSpinMechanic& settings) {
    EXPECT_FLOAT_EQ(settings.getDelayBeforeFirstReelStopping(), 2.0f);
    EXPECT_FLOAT_EQ(settings.getDelayBetweenEachReelStopping(), 0.5f);
    EXPECT_FLOAT_EQ(settings.getDelayBetweenEachReelFastStopping(), 0.2f);
    EXPECT_FLOAT_EQ(settings.getReelSettings().speed, 3000.0f);
    EXPECT_FLOAT_EQ(settings.getReelSettings().timeToStop, 0.5f);
}

// Counterpart for the cascading mechanic. It is also used on the untouched set of a pair, to show
// that tuning one set leaves the other alone.
void expectDefaultCascading(const SpinSettingsCascadingSpinMechanic& settings) {
    EXPECT_FLOAT_EQ(settings.getDelayBetweenEachReelSpinning(), 2.0f);
    EXPECT_FLOAT_EQ(settings.getReelSettings().timeToStop, 0.5f);
}

TEST_F(SpinSettingsTest, NoSettingsGiveTheDefaults) {
    const SpinSettingsPerType settings = parse(R"("Other": 1)");
    // Asserted before the getters below, because they raise a violation when the mechanic is
    // Cascading.
    ASSERT_EQ(settings.getSpinMechanic(), SpinMechanic::Regular);
    expectDefaultRegular(settings.getRegularSpinSettingsRegularSpinMechanic());
    expectDefaultRegular(settings.getFastSpinSettingsRegularSpinMechanic());
    // Both sets are checked for the effect, as the helper above compares numbers alone.
    EXPECT_NE(dynamic_cast<engine::EaseBackOut*>(
                  stopOf(settings.getRegularSpinSettingsRegularSpinMechanic().getReelSettings().stopEffect)),
              nullptr);
    EXPECT_NE(dynamic_cast<engine::EaseBackOut*>(
                  stopOf(settings.getFastSpinSettingsRegularSpinMechanic().getReelSettings().stopEffect)),
              nullptr);
}

TEST_F(SpinSettingsTest, CascadingDefaultAloneGivesCascadingDefaults) {
    const SpinSettingsPerType settings = parse(R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading"}})");
    ASSERT_EQ(settings.getSpinMechanic(), SpinMechanic::Cascading);
    expectDefaultCascading(settings.getRegularSpinSettingsCascadingSpinMechanic());
    expectDefaultCascading(settings.getFastSpinSettingsCascadingSpinMechanic());
    // Asking for the wrong mechanic's settings stops with a violation and does not hand back
    // default values, so callers have to check the mechanic first.
    expectViolation([&] { settings.getRegularSpinSettingsRegularSpinMechanic(); },
                    "When calling this function SpinMechanic should be Regular.");

    const SpinSettingsPerType tuned = parse(R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading",
        "FastSpinSettings": {"DelayBetweenEachReelSpinning": 0.4, "ReelsSettings": {"timeToStop": 0.2}}}})");
    // Only the fast set is given, so the regular one must still read 2.0 and 0.5 while the fast
    // one reads 0.4 and 0.2.
    expectDefaultCascading(tuned.getRegularSpinSettingsCascadingSpinMechanic());
    EXPECT_FLOAT_EQ(tuned.getFastSpinSettingsCascadingSpinMechanic().getDelayBetweenEachReelSpinning(), 0.4f);
    EXPECT_FLOAT_EQ(tuned.getFastSpinSettingsCascadingSpinMechanic().getReelSettings().timeToStop, 0.2f);
}

TEST_F(SpinSettingsTest, OneDelayChangesOnlyItself) {
    const SpinSettingsPerType settings =
        parse(R"("SpinSettingsPerType": {"RegularSpinSettings": {"DelayBetweenEachReelStopping": 0.3}})");
    // A settings object with one member must not reset its neighbours: 0.3 replaces the default
    // 0.5, while 2.0, 0.2 and 3000 stay. With no "Default" object, the mechanic comes from the
    // defaults too.
    const SpinSettingsRegularSpinMechanic& regular = settings.getRegularSpinSettingsRegularSpinMechanic();
    EXPECT_FLOAT_EQ(regular.getDelayBetweenEachReelStopping(), 0.3f);
    EXPECT_FLOAT_EQ(regular.getDelayBeforeFirstReelStopping(), 2.0f);
    EXPECT_FLOAT_EQ(regular.getDelayBetweenEachReelFastStopping(), 0.2f);
    EXPECT_FLOAT_EQ(regular.getReelSettings().speed, 3000.0f);
    expectDefaultRegular(settings.getFastSpinSettingsRegularSpinMechanic());
}

TEST_F(SpinSettingsTest, ValueRules) {
    // Puts a RegularSpinSettings object into a section that names its mechanic, so a case fails
    // for the value it probes and not for a missing mechanic. `reels` below nests one level
    // deeper, for members of ReelsSettings.
    auto regular = [](const std::string& settings) {
        return R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Regular", "RegularSpinSettings": )" + settings +
               "}}";
    };
    auto reels = [&](const std::string& reelSettings) { return regular(R"({"ReelsSettings": )" + reelSettings + "}"); };
    // Upper limits are inclusive and zero is refused: speed 10000 and timeToStop 3 pass, while
    // 10000.5, 3.5 and 0 fail. Mechanic names are case-sensitive, and a number written as a string
    // is a type error, not converted.
    const struct {
        std::string members;
        const char* message;  // null: accepted
    } cases[] = {
        {R"("SpinSettingsPerType": {"Default": {}})", "SpinMechanic should be defined"},
        {R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "regular"}})", "Defined mechanics not supported"},
        {regular(R"({"DelayBeforeFirstReelStopping": 0})"), "Delay  needs to be greater than 0."},
        {regular(R"({"DelayBetweenEachReelFastStopping": -1.0})"), "Delay  needs to be greater than 0."},
        {regular(R"({"DelayBetweenEachReelStopping": "0.3"})"), "Delay is of incorrect type"},
        {R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading",
            "RegularSpinSettings": {"DelayBetweenEachReelSpinning": 0}}})",
         "Delay  needs to be greater than 0."},
        {reels(R"({"speed": 10000})"), nullptr},
        {reels(R"({"speed": 10000.5})"), "reelSpeed should be > 0.0 and <= 10000.0 to run smoothly"},
        {reels(R"({"speed": 0})"), "reelSpeed should be > 0.0 and <= 10000.0 to run smoothly"},
        {reels(R"({"timeToStop": 3})"), nullptr},
        {reels(R"({"timeToStop": 0})"), "timeToStop should be > 0.0 and <= 3.0"},
        {R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading",
            "FastSpinSettings": {"ReelsSettings": {"timeToStop": 3.5}}}})",
         "timeToStop should be > 0.0 and <= 3.0"},
        {reels(R"({"stopEffect": "ElasticIn"})"), "StopEffect is invalid (not found in actionsMap"},
    };
    for (const auto& entry : cases) {
        // All cases share the same assertion lines, so the trace is what tells which JSON failed.
        SCOPED_TRACE(entry.members);
        if (entry.message == nullptr) {
            EXPECT_NO_THROW(parse(entry.members));
        } else {
            expectParseViolation(entry.members, entry.message);
        }
    }
}

TEST_F(SpinSettingsTest, StopEffectsWrapTheMovementInTheirEasing) {
    using IsEase = std::function<bool(engine::IntervalAction*)>;
    // Turns a type into a predicate. The null pointer argument exists for type deduction and is
    // never dereferenced. Each ease type yields a different lambda type, so std::function is
    // needed to keep them in one array.
    auto is = [](auto* typeTag) -> IsEase {
        using Ease = std::remove_pointer_t<decltype(typeTag)>;
        return [](engine::IntervalAction* action) { return dynamic_cast<Ease*>(action) != nullptr; };
    };
    const struct {
        const char* name;
        IsEase check;
    } effects[] = {
        {"BackIn", is((engine::EaseBackIn*)nullptr)},       {"BackOut", is((engine::EaseBackOut*)nullptr)},
        {"BackInOut", is((engine::EaseBackInOut*)nullptr)}, {"BounceIn", is((engine::EaseBounceIn*)nullptr)},
        {"BounceOut", is((engine::EaseBounceOut*)nullptr)}, {"BounceInOut", is((engine::EaseBounceInOut*)nullptr)},
        {"SineIn", is((engine::EaseSineIn*)nullptr)},       {"SineOut", is((engine::EaseSineOut*)nullptr)},
        {"SineInOut", is((engine::EaseSineInOut*)nullptr)}, {"ElasticOut", is((engine::EaseElasticOut*)nullptr)},
    };
    // Ties the table to the map: an effect added to the map without a row here fails the test. The
    // ten rows have no "ElasticIn", the name that ValueRules expects to be refused.
    EXPECT_EQ(ReelStopEffects::getReelActionsMap().size(), std::size(effects));
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.name);
        // The name goes through JSON, so this covers the parser's lookup as well as the effect
        // itself.
        const SpinSettingsPerType settings =
            parse(std::string(R"("SpinSettingsPerType": {"FastSpinSettings": {"ReelsSettings": {"stopEffect": ")") +
                  effect.name + "\"}}}");
        // Created here and not through stopOf, because the pointer is needed below to show that
        // the ease wraps this very object and not a copy.
        engine::MoveBy* movement = engine::MoveBy::create(0.5f, engine::Vec2(0, -100));
        engine::IntervalAction* stop =
            settings.getFastSpinSettingsRegularSpinMechanic().getReelSettings().stopEffect(movement);
        EXPECT_TRUE(effect.check(stop));
        auto* ease = dynamic_cast<engine::ActionEase*>(stop);
        ASSERT_NE(ease, nullptr);
        EXPECT_EQ(ease->getInnerAction(), movement);
    }
    auto* elastic = dynamic_cast<engine::EaseElasticOut*>(stopOf(*ReelStopEffects::find("ElasticOut")));
    // The type check in the loop cannot show which parameter the ease was given, so it is read
    // here. The assert guards the dereference.
    ASSERT_NE(elastic, nullptr);
    EXPECT_FLOAT_EQ(elastic->getParameter(), 0.3f);
}

TEST_F(SpinSettingsTest, RegularPairWithoutDefaultNeedsTheRegularMechanic) {
    const SpinSettingsPerType cascading = parse(R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading"}})");
    // Without settings objects the defaults pass through whatever their mechanic.
    EXPECT_EQ(parse(R"("SpinSettingsPerType": {})", cascading).getSpinMechanic(), SpinMechanic::Cascading);
    // An empty object is enough to trigger the rule: once a settings object is present without
    // "Default", it is layered over the defaults' regular settings, which cascading defaults
    // cannot supply.
    expectViolation([&] { parse(R"("SpinSettingsPerType": {"FastSpinSettings": {}})", cascading); },
                    "When calling this function SpinMechanic should be Regular.");
}

TEST_F(SpinSettingsTest, LevelSettingsLayerOverTheGames) {
    const SpinSettingsPerType game = parse(R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Regular",
        "RegularSpinSettings": {"DelayBeforeFirstReelStopping": 1.5, "ReelsSettings": {"stopEffect": "SineOut"}}}})");
    const SpinSettingsPerType level = parse(R"("SpinSettingsPerType": {"RegularSpinSettings":
        {"DelayBetweenEachReelStopping": 0.3, "ReelsSettings": {"speed": 2000}}})",
                                            game);
    // Layering goes member by member, even inside ReelsSettings: the level gives a speed alone,
    // and the game's SineOut must survive beside it.
    const SpinSettingsRegularSpinMechanic& regular = level.getRegularSpinSettingsRegularSpinMechanic();
    EXPECT_FLOAT_EQ(regular.getDelayBeforeFirstReelStopping(), 1.5f);  // the game's
    EXPECT_FLOAT_EQ(regular.getDelayBetweenEachReelStopping(), 0.3f);  // the level's
    EXPECT_FLOAT_EQ(regular.getReelSettings().speed, 2000.0f);
    EXPECT_NE(dynamic_cast<engine::EaseSineOut*>(stopOf(regular.getReelSettings().stopEffect)), nullptr);

    // A level may switch the mechanic; the cascading pair then has its defaults.
    const SpinSettingsPerType cascading =
        parse(R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading"}})", game);
    expectDefaultCascading(cascading.getRegularSpinSettingsCascadingSpinMechanic());
}

TEST_F(SpinSettingsTest, ManagerFollowsTheFastSpinOptionAndTheMechanic) {
    SpinSettingsManager manager;
    // A manager that was given nothing already answers with the regular defaults, so it can be
    // read before a level's settings arrive.
    EXPECT_FALSE(manager.isCascadingSpin());
    EXPECT_FLOAT_EQ(manager.getDelayBeforeFirstReelStopping(), 2.0f);
    manager.setSpinSettingsPerType(parse(R"("SpinSettingsPerType": {
        "RegularSpinSettings": {"DelayBetweenEachReelStopping": 0.4},
        "FastSpinSettings": {"DelayBetweenEachReelStopping": 0.1, "DelayBetweenEachReelFastStopping": 0.05}})"));
    EXPECT_FLOAT_EQ(manager.getDelayBetweenEachReelStopping(), 0.4f);
    // Goes through the interface once, to show that code holding just ISetIsFastSpin changes the
    // same flag the getters use.
    static_cast<ISetIsFastSpin&>(manager).setIsFastSpin(true);
    // The set is chosen at the time of the call: the same getter gives 0.4, then 0.1, then 0.4
    // again as the flag changes, with no new settings passed in.
    EXPECT_FLOAT_EQ(manager.getDelayBetweenEachReelStopping(), 0.1f);
    EXPECT_FLOAT_EQ(manager.getDelayBetweenEachReelFastStopping(), 0.05f);
    manager.setIsFastSpin(false);
    EXPECT_FLOAT_EQ(manager.getDelayBetweenEachReelStopping(), 0.4f);
    expectViolation([&] { manager.getDelayBetweenEachReelSpinning(); },
                    "When calling this function SpinMechanic should be Cascading.");

    // Set before the settings are swapped, so the 0.7 below proves that the flag survives and
    // still selects the fast set; the regular set would answer 2.0.
    manager.setIsFastSpin(true);
    manager.setSpinSettingsPerType(parse(R"("SpinSettingsPerType": {"Default": {"SpinMechanic": "Cascading",
        "FastSpinSettings": {"DelayBetweenEachReelSpinning": 0.7}}})"));
    EXPECT_TRUE(manager.isFastSpin());  // a new level keeps the player's option
    EXPECT_TRUE(manager.isCascadingSpin());
    EXPECT_FLOAT_EQ(manager.getDelayBetweenEachReelSpinning(), 0.7f);
    expectViolation([&] { manager.getDelayBeforeFirstReelStopping(); },
                    "When calling this function SpinMechanic should be Regular.");
    // The getter for the whole set follows the same mechanic rule as the getters for single
    // values.
    expectViolation([&] { manager.getCurrentSpinSettingsRegularSpinMechanic(); },
                    "When calling this function SpinMechanic should be Regular.");
}

TEST_F(SpinSettingsTest, SetterRulesMatchTheParsers) {
    SpinSettingsRegularSpinMechanic regular;
    // Called without any JSON, so settings built in code are held to the same limits as parsed
    // ones.
    expectViolation([&] { regular.setDelayBeforeFirstReelStopping(0.0f); }, "Delay  needs to be greater than 0.");
    SpinSettingsCascadingSpinMechanic cascading;
    expectViolation([&] { cascading.setDelayBetweenEachReelSpinning(-1.0f); }, "Delay  needs to be greater than 0.");
    // The refused -1.0 must not have been stored, so the setter has to check before it assigns.
    EXPECT_FLOAT_EQ(cascading.getDelayBetweenEachReelSpinning(), 2.0f);
}

}  // namespace
