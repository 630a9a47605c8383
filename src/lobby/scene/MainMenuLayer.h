#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "lobby/scene/ScrollingButtons.h"
#include "social/IFacebookListener.h"

namespace engine {
class CustomEvent;
class Event;
class EventListener;
class Timeline;
namespace ui {
class Button;
}
}  // namespace engine
class AbstractExperienceManager;
class BundleManager;
class CommonLoadingLayer;
class PlayerProgressManager;
class SoundEngine;
class TopBar;

// Everything the lobby shows: a background that follows the row of games with parallax, the HUD
// with the top bar, the row of game tiles (more-games tiles before and after the games), the
// carousel of reward buttons, the leaderboard and the social button. A tap on a game asks the
// catalogue whether it may open: a locked game plays its lock animation, a missing bundle starts
// downloading on its tile, and an open game blocks the lobby's touches for good and goes to the
// shell with "OPEN_INGAME_SCENE". It also follows the app's background and foreground, a game
// found not ready, jackpots won elsewhere, the back key and the Facebook login state.
class MainMenuLayer : public engine::Layer, public IFacebookListener {
public:
    static constexpr const char* kLevelNotReadyEvent = "LEVEL_NOT_READY";
    static constexpr const char* kStartPlacementEvent = "START_PLACEMENT_EVENT";
    static constexpr const char* kReturnToMainMenuTrigger = "onReturnToMainMenu";
    static constexpr const char* kExitTrigger = "onExit";
    static constexpr const char* kFacebookLoginEvent = "ON_FACEBOOK_LOGIN_PRESSED";
    static constexpr const char* kHudScene = "MainMenuHUD.csb";
    static constexpr const char* kBgScene = "MainMenuBG.csb";
    static constexpr const char* kLocation = "main_menu";
    // The background moves at 0.6 of the row's speed, 240 units left of it.
    static constexpr float kBgParallax = 0.6f;
    static constexpr float kBgOffset = 240.0f;
    // How far the row may be pulled beyond either end.
    static constexpr float kOverscroll = 400.0f;
    static constexpr float kJackpotNoticeOffset = 140.0f;
    static constexpr float kPressedContentScale = 1.1f;

    // --- Life cycle ---------------------------------------------------------------------------
    // Null when the layer cannot be initialised. The layer listens to the Facebook handler from
    // construction to destruction.
    static MainMenuLayer* create(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager,
                                 SoundEngine& soundEngine,
                                 std::shared_ptr<const AbstractExperienceManager> experienceManager, bool isAppLaunch);
    ~MainMenuLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // --- Building steps -----------------------------------------------------------------------
    void createBg();
    void addLoadingLayer();
    void removeLoadingLayer();
    void createPanels();
    void createLevelButtons(int levelCount, const engine::Size& visibleSize);
    void reloadLevelButtons();

    // --- The row and the background ------------------------------------------------------------
    void onScrollCallback(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void adjustBGPositionForScrolling();
    // Centres the tile of that game; nothing when it has no tile or the row does not scroll.
    void performScroll(int levelId);

    // --- Opening a game --------------------------------------------------------------------------
    void levelButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    // The catalogue's answer that a tapped game is ready (or not) to open.
    void onLevelReady(int levelId, bool success, bool downloaded);

    // --- Events, keys and the side panels ---------------------------------------------------------
    void addObservers();
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void onAppComesForeground();
    void jackpotWon(engine::CustomEvent* event);
    void leaderboardButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void facebookLoginButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void checkAndAddFacebookButton();
    void enlargeButtonContent(engine::Ref* sender, engine::ui::Widget::TouchEventType phase);
    void onFacebookLogin(const sFBLoginData* loginData, const sFBErrorData* errorData) override;
    void onFacebookLogout() override;
    void onFacebookAppInvite(const sFBAppInviteResult* result, const sFBErrorData* errorData) override;

    // --- State ------------------------------------------------------------------------------------
    engine::Node* getHudNode() const { return m_hudNode; }
    engine::Node* getBgNode() const { return m_bgNode; }
    engine::ui::ScrollView* getLevelButtonScroller() const { return m_levelButtonScroller; }
    CommonLoadingLayer* getLoadingLayer() const { return m_loadingLayer; }
    const engine::Vec2& getFirstButtonPosition() const { return m_firstButtonPosition; }
    int getScrollContentWidth() const { return m_scrollContentWidth; }
    bool isInputBlocked() const { return m_isInputBlocked; }
    bool isLevelSelected() const { return m_isLevelSelected; }
    bool isInBackground() const { return m_isInBackground; }
    // The gap between neighbouring tiles for a visible width.
    float gapSize(float visibleWidth) const;

    MainMenuLayer(const MainMenuLayer&) = delete;
    MainMenuLayer& operator=(const MainMenuLayer&) = delete;

protected:
    MainMenuLayer(PlayerProgressManager& playerProgressManager, BundleManager& bundleManager, SoundEngine& soundEngine,
                  std::shared_ptr<const AbstractExperienceManager> experienceManager, bool isAppLaunch);

private:
    void addMoreGameTile(int index, const std::string& picturePath, engine::Vec2& position, float gap);
    // Bottom-left corner at `position`, which moves on past the tile and one gap.
    static void placeTile(engine::Node* tile, engine::Vec2& position, float gap);
    void blockInput();
    void keepListener(engine::EventListener* listener);
    void listen(const char* event, int priority, std::function<void(engine::CustomEvent*)> handler);

    engine::Node* m_hudNode = nullptr;  // child
    engine::Node* m_bgNode = nullptr;   // child
    ScrollingButtons m_scrollingButtons;
    TopBar* m_topBar = nullptr;
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    engine::Timeline* m_socialButtonTimeline = nullptr;  // run by the social button's holder
    engine::ui::Button* m_btnSocialConnect = nullptr;
    engine::ui::Button* m_btnLeaderBoard = nullptr;
    PlayerProgressManager& m_playerProgressManager;
    BundleManager& m_bundleManager;
    float m_buttonsPerScreen = 2.8f;
    float m_levelButtonWidth = 500.0f;
    int m_scrollContentWidth = 0;
    // Retained here as well, so that the destructor can always unregister them.
    std::vector<engine::RefPtr<engine::EventListener>> m_eventListeners;
    engine::RefPtr<engine::Timeline> m_bgTimeline;
    bool m_isInputBlocked = false;
    bool m_isLevelSelected = false;
    bool m_isAppLaunch;
    engine::ui::ScrollView* m_levelButtonScroller = nullptr;
    engine::Vec2 m_firstButtonPosition;
    bool m_isInBackground = false;
    CommonLoadingLayer* m_loadingLayer = nullptr;  // child of the HUD until the lobby has loaded
    bool m_areObserversAdded = false;
};
