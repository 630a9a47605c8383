#pragma once

#include <string>

#include "bonusui/hud/panels/BonusRewardType.h"

class GenericBonusGameOutput;
struct BonusRoundRewardValues;

namespace engine {
class Node;
class Sprite;
namespace ui {
class BitmapText;
}
}  // namespace engine

// One reward slot of a HUD panel: a node of the HUD scene with a caption, an amount and an
// optional icon beside the amount, hidden while the amount is not worth showing. The slot holds
// no reference: its nodes live in the HUD scene, as long as the panel that keeps the slot.
class SingleRewardPanel {
public:
    static constexpr const char* kNameLabel = "txtName";
    static constexpr const char* kRewardLabel = "txtReward";  // the caption when there is no "txtName"
    static constexpr const char* kAmountLabel = "txtAmount";
    static constexpr const char* kIcon = "icon";

    SingleRewardPanel() = default;
    virtual ~SingleRewardPanel() = default;

    // Finds the caption, the amount (left empty) and the icon anywhere under `rewardNode`.
    void initRewardInfo(BonusRewardType type, engine::Node* rewardNode);
    // The localized caption, fitted into its bounds when it has some; an empty key clears it.
    void setLabelKey(const std::string& key);
    // A slot the round's boxes can never fill stays hidden.
    void setBoxesContainsReward(bool contains);

    // Shows the slot's reward as `outcome` and `roundValues` hold it, when `type` is its own or
    // All; a slot without an amount label never changes.
    void updateReward(BonusRewardType type, const GenericBonusGameOutput& outcome,
                      const BonusRoundRewardValues& roundValues);

    // Puts `node` just left of `anchorNode`, by their bounding boxes.
    static void updatePosOfRewardNodes(const engine::Node* anchorNode, engine::Node* node);

    BonusRewardType getType() const { return m_type; }
    engine::Node* getRewardNode() const { return m_rewardNode; }
    engine::ui::BitmapText* getNode() const { return m_amountLabel; }

private:
    BonusRewardType m_type = BonusRewardType::All;
    engine::Node* m_rewardNode = nullptr;             // in the HUD scene
    engine::ui::BitmapText* m_nameLabel = nullptr;    // may be null
    engine::ui::BitmapText* m_amountLabel = nullptr;  // may be null: the slot is never updated
    engine::Sprite* m_icon = nullptr;                 // may be null
};
