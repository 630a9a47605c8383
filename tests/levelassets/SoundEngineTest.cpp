/*
 * Checks which sound names SoundEngine has in force for each game mode, and what it plays,
 * preloads and stops. The layering tests run a real game-mode manager whose change event reaches
 * the engine, while other tests call onGameModeChanged directly. A level's sounds are loaded
 * before its mode is entered, because the names are put together at the mode change. Playback is
 * judged from the recorded audio calls, read through played() and callsOf(). The last group loads
 * the bundled resources to confirm that the names used there have files.
 */
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SoundEngineTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelParser.h"
#include "levelassets/ReelSpinMusic.h"
#include "spin/random/RandomNumberGenerator.h"
#include "spin/transitions/TriggerTransition.h"

namespace {

using Names = std::vector<std::string>;

// Sample level 1's definition (modes "Default" and "FreeSpins") run by the real game-mode
// manager, which posts "GAME_MODE_CHANGED_EVENT" on every change.
class GameModes {
public:
    GameModes() {
        parser.parseLevelDataFromText(engine::FileUtils::getInstance()->readText(
            std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelConfig.json"));
        level = parser.getLevelData();
        // The manager is given the address of a member, so a GameModes object must stay where it
        // was built. The fixture therefore constructs it in place with emplace().
        manager.setLevelData(&level, nullptr);
    }
    // Into "FreeSpins" by a pending transition; back to "Default" when its last free spin ends.
    void switchTo(const std::string& gameMode) {
        if (gameMode == "FreeSpins") {
            TriggerTransition transition;
            transition.priority = 1;
            transition.tileId = 1;
            transition.gameMode = manager.createGameModeWithDefaultGameModeProperties(gameMode);
            transition.transitionType = TransitionType::Direct;
            manager.getPendingTriggerTransitionContainer().getCurrentPendingTriggerTranstions().insert(transition);
        } else {
            // This branch relies on a free-spin mode being active, since it dereferences that
            // mode's counter. The tests here enter "FreeSpins" before they ask for "Default".
            manager.getActiveFreeSpinCountProperty()->setValue(1);
        }
        manager.processNextTriggerTransition(false);
        // A failing ASSERT leaves only this function; the calling test carries on, so its later
        // checks may fail as a result.
        ASSERT_EQ(manager.getActiveTransitionGameMode()->getName(), gameMode);
    }

    // The order of the members matters: the parser is constructed with a reference to
    // bonusGameParser, and the manager, declared last, is destroyed before the level it points to.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelData level;
    GameModeManager manager;
};

class SoundEngineLayeringTest : public SoundEngineTest {
protected:
    // Loads a level whose "Sounds" section is `sounds` ("" for none) and opens it in "Default".
    void open(const std::string& sounds) {
        // Loading comes first because building GameModes already opens "Default": tests read that
        // mode's names right after open(), without any switch.
        loadLevel(sounds.empty() ? std::string() : R"("Sounds": )" + sounds);
        modes.emplace();
    }

    // Optional, so that the manager can be built after the level's sounds are loaded and be
    // discarded between the cases of one test.
    std::optional<GameModes> modes;
};

TEST_F(SoundEngineLayeringTest, WithoutSoundsEveryGameModeUsesTheBuiltInNames) {
    open("");
    // "FreeSpins" comes first because the level opens in "Default"; the second round then checks
    // the way back.
    for (const char* gameMode : {"FreeSpins", "Default"}) {
        SCOPED_TRACE(gameMode);
        modes->switchTo(gameMode);
        EXPECT_EQ(soundEngine.getReelSoundNames().reelStop, "reel-stop");
        EXPECT_EQ(soundEngine.getReelSoundNames().specialReelStop, "scatter1");
        // The nudge sound is the one reel name without a built-in value, so it stays empty until a
        // bank sets it.
        EXPECT_EQ(soundEngine.getReelSoundNames().reelNudge, "");
        EXPECT_EQ(soundEngine.getSpinButtonSoundNames().spinButtonPressed, "fx-spin");
        EXPECT_EQ(soundEngine.getSpinButtonSoundNames().spinButtonAuto, "fx-spin-auto");
        EXPECT_EQ(soundEngine.getAutospinStartSfx(), "NewHUD_Autospin_Sound");
        EXPECT_EQ(soundEngine.getLineWinsSfx(), Names{"fx-win2"});
        EXPECT_EQ(soundEngine.getPopupSoundNames().congratulationPopUp, "Congratulations_PopUp_Sound");
        EXPECT_EQ(soundEngine.getPopupSoundNames().freeSpinPopUp, "FreeSpins_PopUp_Sound");
        EXPECT_EQ(soundEngine.getPopupSoundNames().bonusPopUp, "BonusGame_PopUp_Sound");
        EXPECT_EQ(soundEngine.getTensionSequenceStartSfx(), "fx-tension-sequence-start");
        EXPECT_EQ(soundEngine.getTensionSequenceFinishSfx(), "fx-tension-sequence-finish");
        EXPECT_EQ(soundEngine.getExpandingSingleSfx(), "fx-expanding-single");
        EXPECT_EQ(soundEngine.getTapTileStartSfx(), "Tap_A_Tile_For_Bonus_Start_Sound");
        const ReelSpinMusic* music = soundEngine.getReelSpinMusic();
        EXPECT_EQ(music->getTracks(), Names{"reelspin2.ogg"});
        EXPECT_EQ(music->getContinuation(), ReelSpinMusic::Continue);
        EXPECT_EQ(music->getSequence(), ReelSpinMusic::InOrder);
        EXPECT_EQ(music->getResidual(), 2000);
    }
}

// Each game mode sounds like the built-ins, overlaid by "Default", overlaid by its own bank;
// plain names override, tile sounds keep the first bank that names the tile.
TEST_F(SoundEngineLayeringTest, GameModeBanksOverlayTheDefaultBankOnEveryChange) {
    struct Case {
        const char* what;
        const char* sounds;
        std::map<std::string, std::string> expected;  // game mode, in switching order -> reel stop
    };
    const Case cases[] = {
        {"the mode's reel stop wins over Default's, and Default's comes back",
         R"([{"Default": {"reel_stop": "Sound_A"}}, {"FreeSpins": {"reel_stop": "Sound_B"}}])",
         {{"FreeSpins", "Sound_B"}, {"Default", "Sound_A"}}},
        {"a name without a file leaves the previous one",
         R"([{"Default": {"reel_stop": "Sound_A"}}, {"FreeSpins": {"reel_stop": "No_Such_Sound"}}])",
         {{"FreeSpins", "Sound_A"}, {"Default", "Sound_A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.sounds);
        // The Default bank must already count before any switch, since no mode change has been
        // asked for yet.
        EXPECT_EQ(soundEngine.getReelSoundNames().reelStop, c.expected.at("Default")) << "opened in Default";
        for (const char* gameMode : {"FreeSpins", "Default"}) {
            modes->switchTo(gameMode);
            // In the second case "FreeSpins" names No_Such_Sound, which has no file. The overlay
            // skips it, and the Sound_A laid down by the Default bank remains.
            EXPECT_EQ(soundEngine.getReelSoundNames().reelStop, c.expected.at(gameMode)) << gameMode;
        }
        // Drops this case's manager before the next case loads other sounds.
        modes.reset();
    }
}

TEST_F(SoundEngineLayeringTest, ATileNamedByDefaultKeepsItsDefaultSoundInEveryMode) {
    open(R"([{"Default": {"symbol_animation_sounds": [{"id": 3, "sfx": "Sound_A"}]}},
             {"FreeSpins": {"symbol_animation_sounds": [{"id": 3, "sfx": "Sound_B"}, {"id": 4, "sfx": "Sound_C"}]}}])");
    // Default's bank is laid down before the mode's own, and the first name of a tile stays. Tile
    // 3 therefore keeps Sound_A over Sound_B, while tile 4, named only by "FreeSpins", gets
    // Sound_C.
    modes->switchTo("FreeSpins");
    EXPECT_EQ(soundEngine.getTileSoundNames().getSymbolAnimationSfxNameByTileId(3), "Sound_A");
    EXPECT_EQ(soundEngine.getTileSoundNames().getSymbolAnimationSfxNameByTileId(4), "Sound_C");
    modes->switchTo("Default");
    // Tile names are built afresh at each change, so nothing of the previous mode is left. The
    // has-question is used because the getter treats an unknown tile as a violation.
    EXPECT_FALSE(soundEngine.getTileSoundNames().hasSymbolAnymationSfx(4)) << "the free-spin tile sound is gone";
}

// Only banks set the nudge sound, and the defaults do not reset it.
TEST_F(SoundEngineLayeringTest, ANudgeSoundSetByOneModeSurvivesSwitching) {
    open(R"([{"FreeSpins": {"reel_nudge": "Sound_C"}}])");
    EXPECT_EQ(soundEngine.getReelSoundNames().reelNudge, "");
    modes->switchTo("FreeSpins");
    modes->switchTo("Default");
    // This level has no Default bank, so nothing replaces Sound_C on the way back, and the
    // built-in layer has no nudge sound to put in its place.
    EXPECT_EQ(soundEngine.getReelSoundNames().reelNudge, "Sound_C");
}

TEST_F(SoundEngineLayeringTest, LineWinsKeepTheirFilesAndOtherwiseThePreviousList) {
    open(R"([{"Default": {"line_wins": ["Line_Win_1", "Missing_Win", "Line_Win_2"]}},
             {"FreeSpins": {"line_wins": ["Missing_Win", "Missing_Win_2"]}}])");
    // Missing_Win has no file and is filtered out; the other two keep their order.
    EXPECT_EQ(soundEngine.getLineWinsSfx(), (Names{"Line_Win_1", "Line_Win_2"}));
    modes->switchTo("FreeSpins");
    // Both names of the free-spin bank lack a file, so filtering leaves nothing. An empty result
    // does not replace the list, and Default's two names stay.
    EXPECT_EQ(soundEngine.getLineWinsSfx(), (Names{"Line_Win_1", "Line_Win_2"}));
}

// The engine listens at fixed priority 1: a listener at 2 already reads the new names, one at
// -1 still the old ones.
TEST_F(SoundEngineLayeringTest, ListenersAfterTheEngineReadTheNewModesNames) {
    open(R"([{"FreeSpins": {"reel_stop": "Sound_B"}}])");
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<std::string> seen;
    // The priority is captured by value because the parameter is gone by the time the event
    // arrives. The list and the engine are reached by reference, so each entry records the name in
    // force at the moment of the call.
    auto listen = [&](int priority) {
        auto* listener = engine::CustomEventListener::create(
            GameModeManager::kGameModeChangedEvent,
            [&, priority](engine::CustomEvent*) {
                seen.push_back(std::to_string(priority) + " " + soundEngine.getReelSoundNames().reelStop);
            });
        dispatcher->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    };
    auto* before = listen(-1);
    auto* after = listen(2);
    modes->switchTo("FreeSpins");
    // The callbacks write to a local list, so they must be removed before the test returns and the
    // list is destroyed.
    dispatcher->removeEventListener(before);
    dispatcher->removeEventListener(after);
    // One event gives both entries: the listener at -1 runs before the engine has switched and
    // reads the built-in name, the one at 2 runs after it and reads the free-spin name.
    EXPECT_EQ(seen, (Names{"-1 reel-stop", "2 Sound_B"}));
}

class TileSoundsTest : public SoundEngineTest {
protected:
    TileSoundsTest() {
        loadLevel(R"("Sounds": [{"Default": {"triggers": [{"id": 7, "sfx": "Sound_A"}],
                                              "symbol_expansion_sounds": [{"id": 5, "sfx": "Sound_B"}],
                                              "symbol_animation_sounds": [{"id": 2, "sfx": "Sound_C"}]}}])");
        // No manager is used here; the direct call puts the Default bank in force. The record is
        // then cleared so that the tests count only the sounds they start themselves.
        soundEngine.onGameModeChanged("Default");
        audio().clear();
    }
};

TEST_F(TileSoundsTest, TileSoundsPlayOnlyForTheirExactTileId) {
    struct Case {
        const char* what;
        std::function<void()> play;
        Names expected;
    };
    // The id -1 has a built-in trigger sound but no built-in animation sound, so it is heard in
    // the first case and silent in the last. Tile 3 has no trigger sound at all, and playing it is
    // silently ignored, not a violation.
    const Case cases[] = {
        {"trigger of -1", [&] { soundEngine.playTriggerSfx(-1); }, {"fx-congratulation"}},
        {"trigger of a configured tile", [&] { soundEngine.playTriggerSfx(7); }, {"Sound_A"}},
        {"trigger of an ordinary tile", [&] { soundEngine.playTriggerSfx(3); }, {}},
        {"animation of a configured tile", [&] { soundEngine.playSymbolAnimationSfx(2); }, {"Sound_C"}},
        {"animation of -1", [&] { soundEngine.playSymbolAnimationSfx(-1); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record grows with every call, so it is emptied before each case.
        audio().clear();
        c.play();
        EXPECT_EQ(played(), c.expected);
    }
}

TEST_F(TileSoundsTest, AnExpansionPlaysTheGivenNameFirstThenTheTilesOwn) {
    // Tile 5 has Sound_B of its own, yet a given name goes first. With an empty name the tile's
    // own sound is used, and for -1 that is the built-in fx-expanding-wild.
    const int given = soundEngine.playExpansionSound(5, "Sound_A");
    EXPECT_NE(given, -1);
    const int own = soundEngine.playExpansionSound(5, "");
    EXPECT_NE(own, -1);
    EXPECT_NE(soundEngine.playExpansionSound(-1, ""), -1);
    EXPECT_EQ(played(), (Names{"Sound_A", "Sound_B", "fx-expanding-wild"}));
    // Tile 9 has no expansion sound, so there is nothing to fall back on and -1 reports that
    // nothing was started.
    EXPECT_EQ(soundEngine.playExpansionSound(9, ""), -1) << "nothing to play";
    EXPECT_EQ(soundEngine.getExpansionSound(9, ""), "");
    // Still the three sounds from above: the failed request added no call to the record.
    EXPECT_EQ(played().size(), 3u);
    EXPECT_EQ(soundEngine.playExpansionSound(9, "No_Such_Sound"), -1) << "a name without a file";
}

TEST_F(TileSoundsTest, AskingForASoundATileDoesNotHaveIsARule) {
    expectViolation([&] { soundEngine.getTileSoundNames().getTriggerSfxNameByTileId(3); },
                    "Sfx for tile id is not found");
    // With an empty map even -1 is not found. The lookup has no special case for it; -1 works
    // elsewhere only because the defaults add an entry for it.
    expectViolation([] { TileSoundNames::getSfxNameByTileId({}, -1); }, "Sfx for tile id is not found");
}

TEST(TileSoundNamesTest, TheFirstNameOfATileIdStays) {
    TileSoundNames names;
    // The defaults go in first and therefore win: the later insert for trigger -1 has no effect,
    // and fx-congratulation stays.
    names.setDefaults();
    names.insertTriggersSfx(-1, "other");
    names.insertSymbolAnimationsSfx(4, "first");
    names.insertSymbolAnimationsSfx(4, "second");
    TileSoundNames bank;
    bank.insertSymbolAnimationsSfx(4, "bank");
    bank.insertSymbolExpansionSfx(8, "bank expansion");
    // Appending follows the same rule as inserting. Tile 4 is already named and keeps "first",
    // while tile 8 is new and takes the bank's name.
    names.append(bank);
    EXPECT_EQ(names.getTriggerSfxNameByTileId(-1), "fx-congratulation");
    EXPECT_EQ(names.getSymbolAnimationSfxNameByTileId(4), "first");
    EXPECT_EQ(names.getSymbolExpansionSfxNameByTileId(8), "bank expansion");
    EXPECT_EQ(names.getSymbolExpansionSfxNameByTileId(-1), "fx-expanding-wild");
}

class LevelAnimationSoundsTest : public SoundEngineTest {
protected:
    // Gives one animation of each type a sound. "randomAnimation" gets none, so that a test can
    // ask for a missing one.
    LevelAnimationSoundsTest() {
        loadLevel(R"("LevelAnimationSounds": [
            {"AnimationsType": "Common", "AnimationSoundNames": {"levelOpenAnimation": "Anim_Open"}},
            {"AnimationsType": "PerReel", "AnimationSoundNames": {"idleAnimation": "Reel_Idle"}}])");
    }
};

TEST_F(LevelAnimationSoundsTest, AnimationSoundsPlayAsEffectOrLoopingMusicAndOnlyMusicStops) {
    soundEngine.playLevelAnimationSoundByName("Common", "levelOpenAnimation", false);
    soundEngine.playLevelAnimationSoundByName("PerReel", "idleAnimation", true);
    soundEngine.playLevelAnimationSoundByName("Common", "randomAnimation", true);
    // Three requests but two opened sounds. The size is asserted because the next lines index into
    // the list.
    ASSERT_EQ(callsOf("open").size(), 2u) << "an animation without a sound plays nothing";
    EXPECT_FALSE(callsOf("open")[0].loop);
    EXPECT_TRUE(callsOf("open")[1].loop);
    // The last argument decides the kind: false plays once and is kept among the effects, true
    // loops and is kept among the music.
    EXPECT_EQ(SoundsHandler::getSfxSounds().size(), 1u);
    EXPECT_EQ(SoundsHandler::getMusicSounds().size(), 1u);

    soundEngine.stopLevelAnimationSoundByName("Common", "levelOpenAnimation");
    soundEngine.stopLevelAnimationSoundByName("PerReel", "idleAnimation");
    // Two stops are requested but only the looping music receives one; the call for the effect has
    // no result.
    EXPECT_EQ(callsOf("stop").size(), 1u);
    EXPECT_EQ(baseName(callsOf("stop")[0].file), "Reel_Idle");
    EXPECT_EQ(SoundsHandler::getSfxSounds().size(), 1u) << "the effect plays to its end";
    EXPECT_TRUE(SoundsHandler::getMusicSounds().empty());
}

class LevelVisitSoundsTest : public SoundEngineTest {
protected:
    // Three line wins and two tracks, which makes the five preload and uncache calls expected
    // below.
    LevelVisitSoundsTest() {
        loadLevel(R"("Sounds": [{"Default": {"line_wins": ["Line_Win_1", "Line_Win_2", "Line_Win_3"],
                                              "reel_spin": {"tracks": ["Track_1", "Track_2"]}}}])");
    }
};

