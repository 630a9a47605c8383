/*
 * Checks the settings a meter is built from: the tile configs with their fallback, the event names
 * made per meter, and the sound paths made from the meter's name. The config and name tests work
 * on plain values and need no scene. The sound tests use the popup fixture, whose harness records
 * audio calls, and read back which files were opened. A sound manager needs its meter name before
 * it can form a path or play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../commonui/PopupTestSupport.h"
#include "engine/testing/ContractAssertions.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterSoundManager.h"

namespace {

using engine::testing::expectViolation;

// Used for both ways to the default, an empty set and the default constructor, so that they are
// held to the same values. The flow sound's name is part of a file name and has to match it letter
// for letter.
void expectDefaultTileConfig(const MeterTileConfig& config) {
    EXPECT_EQ(config.name, "Meter");
    EXPECT_EQ(config.flowParticleNodeName, "flowParticleAnimation");
    EXPECT_EQ(config.flowExplosionParticleNodeName, "flowExplosionParticle");
    EXPECT_EQ(config.flowParticleRelativeStartPosition, engine::Vec2(0, 0));
    EXPECT_EQ(config.flowSoundName, "MeeterSystem_Flow_Sound");
}

TEST(MeterConfigDataTest, WithoutTileConfigsTheDefaultConfigServesEveryTile) {
    const MeterConfigData fromEmpty(true, {});
    EXPECT_TRUE(fromEmpty.getShowMeterActivateButton());
    ASSERT_EQ(fromEmpty.getMeterTileConfigSet().size(), 1u);
    expectDefaultTileConfig(*fromEmpty.getMeterTileConfigSet().begin());

    const MeterConfigData byDefault;
    EXPECT_FALSE(byDefault.getShowMeterActivateButton());
    ASSERT_EQ(byDefault.getMeterTileConfigSet().size(), 1u);
    expectDefaultTileConfig(*byDefault.getMeterTileConfigSet().begin());
}

TEST(MeterConfigDataTest, GivenTileConfigsAreKeptAsTheyAreWithoutTheDefault) {
    const MeterConfigData data(false, {MeterTileConfig("Coin", "coinFlow", "coinBurst", {1, -1}, ""),
                                       MeterTileConfig("Bell", "bellFlow", "bellBurst", {0, 0}, "Bell_Sound")});
    std::vector<std::string> names;
    for (const MeterTileConfig& config : data.getMeterTileConfigSet()) {
        names.push_back(config.name);
    }
    // The set yields Bell before Coin although Coin was given first, so code that walks the
    // configs can't count on the order they were given in.
    EXPECT_EQ(names, (std::vector<std::string>{"Bell", "Coin"}));
}

TEST(MeterEventNameProviderTest, EachMeterHasItsOwnCopyOfAnEvent) {
    // The name is the meter, an underscore and the event. The prefix keeps one meter's events away
    // from the listeners of another on the shared dispatcher.
    EXPECT_EQ(MeterEventNameProvider::getMeterEventName("Gauge", "METER_ON_SPIN_START_EVENT"),
              "Gauge_METER_ON_SPIN_START_EVENT");
    EXPECT_NE(MeterEventNameProvider::getMeterEventName("Gauge", MeterEvents::kOnSpinStart),
              MeterEventNameProvider::getMeterEventName("Dial", MeterEvents::kOnSpinStart));
}

class MeterSoundManagerTest : public commonuitest::PopupTest {
protected:
    // Keeps the file of an "open" call and skips other operations, in call order, so further calls
    // on the same sound add nothing.
    std::vector<std::string> filesPlayed() {
        std::vector<std::string> files;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == "open") {
                files.push_back(call.file);
            }
        }
        return files;
    }
    static bool endsWith(const std::string& text, const std::string& tail) {
        // The sizes are compared first because the subtraction is unsigned: with a tail longer
        // than the text it would wrap around, and compare would throw.
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
};

TEST_F(MeterSoundManagerTest, EverySoundComesFromTheFolderOfItsMeter) {
    MeterSoundManager sounds;
    sounds.setMeterName("Gauge");
    // The path has neither the "sfx/" in front nor the ".ogg" behind; both appear in the files
    // opened below.
    EXPECT_EQ(sounds.getSoundPath("MeeterSystem_MeterFullLight_Sound"),
              "MeterSounds/Gauge/MeeterSystem_MeterFullLight_Sound");

    sounds.playMeterEmptySound();
    sounds.playMeterActivateSound();
    sounds.playMeterSectionFullSound();
    sounds.playMeterFullSound();
    sounds.playMeterSoundByName("MeeterSystem_Flow_Sound");
    const std::vector<std::string> files = filesPlayed();
    const std::vector<std::string> expected{"MeeterSystem_MeterEmpty_Sound", "MeeterSystem_ButtonActivate_Sound",
                                            "MeeterSystem_SectionFullLight_Sound",
                                            "MeeterSystem_MeterFullLight_Sound", "MeeterSystem_Flow_Sound"};
    // This has to stop the test on a mismatch, as the loop indexes files by the size of expected.
    ASSERT_EQ(files.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(endsWith(files[i], "sfx/MeterSounds/Gauge/" + expected[i] + ".ogg")) << files[i];
    }
}

TEST_F(MeterSoundManagerTest, ASoundWithoutAFilePlaysNothing) {
    MeterSoundManager sounds;
    sounds.setMeterName("Dial");  // no folder of its own
    sounds.playMeterFullSound();
    EXPECT_TRUE(filesPlayed().empty());
}

TEST_F(MeterSoundManagerTest, ACopyKeepsTheMeterNameItHadWhenCopied) {
    MeterSoundManager shared;
    shared.setMeterName("Gauge");
    // A copy holds its own name, so a manager shared by several meters can be renamed for the next
    // one without moving the sounds of the one before.
    const MeterSoundManager copy = shared;
    shared.setMeterName("Dial");
    EXPECT_EQ(copy.getSoundPath("x"), "MeterSounds/Gauge/x");
    EXPECT_EQ(shared.getSoundPath("x"), "MeterSounds/Dial/x");
}

TEST_F(MeterSoundManagerTest, AMeterNameIsRequiredToSetAndToPlay) {
    MeterSoundManager sounds;
    // A fresh manager has no name. Asking for a path and playing are both refused, instead of
    // using a folder without a name.
    expectViolation([&] { sounds.getSoundPath("x"); }, "Meter name should be set");
    expectViolation([&] { sounds.playMeterFullSound(); }, "Meter name should be set");
    expectViolation([&] { sounds.setMeterName(""); }, "Correct meter name should be set");
}

}  // namespace
