#include "Road.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Touchables.h"
#include "Trace.h"
#include "ads/InstallationDetection/InstallationDetectionHandler.h"
#include "ads/InstallationDetection/InstallationDetectionManager.h"
#include "ads/PlacementHandler.h"
#include "bonusengine/strategies/IBonusGameStrategy.h"
#include "bonusengine/ui/BonusGameRoundLayer.h"
#include "bonusui/boxes/PickableBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/app/View.h"
#include "engine/base/Clock.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "gamescene/GameScene.h"
#include "gamescene/GridLayer.h"
#include "gamescene/GridProvider.h"
#include "gamescene/GridStatus.h"
#include "gamescene/SpinItem.h"
#include "hud/HudLayer.h"
#include "hud/PopupLayer.h"
#include "hud/taptile/TapTileManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelUnlockStatus.h"
#include "lobby/scene/MainMenuLayer.h"
#include "lobby/scene/MainMenuScene.h"
#include "lobby/tiles/LevelButton.h"
#include "services/analytics/AnalyticsCollector.h"
#include "shell/GameApplication.h"
#include "shell/GameFactory.h"
#include "shell/GameSceneFactory.h"
#include "shell/LoadingChain.h"
#include "shell/LoadingSceneWithEngineUI.h"
#include "shell/PopUpQue.h"
#include "shell/PopUpTask.h"
#include "spin/Spinner.h"

namespace slothost {

namespace {

constexpr const char* kPopupButtons[] = {"btnClose", "btnNo", "btnCollect", "btnOK", "btnOk"};
constexpr int kSettleFrames = 30;        // a lobby quiet for half a second takes input
constexpr uint64_t kSpinStartFrames = 1800;  // a tap that started no spin is tried again after this
constexpr int kHoldLimitFrames = 300;    // the longest hold into auto-spin
constexpr uint64_t kRetapFrames = 60;      // an input that changed nothing is given again after this

engine::Director* director() { return engine::Director::getInstance(); }

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string classOf(const engine::Node* node) { return Trace::typeName(typeid(*node).name()); }

bool anyNode(const engine::Node*) { return true; }

// The reels run: a tap on the spin button now would stop them at once.
bool reelsRunning(GameScene* game) {
    const GridLayer* grid = game->getGridProvider().getGridLayer();
    return grid != nullptr &&
           (grid->getGridStatus() == GridStatus::Spinning || grid->getGridStatus() == GridStatus::Stopping);
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// Depth-first in child order: the first node that the rest of the path reaches and `accept` takes.
// A segment is a direct child's name, or any depth's after "**" (and for the first segment).
// With `shownOnly` (the acceptance wants nodes on screen) hidden subtrees are skipped: nothing
// under a hidden node is on screen. The spins look up their buttons every frame, over a game
// scene mostly made of hidden popups and animations.
engine::Node* matchPath(engine::Node* node, const std::vector<std::string>& segments, size_t index, bool anyDepth,
                        bool (*accept)(const engine::Node*), bool shownOnly) {
    if (index == segments.size()) return accept(node) ? node : nullptr;
    if (segments[index] == "**") return matchPath(node, segments, index + 1, true, accept, shownOnly);
    const std::string& name = segments[index];
    for (engine::Node* child : node->getChildren()) {
        if (shownOnly && !child->isVisible()) continue;
        if (child->getName() == name) {
            if (engine::Node* found = matchPath(child, segments, index + 1, false, accept, shownOnly)) return found;
        }
        if (anyDepth) {
            if (engine::Node* found = matchPath(child, segments, index, true, accept, shownOnly)) return found;
        }
    }
    return nullptr;
}

// Every node of that name below the root, depth-first in child order (as matchPath walks), hidden
// ones included.
void collectNamed(engine::Node* root, const std::string& name, std::vector<engine::Node*>& found) {
    using Children = engine::RefVector<engine::Node>::const_iterator;
    std::vector<std::pair<Children, Children>> stack;
    stack.reserve(16);
    stack.emplace_back(root->getChildren().begin(), root->getChildren().end());
    while (!stack.empty()) {
        auto& [next, end] = stack.back();
        if (next == end) {
            stack.pop_back();
            continue;
        }
        engine::Node* child = *next++;
        if (child->getName() == name) found.push_back(child);
        if (child->getChildrenCount() > 0) {
            stack.emplace_back(child->getChildren().begin(), child->getChildren().end());
        }
    }
}

// A path of one name, as most look-ups are (the spins' buttons, every frame): the first node of
// that name below the root that `accept` takes, in the same order as matchPath. The nodes of each
// name are collected once and kept while no node of that name comes, goes or is renamed: the
// reels' tiles scrolling by every frame leave a button's nodes where they are. Hidden subtrees
// need no skipping here: the acceptance that wants nodes on screen asks that every parent be shown.
engine::Node* findNamed(engine::Node* root, const std::string& name, bool (*accept)(const engine::Node*)) {
    struct Named {
        engine::Node* root;
        std::string name;
        uint64_t revision;  // the name's revision `nodes` were collected at
        std::vector<engine::Node*> nodes;
    };
    static std::vector<Named> named;
    const uint64_t revision = engine::Node::nameRevision(name);
    auto it = std::find_if(named.begin(), named.end(),
                           [&](const Named& entry) { return entry.root == root && entry.name == name; });
    if (it == named.end()) {
        it = named.insert(named.end(), Named{root, name, revision - 1, {}});
    }
    if (it->revision != revision) {
        it->revision = revision;
        it->nodes.clear();
        collectNamed(root, name, it->nodes);
    }
    for (engine::Node* node : it->nodes) {
        if (accept(node)) return node;
    }
    return nullptr;
}

engine::Node* findNode(engine::Node* root, const std::string& path, bool (*accept)(const engine::Node*)) {
    if (root == nullptr) return nullptr;
    const bool shownOnly = accept == &takesTouches;
    if (shownOnly && !shownOnScreen(root)) return nullptr;
    if (!path.empty() && path != "**" && path.find('/') == std::string::npos) {
        return findNamed(root, path, accept);
    }
    return matchPath(root, splitPath(path), 0, true, accept, shownOnly);
}

LevelButton* findTile(engine::Node* node, int level) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* tile = dynamic_cast<LevelButton*>(child); tile != nullptr && tile->getLevelId() == level) return tile;
        if (LevelButton* found = findTile(child, level)) return found;
    }
    return nullptr;
}

}  // namespace

