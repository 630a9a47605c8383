#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commonui/ISoundDelegate.h"
#include "core/Singleton.h"

class Sound;
class UserDefaultsDataStorageManager;

// The one way the game plays sound effects and music. Sounds are named without folder or
// extension ("btn-click"); the manager finds the file with the platform's extension on the
// search paths, keeps every playing sound listed (effects and music apart), applies the
// player's volumes (kept in the key-value store), mutes, pauses and resumes everything, and
// preloads and releases lists of sounds.
//
// Every operation is class-level and creates the one instance on first use. Main thread only.
class SoundsHandler : public ISoundDelegate, public Singleton<SoundsHandler> {
public:
    using AudioCallback = std::function<void(int audioId, const std::string& filePath)>;
    using PreloadCallback = std::function<void(const std::string& filePath, bool success)>;

    struct sAudioFormat {
        std::vector<std::string> sfxFormats;    // extensions with the dot, tried in order
        std::vector<std::string> musicFormats;
    };
    // Extensions per platform name ("ios", "android", "windows_phone").
    static const std::map<std::string, sAudioFormat> s_PlatformsAudioFormats;

    static constexpr const char* kSoundVolumeKey = "game_sound_volume_key";
    static constexpr const char* kMusicVolumeKey = "game_music_volume_key";

    // destroyInstance() stops every sound on the audio engine and forgets the instance.

    // Preloads the common effects (getCommonSfxNames) with the effect extensions.
    static void initialize();
    static const std::vector<std::string>& getCommonSfxNames();

    // Effects do not start while the effect volume is at most 0.01: -1.
    static int playSfx(const std::string& name, bool loop = false);
    static int playSfx(Sound* sound, bool loop = false);
    // The callback gets the audio id and file path when the play ends; when nothing could be
    // played it is called at once with -1 and the name as given.
    static int playSfxWithCallback(const std::string& name, AudioCallback callback, bool loop = false);
    static bool isSfxPlaying(const std::string& name);
    // Stop the first listed effect that matches; false when none does.
    static bool stopSfx(const std::string& name, bool uncache = false);
    static bool stopSfx(int audioId, bool uncache = false);
    static bool stopSfx(Sound* sound, bool uncache = false);
    static bool stopAllSfxs(bool uncache = false);

    // Music starts whatever the music volume.
    static int playMusic(const std::string& name, bool loop = false);
    static int playMusic(Sound* sound, bool loop = false);
    static bool stopMusic(const std::string& name, bool uncache = false);
    static bool stopMusic(int audioId, bool uncache = false);
    static bool stopMusic(Sound* sound, bool uncache = false);
    static bool stopAllMusics(bool uncache = false);
    static bool stopAll();

    // Applied to every listed sound of the kind and stored at once.
    static void setSoundVolume(float volume);
    static float getSoundVolume();
    static void setMusicVolume(float volume);
    static float getMusicVolume();

    static void mute();
    static void unmute();
    static bool isMuted();
    // Mute, then pause every sound; unmute, then resume every sound. Pauses nest, so a sound
    // its owner paused before stays paused.
    static void pauseAll();
    static void resumeAll();

    // Names whose file is not found are skipped.
    static void preloadSfxs(const std::vector<std::string>& names, PreloadCallback callback = {});
    static void preloadMusics(const std::vector<std::string>& names, PreloadCallback callback = {});
    // A file still playing is released when that play ends by itself.
    static void uncacheSfxs(const std::vector<std::string>& names);
    static void uncacheMusics(const std::vector<std::string>& names);

    // The file a name plays, or "" when none is found.
    static std::string getSfxFilename(const std::string& name);
    static std::string getMusicFilename(const std::string& name);
    static const std::vector<std::string>& getSfxAudioFormats();
    static const std::vector<std::string>& getMusicAudioFormats();

    // A name with one of the extensions is taken as it is, without looking for the file; any
    // other extension is replaced. Otherwise the first name + extension found on the search
    // paths, or "". The list must not be empty.
    static std::string _getAudioFilename(const std::string& name, const std::vector<std::string>& extensions);

    // The listed sounds, oldest first.
    static const std::vector<Sound*>& getSfxSounds();
    static const std::vector<Sound*>& getMusicSounds();

    void onSoundStarted(Sound* sound) override;
    void onSoundFinished(Sound* sound) override;
    void onSoundPaused(Sound* sound) override;
    void onSoundResumed(Sound* sound) override;

private:
    friend class Singleton<SoundsHandler>;
    SoundsHandler();
    ~SoundsHandler() override;
    SoundsHandler(const SoundsHandler&) = delete;
    SoundsHandler& operator=(const SoundsHandler&) = delete;

    int _playSound(Sound* sound, std::vector<Sound*>& list, bool loop, float volume);
    static Sound* _getSoundByID(int audioId, const std::vector<Sound*>& list);
    static Sound* _getSoundBySource(const std::string& filePath, const std::vector<Sound*>& list);
    static bool _stopSound(Sound* sound, const std::vector<Sound*>& list, bool uncache);
    static bool _stopAll(const std::vector<Sound*>& list, bool uncache);
    static void _preloadAudio(const std::vector<std::string>& names, const std::vector<std::string>& extensions,
                              const PreloadCallback& callback);
    static void _uncacheAudio(const std::vector<std::string>& names, const std::vector<std::string>& extensions,
                              const std::vector<Sound*>& list);
    void _mute();
    void _unmute();
    void backupSettings() const;
    float readVolume(const char* key) const;

    std::vector<Sound*> m_sfxSounds;
    std::vector<Sound*> m_musicSounds;
    std::shared_ptr<UserDefaultsDataStorageManager> m_dataStorage;
    float m_soundVolume = 1.0f;
    float m_musicVolume = 1.0f;
    std::vector<std::string> m_sfxFormats;
    std::vector<std::string> m_musicFormats;
    bool m_isMuted = false;
};
