/*
 * Plays, stops, pauses and preloads effects and music by name, keeping the sounds in play in two
 * lists, one per kind. A name is resolved to a file with a platform extension, then wrapped in a
 * Sound that _playSound starts, retains and lists. The manager is that sound's delegate, so a stop
 * or natural end comes back to onSoundFinished, which unlists it and gives up the reference.
 * Volumes are read from storage at construction and saved by the volume setters; muting touches
 * only a flag and the listed sounds.
 */
#include "commonui/SoundsHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "commonui/CommonModuleUtils.h"
#include "commonui/Sound.h"
#include "commonui/UserDefaultsDataStorageManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"

using engine::AudioEngine;

namespace {

// Effects are not started at or below this volume. Music has no such limit.
constexpr float kSfxVolumeThreshold = 0.01f;

// Effects nearly every screen plays, loaded once at start-up so that the first play does not
// wait for the file. The music names among them are loaded with the effect extensions too.
const std::vector<std::string> kCommonSfxNames = {
    "btn-click",
    "Default_PopUpsAppear_Sound",
    "Default_PopUpsDisappear_Sound",
    "ShopMiniShop_PopUp_Glitter_Sound",
    "ShopMiniShop_PopUp_Sound",
    "WinAnimations_BigWin_Music",
    "WinAnimations_BigWinStart_Sound",
    "WinAnimations_CoinsFall_Sound",
    "WinAnimations_FinalChord_Music",
    "WinAnimations_Firework_Sound",
    "WinAnimations_Firework_Sound2",
    "WinAnimations_FireworkVolcano_Sound",
    "WinAnimations_FireworkWhistle_Sound",
    "WinAnimations_MegaramaWin_Music",
    "WinAnimations_UltraWinStart_Sound",
    "WinAnimations_MegaWin_Music",
    "WinAnimations_MegaWinStart_Sound",
    "AchivementComplete_Start_Sound",
    "5_of_a_Kind_Sound",
    "All_Wins_Disapear_Sound",
    "CasualVsCasinoScreen_Option_Sound",
    "CasualVsCasinoScreen_Start_Sound",
    "fx-coin-add",
    "fx-star-update",
    "Level_Unlocked_Start_Sound",
    "Level_Up_SpecialOffer_Sound",
    "Level_Up_Start_Sound",
    "LevelUpBonus_Finish_Sound",
    "LevelUpBonus_Gift_Sound",
    "SpecealOfferAcceleratedWheel_OGSElement_Sound",
    "SpecealOfferAcceleratedWheel_PopUp_Finish_Sound",
    "SpecealOfferAcceleratedWheel_PopUp_Start_Sound",
    "SpecialOffer_Start_Sound",
    "wheel-click",
    "AcceleratedBonusWheel_Finish_Sound",
    "AcceleratedBonusWheel_Start_Sound",
    "AchivementCompletedPopUp_Finish_Sound",
    "AchivementCompletedPopUp_Start_Sound",
    "Bonus_Game_Pick_An_Object_Bg",
    "fx-bee",
    "fx-congratulation",
    "fx-decrease-bet",
    "Fast_Button_Sound",
    "MaxBet_Button_Sound",
    "fx-expanding-single",
    "fx-expanding-wild",
    "fx-increase-bet",
    "fx-ruby-tile-collect",
    "fx-spin-auto",
    "fx-spin",
    "fx-tension-sequence-finish",
    "fx-tension-sequence-start",
    "fx-win2",
    "fx-win6",
    "HiddenSelection_Appearance_Sound_ Mono",
    "HiddenSelection_ChestsTransformToBW_Sound_Mono",
    "HiddenSelection_Disappear_Sound_Mono",
    "HiddenSelection_OpenChest_Sound_Mono",
    "homescreen-music",
    "PickAnObject_Win_Sound",
    "PickBonusGame_Appear_Sound",
    "PickBonusGame_Click_BoxMove_Sound",
    "PickBonusGame_FadeOut_Sound",
    "PickBonusGame_Music_Autro",
    "PickBonusGame_Music_Loop",
    "reel-stop",
    "reelspin1",
    "reelspin2",
    "scatter1",
    "SpecialOfferMysteryGift_Finish_Sound",
    "SpecialOfferMysteryGift_Reward_Start_Sound",
    "SpecialOfferMysteryGift_Start_Sound",
    "Tap_A_Tile_For_Bonus_AfterVideo_Sound",
    "Tap_A_Tile_For_Bonus_ChestOpen_Sound",
    "Tap_A_Tile_For_Bonus_Start_Sound",
    "JackPot_AnyBox_FadeOut_Sound",
    "JackPot_CoinsFall_Sound",
    "JackPot_EligibleBox_FadeIn_Sound",
    "JackPot_Win_Music",
    "JackPot_WonBox_FadeIn_Sound",
    "BonusWheel_ButtonClick_Sound",
    "BonusWheel_Spinning_Music",
    "BonusWheel_SpinThroughArrow_Sound",
    "BonusWheel_Waiting_Music",
    "BonusWheel_Win_Sound",
    "BonusWheelRelated_Popups_Sound",
    "MegaFreeSpins_PopUp_Sound",
    "ConsecutiveDayBonus_Popup_Sound",
    "DaysBonus_Scroll_Sound",
    "SuccessPopUp_Sound",
};

// Compares pointers only and never dereferences the sound, so it can be asked about a sound before
// anything is called on it.
bool isListed(const Sound* sound, const std::vector<Sound*>& list) {
    return std::find(list.begin(), list.end(), sound) != list.end();
}

}  // namespace

