/*
 * Reads level animation sounds and animation data objects from JSON and checks which names are
 * kept, which input is refused with which message, and what a refused read leaves behind. Most
 * tests go through one of two helpers that parse a text and hand back the result. The test of a
 * refused section drives the parser on data it holds itself, because it has to look at the storage
 * after the failure. Sounds are looked up by a type name and an animation id, and an animation
 * without a sound gives an empty string instead of a violation.
 */
#include <string>
#include <vector>

#include "LevelAssetsTestSupport.h"
#include "level/parser/SettingsRule.h"
#include "levelassets/AnimationDataParser.h"
#include "levelassets/LevelAnimationSoundsParser.h"
#include "levelassets/LevelAssetsData.h"

namespace {

using Sounds = LevelAnimationSounds;

// The storage read from a "LevelAnimationSounds" section text.
LevelAnimationSoundsStorage readSounds(const std::string& section) {
    rapidjson::Document document = parseJson(section);
    // The parser writes into the data it was built with and returns nothing, so each call starts
    // from new data. A type left over from an earlier section would count as a duplicate.
    LevelAssetsData data;
    LevelAnimationSoundsParser(data).parseLevelAnimationSounds(document);
    return data.levelAnimationSoundsStorage;
}

AnimationData readAnimationData(const std::string& object) {
    rapidjson::Document document = parseJson(object);
    return AnimationDataParser().parse(document);
}

TEST_F(ContractTest, LevelAnimationSoundsKeepTheRecognisedNamesOfEachType) {
    // The unknown name under "PerReel" is skipped without a violation only because
    // "reelStopAnimation" beside it is recognised. An element with no recognised name at all is
    // refused, as the broken sections below show.
    const LevelAnimationSoundsStorage storage = readSounds(R"([
        {"AnimationsType": "PerReel", "AnimationSoundNames": {"reelStopAnimation": "stopSfx", "levelOpenAnimation": "x"}},
        {"AnimationsType": "Common", "AnimationSoundNames": {"levelOpenAnimation": "openSfx", "randomAnimation": ""}}
    ])");
    EXPECT_EQ(storage.getAnimstionSoundFileName("PerReel", Sounds::PerReel::reelStopAnimation), "stopSfx");
    // A common name under "PerReel" is not one of its animations.
    EXPECT_EQ(storage.getAnimstionSoundFileName("PerReel", Sounds::Common::levelOpenAnimation), "");
    EXPECT_EQ(storage.getAnimstionSoundFileName("Common", Sounds::Common::levelOpenAnimation), "openSfx");
    // Two different inputs give the same empty answer: "randomAnimation" is configured with an
    // empty name, while "triggerAnimation" does not appear in the section.
    EXPECT_EQ(storage.getAnimstionSoundFileName("Common", Sounds::Common::randomAnimation), "");
    EXPECT_EQ(storage.getAnimstionSoundFileName("Common", Sounds::Common::triggerAnimation), "");
}

TEST_F(ContractTest, AnUnconfiguredTypeHasNoSounds) {
    const LevelAnimationSoundsStorage storage =
        readSounds(R"([{"AnimationsType": "PerReel", "AnimationSoundNames": {"winAnimation": "winSfx"}}])");
    // The first storage holds another type, the second holds none; neither lookup is a violation.
    EXPECT_EQ(storage.getAnimstionSoundFileName("Common", Sounds::Common::levelOpenAnimation), "");
    EXPECT_EQ(LevelAnimationSoundsStorage().getAnimstionSoundFileName("PerReel", Sounds::PerReel::winAnimation), "");
}

