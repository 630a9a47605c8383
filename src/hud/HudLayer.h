/*
 * Declares a HUD layer that is built in two stages, a constructor that only subclasses and members
 * can reach and then init, whose private steps fill the widget pointers. After that it is driven
 * from three sides: touch and check box callbacks, custom events bound to private handlers, and
 * direct calls from code that holds the layer. These paths share the member state at the end of
 * the class, such as the auto-spin flag and the buttons-enabled flag, so a change made through one
 * is visible to the others. Outward signals leave as named events or through the interfaces passed
 * to create.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "hud/FreeSpinPanel.h"
#include "level/modes/IAutoSpinState.h"

namespace engine {
// Forward declarations are enough here because these types appear only behind pointers, references
// or RefPtr. The two base classes and FreeSpinPanel, which is held by value, need their full
// headers.
class Action;
class CustomEvent;
class FiniteAction;
class ParticleSystem;
class Sprite;
class Timeline;
struct BezierConfig;
namespace ui {
class BitmapText;
class Button;
class ImageView;
class Layout;
}  // namespace ui
}  // namespace engine

class AbstractExperienceManager;
class ISetIsFastSpin;
class PlayerProgressManager;
class RubySpinItem;
class SoundEngine;
class SpecialOfferButton;
class TopBar;

// The control surface under the reels. It turns touches into custom events ("SPIN_BTN_PRESSED_EVENT"
// above all), walks the player's bet ladder, keeps the auto-spin mode and shows the texts that the
// game scene and its after-spin work hand it; it decides nothing about spins. Main thread only.
class HudLayer : public engine::Layer, public IAutoSpinState {
public:
    static constexpr const char* kSceneFile = "LevelHUD.csb";
    static constexpr const char* kGambleSceneFile = "GambleButton.csb";
    // Listeners are found by this text, so a sender and its listener must use identical strings.
    // Using the constant on both sides turns a spelling slip into a compile error instead of an
    // event that nobody receives.
    static constexpr const char* kSpinPressedEvent = "SPIN_BTN_PRESSED_EVENT";
    static constexpr const char* kBetChangedEvent = "BET_CHANGED_EVENT";
    static constexpr const char* kResetSpinButtonEvent = "RESET_SPIN_BUTTON";
    static constexpr const char* kX2ButtonPressedEvent = "X2_BTN_PRESSED_EVENT";
    static constexpr const char* kOpenPayTablePopupEvent = "OPEN_PAY_TABLE_POPUP";
    static constexpr const char* kSpecialOfferButtonPressedEvent = "ON_SPECIAL_OFFER_BUTTON_PRESSED";
    static constexpr const char* kUpdateFreeSpinCountEvent = "UPDATE_FREE_SPIN_COUNT";
    static constexpr const char* kInformationTextEvent = "ON_INFORMATION_TEXT_UPDATE";
    static constexpr int kGemsPerRubyItem = 12;

    // Null when the layer cannot initialise.
    static HudLayer* create(PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine,
                            std::shared_ptr<const AbstractExperienceManager> experienceManager,
                            ISetIsFastSpin& setIsFastSpin);
    // Defined outside the class, so that members such as the RefPtr to Timeline can be released in
    // a source file that includes the complete types.
    ~HudLayer() override;
    using engine::Layer::init;
    // An override named init would hide the other init overloads of Layer; the using-declaration
    // above keeps them callable.
    bool init() override;

    // --- Bets ---------------------------------------------------------------------------------
    void updateBet();
    void updateBetValueText();
    void updateBetButtonsState();
    void updateMaxBetCheckboxState();
    bool isMaxBetBtnSelected() const;

    // --- Controls -----------------------------------------------------------------------------
    void enableButtons(bool enabled);
    // Reports the layer's own flag and does not ask a widget, so it is true from construction
    // onwards until the flag is changed.
    bool isMainMenuButtonEnabled() const { return m_areButtonsEnabled; }
    bool isAutoSpinActivated() const override { return m_isAutoSpinActivated; }
    // Sets the auto-spin mode and the two spin buttons directly, without the spin buttons' sounds.
    void activateAutoSpin(bool isActivated);
    void setSpinButtonText(bool spin);
    void scheduleSpinButtonAttentionEffect();
    void cancelSpinButtonAttentionEffect();
    void show2xWinButton();
    void hide2xWinButton();
    void set2xWinButtonVisible(bool visible);
    void set2xButtonOpacity(bool opaque);
    void adjustForBannerView(const engine::Vec2& offset);
    void discardBannerViewAdjustment();
    // Where "bonusWheelButtonNode" is on the screen (the HUD layer sits at the origin).
    engine::Vec2 getBonusWheelButtonPosition() const;
    void setBonusGameContainer();
    // Null at first, so callers must expect null for as long as no container has been set.
    engine::Layer* getBonusGameContainer() const { return m_bonusGameContainer; }
    // Has exactly the effect of updateBet, so any change made there also reaches this path.
    void onMeterActivateButtonTouched() { updateBet(); }
    void backButtonPressed();

    // --- Touch handlers -----------------------------------------------------------------------
    void spinBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void spinAutoBtnPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnBetMinusTapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnBetPlusTapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btn2xWinPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnInfoPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void fastSpinCheckboxPressed(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    void maxBetCheckboxPressed(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    // Gets no touch phase, unlike the handlers above, and being const it cannot reassign the
    // layer's members.
    void handleUIEvent(engine::Ref* sender) const;

    // --- Messages and wins --------------------------------------------------------------------
    void displayMessage(const std::string& text);
    void clearMessage();
    void fitMessageBgSize();
    void displayDefaultTexts();
    void displayUpdateBetTexts();
    // Wins are long long because a 32-bit int ends at 2,147,483,647; a win of 3,000,000,000 would
    // not fit, so don't narrow the value on the way here.
    void displayTotalWinMessage(long long win, int multiplier);
    void displayTotalWinAmount(long long amount);
    void animateTotalWinAmount(long long first, long long target, float duration);
    void winInBadgeMode(bool on);
    // Both arguments have the same type, so the compiler won't notice a swap. A win of 500 that
    // brings the total to 2,000 is passed as (500, 2000).
    void winInFreeSpinMode(long long win, long long totalWin);
    engine::FiniteAction* getFreeSpinPanelAction(bool appear) const;
    void reinitSpinPanel(int multiplier);
    void updateFreeSpinLabel(int count);
    void animateFreeSpinLabel(int count);
    void updateCreditsText(long long credits);
    void onCreditsUpdated(bool playSound);
    void updateXp(int starLevel, double experience);
    void switchExpProgress(bool narrow);
    void showTopPanel(bool visible);
    // The vector is borrowed for the call only. Work that finishes later must hold its own copies
    // of what it needs, not the reference.
    void playRubyTileXpCollectAnimations(const std::vector<RubySpinItem*>& items, int starLevel, double experience);
    engine::Sprite* createXpCollectionRubySprite();
    // The level and experience are passed by value, so an action that ends after the caller has
    // returned can still carry them.
    engine::FiniteAction* createXpCollectionAction(float delay, float duration, engine::Sprite* sprite,
                                                   const engine::BezierConfig& path, int starLevel, double experience,
                                                   bool isFirst);
    void showSpecialOfferButton();
    SpecialOfferButton* getSpecialOfferButton() const { return m_specialOfferButton; }
    void showLowCoinsPopup();
    void displayCoinFountain() {}

    TopBar* getTopBar() const { return m_topBar; }
    // The root of the HUD's scene; the game scene's own banner lies in it, under the popups.
    engine::Node* getRootNode() const { return m_rootNode; }
    // The scene's "bottomPanel" (null when the scene has none); a bonus game hides its children.
    engine::ui::Layout* getBottomPanel() const { return m_bottomPanel; }
    // A reference to a member held by value: never null, but valid only while the layer lives.
    FreeSpinPanel& getFreeSpinPanel() { return m_freeSpinPanel; }

protected:
    HudLayer(PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine,
             std::shared_ptr<const AbstractExperienceManager> experienceManager, ISetIsFastSpin& setIsFastSpin);

private:
    // The steps of init, in the order they run.
    engine::ui::Layout* buildPanels();
    // Receives its panel as an argument because no member stores it; buildPanels is the one step
    // that returns a layout, hence its place at the front.
    void initTopBar(engine::ui::Layout* topPanel);
    void initSpinButtons();
    void initBetButtons();
    void initGambleButton();
    void initInfoButton();
    void initSpinButtonEffects();
    void findMessageTexts();
    // Takes a pointer to a member function, so each handler must have this signature, even one
    // that ignores the event.
    void addListener(const std::string& eventName, void (HudLayer::*handler)(engine::CustomEvent*));
    void onResetSpinButton(engine::CustomEvent* event);
    void onUpdateFreeSpinCount(engine::CustomEvent* event);
    void onCoinsFountain(engine::CustomEvent*) {}
    void setManualSpinMode();
    void setSpinMode(bool autoSpin);
    void initFastSpinCheckBox();
    void initMaxBetCheckBox();
    void setMaxBetFlag(bool selected);
    // The payload loses its type here, so sender and listener must agree on what it points to. It
    // is null by default, and a listener must not dereference it without knowing that the sender
    // supplies one.
    void dispatch(const char* eventName, void* userData = nullptr);

    // Raw node pointers hold no reference: they start null and stay valid only while something
    // else, normally the scene graph, keeps the nodes alive.
    engine::Node* m_rootNode = nullptr;
    engine::Layer* m_bonusGameContainer = nullptr;
    TopBar* m_topBar = nullptr;
    FreeSpinPanel m_freeSpinPanel;
    engine::ui::Layout* m_bottomPanel = nullptr;
    engine::Node* m_btnSpinText = nullptr;
    engine::Node* m_btnStopText = nullptr;
    engine::Node* m_gambleButtonNode = nullptr;
    engine::Node* m_bonusWheelButtonNode = nullptr;
    engine::RefPtr<engine::Timeline> m_timeLine2xWin;
    engine::ui::Button* m_btnSpin = nullptr;
    engine::ui::Button* m_btnSpinAuto = nullptr;
    engine::ui::Button* m_btnBetPlus = nullptr;
    engine::ui::Button* m_btnBetMinus = nullptr;
    engine::ui::Button* m_btnGamble = nullptr;
    engine::ui::Button* m_btnInfo = nullptr;
    SpecialOfferButton* m_specialOfferButton = nullptr;
    engine::ui::CheckBox* m_fastSpinCheckBox = nullptr;
    engine::ui::CheckBox* m_maxBetCheckbox = nullptr;
    engine::ui::ImageView* m_imgNotificationBg = nullptr;
    engine::ui::BitmapText* m_txtBetValue = nullptr;
    engine::ui::BitmapText* m_txtWinAmount = nullptr;
    engine::ui::BitmapText* m_txtMessage = nullptr;
    engine::ParticleSystem* m_maxBetParticleEffect = nullptr;
    engine::ParticleSystem* m_autoSpinParticleEffect = nullptr;
    engine::ParticleSystem* m_attentionSpinParticleEffect = nullptr;
    engine::ParticleSystem* m_pressedSpinParticleEffect = nullptr;
    // An int has no null, so -1 stands in until an id is stored.
    int m_holdSfxId = -1;
    // Retained: the engine lets go of an action once it ends, and a later stop must stay harmless.
    engine::RefPtr<engine::Action> m_holdAction;
    engine::RefPtr<engine::Action> m_attentionAction;
    // The reference members cannot be rebound and own nothing, so the objects given to create must
    // outlive the layer.
    PlayerProgressManager& m_playerProgressManager;
    SoundEngine& m_soundEngine;
    // Ownership is shared, so this object lives at least as long as the layer, which can only read
    // it through the const pointer.
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    // The layer has no fast-spin flag of its own; the setting belongs behind this interface.
    ISetIsFastSpin& m_setIsFastSpin;
    // The handlers are members of this layer, so a listener must not fire once the layer is gone;
    // these references keep the listeners reachable for removal.
    std::vector<engine::RefPtr<engine::EventListener>> m_eventListeners;
    engine::Vec2 m_bannerOffset;
    bool m_areButtonsEnabled = true;
    bool m_isAutoSpinActivated = false;
    bool m_is2xWinButtonShown = false;
    // A factor of 1 leaves sizes unchanged until another scale is set.
    float m_panelScale = 1.0f;
    bool m_isMessageLocked = false;
};