// Effect extensions come first, music extensions second. The order within a list is the order in
// which files are tried. The map is built during static initialisation and the constructor
// searches it, so the manager must not be created earlier than that.
const std::map<std::string, SoundsHandler::sAudioFormat> SoundsHandler::s_PlatformsAudioFormats = {
    {"ios", {{".aiff"}, {".aiff"}}},
    {"android", {{".ogg"}, {".ogg"}}},
    {"windows_phone", {{".ogg"}, {".ogg"}}},
};

SoundsHandler::SoundsHandler()
    : m_dataStorage(std::make_shared<UserDefaultsDataStorageManager>(engine::KeyValueStore::getInstance())) {
    m_soundVolume = readVolume(kSoundVolumeKey);
    m_musicVolume = readVolume(kMusicVolumeKey);
    const std::string platform = CommonModuleUtils::getDevicePlatform();
    auto formats = s_PlatformsAudioFormats.find(platform);
    if (formats == s_PlatformsAudioFormats.end()) {
        formats = s_PlatformsAudioFormats.find("default");
    }
    // Tested again because the fallback key may be absent from the table as well; both format
    // lists then keep their initial contents.
    if (formats != s_PlatformsAudioFormats.end()) {
        m_sfxFormats = formats->second.sfxFormats;
        m_musicFormats = formats->second.musicFormats;
    }
}

SoundsHandler::~SoundsHandler() {
    AudioEngine::stopAll();
    for (std::vector<Sound*>* list : {&m_sfxSounds, &m_musicSounds}) {
        for (Sound* sound : *list) {
            // The delegate is cleared before the reference is dropped: a sound that someone else
            // still holds may be stopped later and must not report to a destroyed manager. The
            // release matches the retain in _playSound.
            sound->setDelegate(nullptr);
            sound->release();
        }
        list->clear();
    }
}

float SoundsHandler::readVolume(const char* key) const {
    const std::string text = m_dataStorage->getStringForKey(key, "");
    if (text.empty()) {
        return 1.0f;
    }
    // Only backupSettings writes these; anything that is not a finite number reads as full
    // volume rather than as an arbitrary one.
    float volume = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(begin, end, volume);
    // The whole text has to be the number: "0.5" gives 0.5, while "0.5x" stops before the end and
    // falls back to 1.0. The finiteness test is needed because from_chars also accepts "inf" and
    // "nan" without an error.
    if (error != std::errc() || rest != end || !std::isfinite(volume)) {
        engine::log(engine::LogLevel::Warn, "SoundsHandler", "stored volume \"%s\" under %s is no number; using 1.0",
                    text.c_str(), key);
        return 1.0f;
    }
    return volume;
}

// Writes both volumes whichever one changed. The mute flag is not stored, and since muting leaves
// the two members alone, a save made while muted still records the player's real volumes. The text
// must stay in a form that readVolume can parse completely.
void SoundsHandler::backupSettings() const {
    m_dataStorage->saveStringForKey(kSoundVolumeKey, CommonModuleUtils::getStringFromfloat(m_soundVolume));
    m_dataStorage->saveStringForKey(kMusicVolumeKey, CommonModuleUtils::getStringFromfloat(m_musicVolume));
}

