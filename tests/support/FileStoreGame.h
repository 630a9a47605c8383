#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/testing/Harness.h"
#include "support/GameSceneFixture.h"

namespace gamescenetest {

// Level 1's game scene played on a file-backed store in `folder` ("KeyValueStore.plist" there), as
// the app plays it: the player is read from and written to that file. Seeded: every instance, in
// any process, plays the same spins. For tests, and for the
// child process that a test kills, which cannot use a test fixture. Made, the scene stands idle.
class FileStoreGame {
public:
    explicit FileStoreGame(const std::string& folder);
    ~FileStoreGame();
    FileStoreGame(const FileStoreGame&) = delete;
    FileStoreGame& operator=(const FileStoreGame&) = delete;

    std::string storeFile() const { return m_folder + "KeyValueStore.plist"; }
    // Presses spin between two frames, as a touch arrives, or inside the next frame, as a queued
    // message does (one frame is stepped then).
    void press(bool insideFrame);
    bool isIdle() const;
    // Steps frames until the scene stands idle, calling `afterFrame` after each; false when the
    // scene was still busy after `maxFrames`.
    bool settle(const std::function<void()>& afterFrame = nullptr, int maxFrames = 3600);
    // The player's record as the store holds it now (its readers' view, written or not).
    std::string record() const;

private:
    std::string m_folder;

public:
    engine::testing::Harness harness;
    std::unique_ptr<GameSceneParts> parts;
    engine::RefPtr<GameScene> scene;
};

}  // namespace gamescenetest