Road::Road(Options options, std::vector<Step> steps, engine::ManualClock& clock, Trace& trace)
    : m_options(options), m_steps(std::move(steps)), m_clock(clock), m_trace(trace) {}

Road::~Road() {
    if (engine::Director::hasInstance()) {
        for (engine::CustomEventListener* listener : m_listeners) {
            director()->getEventDispatcher()->removeEventListener(listener);
        }
    }
    if (GameFactory* game = factory()) {
        game->getPopUpQue().setTaskObserver({});
    }
}

int Road::run(GameApplication& app) {
    m_app = &app;
    m_wallStart = std::chrono::steady_clock::now();
    m_trace.setOrigin(engine::Clock::nowMilliseconds());
    m_trace.line("launch");
    std::string current = "launch";
    try {
        if (!app.applicationDidFinishLaunching() || factory() == nullptr) {
            m_trace.line("road: failed at launch: the launch callback failed");
            return 1;
        }
        listen();
        if (m_afterLaunch) m_afterLaunch();
        m_ledger.open(factory()->getPlayerProgressManager().getCurrentCredits());
        observe();
        for (const Step& step : m_steps) {
            current = step.source;
            if (play(step) == Progress::Failed) {
                m_trace.line("road: failed at " + step.source + ": " + m_failure);
                return 1;
            }
        }
    } catch (const std::exception& error) {
        m_trace.line("road: failed at " + current + ": " + error.what());
        throw;
    }
    if (const std::string disagreement = closeLedger(); !disagreement.empty()) {
        m_trace.line("road: failed at ledger: " + disagreement);
        return 1;
    }
    m_trace.line("road: ok " + std::to_string(m_steps.size()) + " steps, " + std::to_string(m_spinsEnded) +
                 " spins in " + std::to_string(m_frames) + " frames");
    return 0;
}

// The popup queue's observer and the app-wide events the trace follows.
void Road::listen() {
    factory()->getPopUpQue().setTaskObserver([this](const PopUpTask& task, bool started) {
        m_trace.line("queue " + Trace::typeName(typeid(task).name()) + (started ? " started" : " done"));
    });
    engine::EventDispatcher* events = director()->getEventDispatcher();
    auto listenTo = [this, events](const char* name, std::function<void(engine::CustomEvent*)> handler) {
        m_listeners.push_back(events->addCustomEventListener(name, std::move(handler)));
    };
    listenTo(GridLayer::kSpinEndedEvent, [this](engine::CustomEvent*) { onSpinEnded(); });
    listenTo(PlayerProgressManager::kLevelUpEvent, [this](engine::CustomEvent* event) {
        if (const auto* reward = static_cast<const long long*>(event->getUserData())) onLevelUp(*reward);
    });
    listenTo(PlayerProgressManager::kCreditsRewardedEvent, [this](engine::CustomEvent* event) {
        if (const auto* reward = static_cast<const PlayerProgressManager::CreditsReward*>(event->getUserData())) {
            onCreditsRewarded(reward->source, reward->coins);
        }
    });
    listenTo(LevelBundleDownloader::kProgressEvent, [this](engine::CustomEvent* event) {
        if (const auto* progress = static_cast<const LevelBundleDownloader::Progress*>(event->getUserData())) {
            onDownloadPart(progress->levelId, progress->requestedDownloads - progress->pendingDownloads,
                           progress->requestedDownloads);
        }
    });
    listenTo(EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT, [this](engine::CustomEvent* event) {
        if (const auto* result = static_cast<const LevelDownloadResult*>(event->getUserData())) {
            onDownloadResult(result->levelId, result->success);
        }
    });
    for (const char* name : {PopupLayer::kPopupShownEvent, PopupLayer::kPopupHiddenEvent}) {
        listenTo(name, [this](engine::CustomEvent*) { watchPopups(); });
    }
    listenTo(InstallationDetectionManager::kConfigurationUpdatedEvent, [this](engine::CustomEvent*) {
        m_trace.line("more games configuration " + std::to_string(InstallationDetectionHandler::getTotalNumberOfGame()) +
                     " games");
    });
}