void SoundsHandler::initialize() { preloadSfxs(kCommonSfxNames); }

const std::vector<std::string>& SoundsHandler::getCommonSfxNames() { return kCommonSfxNames; }

// Turns a name into a file name that one of the extensions fits, or an empty string when no such
// file is found. With {".ogg"}, "btn-click" has no extension and is tried as "btn-click.ogg";
// "theme.mp3" is cut from 9 to 5 characters and tried as "theme.ogg". The first extension that
// exists wins, and the result is the name as written, not the full path found for it.
std::string SoundsHandler::_getAudioFilename(const std::string& name, const std::vector<std::string>& extensions) {
    GAME_ASSERT(!extensions.empty(), "Empty supported extensions specified");
    const std::string extension = engine::FileUtils::getFileExtension(name);
    // A name that already carries a supported extension is returned as it is, without checking
    // that the file exists; a missing file then shows up only when the engine fails to play it.
    if (!extension.empty() && std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
        return name;
    }
    // The extension is reported in lower case; it is the name's last characters whatever
    // their case, so it is cut off from the end.
    // One name, its extension written again for each candidate: a spin plays and stops dozens.
    const size_t baseSize = name.size() - extension.size();
    std::string candidate = name.substr(0, baseSize);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const std::string& candidateExtension : extensions) {
        candidate.resize(baseSize);
        candidate += candidateExtension;
        if (!files->fullPathFor(candidate).empty()) {
            return candidate;
        }
    }
    return std::string();
}

// Playing, stopping and querying by name all resolve through here, because the listed sounds are
// compared by their resolved file name. "btn-click" and "btn-click.ogg" therefore find the same
// sound on a platform that uses .ogg.
std::string SoundsHandler::getSfxFilename(const std::string& name) {
    return _getAudioFilename(name, getInstance()->m_sfxFormats);
}

std::string SoundsHandler::getMusicFilename(const std::string& name) {
    return _getAudioFilename(name, getInstance()->m_musicFormats);
}

const std::vector<std::string>& SoundsHandler::getSfxAudioFormats() { return getInstance()->m_sfxFormats; }

const std::vector<std::string>& SoundsHandler::getMusicAudioFormats() { return getInstance()->m_musicFormats; }

const std::vector<Sound*>& SoundsHandler::getSfxSounds() { return getInstance()->m_sfxSounds; }

const std::vector<Sound*>& SoundsHandler::getMusicSounds() { return getInstance()->m_musicSounds; }

// A sound already in the list is simply played again: it has its delegate and its reference, and a
// second retain or entry would not be undone by the single removal in onSoundFinished. A new sound
// gets its delegate before the play, so that its start is reported, but joins the list only once
// the engine has accepted it.
int SoundsHandler::_playSound(Sound* sound, std::vector<Sound*>& list, bool loop, float volume) {
    if (sound == nullptr) {
        return AudioEngine::kInvalidAudioId;
    }
    if (isListed(sound, list)) {
        const int audioId = sound->play(volume, loop);
        if (audioId == AudioEngine::kInvalidAudioId) {
            // The sound lost its play: listed, it could never be stopped or end, and its name
            // would count as playing for good.
            onSoundFinished(sound);
        }
        return audioId;
    }
    sound->setDelegate(this);
    // A muted manager still starts the play, at volume 0, so that _unmute can make it audible
    // partway through.
    const int audioId = sound->play(m_isMuted ? 0.0f : volume, loop);
    if (audioId == AudioEngine::kInvalidAudioId) {
        return AudioEngine::kInvalidAudioId;
    }
    // Sounds made from a name are autoreleased, so this reference is what keeps them alive while
    // they play. onSoundFinished or the destructor gives it back.
    sound->retain();
    list.push_back(sound);
    return audioId;
}

int SoundsHandler::playSfx(const std::string& name, bool loop) {
    SoundsHandler* self = getInstance();
    // Written as a negated "greater than" so that a NaN volume, for which every comparison is
    // false, is refused too.
    if (!(self->m_soundVolume > kSfxVolumeThreshold) || name.empty()) {
        return AudioEngine::kInvalidAudioId;
    }
    const std::string file = getSfxFilename(name);
    if (file.empty()) {
        return AudioEngine::kInvalidAudioId;
    }
    return self->_playSound(Sound::create(file, self), self->m_sfxSounds, loop, self->m_soundVolume);
}

