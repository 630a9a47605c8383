/*
 * Builds and runs the lobby: a moving background, the top bar, a horizontal row of game tiles and
 * the leaderboard and social buttons. init() builds all of it under a loading layer, which goes
 * when MainMenuScene::kLoadedEvent arrives; onEnter() then adds the observers. A tap on a tile
 * travels through levelButtonPressed() and LevelConfigHandler to onLevelReady(), which selects the
 * bundle and asks for the game scene by event. m_isInBackground, m_isInputBlocked and
 * m_isLevelSelected hold back input or a second start. Whatever changes the tiles goes through
 * reloadLevelButtons(), which rebuilds the whole row.
 */
#include "lobby/scene/MainMenuLayer.h"

#include <cmath>
#include <new>
#include <utility>

#include "ads/InstallationDetection/MoreGamesHandler.h"
#include "ads/PlacementHandler.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/WeakRef.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Sprite.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutComponent.h"
#include "hud/HudControls.h"
#include "hud/topbar/TopBar.h"
#include "level/bundles/BundleManager.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/scene/MainMenuScene.h"
#include "lobby/tiles/MainMenuLevelButton.h"
#include "lobby/tiles/MoreGameButton.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"
#include "rewards/JackpotWonByPlayer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "social/FacebookHandler.h"

using hudcontrols::below;
using hudcontrols::direct;