// Frames until the step is done, within its frame budget and the run's wall clock.
Road::Progress Road::play(const Step& step) {
    m_stepFrames = 0;
    m_failure.clear();
    Progress progress = begin(step);
    while (progress == Progress::Running) {
        if (secondsSince(m_wallStart) > m_options.timeoutSeconds) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", m_options.timeoutSeconds);
            return fail(std::string("timed out after ") + seconds + " s of wall clock");
        }
        // Asked each frame: free spins won during the step add to the budget of its spins.
        const int budget = budgetFrames(step);
        if (m_stepFrames >= static_cast<uint64_t>(budget)) {
            return fail("not done within its budget of " + std::to_string(budget) + " frames" +
                        (m_bonusGame ? " (bonus game " + m_bonusGameName + " still up)" : std::string()));
        }
        frame();
        ++m_stepFrames;
        progress = tick(step);
        if (progress == Progress::Running && m_ended) {
            return fail("the app ended");
        }
    }
    return progress;
}

// --- Frames and what the host watches -------------------------------------------------------------

void Road::frame() {
    if (m_beforeFrame) m_beforeFrame();
    if (m_options.realtime) {
        using Wall = std::chrono::steady_clock;
        const std::chrono::duration<double> due(static_cast<double>(m_frames) * double{kFrameSeconds});
        m_trace.flush();  // a run on the wall clock's pace shows its lines as they come
        std::this_thread::sleep_until(m_wallStart + std::chrono::duration_cast<Wall::duration>(due));
    }
    m_clock.advance(kFrameSeconds);
    director()->mainLoop(kFrameSeconds);
    ++m_frames;
    if (m_afterFrame) m_afterFrame();
    observe();
}

void Road::observe() {
    if (m_ended) return;
    if (director()->isEnding()) {
        m_ended = true;
        m_trace.line("exit");
        return;
    }
    watchScene();
    watchLoading();
    if (GameFactory* game = factory()) {
        const LoadingChain& chain = game->getGameSceneFactory().getLoadingChain();
        if (chain.isRunning() && !m_levelChainRunning) {
            m_trace.line("level " + std::to_string(game->getGameSceneFactory().getLevelToSelect()) +
                         " opening weight " + std::to_string(chain.getTotalWeight()));
        }
        m_levelChainRunning = chain.isRunning();
    }
    watchPopups();
    answerPopup();
    watchBonusGame();
    watchOpenedUrls();
}

// Store pages and other addresses the game hands to the device's URL opener.
void Road::watchOpenedUrls() {
    const engine::Application* application = engine::Application::getInstance();
    if (application == nullptr) return;
    const std::vector<std::string>& urls = application->getOpenedUrls();
    for (; m_urlsTraced < urls.size(); ++m_urlsTraced) {
        m_trace.line("open url " + urls[m_urlsTraced]);
    }
}

void Road::watchScene() {
    engine::Scene* running = director()->getRunningScene();
    if (running == nullptr || m_scene.get() == running) return;
    m_scene.reset(running);
    m_sceneIsLoading = dynamic_cast<LoadingSceneWithEngineUI*>(running) != nullptr;
    m_sceneGame = dynamic_cast<GameScene*>(running);
    m_trace.line("scene " + classOf(running));
}

void Road::watchLoading() {
    if (!m_sceneIsLoading) return;
    auto* loading = dynamic_cast<LoadingSceneWithEngineUI*>(director()->getRunningScene());
    if (loading == nullptr || m_loadingReported.get() == loading) return;
    auto* caption = dynamic_cast<engine::ui::BitmapText*>(
        findNode(loading->getLoadingNode(), "txtLoadingProgress", [](const engine::Node*) { return true; }));
    const std::string full = " 100%";
    if (caption != nullptr && caption->getString().size() >= full.size() &&
        caption->getString().compare(caption->getString().size() - full.size(), full.size(), full) == 0) {
        m_loadingReported.reset(loading);
        m_trace.line("loading 100");
    }
}

// A placement that runs across frames is one that shows something: its start comes before the
// popups it opens (looked at with the popups, which the game scene announces mid-frame). One that
// starts and ends within a call shows nothing and leaves no line.
void Road::watchPlacement() {
    const bool running = PlacementHandler::isPlacementRunning();
    if (running == m_placementRunning) return;
    m_placementRunning = running;
    m_trace.line(running ? "placement started" : "placement done");
}

// The running scene's popup layer, compared with what was seen: the game scene's layer announces
// its changes, the lobby's plain layer is looked at after every frame.
// While no child list or name in any tree changed and the scene is the same, the layer and its
// children are what was seen (a popup cannot go without leaving its parent's list first).
void Road::watchPopups() {
    watchPlacement();
    engine::Scene* running = director()->getRunningScene();
    const uint64_t revision = engine::Node::treeRevision();
    if (m_popupsSeenScene.get() == running && m_popupsSeenRevision == revision && running != nullptr) return;
    m_popupsSeenScene.reset(running);
    m_popupsSeenRevision = revision;
    engine::Layer* layer = running != nullptr ? ViewManager::findPopupLayer() : nullptr;
    for (auto it = m_popups.begin(); it != m_popups.end();) {
        engine::Node* node = it->node.get();
        if (node == nullptr || layer == nullptr || node->getParent() != layer) {
            if (!it->blocker) m_trace.line("popup " + it->name + " closed");
            it = m_popups.erase(it);
        } else {
            ++it;
        }
    }
    if (layer == nullptr) return;
    for (engine::Node* child : layer->getChildren()) {
        // Icons flying to the top bar (a reward's coins or gems) are plain sprites there, not popups.
        if (typeid(*child) == typeid(engine::Sprite)) continue;
        bool known = false;
        for (const Popup& popup : m_popups) known = known || popup.node.get() == child;
        if (known) continue;
        Popup popup;
        popup.node.reset(child);
        popup.name = classOf(child);
        popup.dueMs = engine::Clock::nowMilliseconds() + kPopupAnswerMs;
        // A tap-a-tile offer blocks touches with a plain layer until its tile pays: the scene is
        // busy while it is there, but there is nothing to see or answer.
        popup.blocker = typeid(*child) == typeid(engine::Layer);
        if (!popup.blocker) m_trace.line("popup " + popup.name + " shown");
        m_popups.push_back(std::move(popup));
    }
}

