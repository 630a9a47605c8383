#pragma once

#include <string>
#include <vector>

#include "commonui/ISoundDelegate.h"
#include "levelassets/PopupSoundNames.h"
#include "levelassets/ReelSoundNames.h"
#include "levelassets/SpinButtonSoundNames.h"
#include "levelassets/TileSoundNames.h"

class LevelAssetsManager;
class PlayerProgressManager;
class ReelSpinMusic;
struct SoundsBank;

namespace engine {
class CustomEventListener;
}

// Which sound every slot event plays in the current level and game mode. Each game mode sounds
// like the built-in names, overlaid by the level's "Default" bank, overlaid by the mode's own
// bank; the layering is redone on every "GAME_MODE_CHANGED_EVENT". Callers read the current name
// at the moment they play it; the engine itself plays only tile sounds, level animation sounds
// and the spin music, always through the app-wide sound manager.
//
// One engine lives as long as the app and always works on the player's current level.
class SoundEngine : public ISoundDelegate {
public:
    // Fixed names that no bank changes.
    static const std::string m_defaultMainMenuMusic;       // "homescreen-music"
    static const std::string m_defaultIncrBetSfx;          // "fx-increase-bet"
    static const std::string m_defaultDecrBetSfx;          // "fx-decrease-bet"
    static const std::string m_defaultFastBtnSfx;          // "Fast_Button_Sound"
    static const std::string m_defaultMaxBetBtnSfx;        // "MaxBet_Button_Sound"
    static const std::string m_defaultRubyTileCollectSfx;  // "fx-ruby-tile-collect"

    SoundEngine(LevelAssetsManager& levelAssetsManager, PlayerProgressManager& playerProgressManager);
    ~SoundEngine() override;
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // The spin music's notifications need no answer here.
    void onSoundStarted(Sound* /*sound*/) override {}
    void onSoundFinished(Sound* /*sound*/) override {}
    void onSoundPaused(Sound* /*sound*/) override {}
    void onSoundResumed(Sound* /*sound*/) override {}

    // --- Layering of the names ----------------------------------------------------------
    // The built-in names; the nudge sound and the spin music's modes keep what banks gave them.
    void applyDefaultSounds();
    virtual void onGameModeChanged(const std::string& gameModeName);
    void applySoundBank(const SoundsBank& bank);
    void checkLineWinSoundFilesAndCopy(const SoundsBank& bank);
    std::vector<std::string> getExistingSoundFileNames(const SoundsBank& bank) const;

    // --- A level visit ------------------------------------------------------------------
    void preloadLevelSounds();
    void uncacheLevelSounds();

    // --- Playing ------------------------------------------------------------------------
    std::string getRandomWinSound() const;
    void playSymbolAnimationSfx(int tileId) const;
    void playTriggerSfx(int tileId) const;
    // The given name when not empty, else the tile's own expansion sound; the audio id or -1.
    int playExpansionSound(int tileId, const std::string& soundName) const;
    std::string getExpansionSound(int tileId, const std::string& soundName) const;
    // animationsType is "Common" or "PerReel"; an animation without a sound plays nothing.
    void playLevelAnimationSoundByName(const std::string& animationsType, const std::string& animationName,
                                       bool asMusic) const;
    // Stops only a sound that was started as music.
    void stopLevelAnimationSoundByName(const std::string& animationsType, const std::string& animationName) const;
    void pauseSpinMusicImmediately();
    void stopSpinMusicAfterDelay();

    // --- Current names ------------------------------------------------------------------
    ReelSpinMusic* getReelSpinMusic() const { return m_reelSpinMusic; }
    const std::string& getTensionSequenceStartSfx() const { return m_tensionSequenceStartSfx; }
    const std::string& getTensionSequenceFinishSfx() const { return m_tensionSequenceFinishSfx; }
    const PopupSoundNames& getPopupSoundNames() const { return m_popupSoundNames; }
    const ReelSoundNames& getReelSoundNames() const { return m_reelSoundNames; }
    const SpinButtonSoundNames& getSpinButtonSoundNames() const { return m_spinButtonSoundNames; }
    const std::string& getAutospinStartSfx() const { return m_autospinStartSfx; }
    const std::string& getTapTileChestOpenSfx() const { return m_tapTileChestOpenSfx; }
    const std::string& getTapTileAfterVideoSfx() const { return m_tapTileAfterVideoSfx; }
    const std::string& getTapTileStartSfx() const { return m_tapTileStartSfx; }
    const TileSoundNames& getTileSoundNames() const { return m_tileSoundNames; }
    const std::vector<std::string>& getLineWinsSfx() const { return m_lineWinsSfx; }
    const std::string& getExpandingSingleSfx() const { return m_expandingSingleSfx; }
    const std::vector<std::string>& getPreloadedLevelSounds() const { return m_preloadedLevelSounds; }
    const std::vector<std::string>& getPreloadedLevelTracks() const { return m_preloadedLevelTracks; }

private:
    void playTileSound(const TileIdToSfxName& sounds, int tileId) const;
    std::string getLevelAnimationSoundName(const std::string& animationsType, const std::string& animationName) const;

    ReelSpinMusic* m_reelSpinMusic = nullptr;
    LevelAssetsManager& m_levelAssetsManager;
    PlayerProgressManager& m_playerProgressManager;
    engine::CustomEventListener* m_gameModeChangedListener = nullptr;
    std::string m_tensionSequenceStartSfx;
    std::string m_tensionSequenceFinishSfx;
    PopupSoundNames m_popupSoundNames;
    ReelSoundNames m_reelSoundNames;
    SpinButtonSoundNames m_spinButtonSoundNames;
    std::string m_autospinStartSfx;
    std::string m_tapTileChestOpenSfx;
    std::string m_tapTileAfterVideoSfx;
    std::string m_tapTileStartSfx;
    TileSoundNames m_tileSoundNames;
    std::vector<std::string> m_lineWinsSfx;
    std::string m_expandingSingleSfx;
    std::vector<std::string> m_preloadedLevelSounds;
    std::vector<std::string> m_preloadedLevelTracks;
};
