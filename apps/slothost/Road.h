#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "FeatureWatch.h"
#include "Ledger.h"
#include "Script.h"
#include "bonusengine/game/BonusGameLayer.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "engine/base/Types.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"

class GameApplication;
class GameFactory;
class GameScene;

namespace engine {
class CustomEventListener;
class ManualClock;
class Scene;
}  // namespace engine

namespace slothost {

class Trace;

// Drives the launched application frame by frame along a list of steps, the way a player and the
// phone would: touches through the view's touch entry, the back key, background and foreground.
// Each step has a frame budget; a popup open for two seconds of game time is answered, a pick
// game by a pick. Between spins it taps an offered tap tile and presses a meter's active button,
// as a player would. What it sees and every input it gives go to the trace; the verdict is its
// last line. It mends nothing: a step that cannot finish fails the road with the reason.
class Road {
public:
    struct Options {
        bool autospin = false;
        bool fastStop = false;  // every spin of the spins steps stopped at once
        bool realtime = false;
        double timeoutSeconds = 120;
        double downloadTimeoutSeconds = 10;  // wall clock for each wait on a transfer
    };

    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // Game time a popup stays before the host answers it (and again if it stays after an answer).
    static constexpr int64_t kPopupAnswerMs = 2000;

    Road(Options options, std::vector<Step> steps, engine::ManualClock& clock, Trace& trace);
    ~Road();
    Road(const Road&) = delete;
    Road& operator=(const Road&) = delete;

    // Launches `app` and plays every step: 0 when the road ends ok, 1 when it fails.
    int run(GameApplication& app);

    // The hook between the launch callback and the first frame (the host merges its
    // configuration there).
    void setAfterLaunch(std::function<void()> afterLaunch) { m_afterLaunch = std::move(afterLaunch); }
    // Called after every frame (the host hands the engine clock to the stub's thread there).
    void setAfterFrame(std::function<void()> afterFrame) { m_afterFrame = std::move(afterFrame); }
    // Called before every frame, after the road's input between frames: what a tap or a posted
    // event started is waited for there, as what a frame started is after it.
    void setBeforeFrame(std::function<void()> beforeFrame) { m_beforeFrame = std::move(beforeFrame); }

private:
    enum class Progress { Running, Done, Failed };
    struct Popup {
        engine::WeakRef<engine::Node> node;
        std::string name;
        int64_t dueMs = 0;     // when the host answers it
        bool blocker = false;  // a touch blocker: the scene is busy, nothing to answer
    };

    // --- Frames and what the host watches -----------------------------------------------------
    void listen();
    Progress play(const Step& step);
    void frame();
    void observe();
    void watchOpenedUrls();
    void watchScene();
    void watchLoading();
    void watchPlacement();
    void watchPopups();
    void answerPopup();
    // A generic bonus game over the slot: played by taps while it is placed, its outcome traced
    // when it leaves.
    void watchBonusGame();
    void answerBonusGame(BonusGameLayer& layer);
    bool answerPlay(GameScene* game);
    void onSpinEnded();
    void onLevelUp(long long reward);
    void onCreditsRewarded(const char* source, long long coins);
    // The ledger line, then the reason it disagrees with the player's credits or the store, if
    // it does.
    std::string closeLedger();
    void onDownloadPart(int level, int arrived, int parts);
    void onDownloadResult(int level, bool success);

    // --- Steps ---------------------------------------------------------------------------------
    int budgetFrames(const Step& step) const;
    Progress begin(const Step& step);
    Progress tick(const Step& step);
    Progress tickSpins(const Step& step);
    Progress tickTap(const Step& step);
    Progress tickPick(const Step& step);
    Progress tickFastStop();
    Progress tickOpen(const Step& step);
    Progress tickExit();
    Progress tickAwaitLevels(const Step& step);
    Progress fail(std::string reason);

    // --- Input and lookups -----------------------------------------------------------------------
    // Each input is traced: "tap <label>", "hold <label>", "pick <index>", "back".
    void tapNode(engine::Node* node, const std::string& label);
    void holdNode(engine::Node* node, const std::string& label);
    void pick(engine::Node* button, int index);
    void touchNode(engine::Node* node, bool down);
    void pressBack();
    bool fastStopSpin(GameScene* game);
    engine::Node* offeredTapTile(GameScene* game, std::string& label) const;
    GameFactory* factory() const;
    GameScene* runningGame() const;
    bool popupsOpen() const { return !m_popups.empty(); }
    // No popup is open or queued, no placement runs, no scene is coming and a game scene's
    // commands are done.
    bool sceneQuiet() const;
    bool lobbyIdle() const;

    Options m_options;
    std::vector<Step> m_steps;
    engine::ManualClock& m_clock;
    Trace& m_trace;
    GameApplication* m_app = nullptr;
    std::function<void()> m_afterLaunch;
    std::function<void()> m_afterFrame;
    std::function<void()> m_beforeFrame;
    std::chrono::steady_clock::time_point m_wallStart;
    uint64_t m_frames = 0;
    int m_nextTouchId = 1;
    bool m_ended = false;
    std::string m_failure;

    // What has been seen.
    engine::WeakRef<engine::Scene> m_scene;
    bool m_sceneIsLoading = false;  // m_scene is a loading scene: looked at when the scene changes
    GameScene* m_sceneGame = nullptr;  // m_scene as a game scene (or none), cast when the scene changes
    engine::WeakRef<engine::Scene> m_loadingReported;
    bool m_levelChainRunning = false;
    bool m_placementRunning = false;
    std::vector<Popup> m_popups;
    engine::WeakRef<engine::Scene> m_popupsSeenScene;  // the scene and tree revision the popups were
    uint64_t m_popupsSeenRevision = 0;                 // last looked at in
    engine::WeakRef<BonusGameLayer> m_bonusGame;
    std::string m_bonusGameName;
    GenericBonusGameOutput m_bonusGameOutput;  // as the game last showed it
    int64_t m_bonusGameDueMs = 0;              // when the host taps it next
    std::vector<engine::CustomEventListener*> m_listeners;
    size_t m_urlsTraced = 0;
    int m_spinsEnded = 0;      // every spin of the run
    int m_baseSpinsEnded = 0;  // spins that were not free spins
    std::map<int, std::pair<int, int>> m_downloadParts;  // level: parts arrived, parts asked for
    Ledger m_ledger;
    FeatureWatch m_features;

    // The running step's state.
    uint64_t m_stepFrames = 0;
    std::chrono::steady_clock::time_point m_stepWallStart;
    int m_stepBaseSpinsAtStart = 0;
    int m_stepSpinsAtStart = 0;
    bool m_spinRequested = false;
    uint64_t m_spinRequestFrame = 0;
    int m_spinsAtRequest = 0;
    bool m_holding = false;
    uint64_t m_holdUntilFrame = 0;
    engine::WeakRef<engine::Node> m_heldNode;
    engine::Vec2 m_heldWorld;
    int m_heldTouchId = 0;
    int m_idleFrames = 0;
    bool m_tapped = false;       // the step's tap or key press is made
    bool m_autoStopped = false;  // the step's auto-spin is asked to stop
    uint64_t m_stopTapFrame = 0;  // the last tap on the auto-spin stop
    int m_fastStoppedAfter = -1;  // the spins ended when the running spin was fast-stopped
    uint64_t m_playAnswerFrame = 0;  // the last tap on a tap tile or a meter button
    uint64_t m_tapFrame = 0;
    int m_eventValue = 0;
};

}  // namespace slothost
