#pragma once

#include <string>

#include "SoundEngineTestSupport.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// The grid scene "LevelGrid.csb" in the running scene: GridLayer > slotgrid > LevelAnimationLayer
// with the six level animations (SceneRefs of "LevelAnimation.csb", whose timeline is 90 frames
// long and restarts its "glow" particles at frame 10) and the "Idle", "ReelSpin", "ReelStop" and
// "Win" layers of five reels, reel 0 carrying the timeline. Every animation has its sound.
class LevelAnimationsTest : public SoundEngineTest {
protected:
    LevelAnimationsTest() {
        loadLevel(R"("LevelAnimationSounds": [
            {"AnimationsType": "Common", "AnimationSoundNames": {
                "levelOpenAnimation": "Anim_Open", "backgroundLoopingAnimation": "Anim_Loop",
                "randomAnimation": "Anim_Random", "triggerAnimation": "Anim_Trigger",
                "transitionInAnimation": "Anim_TransitionIn", "transitionOutAnimation": "Anim_TransitionOut"}},
            {"AnimationsType": "PerReel", "AnimationSoundNames": {
                "idleAnimation": "Reel_Idle", "reelSpinAnimation": "Reel_Spin",
                "reelStopAnimation": "Reel_Stop_Anim", "winAnimation": "Reel_Win"}}])");
        grid = addScene("LevelGrid.csb");
        layer = grid->getChildByName("slotgrid")->getChildByName("LevelAnimationLayer");
    }

    engine::Node* addScene(const std::string& file) {
        engine::Node* node = engine::SceneLoader::createNode(file);
        EXPECT_NE(node, nullptr) << file;
        scene->addChild(node);
        return node;
    }
    // Steps frames until `done` holds; the number of frames, or -1 after `limit`.
    template <class F>
    int framesUntil(F&& done, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            harness.step();
            if (done()) {
                return frame;
            }
        }
        return -1;
    }
    int playsOf(const std::string& name) {
        int count = 0;
        for (const std::string& file : played()) {
            count += file == name ? 1 : 0;
        }
        return count;
    }

    engine::Node* grid = nullptr;
    engine::Node* layer = nullptr;
};
