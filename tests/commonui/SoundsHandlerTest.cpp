/*
 * Drives the static sound interface against a backend that records calls instead of playing, and
 * compares three views: the returned audio ids, the lists of current sounds and the recorded
 * calls. Time moves just when a test steps the harness, so natural ends, replays and preload
 * completions happen at a chosen point. Sounds and volumes live in one shared manager, which some
 * tests destroy so that the next call builds a new one from the key-value store. Tests that count
 * calls clear the record first, since it grows over the whole test.
 */
#include "CommonUiTestSupport.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "commonui/ISoundDelegate.h"
#include "commonui/Sound.h"
#include "commonui/SoundsHandler.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/testing/RecordingAudioBackend.h"

using commonuitest::CommonUiTest;
using engine::AudioEngine;

namespace {

// The fixtures' "sfx/" folder holds empty ".ogg" files: btn-click, fx-coin-add, homescreen-music.
class SoundsHandlerTest : public CommonUiTest {
protected:
    // The search path lets a bare name such as "btn-click" resolve inside the fixture folder. The
    // files are empty, so their length has to be given here: the steps of 0.5, 1.05 and 1.1
    // seconds below are chosen around this one second.
    SoundsHandlerTest() {
        engine::FileUtils::getInstance()->addSearchPath("sfx");
        audio().setDuration(".ogg", 1.0);
    }

    engine::testing::RecordingAudioBackend& audio() { return harness.audio(); }

    // Returns copies in the order they were recorded, so a result stays usable after
    // audio().clear().
    std::vector<engine::testing::RecordingAudioBackend::Call> callsOf(const std::string& op) {
        std::vector<engine::testing::RecordingAudioBackend::Call> found;
        for (const auto& call : harness.audio().calls()) {
            if (call.op == op) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The backend records full paths while the handler's name functions return short ones;
    // expected values for recorded calls go through here.
    static std::string fullPath(const std::string& name) {
        return engine::FileUtils::getInstance()->fullPathFor(name);
    }
};

TEST_F(SoundsHandlerTest, NamesResolveWithThePlatformExtensionOnTheSearchPaths) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"btn-click", "btn-click.ogg"},
        {"btn-click.ogg", "btn-click.ogg"},
        {"nothere.ogg", "nothere.ogg"},     // already has the extension: not looked for
        {"btn-click.mp3", "btn-click.ogg"}, // another extension is replaced
        {"btn-click.MP3", "btn-click.ogg"},
        {"missing", ""},
        {"missing.mp3", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundsHandler::getSfxFilename(c.name), c.file) << c.name;
        EXPECT_EQ(SoundsHandler::getMusicFilename(c.name), c.file) << c.name;
    }
    EXPECT_EQ(SoundsHandler::getSfxAudioFormats(), std::vector<std::string>{".ogg"});
    EXPECT_EQ(SoundsHandler::getMusicAudioFormats(), std::vector<std::string>{".ogg"});
    EXPECT_EQ(SoundsHandler::s_PlatformsAudioFormats.at("ios").sfxFormats, std::vector<std::string>{".aiff"});
    EXPECT_EQ(SoundsHandler::s_PlatformsAudioFormats.at("windows_phone").musicFormats,
              std::vector<std::string>{".ogg"});
    // An empty extension list breaks the function's contract and is reported as a violation,
    // unlike an unknown name, which gives an empty string.
    EXPECT_EQ(violationOf([] { SoundsHandler::_getAudioFilename("btn-click", {}); }),
              "Empty supported extensions specified");
    // The platform's extensions are tried in their order, each in place of the name's own.
    const std::vector<std::string> several{".mp3", ".aiff", ".ogg"};
    // The folder has neither an .mp3 nor an .aiff of this name, so the search has to get past two
    // misses before .ogg matches.
    EXPECT_EQ(SoundsHandler::_getAudioFilename("btn-click", several), "btn-click.ogg");
    EXPECT_EQ(SoundsHandler::_getAudioFilename("btn-click.wav", several), "btn-click.ogg");
    EXPECT_EQ(SoundsHandler::_getAudioFilename("missing.wav", several), "");
}