int SoundsHandler::playSfx(Sound* sound, bool loop) {
    SoundsHandler* self = getInstance();
    if (!(self->m_soundVolume > kSfxVolumeThreshold)) {
        return AudioEngine::kInvalidAudioId;
    }
    return self->_playSound(sound, self->m_sfxSounds, loop, self->m_soundVolume);
}

// The callback belongs to this one audio id. If the sound is looped, its replay goes through
// Sound::play, which installs only the sound's own finish handler, so the callback is not carried
// over to the next play.
int SoundsHandler::playSfxWithCallback(const std::string& name, AudioCallback callback, bool loop) {
    SoundsHandler* self = getInstance();
    const int audioId = playSfx(name, loop);
    if (!callback) {
        return audioId;
    }
    if (audioId == AudioEngine::kInvalidAudioId) {
        // A play that could not start still answers the caller, at once and before this method
        // returns. It passes the name as given, whereas the normal path passes the file path
        // reported by the engine.
        callback(AudioEngine::kInvalidAudioId, name);
        return audioId;
    }
    // The caller's callback comes after the sound's own end handler, not instead of it: the
    // sound must leave the list when it ends, or it would count as playing for ever.
    engine::WeakRef<Sound> sound(_getSoundByID(audioId, self->m_sfxSounds));
    // Installed on top of the handler that Sound::play has just set for the same id. The sound is
    // held weakly so that a pending callback does not prolong its life; the caller's callback runs
    // even when the sound is already gone.
    AudioEngine::setFinishCallback(audioId, [sound, callback](int endedId, const std::string& filePath) {
        if (Sound* ended = sound.get()) {
            ended->onSoundFinished(endedId, filePath);
        }
        callback(endedId, filePath);
    });
    return audioId;
}

bool SoundsHandler::isSfxPlaying(const std::string& name) {
    const std::string file = getSfxFilename(name);
    return !file.empty() && _getSoundBySource(file, getInstance()->m_sfxSounds) != nullptr;
}

Sound* SoundsHandler::_getSoundByID(int audioId, const std::vector<Sound*>& list) {
    for (Sound* sound : list) {
        if (sound->getAudioId() == audioId) {
            return sound;
        }
    }
    return nullptr;
}

// Returns the earliest started match. The same effect may be listed several times, one Sound per
// play by name, so stopping by name ends just one of them, the oldest still listed.
Sound* SoundsHandler::_getSoundBySource(const std::string& filePath, const std::vector<Sound*>& list) {
    for (Sound* sound : list) {
        if (sound->getFilePath() == filePath) {
            return sound;
        }
    }
    return nullptr;
}

bool SoundsHandler::_stopSound(Sound* sound, const std::vector<Sound*>& list, bool uncache) {
    // The list test also keeps the kinds apart: an effect stop given a music sound returns false
    // and leaves it playing.
    if (sound == nullptr || !isListed(sound, list)) {
        return false;
    }
    return sound->stop(uncache);
}

bool SoundsHandler::_stopAll(const std::vector<Sound*>& list, bool uncache) {
    // Each stop takes the sound off the live list, so the walk goes over a copy; a sound that
    // an earlier stop's handler already took off is skipped.
    const std::vector<Sound*> sounds = list;
    // The list parameter must refer to the live member, not a copy, because isListed has to see
    // the removals made by onSoundFinished during the walk. With sounds A and B, if stopping A
    // makes a handler stop B, B is already off the list and is not stopped twice.
    for (Sound* sound : sounds) {
        if (isListed(sound, list)) {
            sound->stop(uncache);
        }
    }
    return true;
}

bool SoundsHandler::stopSfx(const std::string& name, bool uncache) {
    const std::string file = getSfxFilename(name);
    if (file.empty()) {
        return false;
    }
    SoundsHandler* self = getInstance();
    return _stopSound(_getSoundBySource(file, self->m_sfxSounds), self->m_sfxSounds, uncache);
}

bool SoundsHandler::stopSfx(int audioId, bool uncache) {
    SoundsHandler* self = getInstance();
    return _stopSound(_getSoundByID(audioId, self->m_sfxSounds), self->m_sfxSounds, uncache);
}

