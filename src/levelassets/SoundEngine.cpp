/*
 * Decides which sound names the current level and game mode use, and plays or stops sounds by
 * those names. On a game mode change the built-in names are applied first, then the level's
 * default bank, then the bank of the mode itself, so the later layer wins wherever it supplies a
 * usable sound. The play methods read the merged result, while level animation sounds are looked
 * up in the current level's data on each call. The engine also owns a reference to the spin music
 * and acts as its delegate. Level sounds are preloaded and uncached in matching pairs.
 */
#include "levelassets/SoundEngine.h"

#include "commonui/SoundsHandler.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/LevelAssetsManager.h"
#include "levelassets/ReelSpinMusic.h"
#include "levelassets/SoundsBank.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

// Milliseconds: the spin music turns this into a delay of 2 seconds.
constexpr int kDefaultResidualMs = 2000;
constexpr int kGameModeChangedListenerPriority = 1;

}  // namespace

const std::string SoundEngine::m_defaultMainMenuMusic = "homescreen-music";
const std::string SoundEngine::m_defaultIncrBetSfx = "fx-increase-bet";
const std::string SoundEngine::m_defaultDecrBetSfx = "fx-decrease-bet";
const std::string SoundEngine::m_defaultFastBtnSfx = "Fast_Button_Sound";
const std::string SoundEngine::m_defaultMaxBetBtnSfx = "MaxBet_Button_Sound";
const std::string SoundEngine::m_defaultRubyTileCollectSfx = "fx-ruby-tile-collect";

SoundEngine::SoundEngine(LevelAssetsManager& levelAssetsManager, PlayerProgressManager& playerProgressManager)
    : m_levelAssetsManager(levelAssetsManager), m_playerProgressManager(playerProgressManager) {
    m_reelSpinMusic =
        ReelSpinMusic::create(this, ReelSpinMusic::Continue, ReelSpinMusic::InOrder, kDefaultResidualMs);
    // The created object is autoreleased, so this reference keeps it alive until the destructor
    // releases it. The music has to exist before applyDefaultSounds, which clears it and adds a
    // track.
    m_reelSpinMusic->retain();
    applyDefaultSounds();

    m_gameModeChangedListener =
        engine::CustomEventListener::create(GameModeManager::kGameModeChangedEvent, [this](engine::CustomEvent* event) {
            // The event carries a pointer to the smart pointer, not to the mode, so both levels
            // are checked before the name is read.
            const auto* gameMode = static_cast<const GameModeManager::GameModePtr*>(event->getUserData());
            GAME_ASSERT(gameMode != nullptr && *gameMode != nullptr, "gameMode != nullptr");
            const std::string gameModeName = (*gameMode)->getName();
            onGameModeChanged(gameModeName);
        });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_gameModeChangedListener, kGameModeChangedListenerPriority);
}

SoundEngine::~SoundEngine() {
    // The listener captures this object and has to be removed before the engine is gone. Without a
    // Director there is no dispatcher to remove it from.
    if (engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_gameModeChangedListener);
    }
    // The music may outlive the engine in the sound manager's list; it must not call back here.
    if (m_reelSpinMusic->getDelegate() == this) {
        // Only the engine's own registration is cleared; a delegate set by someone else stays in
        // place.
        m_reelSpinMusic->setDelegate(nullptr);
    }
    m_reelSpinMusic->release();
}