TEST_F(SoundsHandlerTest, PlayingByNameStartsTheResolvedFileOrNothing) {
    const int id = SoundsHandler::playSfx("btn-click");
    ASSERT_NE(id, -1);
    const auto opens = callsOf("open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].file, fullPath("sfx/btn-click.ogg"));
    EXPECT_FLOAT_EQ(opens[0].volume, 1.0f);
    EXPECT_TRUE(SoundsHandler::isSfxPlaying("btn-click"));

    EXPECT_EQ(SoundsHandler::playSfx("nothere.ogg"), -1);  // taken as it is; the engine finds nothing
    EXPECT_EQ(SoundsHandler::playSfx("missing"), -1);
    EXPECT_EQ(SoundsHandler::playSfx(""), -1);
    EXPECT_EQ(SoundsHandler::playMusic("missing"), -1);
    // The failed plays above left no entry behind; the one listed sound is the btn-click still
    // playing.
    EXPECT_EQ(SoundsHandler::getSfxSounds().size(), 1u);
    EXPECT_TRUE(SoundsHandler::getMusicSounds().empty());

    // A file the engine refuses is not listed.
    audio().refuse("fx-coin-add.ogg");
    EXPECT_EQ(SoundsHandler::playSfx("fx-coin-add"), -1);
    EXPECT_EQ(SoundsHandler::getSfxSounds().size(), 1u);
}

TEST_F(SoundsHandlerTest, EachPlayOfANameIsASoundOfItsOwnAndStopByNameStopsTheOlder) {
    const int first = SoundsHandler::playSfx("btn-click");
    // The gap separates the two ends: the first play would end at 1.0 seconds, the second at 1.5.
    // The step of 1.05 below then reaches 1.55, just past the second end.
    harness.stepSeconds(0.5);
    const int second = SoundsHandler::playSfx("btn-click");
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    EXPECT_NE(first, second);
    EXPECT_EQ(SoundsHandler::getSfxSounds().size(), 2u);

    EXPECT_TRUE(SoundsHandler::stopSfx("btn-click"));
    const auto stops = callsOf("stop");
    ASSERT_EQ(stops.size(), 1u);
    // Both sounds share a name, so the id is what proves that the older one was stopped.
    EXPECT_EQ(stops[0].audioId, first);
    EXPECT_TRUE(SoundsHandler::isSfxPlaying("btn-click"));

    harness.stepSeconds(1.05);  // the second play reaches its end
    EXPECT_FALSE(SoundsHandler::isSfxPlaying("btn-click"));
    EXPECT_TRUE(SoundsHandler::getSfxSounds().empty());
    EXPECT_FALSE(SoundsHandler::stopSfx("btn-click"));
    // A sound that ended by itself has left the list, so its old id finds nothing and the stop
    // reports false.
    EXPECT_FALSE(SoundsHandler::stopSfx(second));
    EXPECT_FALSE(SoundsHandler::stopSfx("missing"));
}

TEST_F(SoundsHandlerTest, StoppingByIdObjectAndAll) {
    const int effect = SoundsHandler::playSfx("btn-click");
    SoundsHandler::playSfx("fx-coin-add");
    const int music = SoundsHandler::playMusic("homescreen-music", true);
    EXPECT_FALSE(SoundsHandler::stopSfx(music));  // ids are looked up in their own list
    EXPECT_TRUE(SoundsHandler::stopMusic(music));
    EXPECT_TRUE(SoundsHandler::getMusicSounds().empty());
    // New sounds go to the end of the list, so this is fx-coin-add and btn-click remains for
    // stopAll.
    Sound* listed = SoundsHandler::getSfxSounds().back();
    EXPECT_TRUE(SoundsHandler::stopSfx(listed));
    EXPECT_FALSE(SoundsHandler::stopSfx(listed));
    EXPECT_FALSE(SoundsHandler::stopSfx(static_cast<Sound*>(nullptr)));

    SoundsHandler::playMusic("homescreen-music");
    EXPECT_TRUE(SoundsHandler::stopAll());
    EXPECT_TRUE(SoundsHandler::getSfxSounds().empty());
    EXPECT_TRUE(SoundsHandler::getMusicSounds().empty());
    // One stop for the music by id, one for the listed effect and two from stopAll, for btn-click
    // and the second music. The refused stops reached no backend.
    EXPECT_EQ(callsOf("stop").size(), 4u);
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::Error);
    // With nothing left to stop the call still reports success, unlike a stop by name, id or
    // object that finds no sound.
    EXPECT_TRUE(SoundsHandler::stopAllSfxs());
}