TEST_F(ContractTest, BrokenLevelAnimationSoundsStopTheRead) {
    struct Case {
        const char* section;
        const char* message;
    };
    // Type names are matched with their case, so "common" is refused. The duplicate case lists two
    // different animations under "PerReel", which shows that the type alone must be unique.
    const std::vector<Case> cases = {
        {R"([{"AnimationsType": "common", "AnimationSoundNames": {"levelOpenAnimation": "s"}}])",
         "Animations Type isn't valid"},
        // "winAnimation" belongs to the per-reel animations.
        {R"([{"AnimationsType": "Common", "AnimationSoundNames": {"winAnimation": "s"}}])",
         "Animation sound names is empty"},
        {R"([{"AnimationsType": "PerReel", "AnimationSoundNames": {"idleAnimation": "a"}},
             {"AnimationsType": "PerReel", "AnimationSoundNames": {"winAnimation": "b"}}])",
         "Animation type duplicated"},
        {R"([{"AnimationSoundNames": {"idleAnimation": "a"}}])", "Level animation should have AnimationsType"},
        {R"([{"AnimationsType": "PerReel"}])", "Level animation should have AnimationsSoundNames"},
        {R"([{"AnimationsType": 1, "AnimationSoundNames": {}}])", "JSON: AnimationsType should be a string"},
        {R"([{"AnimationsType": "PerReel", "AnimationSoundNames": {"idleAnimation": 5}}])",
         "JSON: idleAnimation should be a string"},
        {R"([{"AnimationsType": "PerReel", "AnimationSoundNames": []}])",
         "JSON: AnimationSoundNames should be an object"},
        {R"({"AnimationsType": "PerReel"})", "JSON: LevelAnimationSounds should be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        expectViolation([&] { readSounds(c.section); }, c.message);
    }
}

TEST_F(ContractTest, ARefusedSectionLeavesTheStorageAsItWas) {
    LevelAssetsData data;
    // "Common" is filled beforehand with the same animation that the section sets, so both a lost
    // old sound and an overwritten one would show.
    data.levelAnimationSoundsStorage.setLevelAnimation("Common", {{Sounds::Common::randomAnimation, "old"}});
    // Each element is well formed; the read stops because the storage already holds "Common". The
    // new "PerReel" comes first, so storing element by element would leave "idleSfx" behind.
    rapidjson::Document document = parseJson(R"([
        {"AnimationsType": "PerReel", "AnimationSoundNames": {"idleAnimation": "idleSfx"}},
        {"AnimationsType": "Common", "AnimationSoundNames": {"randomAnimation": "new"}}
    ])");
    {
        // A downloaded file is checked inside a validation scope: the rule throws there whatever
        // handler is installed.
        engine::setAssertionHandler({});
        // Lives in an inner block so that the validation scope has ended before a handler is
        // installed again.
        const ScopedSettingsValidation validation;
        EXPECT_THROW(LevelAnimationSoundsParser(data).parseLevelAnimationSounds(document), engine::ContractViolation);
    }
    // Replaces the empty handler set above.
    engine::installThrowingAssertionHandler();
    // Nothing of the first element was stored although it was valid: a section is taken whole or
    // not at all.
    EXPECT_EQ(data.levelAnimationSoundsStorage.getAnimstionSoundFileName("PerReel", Sounds::PerReel::idleAnimation), "");
    EXPECT_EQ(data.levelAnimationSoundsStorage.getAnimstionSoundFileName("Common", Sounds::Common::randomAnimation),
              "old");
}

TEST_F(ContractTest, AnimationDataObjectNeedsTwoNonEmptyNames) {
    // "Duration" is not one of the two names, and an extra member does not stop the read.
    const AnimationData data = readAnimationData(R"({"Animation": "pop", "Sound": "popSfx", "Duration": 1})");
    EXPECT_EQ(data.getAnimationName(), "pop");
    EXPECT_EQ(data.getSoundName(), "popSfx");
    EXPECT_TRUE(data.isConfigured());

    struct Case {
        const char* object;
        const char* message;
    };
    // With both names empty the violation is about the animation, so that one is tested before the
    // sound.
    const std::vector<Case> cases = {
        {R"({"Sound": "s"})", "Animation should be defined"},
        {R"({"Animation": 1, "Sound": "s"})", "Value for animation file must be type of string"},
        {R"({"Animation": "a"})", "Sound should be defined"},
        {R"({"Animation": "a", "Sound": 5})", "Value for sound file must be type of string"},
        {R"({"Animation": "", "Sound": ""})", "!animationName.empty()"},
        {R"({"Animation": "a", "Sound": ""})", "!soundName.empty()"},
        {R"(["Animation", "Sound"])", "JSON: an object holding \"Animation\" is expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        expectViolation([&] { readAnimationData(c.object); }, c.message);
    }
}

TEST_F(ContractTest, ADefaultAnimationDataIsNotConfiguredAndHasNoNamesToRead) {
    const AnimationData data;
    EXPECT_FALSE(data.isConfigured());
    // The getters refuse to hand out an empty name, so a caller must ask isConfigured() before
    // reading either of them.
    expectViolation([&] { data.getAnimationName(); }, "!m_animationName.empty()");
    expectViolation([&] { data.getSoundName(); }, "!m_soundName.empty()");
}

}  // namespace