namespace {

// Alpha 180 of 255 keeps the lobby dimly visible beneath the loading layer.
const engine::Color4B kLoadingColour(0, 2, 12, 180);

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

// The event carries the address of a local string, which is valid only during the dispatch. A
// handler must copy the text and never keep the pointer.
void dispatchWithText(const char* event, const char* text) {
    std::string data(text);
    dispatcher()->dispatchCustomEvent(event, &data);
}

void clickSound() { SoundsHandler::playSfx("btn-click", false); }

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------

MainMenuLayer* MainMenuLayer::create(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager,
                                     SoundEngine& soundEngine,
                                     std::shared_ptr<const AbstractExperienceManager> experienceManager,
                                     bool isAppLaunch) {
    engine::RefPtr<MainMenuLayer> layer = NodeCreation::adopt(new (std::nothrow) MainMenuLayer(
        playerProgressManager, bundleManager, soundEngine, std::move(experienceManager), isAppLaunch));
    if (!layer || !layer->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

MainMenuLayer::MainMenuLayer(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager,
                             SoundEngine& /*soundEngine*/,
                             std::shared_ptr<const AbstractExperienceManager> experienceManager, bool isAppLaunch)
    : m_experienceManager(std::move(experienceManager)),
      m_playerProgressManager(playerProgressManager),
      m_bundleManager(bundleManager),
      m_isAppLaunch(isAppLaunch) {
    // Paired with removeListener() in the destructor, so a layer whose init() fails is
    // unregistered too. From here on the Facebook callbacks may arrive; they end in
    // checkAndAddFacebookButton(), which returns at once while there is no social button.
    FacebookHandler::addListener(this);
}

MainMenuLayer::~MainMenuLayer() {
    FacebookHandler::removeListener(this);
    // The handlers capture a raw this. The custom event listeners have a fixed priority and hang
    // on no node, so without this loop a later event would call into a destroyed layer.
    for (const auto& listener : m_eventListeners) {
        dispatcher()->removeEventListener(listener.get());
    }
    MoreGamesHandler::getInstance()->checkAndRefreshData();
}

// The order matters. The background comes first because createLevelButtons() ends by aligning it;
// the interface node must exist before the loading layer, the top bar, the scroller and the
// panels, which are its children or are looked up in it; and the first tile's position must be
// known before the row is laid out.
bool MainMenuLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const engine::Size visible = visibleSize();
    createBg();

    m_hudNode = engine::SceneLoader::createNode(kHudScene);
    GAME_ASSERT(m_hudNode != nullptr, "The lobby's interface scene MainMenuHUD.csb cannot be loaded");
    m_hudNode->setContentSize(visible);
    engine::ui::applyLayout(m_hudNode);
    addLoadingLayer();

    auto* topPanel = direct<engine::Node>(m_hudNode, "topPanel");
    auto* bottomPanel = direct<engine::Node>(m_hudNode, "bottomPanel");
    if (topPanel != nullptr) {
        // Fits the top panel to the screen width and gives the bottom panel the same factor: a
        // panel 800 wide on a screen 1200 wide scales both by 1.5.
        const float scale = visible.width / topPanel->getContentSize().width;
        topPanel->setScale(scale);
        if (bottomPanel != nullptr) {
            bottomPanel->setScale(scale);
        }
        m_topBar = TopBar::create(topPanel, m_playerProgressManager, m_experienceManager, TopBarType::MainMenu);
    }
    addChild(m_hudNode);

    m_levelButtonScroller = below<engine::ui::ScrollView>(m_hudNode, "levelButtonScroller");
    GAME_ASSERT(m_levelButtonScroller != nullptr, "The lobby needs its row of games: levelButtonScroller");
    m_levelButtonScroller->addEventListener(
        [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) { onScrollCallback(sender, type); });

    const float gap = gapSize(visible.width);
    // The placeholder supplies the row's height on screen, while its x is overwritten by the gap.
    // The position is copied because reloadLevelButtons() removes all of the scroller's children
    // and still needs the starting point afterwards.
    if (auto* placeholder = below<engine::Node>(m_levelButtonScroller, "levelButton0Placeholder")) {
        placeholder->setPositionX(gap);
        m_firstButtonPosition = placeholder->getPosition();
    } else {
        m_firstButtonPosition = engine::Vec2(gap, 0.0f);
    }
    createLevelButtons(LevelConfigHandler::getActiveLevelCount(), visible);

    m_scrollingButtons.init(below<engine::Node>(m_hudNode, "nodeScrollingPanel"));
    createPanels();

    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    keepListener(keys);
    return true;
}

// Can run more than once for one layer; addObservers() guards itself against that. After an app
// launch neither the scroll nor the placement trigger runs. On a return from a game the row goes
// back to the last loaded game, and the return placement starts only if the bundle manager had no
// pending action to run instead.
void MainMenuLayer::onEnter() {
    engine::Layer::onEnter();
    addObservers();
    if (!m_isAppLaunch) {
        performScroll(m_playerProgressManager.m_lastLoadedLevelId);
        if (!m_bundleManager.runPendingLobbyAction()) {
            dispatchWithText(kStartPlacementEvent, kReturnToMainMenuTrigger);
        }
    }
    ContextLogManager::getInstance()->contextRunning(this, true);
}

void MainMenuLayer::onExit() {
    engine::Layer::onExit();
    ContextLogManager::getInstance()->contextClosed(this, true);
}

// --- Building steps ---------------------------------------------------------------------------

float MainMenuLayer::gapSize(float visibleWidth) const {
    // N tiles on a screen have N + 1 gaps, counting both edges. With a width of 1000, tiles of 200
    // and four per screen, the gap is (1000 - 800) / 5 = 40. Tiles that fill the whole width or
    // more trip the assertion.
    const double gap = (static_cast<double>(visibleWidth) -
                        static_cast<double>(m_levelButtonWidth) * static_cast<double>(m_buttonsPerScreen)) /
                       (static_cast<double>(m_buttonsPerScreen) + 1.0);
    GAME_ASSERT(gap > 0.0, "Gap size should be positive");
    return static_cast<float>(gap);
}

void MainMenuLayer::createBg() {
    m_bgNode = engine::SceneLoader::createNode(kBgScene);
    GAME_ASSERT(m_bgNode != nullptr, "The lobby's background scene MainMenuBG.csb cannot be loaded");
    // With the anchor at the bottom left, the x that adjustBGPositionForScrolling() sets is the
    // background's left edge, which its slot arithmetic relies on.
    m_bgNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(m_bgNode);
    m_bgTimeline = engine::SceneLoader::createTimeline(kBgScene);
    // The background's animation is optional: without a timeline the picture just stands still.
    if (m_bgTimeline) {
        m_bgTimeline->playFrom(0, true);
        m_bgNode->runAction(m_bgTimeline.get());
    }
}

void MainMenuLayer::addLoadingLayer() {
    // A second call keeps the layer already there. removeLoadingLayer() sets the pointer back to
    // null, so a new layer can be added later and a repeated kLoadedEvent, such as the one each
    // reload sends, finds nothing to remove.
    if (m_loadingLayer != nullptr) {
        return;
    }
    m_loadingLayer = CommonLoadingLayer::create(kLoadingColour, [] {});
    if (m_loadingLayer != nullptr) {
        m_hudNode->addChild(m_loadingLayer);
    }
}

void MainMenuLayer::removeLoadingLayer() {
    if (m_loadingLayer != nullptr) {
        m_loadingLayer->removeFromParent();
        m_loadingLayer = nullptr;
    }
}

void MainMenuLayer::addMoreGameTile(int index, const std::string& picturePath, engine::Vec2& position, float gap) {
    // Returning before placeTile() leaves the position untouched, so a missing picture leaves no
    // hole in the row.
    if (picturePath.empty() || !engine::FileUtils::getInstance()->fileExists(picturePath)) {
        return;
    }
    if (MoreGameButton* tile = MoreGameButton::create(index, picturePath)) {
        placeTile(tile, position, gap);
        m_levelButtonScroller->addChild(tile);
    }
}

// The position is both input and output: it places this tile's bottom left corner and is moved on
// to the next one. With a gap of 40, a tile 200 wide placed at x 40 moves it to 280.
void MainMenuLayer::placeTile(engine::Node* tile, engine::Vec2& position, float gap) {
    tile->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    tile->setPosition(position);
    position.x += gap + tile->getContentSize().width;
}

// Lays the row out from left to right: the first more-games tile, the games in their configured
// order, then the remaining more-games tiles. It only adds children, so the scroller has to be
// emptied before a second call, as reloadLevelButtons() does.
void MainMenuLayer::createLevelButtons(int levelCount, const engine::Size& visible) {
    JackpotSystemHandler::reinnitializeJackpots(LevelConfigHandler::getLevelsJackpotJsonMap());
    const float gap = gapSize(visible.width);
    engine::Vec2 position = m_firstButtonPosition;

    MoreGamesHandler* moreGames = MoreGamesHandler::getInstance();
    const int moreGamesCount = static_cast<int>(moreGames->getMoreGamesData().size());
    const float leadingStart = position.x;
    if (moreGamesCount > 0) {
        addMoreGameTile(0, moreGames->getImagePathForIndex(0), position, gap);
    }
    // A moved x is the proof that the leading tile was really added; a count above zero is not
    // enough, since addMoreGameTile() may skip it.
    const bool hasLeadingTile = position.x != leadingStart;

    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (int index = 0; index < levelCount; ++index) {
        const int levelId = LevelConfigHandler::getLevelIdForIndex(index);
        const bool comingSoon = LevelConfigHandler::isComingSoonEnabled(levelId);
        // A game gets a tile if any one of three holds: its info part exists, it is marked as
        // coming soon, or its bundle's button image exists. Otherwise it is left out and the next
        // game takes the place.
        const bool hasPicture = files->fileExists(LevelConfigHandler::getLevelButtonInfoPartPath(levelId)) ||
                                comingSoon ||
                                files->fileExists(m_bundleManager.getLevelButtonImagePath(levelId));
        if (!hasPicture) {
            continue;
        }
        MainMenuLevelButton* tile = MainMenuLevelButton::create(levelId, m_playerProgressManager);
        if (tile == nullptr) {
            continue;
        }
        placeTile(tile, position, gap);
        // A coming-soon tile is shown without a touch listener, so it never reaches
        // levelButtonPressed().
        if (!comingSoon) {
            tile->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
                levelButtonPressed(sender, phase);
            });
        }
        // performScroll() finds a game's tile by this tag.
        tile->setTag(levelId);
        m_levelButtonScroller->addChild(tile);
    }