// The topmost popup that has been open long enough: its first close, no, collect or OK button that
// takes touches, else the back key (so offers are declined).
void Road::answerPopup() {
    if (m_popups.empty()) return;
    Popup& top = m_popups.back();
    engine::Node* node = top.node.get();
    const int64_t now = engine::Clock::nowMilliseconds();
    if (node == nullptr || top.blocker || now < top.dueMs) return;
    top.dueMs = now + kPopupAnswerMs;
    const std::string name = top.name;
    if (isPickGame(node)) {
        // A pick game between its picks plays by itself (a reveal, a new deal, the prize counting up).
        const std::vector<engine::Node*> pickables = pickablesOf(node);
        if (!pickables.empty()) pick(pickables.front(), 1);
        return;
    }
    for (const char* button : kPopupButtons) {
        if (engine::Node* found = findNode(node, button, takesTouches)) {
            m_trace.line("popup " + name + " answered " + button);
            tapNode(found, button);
            return;
        }
    }
    m_trace.line("popup " + name + " answered back");
    pressBack();
}

namespace {

BonusGameLayer* findBonusGameBelow(engine::Node* node) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* layer = dynamic_cast<BonusGameLayer*>(child)) return layer;
        if (BonusGameLayer* found = findBonusGameBelow(child)) return found;
    }
    return nullptr;
}

// The bonus game layer a game scene shows over its slot. Its placer adds it to the HUD's bonus
// game container and nowhere else, so only that subtree is searched: a walk over the whole scene
// cast each of its hundreds of nodes.
BonusGameLayer* findBonusGame(GameScene* game) {
    engine::Node* container = game->getHudLayer() != nullptr ? game->getHudLayer()->getBonusGameContainer() : nullptr;
    return container != nullptr ? findBonusGameBelow(container) : nullptr;
}

}  // namespace

// While a bonus game is up the host plays it as it answers popups, and when it has left the trace
// gets its outcome. A game that never ends keeps its spin step from ending: the step's frame
// budget ends the road then.
void Road::watchBonusGame() {
    BonusGameLayer* layer = m_bonusGame.get();
    if (layer != nullptr && layer->getParent() == nullptr) {
        layer = nullptr;  // removed, though still held somewhere
        m_bonusGame.reset(nullptr);
    }
    if (layer == nullptr && !m_bonusGameName.empty()) {
        const TransitionReward& transition = m_bonusGameOutput.getTransitionReward();
        m_trace.line("bonusgame " + m_bonusGameName + " ended rounds " +
                     std::to_string(m_bonusGameOutput.getRoundsPlayed()) + " coins " +
                     std::to_string(m_bonusGameOutput.getBonusGameReward().coins) + " gems " +
                     std::to_string(m_bonusGameOutput.getBonusGameReward().gems) + " freespins " +
                     std::to_string(transition.freeSpinCount) + " multiplier " +
                     std::to_string(transition.multiplier) + " mode " +
                     (transition.gameMode.empty() ? std::string("-") : transition.gameMode));
        m_bonusGameName.clear();
    }
    if (layer == nullptr) {
        // Looked for a few times a second only: most frames of a run have no bonus game.
        GameScene* game = m_frames % 10 == 0 ? runningGame() : nullptr;
        layer = game != nullptr ? findBonusGame(game) : nullptr;
        if (layer == nullptr) return;
        m_bonusGame.reset(layer);
        m_bonusGameName = layer->getCsbFile();
        m_bonusGameDueMs = engine::Clock::nowMilliseconds() + kPopupAnswerMs;
        m_trace.line("bonusgame " + m_bonusGameName + " shown");
    }
    m_bonusGameOutput = layer->getOutput();
    const int64_t now = engine::Clock::nowMilliseconds();
    if (now < m_bonusGameDueMs) return;
    m_bonusGameDueMs = now + kPopupAnswerMs;
    answerBonusGame(*layer);
}

// A closed box of the round shown, else the round's spin button, else the success popup's
// collect button; nothing while the game animates between them.
void Road::answerBonusGame(BonusGameLayer& layer) {
    const int32_t index = layer.getCurrentRoundIndex();
    if (index >= 0 && static_cast<size_t>(index) < layer.getRoundLayers().size()) {
        BonusGameRoundLayer* round = layer.getRoundLayers()[static_cast<size_t>(index)].get();
        const IBoxesGrid* grid = round->getStrategy() != nullptr ? round->getStrategy()->getGrid() : nullptr;
        if (round->getParent() != nullptr && grid != nullptr) {
            const auto& boxes = grid->getBoxes();
            for (size_t slot = 0; slot < boxes.size(); ++slot) {
                IBoxElement* box = boxes[slot];
                if (dynamic_cast<PickableBoxElement*>(box) != nullptr &&
                    box->getState() == IBoxElement::eBoxState::closed && takesTouches(box->getTouchPanel())) {
                    tapNode(box->getTouchPanel(), "box " + std::to_string(slot + 1));
                    return;
                }
            }
            if (engine::Node* spin = findNode(round, "btnSpin", takesTouches)) {
                tapNode(spin, "btnSpin");
                return;
            }
        }
    }
    if (engine::Node* collect = findNode(&layer, "btnCollect", takesTouches)) {
        tapNode(collect, "btnCollect");
    }
}