TEST_F(SoundsHandlerTest, ASoundObjectPlaysAgainInPlaceAndLeavesTheListWhenItCannot) {
    // The test keeps its own reference because the sound is inspected after it has left the
    // handler's list.
    engine::RefPtr<Sound> own(Sound::create("fx-coin-add.ogg", nullptr));
    const int first = SoundsHandler::playSfx(own.get());
    ASSERT_NE(first, -1);
    EXPECT_EQ(own->getDelegate(), SoundsHandler::getInstance());
    // Playing a listed object again gives it a new audio id but no second list entry.
    const int second = SoundsHandler::playSfx(own.get(), true);
    EXPECT_NE(second, first);
    EXPECT_EQ(SoundsHandler::getSfxSounds(), std::vector<Sound*>{own.get()});

    audio().refuse("fx-coin-add.ogg");
    // A failed replay undoes the registration: the sound leaves the list and its delegate, set to
    // the handler by the first play, becomes null.
    EXPECT_EQ(SoundsHandler::playSfx(own.get()), -1);
    EXPECT_TRUE(SoundsHandler::getSfxSounds().empty());
    EXPECT_FALSE(SoundsHandler::isSfxPlaying("fx-coin-add"));
    EXPECT_EQ(own->getDelegate(), nullptr);
}

TEST_F(SoundsHandlerTest, WithoutEffectVolumeEffectsDoNotStartButMusicDoesSilently) {
    const struct {
        float volume;
        // Pins the audible limit from both sides: 0.01 still counts as silent, 0.02 already plays.
        bool plays;
    } cases[] = {{0, false}, {0.01f, false}, {0.02f, true}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        SoundsHandler::setSoundVolume(c.volume);
        // Cleared after the volume change and before the play, so the count of opens below belongs
        // to this volume alone.
        audio().clear();
        const int id = SoundsHandler::playSfx("btn-click");
        EXPECT_EQ(id != -1, c.plays);
        EXPECT_EQ(callsOf("open").size(), c.plays ? 1u : 0u);
        SoundsHandler::stopAllSfxs();
    }
    SoundsHandler::setSoundVolume(0);
    // The volume check also covers a ready sound object, which must not end up in the list either.
    Sound* own = Sound::create("btn-click.ogg", nullptr);
    EXPECT_EQ(SoundsHandler::playSfx(own), -1);
    EXPECT_TRUE(SoundsHandler::getSfxSounds().empty());

    SoundsHandler::setMusicVolume(0);
    audio().clear();
    // Music is opened at volume 0 instead of being skipped, so it is already running when the
    // volume is raised later.
    EXPECT_NE(SoundsHandler::playMusic("homescreen-music"), -1);
    const auto opens = callsOf("open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_FLOAT_EQ(opens[0].volume, 0);
}

// The pause count goes 1, 2, then 1 and 0. The first resume returns false and leaves the audio
// paused because one pause is still open; the second returns true and restarts it.
TEST_F(SoundsHandlerTest, PausesNestAndEachNeedsItsResume) {
    const int id = SoundsHandler::playSfx("btn-click");
    Sound* sound = SoundsHandler::getSfxSounds().front();
    EXPECT_TRUE(sound->pause());
    EXPECT_TRUE(sound->pause());
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::Paused);
    EXPECT_FALSE(sound->resume());
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::Paused);
    EXPECT_EQ(sound->getState(), Sound::PAUSED);
    EXPECT_TRUE(sound->resume());
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::Playing);
    EXPECT_EQ(sound->getState(), Sound::PLAYING);
    EXPECT_EQ(sound->getPauseCount(), 0);

    // A sound that was never played has no audio to act on: the calls return false, and even
    // stop(true) records no uncache.
    Sound* never = Sound::create("btn-click.ogg", nullptr);
    EXPECT_FALSE(never->pause());
    EXPECT_FALSE(never->resume());
    EXPECT_FALSE(never->stop(true));
    EXPECT_TRUE(callsOf("uncache").empty());
}

