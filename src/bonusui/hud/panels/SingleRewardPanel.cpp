/*
 * Ties one reward type to the labels and icon of a scene node and turns the round's values into
 * text and visibility. initRewardInfo() comes first, as the other methods work on the nodes it
 * finds. updateReward() drops updates for other types, chooses text and visibility in one switch,
 * then writes them and moves the icon beside the amount. The visibility of the whole node is
 * separate and set by setBoxesContainsReward().
 */
#include "bonusui/hud/panels/SingleRewardPanel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "bonusengine/outcome/BonusRoundRewardValues.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"

namespace {

constexpr const char* kUnlimitedPicks = "Unlimited";

// Null both for a missing child and for one that is not a bitmap text, so the caller can go on to
// another name.
engine::ui::BitmapText* quietLabel(const engine::Node* parent, const std::string& name) {
    return dynamic_cast<engine::ui::BitmapText*>(UIChildCaster::_findChildByNameRecursively(parent, name));
}

// Fitted into the label's bounds when the scene marks them; a label without bounds keeps its
// scale rather than stopping the HUD over a missing marker.
void setFitted(engine::ui::BitmapText* label, const std::string& text) {
    if (CommonModuleUtils::getBoundsNode(label) != nullptr) {
        CommonModuleUtils::setCaptionAndFitBounds(label, text, false);
    } else {
        label->setString(text);
    }
}

// "X2", "X2.5", "X1,234": whole multipliers without decimals, others with one; nothing
// collected yet reads "X1".
std::string outcomeMultiplierText(float multiplier) {
    if (multiplier < FLT_EPSILON) return "X1";
    // Adding the epsilon before floor() lets a float just below 2 count as 2: the sum reaches 2
    // and the difference stays within the epsilon, so no decimals are shown. For 2.5 the floor is
    // 2 and the difference 0.5, which gives one decimal.
    const bool whole = std::fabs(multiplier - std::floor(multiplier + FLT_EPSILON)) <= FLT_EPSILON;
    return "X" + TextUtils::formatWithCommas(multiplier, whole ? 0 : 1);
}

std::string countMultiplierText(int32_t multiplier) {
    // Zero and negative counts read "X1", as if nothing multiplied the win.
    return "X" + TextUtils::formatWithCommas(std::max<int32_t>(multiplier, 1), -1);
}

}  // namespace

void SingleRewardPanel::initRewardInfo(BonusRewardType type, engine::Node* rewardNode) {
    GAME_ASSERT(rewardNode != nullptr, "needed reward node");
    m_type = type;
    m_rewardNode = rewardNode;
    m_nameLabel = quietLabel(rewardNode, kNameLabel);
    // The second name is tried only when the first finds no label; with neither, the slot simply
    // has no caption.
    if (m_nameLabel == nullptr) m_nameLabel = quietLabel(rewardNode, kRewardLabel);
    m_amountLabel = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(rewardNode, kAmountLabel);
    // Clears the text the scene was saved with, so it does not show before the first update.
    if (m_amountLabel != nullptr) m_amountLabel->setString("");
    m_icon = UIChildCaster::findChildByNameRecursively<engine::Sprite>(rewardNode, kIcon);
}

void SingleRewardPanel::setLabelKey(const std::string& key) {
    if (m_nameLabel == nullptr) return;
    // An empty key clears the caption without a lookup.
    setFitted(m_nameLabel, key.empty() ? std::string() : LocalizationHandler::getLocalizedValue(key, 0));
}

void SingleRewardPanel::setBoxesContainsReward(bool contains) {
    // Hides the node with everything under it. updateReward() touches only the amount label and
    // the icon, so a slot hidden here stays hidden whatever is won later.
    if (m_rewardNode != nullptr) m_rewardNode->setVisible(contains);
}

void SingleRewardPanel::updateReward(BonusRewardType type, const GenericBonusGameOutput& outcome,
                                     const BonusRoundRewardValues& roundValues) {
    // An update for Coins leaves a Gems slot as it was, while All passes in each slot. Without an
    // amount label the icon is not touched either.
    if (m_amountLabel == nullptr || (type != BonusRewardType::All && type != m_type)) return;
    const BonusGameReward& won = outcome.getBonusGameReward();
    const TransitionReward& handedOver = outcome.getTransitionReward();
    std::string text = m_amountLabel->getString();
    bool visible = false;
    // Switches on the slot's own type, not on the argument, which may be All.
    switch (m_type) {
        case BonusRewardType::Coins:
            text = TextUtils::formatWithCommas(won.coins, -1);
            visible = won.coins > 0;
            break;
        case BonusRewardType::Gems:
            text = TextUtils::formatWithCommas(won.gems, -1);
            visible = won.gems > 0;
            break;
        case BonusRewardType::Rubies:
            text = TextUtils::formatWithCommas(won.rubies, -1);
            visible = won.rubies > 0;
            break;
        case BonusRewardType::OutcomeMultiplier:
            text = outcomeMultiplierText(roundValues.outcomeMultiplier);
            // A multiplier of 1 changes nothing, so its "X1" is written but kept hidden; 1.5 is
            // shown.
            visible = roundValues.outcomeMultiplier > 1.0f;
            break;
        case BonusRewardType::TransitionMultiplier:
            text = countMultiplierText(handedOver.multiplier);
            visible = handedOver.multiplier > 1;
            break;
        case BonusRewardType::FreeSpins:
            text = TextUtils::formatWithCommas(handedOver.freeSpinCount, -1);
            visible = handedOver.freeSpinCount > 0;
            break;
        case BonusRewardType::XpMultiplier:
            text = countMultiplierText(handedOver.xpMultiplier);
            visible = handedOver.xpMultiplier > 1;
            break;
        case BonusRewardType::GameMode:
            text = handedOver.gameMode;
            visible = !handedOver.gameMode.empty();
            break;
        case BonusRewardType::Picks:
            // A negative count stands for unlimited picks. Unlike the other rewards this one is
            // shown at zero too, since "0" tells the player that none are left.
            text = roundValues.picksLeft < 0 ? std::string(kUnlimitedPicks)
                                             : TextUtils::formatWithCommas(roundValues.picksLeft, -1);
            visible = true;
            break;
        case BonusRewardType::All:
            break;
    }
    setFitted(m_amountLabel, text);
    m_amountLabel->setVisible(visible);
    if (m_icon != nullptr) {
        // Placed after the text is set, because the icon's position depends on the width the label
        // has now.
        updatePosOfRewardNodes(m_amountLabel, m_icon);
        m_icon->setVisible(visible);
    }
}

void SingleRewardPanel::updatePosOfRewardNodes(const engine::Node* anchorNode, engine::Node* node) {
    if (anchorNode == nullptr || node == nullptr) return;
    const float anchorWidth = anchorNode->getBoundingBox().size.width;
    const float width = node->getBoundingBox().size.width;
    // A label at x 200 and 100 wide with an icon 40 wide puts the icon at 200 - 50 - 40 = 110.
    // With both anchored at their centres, the icon ends at 130 and the label begins at 150, a gap
    // of half the icon's width.
    node->setPositionX(anchorNode->getPositionX() - anchorWidth / 2 - width);
}