    // Starts at 1 because index 0 was handled at the head of the row; if it was skipped there, it
    // is not tried again here.
    for (int index = 1; index < moreGamesCount; ++index) {
        addMoreGameTile(index, moreGames->getImagePathForIndex(index), position, gap);
    }

    // The position already includes the gap after the last tile, which becomes the right margin.
    // Three tiles of 200 with gaps of 40, starting at 40, end at 760; on a screen 1000 wide the
    // content is raised to 1000, so it is never narrower than the view.
    m_scrollContentWidth = static_cast<int>(position.x);
    if (m_scrollContentWidth < static_cast<int>(visible.width)) {
        m_scrollContentWidth = static_cast<int>(visible.width);
    }
    m_levelButtonScroller->setInnerContainerSize(engine::Size(static_cast<float>(m_scrollContentWidth), visible.height));
    m_levelButtonScroller->setContentSize(visible);
    // Shifts the row left by one gap, so that the leading more-games tile, which starts at x =
    // gap, touches the screen's left edge.
    if (hasLeadingTile) {
        m_levelButtonScroller->setInnerContainerPosition(
            engine::Vec2(-gap, m_levelButtonScroller->getInnerContainerPosition().y));
    }
    adjustBGPositionForScrolling();
}

void MainMenuLayer::reloadLevelButtons() {
    // Tiles are replaced, not updated, so no raw tile pointer may be kept across this call;
    // levelButtonPressed() holds weak references for that reason. The new tiles must stand before
    // performScroll() looks one up by its tag.
    m_levelButtonScroller->removeAllChildren(false);
    createLevelButtons(LevelConfigHandler::getActiveLevelCount(), visibleSize());
    dispatcher()->dispatchCustomEvent(MainMenuScene::kLoadedEvent, nullptr);
    performScroll(m_playerProgressManager.m_lastLoadedLevelId);
}