TEST_F(SoundsHandlerTest, PauseAllAndResumeAllRestoreTheStoredVolumesAlsoAfterMute) {
    SoundsHandler::setSoundVolume(0.8f);
    SoundsHandler::setMusicVolume(0.6f);
    const int effect = SoundsHandler::playSfx("btn-click", true);
    const int music = SoundsHandler::playMusic("homescreen-music", true);
    const int ownerPaused = SoundsHandler::playSfx("fx-coin-add", true);
    // The last entry is the fx-coin-add started just before, so one of the three sounds carries a
    // pause of its own when pauseAll runs.
    SoundsHandler::getSfxSounds().back()->pause();

    // Muting first makes the live volumes 0. A resume that took its volumes from the engine would
    // then bring back silence, so the checks below expect the stored 0.8 and 0.6.
    SoundsHandler::mute();
    EXPECT_TRUE(SoundsHandler::isMuted());
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0);
    SoundsHandler::pauseAll();
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::Paused);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Paused);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0);

    // Resuming also lifts the mute, without a call to unmute.
    SoundsHandler::resumeAll();
    EXPECT_FALSE(SoundsHandler::isMuted());
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0.8f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.6f);
    // Paused by its owner before: still waiting for the owner's resume.
    EXPECT_EQ(AudioEngine::getState(ownerPaused), AudioEngine::AudioState::Paused);
}

TEST_F(SoundsHandlerTest, ASoundStartedWhileMutedPlaysSilentlyUntilUnmute) {
    SoundsHandler::mute();
    // Muted differs from an effect volume of 0: the effect does start, at volume 0, which is why
    // unmute can make it heard partway through.
    const int id = SoundsHandler::playSfx("btn-click");
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0);
    SoundsHandler::unmute();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1);
}

TEST_F(SoundsHandlerTest, TheEndCallbackFollowsTheSoundsOwnEndHandler) {
    std::vector<std::pair<int, std::string>> ends;
    // Starts as true so that the check below fails both when the callback does not run and when
    // the sound is still listed as it runs.
    bool listedAtCallback = true;
    const int id = SoundsHandler::playSfxWithCallback("btn-click", [&](int audioId, const std::string& file) {
        ends.emplace_back(audioId, file);
        listedAtCallback = SoundsHandler::isSfxPlaying("btn-click");
    });
    ASSERT_NE(id, -1);
    // Half a second is before the end of the one-second file; the next step brings the total to
    // 1.1 and passes it.
    harness.stepSeconds(0.5);
    EXPECT_TRUE(ends.empty());
    harness.stepSeconds(0.6);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, id);
    EXPECT_FALSE(listedAtCallback);
    EXPECT_FALSE(SoundsHandler::isSfxPlaying("btn-click"));
    EXPECT_TRUE(SoundsHandler::getSfxSounds().empty());

    // Nothing to play: the callback at once, with -1 and the name as given.
    ends.clear();
    EXPECT_EQ(SoundsHandler::playSfxWithCallback("missing", [&](int audioId, const std::string& file) {
        ends.emplace_back(audioId, file);
    }), -1);
    EXPECT_EQ(ends, (std::vector<std::pair<int, std::string>>{{-1, "missing"}}));
    // An empty callback is accepted even on the path that would call it at once.
    EXPECT_EQ(SoundsHandler::playSfxWithCallback("missing", nullptr), -1);
}

TEST_F(SoundsHandlerTest, UncachingAPlayingFileWaitsForItsNaturalEnd) {
    SoundsHandler::uncacheSfxs({"fx-coin-add", "missing"});
    ASSERT_EQ(callsOf("uncache").size(), 1u);  // not playing: at once; missing: skipped
    audio().clear();

    SoundsHandler::playSfx("btn-click");
    // The request is remembered while the file plays; the uncache is recorded after the step below
    // passes the end of the sound.
    SoundsHandler::uncacheSfxs({"btn-click"});
    EXPECT_TRUE(callsOf("uncache").empty());
    harness.stepSeconds(1.1);
    const auto uncached = callsOf("uncache");
    ASSERT_EQ(uncached.size(), 1u);
    EXPECT_EQ(uncached[0].file, fullPath("sfx/btn-click.ogg"));

    audio().clear();
    SoundsHandler::playMusic("homescreen-music");
    SoundsHandler::uncacheMusics({"homescreen-music"});
    // A stop drops the waiting uncache instead of carrying it out. The two frames after it give a
    // late one the chance to show up.
    EXPECT_TRUE(SoundsHandler::stopMusic("homescreen-music", false));
    harness.step(2);
    EXPECT_TRUE(callsOf("uncache").empty());  // stopped, not ended by itself
}