// The spin's charged bet (none for free and cascade spins, the bet before a level-up for the
// spin that levels up), its win, what it brought and the player's experience after it.
void Road::onSpinEnded() {
    GameScene* game = runningGame();
    GameFactory* app = factory();
    if (game == nullptr || app == nullptr) return;
    GameSceneFactory& scenes = app->getGameSceneFactory();
    PlayerProgressManager& player = scenes.getPlayerProgressManager();
    const std::shared_ptr<GameMode>& mode = scenes.getGameModeManager().getActiveTransitionGameMode();
    const AnalyticsCollector& started = scenes.getAnalyticsCollector();
    const long long charged = started.isFreeSpin() ? 0 : started.getBet();
    const std::string k = std::to_string(++m_spinsEnded);
    if (!game->isInFreeSpinMode()) ++m_baseSpinsEnded;
    m_trace.line("spin " + k + " level " + std::to_string(player.currentLevelIndex) + " mode " +
                 (mode != nullptr ? mode->getName() : std::string("?")) + " bet " + std::to_string(charged) +
                 (started.isFreeSpin() ? " free" : ""));
    m_ledger.charge(charged);
    const long long win = game->getPaidSpinWin();
    if (win > 0) {
        m_trace.line("win " + k + " amount " + std::to_string(win) + " credits " +
                     std::to_string(player.getCurrentCredits()));
        m_ledger.pay(win);
    }
    for (const std::string& feature : m_features.afterSpin(scenes)) m_trace.line("feature " + feature);
    m_trace.line("xp " + k + " " + Trace::decimal(player.getCurrentXp()) + " stars " +
                 std::to_string(player.getCurrentStars()));
}

void Road::onLevelUp(long long reward) {
    if (GameFactory* app = factory()) {
        m_trace.line("levelup " + std::to_string(app->getPlayerProgressManager().getCurrentStars()) + " reward " +
                     std::to_string(reward));
    }
    onCreditsRewarded("levelup", reward);
}

void Road::onCreditsRewarded(const char* source, long long coins) {
    m_trace.line(std::string("reward ") + source + " " + std::to_string(coins));
    m_ledger.reward(coins);
}

// The end is the player's credits; the store is read as the game last wrote it.
std::string Road::closeLedger() {
    // A road that ends while the reels turn: the spin was charged and paid at its start.
    if (GameScene* game = runningGame()) {
        const GridLayer* grid = game->getGridProvider().getGridLayer();
        if (grid != nullptr && grid->getGridStatus() != GridStatus::Stopped) {
            m_trace.line("reels turning at the end");
            onSpinEnded();
        }
    }
    const long long end = factory()->getPlayerProgressManager().getCurrentCredits();
    m_trace.line(m_ledger.line(end));
    std::optional<long long> stored;
    if (engine::KeyValueStore::hasInstance()) {
        const std::string text = engine::KeyValueStore::getInstance()->getString(PlayerProgressManager::kCreditsKey);
        long long value = 0;
        const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (!text.empty() && error == std::errc() && rest == text.data() + text.size()) stored = value;
    }
    return m_ledger.disagreement(end, stored);
}

// A bundle's parts as they arrive: the last one arrives with the result, which says so.
void Road::onDownloadPart(int level, int arrived, int parts) {
    m_trace.line("download " + std::to_string(level) + " part " + std::to_string(arrived) + "/" +
                 std::to_string(parts));
    m_downloadParts[level] = {arrived, parts};
}

void Road::onDownloadResult(int level, bool success) {
    const auto seen = m_downloadParts.find(level);
    if (success && seen != m_downloadParts.end() && seen->second.first < seen->second.second) {
        onDownloadPart(level, seen->second.second, seen->second.second);
    }
    m_downloadParts.erase(level);
    m_trace.line("download " + std::to_string(level) + (success ? " ok" : " failed"));
}

// --- Steps ------------------------------------------------------------------------------------------

int Road::budgetFrames(const Step& step) const {
    switch (step.kind) {
        case Step::Kind::Wait:
            return step.number + 1;
        case Step::Kind::WaitScene:
        case Step::Kind::WaitPopup:
        case Step::Kind::Pick:
        case Step::Kind::FastStop:
        case Step::Kind::WaitQuiet:
            return 3600;
        case Step::Kind::WaitSpinEnd:
            return 7200;  // as a spin of the spins steps
        case Step::Kind::Tap:
            return 600;
        case Step::Kind::Hold:
            return static_cast<int>(std::ceil(step.seconds * 60)) + 600;
        case Step::Kind::Spins:
            // A minute of game time a spin, and as much again for each free spin they bring.
            return 7200 + 3600 * (step.number + (m_spinsEnded - m_stepSpinsAtStart) -
                                  (m_baseSpinsEnded - m_stepBaseSpinsAtStart));
        case Step::Kind::Open:
        case Step::Kind::Exit:
            return 1800;
        case Step::Kind::AwaitLevels:
            return INT32_MAX;  // bounded by the wall clock instead
        default:
            return 1;
    }
}

