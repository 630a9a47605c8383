#pragma once

#include <map>
#include <string>

// The sounds of one type of level timeline animations: animation name to sound name. The names
// are the sound keys of the level-wide ("Common") and per-reel ("PerReel") timelines, which play
// under other, capitalised timeline names.
class LevelAnimationSounds {
public:
    struct Common {
        // The animations type these sounds are filed under, in the file and in the sound engine.
        static constexpr const char* kAnimationsType = "Common";
        static const std::string levelOpenAnimation;          // "levelOpenAnimation"
        static const std::string backgroundLoopingAnimation;  // "backgroundLoopingAnimation"
        static const std::string randomAnimation;             // "randomAnimation"
        static const std::string triggerAnimation;            // "triggerAnimation"
        static const std::string transitionInAnimation;       // "transitionInAnimation"
        static const std::string transitionOutAnimation;      // "transitionOutAnimation"
    };
    struct PerReel {
        static constexpr const char* kAnimationsType = "PerReel";
        static const std::string idleAnimation;       // "idleAnimation"
        static const std::string reelSpinAnimation;   // "reelSpinAnimation"
        static const std::string reelStopAnimation;   // "reelStopAnimation"
        static const std::string winAnimation;        // "winAnimation"
    };

    // Replaces the whole map.
    void setAnimationSoundName(std::map<std::string, std::string> animationSoundNameToFileName);
    // The sound of the animation; empty when it has none.
    std::string getAnimationSoundFileName(const std::string& animationName) const;

private:
    std::map<std::string, std::string> m_animationSoundNameToFileName;
};