// --- The row and the background ------------------------------------------------------------------

void MainMenuLayer::onScrollCallback(engine::Ref* sender, engine::ui::ScrollView::EventType type) {
    auto* scroller = dynamic_cast<engine::ui::ScrollView*>(sender);
    GAME_ASSERT(scroller != nullptr, "Sender is not ScrollViee Instance");
    if (type == engine::ui::ScrollView::EventType::Scrolling) {
        engine::Vec2 position = scroller->getInnerContainerPosition();
        // The container's x runs from 0 at the left end down to the screen width minus the content
        // width: 1000 - 3000 = -2000 at the right end. Either end may be passed by kOverscroll at
        // most, and a position beyond that is put back.
        const float farEnd = visibleSize().width - static_cast<float>(m_scrollContentWidth) - kOverscroll;
        if (position.x > kOverscroll) {
            position.x = kOverscroll;
            scroller->setInnerContainerPosition(position);
        } else if (position.x < farEnd) {
            position.x = farEnd;
            scroller->setInnerContainerPosition(position);
        }
    }
    // Runs for all event types, not only Scrolling, and after the clamp, so the background follows
    // the corrected position.
    adjustBGPositionForScrolling();
}

void MainMenuLayer::adjustBGPositionForScrolling() {
    if (m_bgNode == nullptr || m_levelButtonScroller == nullptr) {
        return;
    }
    // The background moves by kBgParallax times the row's own movement, shifted left by kBgOffset.
    const float bgX = m_levelButtonScroller->getInnerContainerPosition().x * kBgParallax - kBgOffset;
    m_bgNode->setPositionX(bgX);
    // The two tiles take the even and the odd slot from the first one that shows onward.
    const struct {
        const char* name;
        // The parity of the slots this tile may take. As the two tiles differ in it, they never
        // land on the same slot.
        bool even;
    } tiles[] = {{"m_bg1", true}, {"m_bg2", false}};
    for (const auto& tile : tiles) {
        engine::Node* node = direct<engine::Node>(m_bgNode, tile.name);
        if (node == nullptr) {
            continue;
        }
        const float width = node->getContentSize().width * node->getScaleX();
        if (width <= 0.0f) {
            continue;
        }
        // With a width of 1000 and bgX at -1500, the first visible slot is floor(1.5) = 1. It is
        // odd, so m_bg2 takes slot 1 at x 1000 and m_bg1 moves on to slot 2 at x 2000; on screen
        // they start at -500 and 500. The floor also serves a positive bgX: 200 gives slot -1,
        // where a plain cast would give 0.
        int slot = static_cast<int>(std::floor(-bgX / width));
        // Compared with 0 and not with 1, because -1 % 2 is -1 in C++; negative odd slots are thus
        // still seen as odd.
        const bool isEven = slot % 2 == 0;
        if (isEven != tile.even) {
            ++slot;
        }
        node->setPositionX(static_cast<float>(slot) * width);
    }
}

