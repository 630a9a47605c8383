#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Ref.h"

class ISoundDelegate;

// One play of one audio file on the engine's audio engine: its id, volume, loop flag, nested
// pauses and the notifications to its delegate. Derived sounds (the reel-spin music) read and
// write the fields.
class Sound : public engine::Ref {
public:
    enum State : uint8_t { STOPPED = 0, PLAYING = 1, PAUSED = 2 };
    using Callback = std::function<void(Sound*)>;

    // A new autoreleased sound; the path is handed to the audio engine unchanged.
    static Sound* create(const std::string& filePath, ISoundDelegate* delegate);

    // Starts a play; the audio id, or -1 (and no notification) when the engine cannot play.
    virtual int play(float volume, bool loop);
    // False for a sound that never started.
    virtual bool stop(bool uncache);
    // Pauses nest: every pause needs its resume before the sound plays again.
    virtual bool pause();
    // False while earlier pauses are still unmatched, or for a sound that never started.
    virtual bool resume();
    void setVolume(float volume);

    // The engine's end of a play. A looped sound is played again in the next frame.
    void onSoundFinished(int audioId, const std::string& filePath);

    const std::string& getFilePath() const { return m_filePath; }
    int getAudioId() const { return m_audioId; }
    float getVolume() const { return m_volume; }
    bool isLooped() const { return m_isLooped; }
    State getState() const { return static_cast<State>(m_state); }
    int getPauseCount() const { return m_pauseCount; }
    ISoundDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(ISoundDelegate* delegate) { m_delegate = delegate; }
    bool isUncacheOnFinish() const { return m_uncacheOnFinish; }
    void setUncacheOnFinish(bool uncache) { m_uncacheOnFinish = uncache; }

    void setOnStopped(Callback callback) { m_onStopped = std::move(callback); }
    void setOnPaused(Callback callback) { m_onPaused = std::move(callback); }
    void setOnResumed(Callback callback) { m_onResumed = std::move(callback); }
    void setOnStarted(Callback callback) { m_onStarted = std::move(callback); }

protected:
    Sound() = default;
    ~Sound() override;
    bool init(const std::string& filePath, ISoundDelegate* delegate);

    virtual void _onStart();
    virtual void _onStop();
    virtual void _onPause();
    virtual void _onResume();

    std::string m_filePath;
    int32_t m_audioId = -1;
    float m_volume = 1.0f;
    ISoundDelegate* m_delegate = nullptr;
    bool m_isLooped = false;
    bool m_uncacheOnFinish = false;
    uint8_t m_state = STOPPED;
    int32_t m_pauseCount = 0;
    Callback m_onStopped;
    Callback m_onPaused;
    Callback m_onResumed;
    Callback m_onStarted;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);
};