TEST_F(SoundsHandlerTest, VolumesPersistAsTextAndReadBackInANewManager) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    EXPECT_FLOAT_EQ(SoundsHandler::getSoundVolume(), 1);
    EXPECT_FLOAT_EQ(SoundsHandler::getMusicVolume(), 1);
    SoundsHandler::setSoundVolume(0.5f);
    EXPECT_EQ(store->getString("game_sound_volume_key"), "0.500000");
    // Setting one volume writes both keys, so the music key holds its default although no music
    // volume was set yet. Values are stored with six decimals.
    EXPECT_EQ(store->getString("game_music_volume_key"), "1.000000");
    SoundsHandler::setMusicVolume(0.25f);
    EXPECT_EQ(store->getString("game_music_volume_key"), "0.250000");

    // The next getter builds a new manager, so the values it returns can come from the store
    // alone.
    SoundsHandler::destroyInstance();
    EXPECT_FLOAT_EQ(SoundsHandler::getSoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundsHandler::getMusicVolume(), 0.25f);

    // The whole text has to be a finite number, otherwise the volume falls back to 1: "0.5x" fails
    // for its tail, "nan" and "inf" for not being finite. A stored "0" is a real setting and stays
    // silent.
    const struct {
        const char* stored;
        float volume;
    } cases[] = {{"", 1}, {"0.750000", 0.75f}, {"0", 0}, {"loud", 1}, {"0.5x", 1}, {"nan", 1}, {"inf", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The old manager has to go, since it already holds a volume; the getter below then
        // creates one that reads the text just stored.
        SoundsHandler::destroyInstance();
        store->setString("game_sound_volume_key", c.stored);
        EXPECT_FLOAT_EQ(SoundsHandler::getSoundVolume(), c.volume);
    }
}

TEST_F(SoundsHandlerTest, VolumeChangesReachEveryListedSoundOfTheirKind) {
    const int effect = SoundsHandler::playSfx("btn-click");
    const int music = SoundsHandler::playMusic("homescreen-music");
    SoundsHandler::setSoundVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(effect), 0.3f);
    // The music keeps its volume while the effect volume changes, so the two kinds do not share a
    // setting.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 1);
    SoundsHandler::setMusicVolume(0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.4f);
}

TEST_F(SoundsHandlerTest, ALoopedEndReportedByTheEnginePlaysAgainOnceInTheNextFrame) {
    // The replay after a looped end needs a running scene; the next test shows the violation
    // without one.
    harness.runScene();
    const int first = SoundsHandler::playMusic("homescreen-music", true);
    Sound* sound = SoundsHandler::getMusicSounds().front();
    // Drops the first open, so that what is recorded from here on is the replay.
    audio().clear();
    audio().finishNow(first);
    // The end itself opens nothing; the replay waits for the next frame.
    EXPECT_TRUE(callsOf("open").empty());
    harness.step();
    const auto opens = callsOf("open");
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_TRUE(opens[0].loop);
    // The replay runs on the same object under a new audio id, so an id kept from playMusic goes
    // stale after a looped end.
    EXPECT_NE(sound->getAudioId(), first);
    EXPECT_EQ(SoundsHandler::getMusicSounds(), std::vector<Sound*>{sound});
    // Further frames open nothing more: the replay is a single shot, not a repeating task.
    harness.step(5);
    EXPECT_EQ(callsOf("open").size(), 1u);

    // Stopped between the end and the replay: it stays stopped.
    audio().clear();
    // The current id has to be asked for again, because the first one went stale with the replay.
    audio().finishNow(sound->getAudioId());
    EXPECT_TRUE(SoundsHandler::stopMusic("homescreen-music"));
    harness.step(2);
    EXPECT_TRUE(callsOf("open").empty());
    EXPECT_TRUE(SoundsHandler::getMusicSounds().empty());
}

TEST_F(SoundsHandlerTest, ALoopedEndNeedsARunningScene) {
    const int id = SoundsHandler::playMusic("homescreen-music", true);
    // The end handler runs inside finishNow, so the violation surfaces right in this call and no
    // frame is needed.
    EXPECT_EQ(violationOf([&] { audio().finishNow(id); }), "Running scene should not be nullptr");
}

