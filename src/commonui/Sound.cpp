/*
 * Drives one AudioEngine play through m_audioId and turns its start, pause, resume and end into
 * state changes and notifications. play installs a finish callback that leads to onSoundFinished,
 * which either ends the sound through _onStop or, for a looped one, schedules another play. stop
 * reaches the same _onStop directly. The _on methods write the new state first, then run the
 * matching callback, then tell the delegate, so listeners see the state already changed.
 */
#include "commonui/Sound.h"

#include "commonui/ISoundDelegate.h"
#include "engine/actions/InstantActions.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Scene.h"

using engine::AudioEngine;

Sound* Sound::create(const std::string& filePath, ISoundDelegate* delegate) {
    return engine::createObject<Sound>(filePath, delegate);
}

bool Sound::init(const std::string& filePath, ISoundDelegate* delegate) {
    m_filePath = filePath;
    m_delegate = delegate;
    return true;
}

// The engine's finish callbacks hold the sound weakly, so a play that outlives it reaches nothing.
Sound::~Sound() = default;

int Sound::play(float volume, bool loop) {
    m_volume = volume;
    m_isLooped = loop;
    m_audioId = AudioEngine::play2d(m_filePath, loop, volume);
    if (m_audioId == AudioEngine::kInvalidAudioId) {
        return AudioEngine::kInvalidAudioId;
    }
    // Held weakly: an earlier play that the sound no longer tracks may end after it is gone.
    engine::WeakRef<Sound> self(this);
    AudioEngine::setFinishCallback(m_audioId, [self](int audioId, const std::string& filePath) {
        if (Sound* sound = self.get()) {
            sound->onSoundFinished(audioId, filePath);
        }
    });
    // Copied because a start handler may call play again and change m_audioId; the caller gets the
    // id of the play it asked for.
    const int audioId = m_audioId;
    _onStart();
    return audioId;
}

bool Sound::stop(bool uncache) {
    if (m_audioId == AudioEngine::kInvalidAudioId) {
        return false;
    }
    m_pauseCount = 0;
    AudioEngine::stop(m_audioId);
    if (uncache) {
        AudioEngine::uncache(m_filePath);
    }
    _onStop();
    return true;
}

bool Sound::pause() {
    if (m_audioId == AudioEngine::kInvalidAudioId) {
        return false;
    }
    AudioEngine::pause(m_audioId);
    // Listeners hear of a pause only when the engine confirms it, but the count below rises either
    // way, so the matching resume is still owed.
    if (AudioEngine::getState(m_audioId) == AudioEngine::AudioState::Paused) {
        _onPause();
    }
    ++m_pauseCount;
    return true;
}

bool Sound::resume() {
    if (m_audioId == AudioEngine::kInvalidAudioId) {
        return false;
    }
    // After two pauses the first resume only lowers the count from 2 to 1 and returns false; the
    // second finds 1, resumes the engine and leaves 0.
    if (m_pauseCount > 1) {
        --m_pauseCount;
        return false;
    }
    AudioEngine::resume(m_audioId);
    if (AudioEngine::getState(m_audioId) == AudioEngine::AudioState::Playing) {
        _onResume();
    }
    if (m_pauseCount > 0) {
        --m_pauseCount;
    }
    return true;
}

void Sound::setVolume(float volume) {
    // Stored even when nothing plays; the looped replay in onSoundFinished starts with this value,
    // so a volume set mid-play carries over.
    m_volume = volume;
    if (m_audioId != AudioEngine::kInvalidAudioId) {
        AudioEngine::setVolume(m_audioId, volume);
    }
}

void Sound::onSoundFinished(int audioId, const std::string& filePath) {
    // play overwrites m_audioId without stopping an earlier play, so the end of a replaced play
    // arrives with an old id and must not stop or replay the current one.
    if (audioId != m_audioId) {
        return;
    }
    if (!m_isLooped) {
        if (m_uncacheOnFinish) {
            AudioEngine::uncache(filePath);
        }
        _onStop();
        return;
    }
    engine::Scene* runningScene = engine::Director::getInstance()->getRunningScene();
    GAME_ASSERT(runningScene != nullptr, "Running scene should not be nullptr");
    // The replay waits for the next frame; a sound stopped in between stays stopped.
    engine::RefPtr<Sound> self(this);
    runningScene->runAction(engine::CallFunction::create([self]() {
        if (self->m_state != STOPPED) {
            self->play(self->m_volume, self->m_isLooped);
        }
    }));
}

void Sound::_onStart() {
    m_state = PLAYING;
    if (m_onStarted) {
        m_onStarted(this);
    }
    if (m_delegate != nullptr) {
        m_delegate->onSoundStarted(this);
    }
}

void Sound::_onStop() {
    m_state = STOPPED;
    m_pauseCount = 0;
    if (m_onStopped) {
        m_onStopped(this);
    }
    // Last: the delegate may let go of the sound.
    if (m_delegate != nullptr) {
        m_delegate->onSoundFinished(this);
    }
}

void Sound::_onPause() {
    m_state = PAUSED;
    if (m_onPaused) {
        m_onPaused(this);
    }
    if (m_delegate != nullptr) {
        m_delegate->onSoundPaused(this);
    }
}

void Sound::_onResume() {
    m_state = PLAYING;
    if (m_onResumed) {
        m_onResumed(this);
    }
    if (m_delegate != nullptr) {
        m_delegate->onSoundResumed(this);
    }
}