void MainMenuLayer::performScroll(int levelId) {
    engine::Node* tile = m_levelButtonScroller->getChildByTag(levelId);
    if (tile == nullptr) {
        return;
    }
    const float viewWidth = m_levelButtonScroller->getContentSize().width;
    const float contentWidth = m_levelButtonScroller->getInnerContainerSize().width;
    if (contentWidth <= viewWidth) {
        return;
    }
    // Centres the tile in the view, as a share of the distance the row can travel. A tile 200 wide
    // at x 1400, in a view of 1000 and a content of 3000, gives (1400 + 100 - 500) * 100 / 2000 =
    // 50. Tiles near the start come out negative and stay at 0. The early return above keeps the
    // divisor positive.
    float percent = (tile->getPositionX() + tile->getContentSize().width * 0.5f - viewWidth * 0.5f) * 100.0f /
                    (contentWidth - viewWidth);
    if (percent < 0.0f) {
        percent = 0.0f;
    }
    m_levelButtonScroller->jumpToPercentHorizontal(percent);
}

// --- Opening a game ---------------------------------------------------------------------------------

void MainMenuLayer::levelButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    auto* tile = dynamic_cast<MainMenuLevelButton*>(sender);
    // The release must also hit the tile's own touch area, which isLevelButtonTouched() decides
    // from the point where the finger was lifted.
    if (tile == nullptr || m_isInBackground || phase != engine::ui::Widget::TouchEventType::Ended ||
        m_isInputBlocked || !tile->isLevelButtonTouched(tile->getTouchEndPosition())) {
        return;
    }
    clickSound();
    const int levelId = tile->getLevelId();
    if (levelId == m_playerProgressManager.currentLevelIndex) {
        return;
    }
    // A download may end after the lobby or the tile is gone: the answers check both first.
    engine::WeakRef<MainMenuLayer> layer(this);
    engine::WeakRef<MainMenuLevelButton> pressed(tile);
    // Three answers come back. The first plays the tile's animation if the game is still locked,
    // the second makes the tile show progress if a download is needed, and the last passes the
    // result to onLevelReady(). The lambdas hold copies of the weak references, never the layer or
    // the tile itself.
    LevelConfigHandler::openAndStartLevel(
        levelId, m_playerProgressManager.getCurrentStars(),
        [pressed](int /*id*/, LevelUnlockStatus status) {
            if (status != LevelUnlockStatus::Unlocked && pressed) {
                pressed->unlockLevelButtonAnimation();
            }
        },
        [pressed](int /*id*/, bool needed) {
            if (needed && pressed) {
                pressed->setupObserverAndProgressUI();
            }
        },
        [layer](int id, bool success, bool downloaded) {
            if (MainMenuLayer* lobby = layer.get()) {
                lobby->onLevelReady(id, success, downloaded);
            }
        });
}