TEST_F(SoundsHandlerTest, InitializePreloadsTheCommonEffectsInOrder) {
    const std::vector<std::string>& names = SoundsHandler::getCommonSfxNames();
    ASSERT_EQ(names.size(), 90u);
    // A set drops duplicates, so an equal size proves that the 90 names differ.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 90u);
    EXPECT_EQ(names.front(), "btn-click");
    EXPECT_EQ(names.back(), "SuccessPopUp_Sound");

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The fixtures hold just a few effects, so the test writes an empty file for each common name
    // into a folder of its own.
    const std::string folder = harness.writablePath() + "common-sfx/";
    ASSERT_TRUE(files->createDirectory(folder));
    for (const std::string& name : names) {
        ASSERT_TRUE(files->writeText(folder + name + ".ogg", ""));
    }
    // Replaces the search paths instead of adding one, so btn-click also comes from this folder
    // and not from the fixtures.
    files->setSearchPaths({folder});
    SoundsHandler::initialize();
    const auto preloads = callsOf("preload");
    ASSERT_EQ(preloads.size(), 90u);
    // Compared index by index: the preloads must follow the order of the name list.
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(preloads[i].file, folder + names[i] + ".ogg");
    }
}

TEST_F(SoundsHandlerTest, PreloadsReportEachFoundFileAndSkipMissingNames) {
    std::vector<std::pair<std::string, bool>> done;
    SoundsHandler::preloadSfxs({"btn-click", "missing", "fx-coin-add"},
                               [&](const std::string& file, bool ok) { done.emplace_back(file, ok); });
    // Music is preloaded with an empty callback, which is accepted. It makes the third preload
    // call but adds nothing to the reports below.
    SoundsHandler::preloadMusics({"homescreen-music"}, {});
    EXPECT_EQ(callsOf("preload").size(), 3u);
    EXPECT_TRUE(done.empty());  // completions come with the next frame
    harness.step();
    // A report carries the resolved short name, not the full path, and a missing name gets no
    // report at all.
    EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>>{{"btn-click.ogg", true}, {"fx-coin-add.ogg", true}}));
}

// Notifications a sound sends, in order.
class RecordingDelegate : public ISoundDelegate {
public:
    void onSoundStarted(Sound*) override { events.push_back("started"); }
    void onSoundFinished(Sound*) override { events.push_back("finished"); }
    void onSoundPaused(Sound*) override { events.push_back("paused"); }
    void onSoundResumed(Sound*) override { events.push_back("resumed"); }
    std::vector<std::string> events;
};

TEST_F(SoundsHandlerTest, ASoundTellsItsCallbacksThenItsDelegate) {
    RecordingDelegate delegate;
    // The sound gets a raw pointer to the delegate. Declared after it, this reference is released
    // before the delegate is destroyed.
    engine::RefPtr<Sound> sound(Sound::create("btn-click.ogg", &delegate));  // kept past the frames below
    std::vector<std::string> events;
    sound->setOnStarted([&](Sound*) { events.push_back("onStarted"); });
    sound->setOnPaused([&](Sound*) { events.push_back("onPaused"); });
    sound->setOnResumed([&](Sound*) { events.push_back("onResumed"); });
    sound->setOnStopped([&](Sound*) { events.push_back("onStopped"); });
    ASSERT_NE(sound->play(0.7f, false), -1);
    EXPECT_FLOAT_EQ(sound->getVolume(), 0.7f);
    sound->pause();
    sound->resume();
    // The sound ends by itself here, yet the callback is onStopped and the delegate hears
    // "finished".
    harness.stepSeconds(1.1);
    EXPECT_EQ(sound->getState(), Sound::STOPPED);
    EXPECT_EQ(events, (std::vector<std::string>{"onStarted", "onPaused", "onResumed", "onStopped"}));
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"started", "paused", "resumed", "finished"}));

    audio().refuse("fx-coin-add.ogg");
    RecordingDelegate refusedDelegate;
    Sound* refused = Sound::create("fx-coin-add.ogg", &refusedDelegate);
    // A refused start notifies nobody: no "started", and no "finished" to make up for it.
    EXPECT_EQ(refused->play(1, false), -1);
    EXPECT_TRUE(refusedDelegate.events.empty());
}

TEST_F(SoundsHandlerTest, DestroyingTheManagerStopsEverySound) {
    // Both sounds loop, so a natural end cannot be what makes their ids invalid; Error is what the
    // engine reports for an id once its sound is stopped.
    const int effect = SoundsHandler::playSfx("btn-click", true);
    const int music = SoundsHandler::playMusic("homescreen-music", true);
    SoundsHandler::destroyInstance();
    EXPECT_EQ(AudioEngine::getState(effect), AudioEngine::AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::Error);
}

}  // namespace
