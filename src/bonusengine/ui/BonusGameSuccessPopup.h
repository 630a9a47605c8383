#pragma once

#include <functional>
#include <string>
#include <vector>

#include "commonui/BasicPopup.h"
#include "engine/ui/Widget.h"

struct BonusGameSuccessPopupAssetsConfig;
class GenericBonusGameOutput;

namespace engine {
class Sprite;
namespace ui {
class BitmapText;
}
}  // namespace engine

// The popup that ends a generic bonus game with its total: the currency won and, for a
// transition game, its free spins, game mode and multipliers, each in a slot of the layout for
// their number. The player collects with "btnCollect", by a tap anywhere in scenes without it,
// or the popup hides itself 1 s after it appeared. Once its disappear animation has ended the
// closing callback gets the outcome, then the popup leaves. The configuration and the outcome
// outlive the popup.
class BonusGameSuccessPopup : public BasicPopup {
public:
    using ClosedCallback = std::function<void(const GenericBonusGameOutput&)>;
    using SlotFiller = void (BonusGameSuccessPopup::*)(engine::Node*);

    // Null, with one log line, when the outcome has nothing to show (the game then ends
    // without the popup).
    static BonusGameSuccessPopup* create(const BonusGameSuccessPopupAssetsConfig& config,
                                         const GenericBonusGameOutput& output, ClosedCallback onClosed);
    ~BonusGameSuccessPopup() override;

    using BasicPopup::init;
    bool init() override;
    void playPopupAppearSFX() override;
    void playPopupDisappearSFX() override;
    void onShowFinished() override;
    void onHideFinished() override;

    void onBtnCollectPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType touchType);
    void invokeHide();

    void initBonusRewardNodes(engine::Node* container, int count);
    void initTransitionRewardNodes(engine::Node* container, int count);
    void fillCoinsNode(engine::Node* slot);
    void fillGemsNode(engine::Node* slot);
    void fillRubiesNode(engine::Node* slot);
    void fillFreeSpinNode(engine::Node* slot);
    void fillGameModeNode(engine::Node* slot);
    void fillMultiplierNode(engine::Node* slot);
    void fillXpMultiplierNode(engine::Node* slot);
    // The icon left of the amount's text, a quarter of its width apart.
    static void updatePosOfRewardNodes(engine::Node* label, engine::Node* icon);

protected:
    BonusGameSuccessPopup(const BonusGameSuccessPopupAssetsConfig& config, const GenericBonusGameOutput& output,
                          ClosedCallback onClosed);

private:
    std::vector<SlotFiller> currencyFillers() const;
    std::vector<SlotFiller> transitionFillers() const;
    // The slots "reward1" to "reward<n>" of `container` filled in order; the container shown.
    void fillSlots(engine::Node* container, const std::vector<SlotFiller>& fillers);
    engine::ui::BitmapText* setAmount(engine::Node* slot, const std::string& text);
    void setIcon(engine::Node* slot, engine::ui::BitmapText* amount, const std::string& frameName);
    void addTapAnywhereListener();

    const BonusGameSuccessPopupAssetsConfig& m_config;
    ClosedCallback m_onClosed;
    const GenericBonusGameOutput& m_output;
    engine::TouchListener* m_tapAnywhereListener = nullptr;  // retained
};