Road::Progress Road::fail(std::string reason) {
    m_failure = std::move(reason);
    return Progress::Failed;
}

Road::Progress Road::begin(const Step& step) {
    m_stepWallStart = std::chrono::steady_clock::now();
    m_stepSpinsAtStart = m_spinsEnded;
    m_stepBaseSpinsAtStart = m_baseSpinsEnded;
    m_spinRequested = false;
    m_holding = false;
    m_idleFrames = 0;
    m_tapped = false;
    m_autoStopped = false;
    switch (step.kind) {
        case Step::Kind::Event:
            m_eventValue = step.number;
            director()->getEventDispatcher()->dispatchCustomEvent(step.text, step.hasNumber ? &m_eventValue : nullptr);
            return Progress::Done;
        case Step::Kind::Back:
            pressBack();
            return Progress::Done;
        case Step::Kind::Background:
            m_trace.line("background");
            m_app->applicationDidEnterBackground();
            return Progress::Done;
        case Step::Kind::Foreground:
            m_trace.line("foreground");
            m_app->applicationWillEnterForeground();
            return Progress::Done;
        case Step::Kind::Spins:
            if (runningGame() == nullptr) return fail("no game scene is running");
            return tick(step);
        default:
            return tick(step);
    }
}

Road::Progress Road::tick(const Step& step) {
    switch (step.kind) {
        case Step::Kind::Wait:
            return m_stepFrames >= static_cast<uint64_t>(step.number) ? Progress::Done : Progress::Running;
        case Step::Kind::WaitScene: {
            engine::Scene* running = director()->getRunningScene();
            return running != nullptr && director()->getPendingScene() == nullptr && classOf(running) == step.text
                       ? Progress::Done
                       : Progress::Running;
        }
        case Step::Kind::Tap:
            return tickTap(step);
        case Step::Kind::Hold: {
            if (!m_holding) {
                engine::Node* node = findNode(director()->getRunningScene(), step.text, takesTouches);
                if (node == nullptr) return Progress::Running;
                m_holding = true;
                m_holdUntilFrame = m_frames + static_cast<uint64_t>(std::ceil(step.seconds * 60));
                holdNode(node, step.text);
                return Progress::Running;
            }
            if (m_frames < m_holdUntilFrame) return Progress::Running;
            touchNode(m_heldNode.get(), false);
            m_holding = false;
            return Progress::Done;
        }
        case Step::Kind::Spins:
            return tickSpins(step);
        case Step::Kind::Open:
            return tickOpen(step);
        case Step::Kind::Exit:
            return tickExit();
        case Step::Kind::AwaitLevels:
            return tickAwaitLevels(step);
        case Step::Kind::Pick:
            return tickPick(step);
        case Step::Kind::WaitPopup:
            for (const Popup& popup : m_popups) {
                if (popup.name == step.text) return Progress::Done;
            }
            return Progress::Running;
        case Step::Kind::WaitSpinEnd:
            return m_spinsEnded > m_stepSpinsAtStart ? Progress::Done : Progress::Running;
        case Step::Kind::FastStop:
            return tickFastStop();
        case Step::Kind::WaitQuiet:
            m_idleFrames = sceneQuiet() ? m_idleFrames + 1 : 0;
            return m_idleFrames >= kSettleFrames ? Progress::Done : Progress::Running;
        default:
            return Progress::Done;
    }
}

// A path that reaches no node fails at once: waiting would not make it appear. A node that is
// there but takes no touches yet (a disabled button, a hidden panel) is waited for.
Road::Progress Road::tickTap(const Step& step) {
    engine::Scene* scene = director()->getRunningScene();
    if (engine::Node* node = findNode(scene, step.text, takesTouches)) {
        tapNode(node, step.text);
        return Progress::Done;
    }
    if (findNode(scene, step.text, anyNode) != nullptr) return Progress::Running;
    return fail("no node at " + step.text + " in the running scene" +
                (scene != nullptr ? " " + classOf(scene) : std::string()));
}

// The topmost pick game that takes a pick now.
Road::Progress Road::tickPick(const Step& step) {
    for (auto it = m_popups.rbegin(); it != m_popups.rend(); ++it) {
        engine::Node* node = it->node.get();
        if (node == nullptr || !isPickGame(node)) continue;
        const std::vector<engine::Node*> pickables = pickablesOf(node);
        if (pickables.empty()) return Progress::Running;
        if (static_cast<size_t>(step.number) > pickables.size()) {
            return fail(it->name + " takes " + std::to_string(pickables.size()) + " picks now, not " +
                        std::to_string(step.number));
        }
        pick(pickables[static_cast<size_t>(step.number) - 1], step.number);
        return Progress::Done;
    }
    return Progress::Running;
}

Road::Progress Road::tickFastStop() {
    GameScene* game = runningGame();
    return game != nullptr && fastStopSpin(game) ? Progress::Done : Progress::Running;
}