void SoundEngine::applyDefaultSounds() {
    m_lineWinsSfx = {"fx-win2"};
    m_autospinStartSfx = "NewHUD_Autospin_Sound";
    m_expandingSingleSfx = "fx-expanding-single";
    m_spinButtonSoundNames.spinButtonPressed = "fx-spin";
    m_spinButtonSoundNames.spinButtonAuto = "fx-spin-auto";
    m_reelSoundNames.reelStop = "reel-stop";
    m_reelSoundNames.specialReelStop = "scatter1";
    m_tapTileChestOpenSfx = "Tap_A_Tile_For_Bonus_ChestOpen_Sound";
    m_tapTileAfterVideoSfx = "Tap_A_Tile_For_Bonus_AfterVideo_Sound";
    m_tapTileStartSfx = "Tap_A_Tile_For_Bonus_Start_Sound";
    m_popupSoundNames.congratulationPopUp = "Congratulations_PopUp_Sound";
    m_popupSoundNames.freeSpinPopUp = "FreeSpins_PopUp_Sound";
    m_popupSoundNames.bonusPopUp = "BonusGame_PopUp_Sound";
    m_tileSoundNames.setDefaults();
    m_tensionSequenceStartSfx = "fx-tension-sequence-start";
    m_tensionSequenceFinishSfx = "fx-tension-sequence-finish";
    // Clearing comes first because addTrack only appends. It also stops the music that is playing,
    // so each game mode change interrupts the current track.
    m_reelSpinMusic->clear();
    m_reelSpinMusic->addTrack(ReelSpinMusic::kDefaultTrack);
}

void SoundEngine::onGameModeChanged(const std::string& gameModeName) {
    applyDefaultSounds();
    // The bank is chosen by the current level index, which must already point to the level whose
    // mode is starting.
    const LevelAssetsData& data = m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
    const auto& banks = data.gameModeNameToSoundsBank;
    // If the default bank supplies both reelStop and specialReelStop and the mode's bank only
    // specialReelStop, the mode keeps the default bank's reelStop. A missing bank simply leaves
    // the layer below in force.
    if (const auto defaultBank = banks.find(GameMode::m_defaultGameModeName); defaultBank != banks.end()) {
        applySoundBank(defaultBank->second);
    }
    if (const auto modeBank = banks.find(gameModeName); modeBank != banks.end()) {
        applySoundBank(modeBank->second);
    }
}

// The parts merge differently: line win sounds are replaced as a whole list, the spin button, reel
// and popup names go through their own apply, and tile sounds are appended.
void SoundEngine::applySoundBank(const SoundsBank& bank) {
    checkLineWinSoundFilesAndCopy(bank);
    m_spinButtonSoundNames.apply(bank.spinButtonSoundNames);
    m_reelSoundNames.apply(bank.reelSoundNames);
    m_popupSoundNames.apply(bank.popupSoundNames);
    m_tileSoundNames.append(bank.tileSoundNames);
    // setData replaces the track list, so a bank without tracks must not reach it, or the tracks
    // set by an earlier layer would be lost. Such a bank's sequence, continuation and residual are
    // ignored too.
    if (!bank.spinMusicData.tracks.empty()) {
        m_reelSpinMusic->setData(bank.spinMusicData);
    }
}

void SoundEngine::checkLineWinSoundFilesAndCopy(const SoundsBank& bank) {
    std::vector<std::string> existing = getExistingSoundFileNames(bank);
    // If a bank lists two names and only the second has a file, the list becomes that one name; if
    // neither has a file, the earlier list stays. The list therefore never becomes empty here,
    // which getRandomWinSound relies on.
    if (!existing.empty()) {
        m_lineWinsSfx = std::move(existing);
    }
}

// Returns the names, not the file paths, in the bank's order. Duplicates are kept, so a name
// listed twice takes two places in the random draw.
std::vector<std::string> SoundEngine::getExistingSoundFileNames(const SoundsBank& bank) const {
    std::vector<std::string> existing;
    for (const std::string& name : bank.lineWinSounds) {
        if (!name.empty() && !SoundsHandler::getSfxFilename(name).empty()) {
            existing.push_back(name);
        }
    }
    return existing;
}

void SoundEngine::preloadLevelSounds() {
    // Each preload has to be followed by uncacheLevelSounds before the next one, because these
    // lists are the only record here of what to release.
    GAME_ASSERT(m_preloadedLevelSounds.empty(), "There shouldn't be any preloaded sound");
    GAME_ASSERT(m_preloadedLevelTracks.empty(), "There shouldn't be any preloaded track");
    const LevelAssetsData& data = m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
    // The names are copied, so uncacheLevelSounds releases what was loaded even if the current
    // level has changed since.
    m_preloadedLevelSounds = data.preloadingSoundFileNames;
    m_preloadedLevelTracks = data.preloadingTrackFileNames;
    SoundsHandler::preloadSfxs(m_preloadedLevelSounds, {});
    SoundsHandler::preloadMusics(m_preloadedLevelTracks, {});
}