bool SoundsHandler::stopSfx(Sound* sound, bool uncache) {
    return _stopSound(sound, getInstance()->m_sfxSounds, uncache);
}

bool SoundsHandler::stopAllSfxs(bool uncache) { return _stopAll(getInstance()->m_sfxSounds, uncache); }

int SoundsHandler::playMusic(const std::string& name, bool loop) {
    SoundsHandler* self = getInstance();
    if (name.empty()) {
        return AudioEngine::kInvalidAudioId;
    }
    const std::string file = getMusicFilename(name);
    if (file.empty()) {
        return AudioEngine::kInvalidAudioId;
    }
    // Started even at music volume 0, unlike effects, so that raising the volume later makes the
    // running music audible.
    return self->_playSound(Sound::create(file, self), self->m_musicSounds, loop, self->m_musicVolume);
}

int SoundsHandler::playMusic(Sound* sound, bool loop) {
    SoundsHandler* self = getInstance();
    return self->_playSound(sound, self->m_musicSounds, loop, self->m_musicVolume);
}

bool SoundsHandler::stopMusic(const std::string& name, bool uncache) {
    const std::string file = getMusicFilename(name);
    if (file.empty()) {
        return false;
    }
    SoundsHandler* self = getInstance();
    return _stopSound(_getSoundBySource(file, self->m_musicSounds), self->m_musicSounds, uncache);
}

bool SoundsHandler::stopMusic(int audioId, bool uncache) {
    SoundsHandler* self = getInstance();
    return _stopSound(_getSoundByID(audioId, self->m_musicSounds), self->m_musicSounds, uncache);
}

bool SoundsHandler::stopMusic(Sound* sound, bool uncache) {
    return _stopSound(sound, getInstance()->m_musicSounds, uncache);
}

bool SoundsHandler::stopAllMusics(bool uncache) { return _stopAll(getInstance()->m_musicSounds, uncache); }

bool SoundsHandler::stopAll() {
    stopAllMusics(false);
    stopAllSfxs(false);
    return true;
}

void SoundsHandler::setSoundVolume(float volume) {
    SoundsHandler* self = getInstance();
    self->m_soundVolume = volume;
    // Effects already running follow the new volume even below the start threshold: they fall
    // silent but play on to their end, while playSfx refuses new ones.
    for (Sound* sound : std::vector<Sound*>(self->m_sfxSounds)) {
        sound->setVolume(volume);
    }
    self->backupSettings();
}

float SoundsHandler::getSoundVolume() { return getInstance()->m_soundVolume; }

void SoundsHandler::setMusicVolume(float volume) {
    SoundsHandler* self = getInstance();
    self->m_musicVolume = volume;
    for (Sound* sound : std::vector<Sound*>(self->m_musicSounds)) {
        sound->setVolume(volume);
    }
    self->backupSettings();
}

float SoundsHandler::getMusicVolume() { return getInstance()->m_musicVolume; }

// Only the sounds' own volumes go to 0; m_soundVolume and m_musicVolume stay as they are for
// _unmute to put back. With a music volume of 0.4, a listed track goes to 0 and returns to 0.4. A
// different volume set directly on a single sound is not remembered.
void SoundsHandler::_mute() {
    m_isMuted = true;
    for (Sound* sound : std::vector<Sound*>(m_sfxSounds)) {
        sound->setVolume(0);
    }
    for (Sound* sound : std::vector<Sound*>(m_musicSounds)) {
        sound->setVolume(0);
    }
}

void SoundsHandler::_unmute() {
    m_isMuted = false;
    for (Sound* sound : std::vector<Sound*>(m_sfxSounds)) {
        sound->setVolume(m_soundVolume);
    }
    for (Sound* sound : std::vector<Sound*>(m_musicSounds)) {
        sound->setVolume(m_musicVolume);
    }
}

void SoundsHandler::mute() { getInstance()->_mute(); }

void SoundsHandler::unmute() { getInstance()->_unmute(); }

bool SoundsHandler::isMuted() { return getInstance()->m_isMuted; }

