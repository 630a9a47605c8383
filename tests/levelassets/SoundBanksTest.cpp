/*
 * Parses small "Sounds" sections with the level assets parser and checks the SoundsBank values
 * that come out. Each test writes just the JSON it is about: banksOf wraps it into a whole
 * document and returns the banks by game mode, and defaultBank narrows that to the single
 * "Default" bank. Between them the tests fix what is merged, what is dropped as a duplicate, what
 * an absent key leaves behind and which input stops the load.
 */
#include <string>
#include <vector>

#include "LevelAssetsParserSupport.h"

namespace {

// The text is pasted unquoted after the key, so callers hand over a complete JSON value, here an
// array of objects that map game mode names to banks.
std::map<std::string, SoundsBank> banksOf(const std::string& sounds) {
    return parseAssets(withTileViews(R"("Sounds": )" + sounds)).gameModeNameToSoundsBank;
}

// Takes the inside of the bank object without its braces. The size is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value; the fallback to an empty bank then
// keeps at() from throwing when "Default" is missing.
SoundsBank defaultBank(const std::string& subKeys) {
    const std::map<std::string, SoundsBank> banks = banksOf(R"([{"Default": {)" + subKeys + "}}]");
    EXPECT_EQ(banks.size(), 1u);
    return banks.count("Default") != 0 ? banks.at("Default") : SoundsBank();
}

TEST_F(ContractTest, AnEmptyBankIsABankWithNothingSet) {
    const std::map<std::string, SoundsBank> banks = banksOf(R"([{"Default": {}}])");
    ASSERT_EQ(banks.size(), 1u);
    const SoundsBank& bank = banks.at("Default");
    EXPECT_TRUE(bank.lineWinSounds.empty());
    EXPECT_EQ(bank.reelSoundNames.reelStop, "");
    EXPECT_TRUE(bank.tileSoundNames.symbolAnimationsSfx.empty());
    EXPECT_TRUE(bank.spinMusicData.tracks.empty());
}

TEST_F(ContractTest, ASecondBankOfANameIsDroppedWhole) {
    const std::map<std::string, SoundsBank> banks =
        banksOf(R"([{"Default": {"reel_stop": "a"}}, {"Default": {"reel_stop": "b", "reel_nudge": "n"}}])");
    ASSERT_EQ(banks.size(), 1u);
    EXPECT_EQ(banks.at("Default").reelSoundNames.reelStop, "a");
    // The first bank has no nudge sound, yet the "n" of the second is not taken over: a repeated
    // name is not merged field by field.
    EXPECT_EQ(banks.at("Default").reelSoundNames.reelNudge, "");
}

TEST_F(ContractTest, BanksSpreadOverElementsEqualBanksInOneElement) {
    const std::map<std::string, SoundsBank> spread =
        banksOf(R"([{"Default": {"reel_stop": "a"}}, {"FreeSpins": {"reel_stop": "b"}}])");
    const std::map<std::string, SoundsBank> together =
        banksOf(R"([{"Default": {"reel_stop": "a"}, "FreeSpins": {"reel_stop": "b"}}])");
    // Both sizes are asserted before the loop, since at() throws for a name that is not in the
    // map.
    ASSERT_EQ(spread.size(), 2u);
    ASSERT_EQ(together.size(), 2u);
    for (const char* name : {"Default", "FreeSpins"}) {
        EXPECT_EQ(spread.at(name).reelSoundNames.reelStop, together.at(name).reelSoundNames.reelStop);
    }
    EXPECT_EQ(together.at("FreeSpins").reelSoundNames.reelStop, "b");
}

TEST_F(ContractTest, LineWinsTakeOneNameOrAnArrayOfUpToTen) {
    // The closing bracket is left off on purpose, so the same ten names can be closed as they are
    // or extended with an eleventh.
    const std::string ten = R"(["1", "2", "3", "4", "5", "6", "7", "8", "9", "10")";
    EXPECT_EQ(defaultBank(R"("line_wins": "w")").lineWinSounds, std::vector<std::string>{"w"});
    EXPECT_EQ(defaultBank(R"("line_wins": )" + ten + "]").lineWinSounds.size(), 10u);
    EXPECT_EQ(defaultBank(R"("line_wins": )" + ten + "]").lineWinSounds.back(), "10");
    EXPECT_TRUE(defaultBank(R"("line_wins": [])").lineWinSounds.empty());
    expectViolation([&] { defaultBank(R"("line_wins": )" + ten + R"(, "11"])"); },
                    "Currently supported up to 10 win line sounds");
    // A line win may be a string or an array, so a number is turned down with a message of its own
    // and not the "should be a string" of the single-name keys.
    expectViolation([&] { defaultBank(R"("line_wins": 5)"); }, "Value for sound file must be type of string");
}

TEST_F(ContractTest, EverySingleSoundSubKeyFillsItsOwnField) {
    // Eight different letters are used so that two swapped fields would show up.
    const SoundsBank bank = defaultBank(R"("spin_button_pressed": "a", "spin_button_auto": "b", "reel_stop": "c",
        "special_reel_stop": "d", "reel_nudge": "e", "congratulationPopUpSound": "f", "freeSpinPopUpSound": "g",
        "bonusPopUpSound": "h")");
    EXPECT_EQ(bank.spinButtonSoundNames.spinButtonPressed, "a");
    EXPECT_EQ(bank.spinButtonSoundNames.spinButtonAuto, "b");
    EXPECT_EQ(bank.reelSoundNames.reelStop, "c");
    EXPECT_EQ(bank.reelSoundNames.specialReelStop, "d");
    EXPECT_EQ(bank.reelSoundNames.reelNudge, "e");
    EXPECT_EQ(bank.popupSoundNames.congratulationPopUp, "f");
    EXPECT_EQ(bank.popupSoundNames.freeSpinPopUp, "g");
    EXPECT_EQ(bank.popupSoundNames.bonusPopUp, "h");
    expectViolation([&] { defaultBank(R"("reel_stop": 1)"); }, "JSON: reel_stop should be a string");
}

TEST_F(ContractTest, ARepeatedTileIdKeepsItsFirstSound) {
    const SoundsBank bank = defaultBank(R"(
        "symbol_animation_sounds": [{"id": 3, "sfx": "first"}, {"id": 3, "sfx": "second"}, {"id": 4, "sfx": "four"}],
        "symbol_expansion_sounds": [{"id": 3, "sfx": "grow"}],
        "triggers": [{"id": 5, "sfx": "trigger"}, {"id": 5, "sfx": "again"}])");
    // Whole maps are compared, so the repeated id 3 may neither replace "first" nor add an entry,
    // while id 4 after it is still read.
    EXPECT_EQ(bank.tileSoundNames.symbolAnimationsSfx, (TileIdToSfxName{{3, "first"}, {4, "four"}}));
    EXPECT_EQ(bank.tileSoundNames.symbolExpansionSfx, (TileIdToSfxName{{3, "grow"}}));
    EXPECT_EQ(bank.tileSoundNames.triggersSfx, (TileIdToSfxName{{5, "trigger"}}));
    expectViolation([&] { defaultBank(R"("triggers": [{"sfx": "a"}])"); }, "JSON: missing member \"id\"");
}

TEST_F(ContractTest, ReelSpinWithoutAResidualKeepsTheMusicsOwn) {
    const SoundsBank empty = defaultBank(R"("reel_spin": {})");
    // -1 means that the bank sets no residual. It has to differ from 0, which a bank may set
    // explicitly and which must come through as 0.
    EXPECT_EQ(empty.spinMusicData.residual, -1);
    EXPECT_EQ(empty.spinMusicData.continuation, "");
    EXPECT_EQ(empty.spinMusicData.sequence, "");
    EXPECT_TRUE(empty.spinMusicData.tracks.empty());
    EXPECT_EQ(defaultBank(R"("reel_spin": {"residual": 0})").spinMusicData.residual, 0);
    // Tracks keep their order and their duplicates, unlike the tile sounds, where a repeated id is
    // dropped.
    EXPECT_EQ(defaultBank(R"("reel_spin": {"tracks": ["b", "a", "b"]})").spinMusicData.tracks,
              (std::vector<std::string>{"b", "a", "b"}));
    expectViolation([&] { defaultBank(R"("reel_spin": {"tracks": "a"})"); }, "JSON: tracks should be an array");
}

TEST_F(ContractTest, ASubKeyWithoutAReaderFailsTheWholeLoad) {
    // Keys must match exactly: one letter too many, a key nobody reads and a wrong capital each
    // stop the load and are not skipped.
    for (const char* subKey : {R"("reel_stops": "a")", R"("TensionSequence": "t")", R"("Line_wins": "w")"}) {
        SCOPED_TRACE(subKey);
        expectViolation([&] { defaultBank(subKey); }, "Map does not contain appropriate sound parser");
    }
}

}  // namespace