void SoundEngine::uncacheLevelSounds() {
    SoundsHandler::uncacheSfxs(m_preloadedLevelSounds);
    SoundsHandler::uncacheMusics(m_preloadedLevelTracks);
    // Emptying the lists lets the next preloadLevelSounds pass its assertions.
    m_preloadedLevelSounds.clear();
    m_preloadedLevelTracks.clear();
}

std::string SoundEngine::getRandomWinSound() const {
    GAME_ASSERT(!m_lineWinsSfx.empty(), "Win sound can't be empty");
    // With three names the index is requested from 0 to 2; an empty list would ask for the range 0
    // to -1, hence the assertion.
    const int count = static_cast<int>(m_lineWinsSfx.size());
    return m_lineWinsSfx[static_cast<size_t>(RandomNumberGenerator::getRandomInteger(0, count - 1))];
}

void SoundEngine::playTileSound(const TileIdToSfxName& sounds, int tileId) const {
    // A tile without a configured sound stays silent; that is a normal case, not an error.
    if (TileSoundNames::hasSfxNameByTileId(sounds, tileId)) {
        SoundsHandler::playSfx(TileSoundNames::getSfxNameByTileId(sounds, tileId), false);
    }
}

void SoundEngine::playSymbolAnimationSfx(int tileId) const {
    playTileSound(m_tileSoundNames.symbolAnimationsSfx, tileId);
}

void SoundEngine::playTriggerSfx(int tileId) const { playTileSound(m_tileSoundNames.triggersSfx, tileId); }

// A name given by the caller wins over the tile's own expansion sound. An empty result means there
// is nothing to play.
std::string SoundEngine::getExpansionSound(int tileId, const std::string& soundName) const {
    if (!soundName.empty()) {
        return soundName;
    }
    if (m_tileSoundNames.hasSymbolExpansionSfx(tileId)) {
        return m_tileSoundNames.getSymbolExpansionSfxNameByTileId(tileId);
    }
    return std::string();
}

// Returns the invalid audio id when neither the caller nor the tile supplies a name, so callers
// can tell that nothing was started.
int SoundEngine::playExpansionSound(int tileId, const std::string& soundName) const {
    const std::string name = getExpansionSound(tileId, soundName);
    if (name.empty()) {
        return engine::AudioEngine::kInvalidAudioId;
    }
    return SoundsHandler::playSfx(name, false);
}

// The lookup follows the level index at the time of the call, so the same type and name can give
// another sound after a level change.
std::string SoundEngine::getLevelAnimationSoundName(const std::string& animationsType,
                                                    const std::string& animationName) const {
    const LevelAssetsData& data = m_levelAssetsManager.getLevelAssetsData(m_playerProgressManager.currentLevelIndex);
    return data.levelAnimationSoundsStorage.getAnimstionSoundFileName(animationsType, animationName);
}

void SoundEngine::playLevelAnimationSoundByName(const std::string& animationsType, const std::string& animationName,
                                                bool asMusic) const {
    const std::string name = getLevelAnimationSoundName(animationsType, animationName);
    if (name.empty()) {
        return;
    }
    if (asMusic) {
        SoundsHandler::playMusic(name, true);
    } else {
        SoundsHandler::playSfx(name, false);
    }
}

void SoundEngine::stopLevelAnimationSoundByName(const std::string& animationsType,
                                                const std::string& animationName) const {
    const std::string name = getLevelAnimationSoundName(animationsType, animationName);
    if (!name.empty()) {
        // Stops the sound as music, which makes this the counterpart of
        // playLevelAnimationSoundByName with asMusic set.
        SoundsHandler::stopMusic(name, false);
    }
}

void SoundEngine::pauseSpinMusicImmediately() { m_reelSpinMusic->pauseImmediately(); }

// Returns at once; with a positive residual the music plays on, and a spin starting in that time
// keeps it going.
void SoundEngine::stopSpinMusicAfterDelay() { m_reelSpinMusic->stopAfterDelay(); }
