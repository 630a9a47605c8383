#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/ui/BonusGameBasicLayer.h"
#include "bonusui/hud/PicksLeftSfxPlayer.h"
#include "bonusui/hud/panels/BonusRewardType.h"
#include "bonusui/hud/panels/IHUDPanel.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

class BasicHintPopup;
class BonusGameHUDHintPopup;
class BonusGameInterSpinHintPopup;
class BonusGameStartSpinHintPopup;
class GenericBonusGameOutput;
class IBoxElement;
struct HintPopUpTextConfig;
struct BonusRoundRewardValues;
struct GenericBonusGameData;

namespace engine::ui {
class BitmapText;
class Button;
enum class TouchEventType;
}  // namespace engine::ui

// The heads-up layer of one bonus round, over the round's boxes: reward panels showing what the
// player has won and what is left, the round description's place, the anchors of the hint
// popups, the spin button of the round scene, the animation that applies the outcome multiplier
// to the coins and the picks-left sounds. The round's outcome and counters are read whenever a
// panel refreshes; the HUD never changes them, but for the multiplier it shows dropping to 1.
class BonusGameHUD : public BonusGameBasicLayer {
public:
    // Names the HUD scene and the round scene provide.
    static constexpr const char* kApplyMultiplierAnimation = "topToBotomHUD";  // spelled as the scenes spell it
    static constexpr const char* kSwitchValueTo1xEvent = "SwitchValueTo1x";
    static constexpr const char* kApplyMultiplierEvent = "ApplyMultiplier";
    // The spin button, anywhere under the HUD's parent, and its particles, a direct child of it.
    static constexpr const char* kSpinButton = "btnSpin";
    static constexpr const char* kSpinParticles = "pressedSpinParticleEffect";
    static constexpr const char* kSpinSound = "btn-click";

    // --- Life cycle ------------------------------------------------------------------------
    // `assets`, `roundData`, `output` and `roundValues` outlive the HUD. Null when the scene
    // cannot be built.
    static BonusGameHUD* create(const BonusGameHUDAssetsConfig& assets, const GenericBonusGameData& roundData,
                                GenericBonusGameOutput& output, BonusRoundRewardValues& roundValues);

    using BonusGameBasicLayer::init;
    bool init(const BonusGameHUDAssetsConfig& assets, const GenericBonusGameData& roundData,
              GenericBonusGameOutput& output, BonusRoundRewardValues& roundValues);
    // Builds the HUD over what the form above keeps: scene, panels, frame events, hint anchors.
    bool init() override;

    // Which rewards a round can give, from its boxes; a round without boxes can give none.
    static IHUDPanel::RewardsMap computeRewardsMap(const GenericBonusGameData& roundData);
    // Each builds its panel when the HUD scene has the panel's node; init builds all three.
    void initRewardsPanel(const IHUDPanel::RewardsMap& rewardsMap);
    void initTransitionRewardsPanel(const IHUDPanel::RewardsMap& rewardsMap);
    void initMultipleRewardsPanel(const IHUDPanel::RewardsMap& rewardsMap);
    // The top bar, once per round; how far the round moves up and the HUD down (0 without one).
    float initWinningsPanel(bool showPicks, bool showMultiplier);
    void registerFrameEvents();
    // Stretches the hint anchors over the window, whatever the scale of their ancestors.
    void fixHudHint();

    // Where the round description goes: the strategy hands over the assets' name.
    void setDescriptionNodeName(const std::string& name) { m_descriptionNodeName = name; }
    const std::string& getDescriptionNodeName() const { return m_descriptionNodeName; }

    // --- Showing ---------------------------------------------------------------------------
    // Not animated: the last frame of "Show" at once, or nothing when there is no "Show".
    void show(bool animated);
    void hide();