TEST_F(LevelVisitSoundsTest, PreloadingCopiesTheLevelsListsAndUncachingEmptiesThem) {
    soundEngine.preloadLevelSounds();
    EXPECT_EQ(soundEngine.getPreloadedLevelSounds(), (Names{"Line_Win_1", "Line_Win_2", "Line_Win_3"}));
    EXPECT_EQ(soundEngine.getPreloadedLevelTracks(), (Names{"Track_1", "Track_2"}));
    EXPECT_EQ(callsOf("preload").size(), 5u);
    // Preloading twice in a row is a violation: the lists must be emptied by uncacheLevelSounds()
    // before they are filled again.
    expectViolation([&] { soundEngine.preloadLevelSounds(); }, "There shouldn't be any preloaded sound");

    soundEngine.uncacheLevelSounds();
    Names uncached;
    for (const auto& call : callsOf("uncache")) {
        uncached.push_back(baseName(call.file));
    }
    // Sounds are released before tracks, each list in its own order. The recorded paths are
    // reduced to base names to compare them with the configured ones.
    EXPECT_EQ(uncached, (Names{"Line_Win_1", "Line_Win_2", "Line_Win_3", "Track_1", "Track_2"}));
    EXPECT_TRUE(soundEngine.getPreloadedLevelSounds().empty());
    EXPECT_TRUE(soundEngine.getPreloadedLevelTracks().empty());
    // After uncaching, a new preload is accepted, so a level can be visited again. The final call
    // leaves the lists empty once more.
    soundEngine.preloadLevelSounds();
    soundEngine.uncacheLevelSounds();
}