// Taps "btnSpin" whenever the scene is idle with its reels at rest, or holds it into auto-spin and
// stops that after the spins (again until it is off); free spins they bring start by themselves
// and are played out before the step ends. With the fast stop each spin's reels stop at once.
Road::Progress Road::tickSpins(const Step& step) {
    GameScene* game = runningGame();
    if (game == nullptr) return fail("the game scene left during the spins");
    HudLayer* hud = game->getHudLayer();
    const int done = m_baseSpinsEnded - m_stepBaseSpinsAtStart;
    if (m_holding) {
        if (hud->isAutoSpinActivated() || m_frames >= m_holdUntilFrame) {
            touchNode(m_heldNode.get(), false);
            m_holding = false;
        }
        return Progress::Running;
    }
    if (m_options.fastStop) fastStopSpin(game);
    if (m_spinRequested) {
        if (m_spinsEnded > m_spinsAtRequest || m_frames - m_spinRequestFrame > kSpinStartFrames) {
            m_spinRequested = false;
        }
        return Progress::Running;
    }
    if (hud->isAutoSpinActivated()) {
        // The stop is tapped again until auto-spin is off: a popup that opens may take a tap.
        if (done >= step.number && !popupsOpen() && (!m_autoStopped || m_frames - m_stopTapFrame >= kRetapFrames)) {
            if (engine::Node* stop = findNode(hud->getRootNode(), "btnSpinAuto", takesTouches)) {
                tapNode(stop, "btnSpinAuto");
                m_autoStopped = true;
                m_stopTapFrame = m_frames;
            }
        }
        return Progress::Running;
    }
    if (!popupsOpen() && answerPlay(game)) {
        m_idleFrames = 0;
        return Progress::Running;
    }
    // While the reels run a tap would stop them at once: free spins start by themselves. The
    // button is looked up only once the scene is quiet, which most frames of a spin are not.
    const bool quiet = !popupsOpen() && game->getCommandQueue().isEmpty() && !reelsRunning(game);
    engine::Node* spin = quiet ? findNode(hud->getRootNode(), "btnSpin", takesTouches) : nullptr;
    const bool idle = spin != nullptr;
    m_idleFrames = idle ? m_idleFrames + 1 : 0;
    if (m_idleFrames < 2) return Progress::Running;
    if (done >= step.number && !game->isInFreeSpinMode()) return Progress::Done;
    m_idleFrames = 0;
    // Auto-spin again if it stopped by itself before the spins; after its stop, taps play out the
    // free spins.
    if (m_options.autospin && done < step.number && !m_autoStopped) {
        m_holding = true;
        m_holdUntilFrame = m_frames + kHoldLimitFrames;
        holdNode(spin, "btnSpin");
        return Progress::Running;
    }
    m_spinRequested = true;
    m_spinRequestFrame = m_frames;
    m_spinsAtRequest = m_spinsEnded;
    tapNode(spin, "btnSpin");
    return Progress::Running;
}

// Between spins a player takes what the last spin offers before spinning again: a tap tile
// (the next spin would withdraw the offer) and a full meter's reward behind its active button.
// The double-win button is a gamble the player is not made to take.
bool Road::answerPlay(GameScene* game) {
    std::string label;
    engine::Node* target = offeredTapTile(game, label);
    if (target == nullptr) {
        label = "btnActivator";
        target = findNode(game, label, takesTouches);
    }
    if (target == nullptr) return false;
    if (m_frames - m_playAnswerFrame >= kRetapFrames) {
        tapNode(target, label);
        m_playAnswerFrame = m_frames;
    }
    return true;
}

// The catalogue's refresh lists the level for download; the answer comes from the stub's thread.
Road::Progress Road::tickAwaitLevels(const Step& step) {
    if (LevelConfigHandler::getTotalLevelCount() > step.number &&
        LevelConfigHandler::isLevelBundleDownloadNeeded(step.number)) {
        return Progress::Done;
    }
    if (secondsSince(m_stepWallStart) <= m_options.downloadTimeoutSeconds) return Progress::Running;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", m_options.downloadTimeoutSeconds);
    return fail("the catalogue did not list level " + std::to_string(step.number) + " within " + seconds +
                " s of wall clock");
}

bool Road::sceneQuiet() const {
    GameFactory* app = factory();
    GameScene* game = runningGame();
    return director()->getRunningScene() != nullptr && !popupsOpen() && director()->getPendingScene() == nullptr &&
           app != nullptr && !app->getPopUpQue().isTaskRunning() && !PlacementHandler::isPlacementRunning() &&
           (game == nullptr || game->getCommandQueue().isEmpty());
}

bool Road::lobbyIdle() const {
    return dynamic_cast<MainMenuScene*>(director()->getRunningScene()) != nullptr && sceneQuiet();
}