void MainMenuLayer::onLevelReady(int levelId, bool success, bool downloaded) {
    // After a download the tile shows that it ended; the player taps again to open the game.
    if (!success || downloaded || m_isLevelSelected) {
        return;
    }
    // Success alone does not prove that the bundle can be used, so its state is asked again here.
    // If it is not ready, the event reaches this layer's own observer, which rebuilds the row.
    if (LevelConfigHandler::isLevelBundleDownloadNeeded(levelId) || LevelConfigHandler::isLevelBundleUpdateNeeded(levelId)) {
        dispatcher()->dispatchCustomEvent(kLevelNotReadyEvent, nullptr);
        return;
    }
    // A refusal has two meanings, told apart by asking for the update state again: a bundle that
    // must be fetched anew, or a level reported as unsupported.
    if (!m_bundleManager.selectLevel(levelId)) {
        if (LevelConfigHandler::isLevelBundleUpdateNeeded(levelId)) {
            // Its bundle no longer reads whole and is marked for a new fetch: the tile offers it.
            int32_t id = levelId;
            dispatcher()->dispatchCustomEvent(EventNames::OPEN_DOWNLOAD_FAILURE_POPUP, &id);
            reloadLevelButtons();
            return;
        }
        dispatcher()->dispatchCustomEvent(EventNames::UNSUPPORTED_LEVEL_SELECTED, nullptr);
        return;
    }
    // Set before the scene is requested, so a late answer for another tile returns early and
    // cannot open a second game.
    m_isLevelSelected = true;
    blockInput();
    // blockInput() stops touches only; this flag also covers the Back key, which onKeyReleased()
    // checks.
    m_isInputBlocked = true;
    AnalyticsHandler::postUIEvent("level_button_" + std::to_string(levelId), kLocation, "button", "click");
    int32_t id = levelId;
    // The address of the local id is valid only during the dispatch, so a handler has to copy the
    // number.
    dispatcher()->dispatchCustomEvent(EventNames::OPEN_INGAME_SCENE, &id);
}

// Lays an empty sprite of the layer's size over the lobby at z-order 1000. Its listener claims
// each touch by returning true and swallows it, so the controls beneath receive none.
void MainMenuLayer::blockInput() {
    engine::Sprite* blocker = engine::Sprite::create();
    blocker->setName("touchBlocker");
    blocker->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    blocker->setPosition(engine::Vec2(0.0f, 0.0f));
    blocker->setContentSize(getContentSize());
    addChild(blocker, 1000);
    engine::TouchListener* swallow = engine::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher()->addEventListenerWithSceneGraphPriority(swallow, blocker);
    keepListener(swallow);
}

// Holds each listener until the destructor takes it off the dispatcher; one registered without
// this call would be missed there.
void MainMenuLayer::keepListener(engine::EventListener* listener) { m_eventListeners.emplace_back(listener); }

// --- Events, keys and the side panels ------------------------------------------------------------------

void MainMenuLayer::listen(const char* event, int priority, std::function<void(engine::CustomEvent*)> handler) {
    engine::CustomEventListener* listener = engine::CustomEventListener::create(event, std::move(handler));
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    keepListener(listener);
}