    // --- Rewards ---------------------------------------------------------------------------
    // Every panel shows `type`; a single type also plays "RewardUpdate", All refreshes quietly.
    virtual void updateRewards(BonusRewardType type);
    // Flies each reward of the opened `box` that a panel shows and its record animates (coins,
    // picks, free spins, outcome and transition multipliers) into its label, all at once; each
    // label refreshes as its reward hits it, and `done` runs once, after the last flight (at
    // once when nothing flies).
    virtual void playBoxAppliedAnimation(IBoxElement& box, std::function<void()> done);
    // One flight of the box ended; the last one calls `done`.
    void onBoxToHudAnimationFinished(const std::function<void()>& done);
    // The first panel's amount label for `type`; null when no panel shows it.
    engine::ui::BitmapText* getNodeForReward(BonusRewardType type) const;
    bool hasApplyMultiplierToCoinsAnimation() const;
    // Shows the applied outcome multiplier: with the multiplier and the coins shown and the
    // animation in the scene, the multiplier drops to 1 at "SwitchValueTo1x", the labels take
    // the multiplied totals at "ApplyMultiplier" and `done` runs at the animation's end;
    // otherwise the labels refresh and `done` runs at once. The outcome is the HUD's own.
    void triggerApplyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput& output);

    // --- Spin button -----------------------------------------------------------------------
    // Wires the round scene's "btnSpin": a touch ending on it restarts its particles, clicks and
    // calls `onSpin` (an empty `onSpin` makes the button do nothing). Replaces earlier wiring;
    // false when the round scene has no spin button.
    bool initSpinButton(std::function<void()> onSpin);
    // Lets a touch elsewhere press the spin button visually: a touch beginning highlights it,
    // restarts its particles and clicks; any other touch lets it go. Never spins.
    void updateSpinButtonState(engine::ui::TouchEventType touchEventType);

    // --- Hint popups -----------------------------------------------------------------------
    // The round's hint popups, hung centred on their anchors and not yet shown: the round hint
    // over "nodeBtnSpinBlocker", the two spin hints over "nodeHint". Null when the record names
    // no scene, when the anchor is missing (one log line) or when the popup cannot be built.
    BonusGameHUDHintPopup* createHintPopup(const HintPopUpTextConfig& texts);
    BonusGameInterSpinHintPopup* createInterSpinHintPopup(const HintPopUpTextConfig& texts);
    BonusGameStartSpinHintPopup* createStartSpinHintPopup(const HintPopUpTextConfig& texts);
    // The node a hint popup hangs under ("nodeHint", "nodeBtnSpinBlocker"); null, with one log
    // line naming it, when the scene lacks it, so that no popup is made.
    engine::Node* findHintAnchor(const std::string& nodeName) const;
    // Moves `node` vertically onto the running scene's origin; x stays.
    void setNodeToWorldZero(engine::Node* node) const;

    // --- Sounds ----------------------------------------------------------------------------
    // The sounds for the round's picks left now.
    void playPicksLeftSfx();

protected:
    friend class BasicCSBElement;
    BonusGameHUD() = default;

private:
    void addPanel(IHUDPanel* panel);
    // Hangs a built popup centred on its anchor, which is moved onto the scene's origin.
    template <class Popup>
    Popup* hangHintPopup(Popup* popup, engine::Node* anchor);
    // Every panel shows `type`, with no animation.
    void refreshPanels(BonusRewardType type);
    static void restartSpinParticles(const engine::Node* button);

    // Children of nodes of the HUD scene, in creation order; held, since a scene node may go first.
    std::vector<engine::RefPtr<IHUDPanel>> m_panels;
    const BonusGameHUDAssetsConfig* m_assets = nullptr;
    const GenericBonusGameData* m_roundData = nullptr;
    engine::WeakRef<engine::ui::Button> m_spinButton;  // in the round scene
    std::string m_descriptionNodeName;
    std::function<void()> m_applyMultiplierAction;  // armed while the multiplier animation runs
    GenericBonusGameOutput* m_outcome = nullptr;
    BonusRoundRewardValues* m_roundValues = nullptr;
    std::optional<PicksLeftSfxPlayer> m_picksLeftSfxPlayer;  // over the assets' list
    int32_t m_pendingFlights = 0;  // of the box whose rewards fly now
};