// Waits for a quiet lobby, brings the level's tile into view and taps its centre.
Road::Progress Road::tickOpen(const Step& step) {
    auto* lobby = dynamic_cast<MainMenuScene*>(director()->getRunningScene());
    if (!m_tapped) {
        m_idleFrames = lobbyIdle() ? m_idleFrames + 1 : 0;
        if (m_idleFrames == kSettleFrames) {
            lobby->getMainMenuLayer()->performScroll(step.number);
        }
        if (m_idleFrames < 2 * kSettleFrames) return Progress::Running;
        LevelButton* tile = findTile(lobby->getMainMenuLayer()->getLevelButtonScroller(), step.number);
        if (tile == nullptr) return fail("the lobby has no tile for level " + std::to_string(step.number));
        tapNode(tile, "tile " + std::to_string(step.number));
        m_tapped = true;
        m_tapFrame = m_frames;
        return Progress::Running;
    }
    if (m_levelChainRunning || dynamic_cast<MainMenuScene*>(director()->getRunningScene()) == nullptr ||
        (lobby != nullptr && lobby->getMainMenuLayer()->isLevelSelected())) {
        return Progress::Done;
    }
    if (m_frames - m_tapFrame <= 60) return Progress::Running;
    const std::string tile = "the tile of level " + std::to_string(step.number);
    const int stars = factory()->getPlayerProgressManager().getCurrentStars();
    switch (LevelConfigHandler::getLevelUnlockStatus(step.number, stars)) {
        case LevelUnlockStatus::LockedByStars: {
            const int needed = LevelConfigHandler::getUnlockStarsRequired(step.number);
            return fail(tile + " is locked: it needs " + std::to_string(needed) + (needed == 1 ? " star" : " stars") +
                        ", the player has " + std::to_string(stars));
        }
        case LevelUnlockStatus::LockedByConsecutiveDays:
        case LevelUnlockStatus::LockedByDays:
            return fail(tile + " is locked for some days of play");
        case LevelUnlockStatus::NotReleased:
            return fail(tile + " is not released");
        default:
            // An open tile whose bundle is still to come fetches it before the level opens.
            if (LevelConfigHandler::isLevelBundleDownloadNeeded(step.number) &&
                secondsSince(m_stepWallStart) <= m_options.downloadTimeoutSeconds) {
                return Progress::Running;
            }
            return fail("the tap on " + tile + " opened nothing");
    }
}

// The lobby's back key asks for the exit placement, whose end ends the app.
Road::Progress Road::tickExit() {
    if (m_ended) return Progress::Done;
    m_idleFrames = lobbyIdle() ? m_idleFrames + 1 : 0;
    if (m_idleFrames >= kSettleFrames && (!m_tapped || m_frames - m_tapFrame > 300)) {
        pressBack();
        m_tapped = true;
        m_tapFrame = m_frames;
        m_idleFrames = 0;
    }
    return Progress::Running;
}

// --- Input and lookups ---------------------------------------------------------------------------------

void Road::touchNode(engine::Node* node, bool down) {
    engine::View* view = director()->getView();
    if (view == nullptr) return;
    engine::Vec2 world = m_heldWorld;
    if (node != nullptr && down) {
        const engine::Size& size = node->getContentSize();
        world = node->toWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // The view's entry takes frame pixels from the top-left corner.
    const engine::Rect viewport = view->getViewportRect();
    const engine::Vec2 pixel(world.x * view->getScaleX() + viewport.origin.x,
                             view->getFrameSize().height - (world.y * view->getScaleY() + viewport.origin.y));
    if (down) {
        m_heldTouchId = m_nextTouchId++;
        m_heldNode.reset(node);
        m_heldWorld = world;
        view->touchBegan(m_heldTouchId, pixel);
    } else {
        view->touchEnded(m_heldTouchId, pixel);
        m_heldNode.reset(nullptr);
    }
}

void Road::tapNode(engine::Node* node, const std::string& label) {
    m_trace.line("tap " + label);
    touchNode(node, true);
    touchNode(nullptr, false);
}

void Road::holdNode(engine::Node* node, const std::string& label) {
    m_trace.line("hold " + label);
    touchNode(node, true);
}

void Road::pick(engine::Node* button, int index) {
    m_trace.line("pick " + std::to_string(index));
    touchNode(button, true);
    touchNode(nullptr, false);
}

void Road::pressBack() {
    m_trace.line("back");
    if (engine::View* view = director()->getView()) {
        view->keyPressed(engine::KeyCode::Back);
        view->keyReleased(engine::KeyCode::Back);
    }
}

GameFactory* Road::factory() const { return m_app != nullptr ? m_app->getGameFactory() : nullptr; }

// Most frames ask for it several times: the scene seen last is cast once, when it comes (still
// alive, it is the same scene).
GameScene* Road::runningGame() const {
    engine::Scene* running = director()->getRunningScene();
    if (running != nullptr && running == m_scene.get()) return m_sceneGame;
    return dynamic_cast<GameScene*>(running);
}

// Once a spin, while its reels run, the spin button (when it takes touches and no popup covers it).
bool Road::fastStopSpin(GameScene* game) {
    if (!reelsRunning(game) || m_fastStoppedAfter == m_spinsEnded || popupsOpen()) return false;
    engine::Node* spin = findNode(game->getHudLayer()->getRootNode(), "btnSpin", takesTouches);
    if (spin == nullptr) return false;
    tapNode(spin, "btnSpin");
    m_fastStoppedAfter = m_spinsEnded;
    return true;
}

// The item under the first tile of a tap-a-tile offer that waits for its tap, labelled by its place.
engine::Node* Road::offeredTapTile(GameScene* game, std::string& label) const {
    GameSceneFactory& scenes = factory()->getGameSceneFactory();
    const TapTileManager& tiles = scenes.getTapTileManager();
    const GridLayer* grid = game->getGridProvider().getGridLayer();
    if (grid == nullptr || !tiles.isTapListenerRegistered() || !tiles.getCommandQueue().isEmpty()) return nullptr;
    for (const TilePosition& position : scenes.getSpinner().getTapTilePositionsContainer()) {
        if (SpinItem* item = grid->getSpinItemAtPosition(position)) {
            label = "tap-tile reel " + std::to_string(position.reel) + " row " + std::to_string(position.row);
            return item;
        }
    }
    return nullptr;
}

}  // namespace slothost