void MainMenuLayer::addObservers() {
    // onEnter() may run again while the listeners are still registered, since onExit() does not
    // remove them; without the flag each event would then be handled twice.
    if (m_areObserversAdded) {
        return;
    }
    m_areObserversAdded = true;
    listen(EventNames::APP_COMES_BACKGROUND, 2, [this](engine::CustomEvent*) { m_isInBackground = true; });
    listen(EventNames::APP_COMES_FOREGROUND, 2, [this](engine::CustomEvent*) { onAppComesForeground(); });
    listen(kLevelNotReadyEvent, 1, [this](engine::CustomEvent*) { reloadLevelButtons(); });
    listen(JackpotWinNotificationData::kJackpotWinEvent, 2, [this](engine::CustomEvent* event) { jackpotWon(event); });
    listen(MainMenuScene::kLoadedEvent, 2, [this](engine::CustomEvent*) { removeLoadingLayer(); });
}

void MainMenuLayer::onAppComesForeground() {
    // The row is rebuilt before the flag is cleared, so levelButtonPressed() refuses taps until
    // the new tiles stand. The rebuild checks files and bundle states afresh, as they decide which
    // tiles appear.
    reloadLevelButtons();
    m_isInBackground = false;
}

void MainMenuLayer::jackpotWon(engine::CustomEvent* event) {
    // Without a jackpot connection the notice is dropped before its data is looked at, so the
    // assertion below applies only while connected.
    if (!JackpotSystemHandler::getConnectionState()) {
        return;
    }
    GAME_ASSERT(event != nullptr && event->getUserData() != nullptr, "Userdata should not be NULL");
    // The record lives on the poster's stack: everything is copied during this dispatch.
    const auto* win = static_cast<const JackpotWinNotificationData*>(event->getUserData());
    JackpotWonByPlayerData data;
    data.parent = this;
    data.playerName = win->playerName;
    data.amount = win->amount;
    // The catalogue's name is an argument of a fixed format, never a format of its own.
    data.viviDozaName =
        CommonModuleUtils::getStdStringWithFormat("On %s", LevelConfigHandler::getLevelName(win->gameId).c_str());
    data.offsetY = kJackpotNoticeOffset;
    if (JackpotWonByPlayer* notice = JackpotWonByPlayer::create()) {
        notice->onJackpotWon(data);
    }
}

void MainMenuLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    clickSound();
    // The click has already sounded by now: Back is heard even when a running placement or blocked
    // input makes it do nothing.
    if (PlacementHandler::isPlacementRunning() || m_isInputBlocked) {
        return;
    }
    // While this is set, a second Back press returns early, so the exit trigger is not sent twice,
    // and taps on the tiles are refused as well.
    m_isInputBlocked = true;
    if (event != nullptr) {
        event->stopPropagation();
    }
    dispatchWithText(kStartPlacementEvent, kExitTrigger);
}

void MainMenuLayer::createPanels() {
    m_btnLeaderBoard = below<engine::ui::Button>(m_hudNode, "btnLeaderBoard");
    if (m_btnLeaderBoard != nullptr) {
        m_btnLeaderBoard->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
            leaderboardButtonPressed(sender, phase);
        });
    }
    auto* socialNode = below<engine::Node>(m_hudNode, "nodeScoialConnectButton");
    m_btnSocialConnect = direct<engine::ui::Button>(socialNode, "btnSocialConnect");
    m_socialButtonTimeline = engine::SceneLoader::getNodeTimeline(socialNode);
    // The leaderboard button works on its own; without the social button only the Facebook set-up
    // below is left out.
    if (m_btnSocialConnect == nullptr) {
        return;
    }
    m_btnSocialConnect->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
        facebookLoginButtonPressed(sender, phase);
    });
    if (auto* coins = below<engine::ui::BitmapText>(m_btnSocialConnect, "txtCoins")) {
        coins->setString(TextUtils::formatWithCommas(FacebookHandler::getIncentivisedLoginReward(), -1));
        CommonModuleUtils::autofitStringInBounds(coins, 0.0f);
    }
    checkAndAddFacebookButton();
}