TEST_F(LevelVisitSoundsTest, ARandomWinSoundIsDrawnFromTheSharedGenerator) {
    soundEngine.onGameModeChanged("Default");
    // The first run with this seed notes the indices 0 to 2 that the generator gives. Seeding it
    // again replays the same series for the engine, so the sounds match only if each call makes
    // exactly one draw over the three line wins.
    RandomNumberGenerator::seed(11);
    std::vector<int> indices;
    for (int i = 0; i < 30; ++i) {
        indices.push_back(RandomNumberGenerator::getRandomInteger(0, 2));
    }
    RandomNumberGenerator::seed(11);
    std::set<std::string> reached;
    for (int index : indices) {
        const std::string sound = soundEngine.getRandomWinSound();
        EXPECT_EQ(sound, soundEngine.getLineWinsSfx()[static_cast<size_t>(index)]);
        reached.insert(sound);
    }
    // The seed is fixed, so this does not depend on luck: the 30 draws must cover all three names,
    // including the first and the last.
    EXPECT_EQ(reached.size(), 3u);
}

}  // namespace

namespace {

// A function, because the options have to be ready as an argument for the base class constructor.
engine::testing::HarnessOptions bundledResources() {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    return options;
}

// The bundled sounds: every built-in and fixed name has its file, and sample level 1 sounds as
// its banks say in both of its game modes.
class BundledSoundsTest : public SoundEngineTest {
protected:
    // Loads the sample level's own configuration file from disk, where the other fixtures pass
    // JSON text. No game mode is entered here.
    BundledSoundsTest() : SoundEngineTest(bundledResources()) {
        levelAssets.load(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelAssetsConfig.json", kLevel);
    }
};

TEST_F(BundledSoundsTest, TheBuiltInNamesAndSampleLevelOnesHaveTheirFiles) {
    const Names fixed = {SoundEngine::m_defaultMainMenuMusic, SoundEngine::m_defaultIncrBetSfx,
                         SoundEngine::m_defaultDecrBetSfx,    SoundEngine::m_defaultFastBtnSfx,
                         SoundEngine::m_defaultMaxBetBtnSfx,  SoundEngine::m_defaultRubyTileCollectSfx};
    // No mode change has happened yet, so these getters still return the built-in names and not
    // those of the level's banks.
    Names builtIn = {soundEngine.getReelSoundNames().reelStop,
                     soundEngine.getReelSoundNames().specialReelStop,
                     soundEngine.getSpinButtonSoundNames().spinButtonPressed,
                     soundEngine.getSpinButtonSoundNames().spinButtonAuto,
                     soundEngine.getAutospinStartSfx(),
                     soundEngine.getTapTileChestOpenSfx(),
                     soundEngine.getTapTileAfterVideoSfx(),
                     soundEngine.getTapTileStartSfx(),
                     soundEngine.getPopupSoundNames().congratulationPopUp,
                     soundEngine.getPopupSoundNames().freeSpinPopUp,
                     soundEngine.getPopupSoundNames().bonusPopUp,
                     soundEngine.getExpandingSingleSfx(),
                     soundEngine.getTensionSequenceStartSfx(),
                     soundEngine.getTensionSequenceFinishSfx(),
                     soundEngine.getTileSoundNames().getSymbolExpansionSfxNameByTileId(-1),
                     soundEngine.getTileSoundNames().getTriggerSfxNameByTileId(-1),
                     soundEngine.getLineWinsSfx().front()};
    builtIn.insert(builtIn.end(), fixed.begin(), fixed.end());
    const LevelAssetsData& level = levelAssets.getLevelAssetsData(kLevel);
    builtIn.insert(builtIn.end(), level.preloadingSoundFileNames.begin(), level.preloadingSoundFileNames.end());
    builtIn.insert(builtIn.end(), level.preloadingTrackFileNames.begin(), level.preloadingTrackFileNames.end());
    for (const char* animation : {"levelOpenAnimation", "randomAnimation"}) {
        builtIn.push_back(level.levelAnimationSoundsStorage.getAnimstionSoundFileName("Common", animation));
    }
    builtIn.push_back(level.levelAnimationSoundsStorage.getAnimstionSoundFileName("PerReel", "reelStopAnimation"));
    // An empty file name means that the sound was not found. EXPECT keeps the loop going, so one
    // run lists all the names without a file.
    for (const std::string& name : builtIn) {
        EXPECT_FALSE(SoundsHandler::getSfxFilename(name).empty()) << name;
    }
    // The level is loaded, but its tracks take effect only with a mode change, so the built-in
    // track is still in force.
    EXPECT_EQ(soundEngine.getReelSpinMusic()->getTracks(), Names{"reelspin2.ogg"});
}

TEST_F(BundledSoundsTest, SampleLevelOneSoundsAsItsBanksSay) {
    soundEngine.onGameModeChanged("Default");
    EXPECT_EQ(soundEngine.getReelSoundNames().reelStop, "Reel_Stop");
    EXPECT_EQ(soundEngine.getSpinButtonSoundNames().spinButtonPressed, "Spin_Button_Sound");
    EXPECT_EQ(soundEngine.getLineWinsSfx(), (Names{"Line_Win_1", "Line_Win_2", "Line_Win_3"}));
    EXPECT_EQ(soundEngine.getTileSoundNames().getTriggerSfxNameByTileId(7), "Scatter_Trigger_Sound");
    // The pointer is kept across the mode change below: the engine refills the same music object,
    // and the later checks read the new values through it.
    const ReelSpinMusic* music = soundEngine.getReelSpinMusic();
    EXPECT_EQ(music->getTracks(), (Names{"Reel_Spin_1.ogg", "Reel_Spin_2.ogg"}));

    soundEngine.onGameModeChanged("FreeSpins");
    EXPECT_EQ(soundEngine.getReelSoundNames().reelStop, "Reel_Stop") << "from the Default bank";
    // The mode's line wins replace Default's three names as a whole; the lists are not joined.
    EXPECT_EQ(soundEngine.getLineWinsSfx(), Names{"FreeSpins_Line_Win"});
    EXPECT_EQ(music->getTracks(), Names{"FreeSpins_Reel_Spin.ogg"});
    EXPECT_EQ(music->getContinuation(), ReelSpinMusic::Restart);
    EXPECT_EQ(music->getSequence(), ReelSpinMusic::Random);
    // The same residual as a level without any sounds has.
    EXPECT_EQ(music->getResidual(), 2000);
}

}  // namespace
