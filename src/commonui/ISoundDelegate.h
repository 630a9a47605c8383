/*
 * Lets a listener follow a sound; implementers must define all four callbacks, each given the
 * sound concerned.
 */
#pragma once

class Sound;

// Notifications of a sound's plays.
class ISoundDelegate {
public:
    virtual ~ISoundDelegate() = default;
    virtual void onSoundStarted(Sound* sound) = 0;
    virtual void onSoundFinished(Sound* sound) = 0;
    virtual void onSoundPaused(Sound* sound) = 0;
    virtual void onSoundResumed(Sound* sound) = 0;
};