// Called when the panel is built and after each login or logout, so it sets every part afresh
// instead of relying on the previous state. Logged in: the invite part, no coins, and an animation
// played once. Logged out: the connect part, with the coins and a looping animation only if a
// login is rewarded.
void MainMenuLayer::checkAndAddFacebookButton() {
    if (m_btnSocialConnect == nullptr) {
        return;
    }
    auto* connect = direct<engine::Node>(m_btnSocialConnect, "nodeConnectFacebook");
    auto* invite = direct<engine::Node>(m_btnSocialConnect, "nodeInviteFacebook");
    auto* coins = direct<engine::Node>(m_btnSocialConnect, "nodeCoinsFacebook");
    // Stops the looping connect animation first; otherwise it would run on after a login, or after
    // the reward is switched off.
    if (m_socialButtonTimeline != nullptr) {
        m_socialButtonTimeline->stop();
    }
    hudcontrols::setEnabled(m_btnSocialConnect, true);
    const bool loggedIn = FacebookHandler::isLoggedIn();
    hudcontrols::showNode(connect, !loggedIn);
    hudcontrols::showNode(invite, loggedIn);
    if (loggedIn) {
        hudcontrols::showNode(coins, false);
        if (m_socialButtonTimeline != nullptr) {
            m_socialButtonTimeline->play("inviteAnimation", false);
        }
        hudcontrols::setEnabled(m_btnSocialConnect, true);
        return;
    }
    const bool rewarded = FacebookHandler::isIncentivisedLoginEnabled();
    hudcontrols::showNode(coins, rewarded);
    if (rewarded && m_socialButtonTimeline != nullptr) {
        m_socialButtonTimeline->play("connectAnimation", true);
    }
}

// Scales the button's children and not the button itself, so its touch area keeps its size during
// the press. Any phase other than Began or Moved, a cancelled touch included, sets them back to
// exactly 1, so the children have to be designed at that scale.
void MainMenuLayer::enlargeButtonContent(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    const bool pressed =
        phase == engine::ui::Widget::TouchEventType::Began || phase == engine::ui::Widget::TouchEventType::Moved;
    for (engine::Node* child : button->getChildren()) {
        child->setScale(pressed ? kPressedContentScale : 1.0f);
    }
}

void MainMenuLayer::leaderboardButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    enlargeButtonContent(sender, phase);
    // Earlier phases only change the scale; the analytics event, the sound and the popup request
    // wait for the finished touch.
    if (!hudcontrols::isEnded(phase)) {
        return;
    }
    AnalyticsHandler::postUIEvent("leaderboard_button", kLocation, "button", "click");
    clickSound();
    dispatcher()->dispatchCustomEvent(EventNames::OPEN_LEADERBOARD_POPUP, nullptr);
}

void MainMenuLayer::facebookLoginButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase) {
    enlargeButtonContent(sender, phase);
    if (!hudcontrols::isEnded(phase)) {
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog("Main Menu FBLogin button clicked");
    AnalyticsHandler::postUIEvent("facebook_login_button", kLocation, "button", "click");
    clickSound();
    // The login state is asked at the moment of the tap, not read from the part on show: a
    // logged-in player gets the share screen, anyone else a login request whose outcome returns
    // through onFacebookLogin().
    if (FacebookHandler::isLoggedIn()) {
        XPlatformShareHandler::showShareScreen(this, [](int, std::string) {}, false);
    } else {
        dispatcher()->dispatchCustomEvent(kFacebookLoginEvent, nullptr);
    }
}

// Both arguments are ignored because the button takes its state from FacebookHandler; a failed
// login therefore just shows the connect part again.
void MainMenuLayer::onFacebookLogin(const sFBLoginData* /*loginData*/, const sFBErrorData* /*errorData*/) {
    checkAndAddFacebookButton();
}

void MainMenuLayer::onFacebookLogout() { checkAndAddFacebookButton(); }

// Nothing in the lobby depends on how an invitation ended.
void MainMenuLayer::onFacebookAppInvite(const sFBAppInviteResult* /*result*/, const sFBErrorData* /*errorData*/) {}