// Pauses add up per sound while muting is a plain flag. After two calls the sounds have a pause
// count of 2, so the first resumeAll lifts the mute and lowers the count to 1, and the second lets
// them play. The loops walk copies because pause handlers may stop sounds and so shorten the live
// lists.
void SoundsHandler::pauseAll() {
    SoundsHandler* self = getInstance();
    self->_mute();
    for (Sound* sound : std::vector<Sound*>(self->m_sfxSounds)) {
        sound->pause();
    }
    for (Sound* sound : std::vector<Sound*>(self->m_musicSounds)) {
        sound->pause();
    }
}

void SoundsHandler::resumeAll() {
    SoundsHandler* self = getInstance();
    // Volumes come back before the sounds resume, so they do not restart silently. This also
    // reaches sounds started since pauseAll, which are running at volume 0.
    self->_unmute();
    for (Sound* sound : std::vector<Sound*>(self->m_sfxSounds)) {
        sound->resume();
    }
    for (Sound* sound : std::vector<Sound*>(self->m_musicSounds)) {
        sound->resume();
    }
}

void SoundsHandler::_preloadAudio(const std::vector<std::string>& names, const std::vector<std::string>& extensions,
                                  const PreloadCallback& callback) {
    for (const std::string& name : names) {
        const std::string file = _getAudioFilename(name, extensions);
        // A name with no matching file is skipped without calling back, so a caller that counts
        // callbacks may get fewer than the names it passed.
        if (file.empty()) {
            continue;
        }
        if (!callback) {
            AudioEngine::preload(file);
        } else {
            // Captures copies, since the load may finish after this method and its arguments are
            // gone. The callback receives the resolved file name, extension included, not the name
            // requested.
            AudioEngine::preload(file, [callback, file](bool success) { callback(file, success); });
        }
    }
}

void SoundsHandler::preloadSfxs(const std::vector<std::string>& names, PreloadCallback callback) {
    _preloadAudio(names, getInstance()->m_sfxFormats, callback);
}

void SoundsHandler::preloadMusics(const std::vector<std::string>& names, PreloadCallback callback) {
    _preloadAudio(names, getInstance()->m_musicFormats, callback);
}

void SoundsHandler::_uncacheAudio(const std::vector<std::string>& names, const std::vector<std::string>& extensions,
                                  const std::vector<Sound*>& list) {
    for (const std::string& name : names) {
        const std::string file = _getAudioFilename(name, extensions);
        if (file.empty()) {
            continue;
        }
        // A file in use is not dropped from the cache under its sound; the sound is marked
        // instead, and Sound::onSoundFinished uncaches the file when a play that is not looped
        // reaches its end.
        if (Sound* playing = _getSoundBySource(file, list)) {
            playing->setUncacheOnFinish(true);
        } else {
            AudioEngine::uncache(file);
        }
    }
}

void SoundsHandler::uncacheSfxs(const std::vector<std::string>& names) {
    SoundsHandler* self = getInstance();
    _uncacheAudio(names, self->m_sfxFormats, self->m_sfxSounds);
}

void SoundsHandler::uncacheMusics(const std::vector<std::string>& names) {
    SoundsHandler* self = getInstance();
    _uncacheAudio(names, self->m_musicFormats, self->m_musicSounds);
}

// Nothing to record here: listing is done in _playSound, which knows whether the sound belongs to
// the effects or the music.
void SoundsHandler::onSoundStarted(Sound* /*sound*/) {}

// Reached from Sound::_onStop, and directly from _playSound when a listed sound fails to replay. A
// sound in neither list is ignored, so a repeated report does not give up a second reference. Once
// unlisted, the same Sound object can be passed to playSfx or playMusic again, and _playSound then
// sets its delegate and retains it afresh.
void SoundsHandler::onSoundFinished(Sound* sound) {
    for (std::vector<Sound*>* list : {&m_sfxSounds, &m_musicSounds}) {
        auto listed = std::find(list->begin(), list->end(), sound);
        if (listed != list->end()) {
            // Erasing invalidates iterators into this list, which is why callers that may trigger
            // a stop iterate over a copy.
            list->erase(listed);
            // Unlisted, the sound no longer reports here: the manager may be gone before it is.
            if (sound->getDelegate() == this) {
                sound->setDelegate(nullptr);
            }
            // Let go at the end of the frame, not now: the sound is still inside its own stop or
            // end handler, and callers may hold it until they return.
            sound->autorelease();
            return;
        }
    }
}

void SoundsHandler::onSoundPaused(Sound* /*sound*/) {}

void SoundsHandler::onSoundResumed(Sound* /*sound*/) {}
