#pragma once

#include <map>
#include <new>
#include <string>
#include <vector>

#include "bonusui/hud/panels/BonusRewardType.h"
#include "bonusui/hud/panels/SingleRewardPanel.h"
#include "engine/scene/Node.h"

class GenericBonusGameOutput;
struct BonusGameRewardNodes;
struct BonusRoundRewardValues;

// A panel of the bonus HUD: a node of the HUD scene holding reward slots, at most one per reward.
// The panel itself draws nothing; it is a child of that node, which keeps it. Slots never change
// once built; updates only change their texts and visibility.
class IHUDPanel : public engine::Node {
public:
    // Which rewards the round can give at all; the HUD works it out from the round's boxes.
    struct RewardsMap {
        bool coins = false;
        bool gems = false;
        bool rubies = false;
        bool outcomeMultiplier = false;
        bool freeSpins = false;
        bool transitionMultiplier = false;
        bool xpMultiplier = false;
        bool gameMode = false;
        bool picks = false;
        bool spinBased = false;  // a wheel round: its picks are called spins
    };

    using engine::Node::init;
    // Joins `node` as its child.
    virtual bool init(engine::Node* node);

    // Adds the slot of `type` on `rewardNode`; a null node adds nothing. One slot per type, and
    // never one for All: both are rules of our own panels.
    void initRewardNode(BonusRewardType type, engine::Node* rewardNode, const std::string& labelKey,
                        bool boxesContainReward);
    // The same with the node named `childName` anywhere under `parentNode`.
    void initRewardNode(BonusRewardType type, const engine::Node* parentNode, const std::string& childName,
                        const std::string& labelKey, bool boxesContainReward);

    // Every slot, by ascending type, shows `type` (or everything for All).
    void updateRewards(BonusRewardType type, const GenericBonusGameOutput& outcome,
                       const BonusRoundRewardValues& roundValues);
    // The amount label of the slot of `type`; null without one.
    engine::ui::BitmapText* getNodeForReward(BonusRewardType type) const;

    static void addRewardNodeToVectorIfExists(const engine::Node* node, std::vector<engine::Node*>& list,
                                              const std::string& name);
    // "reward1" … "reward<count>", direct children of the layout; null for a missing one.
    std::vector<engine::Node*> fetchRewardNodes(const engine::Node* layoutNode, int count) const;

protected:
    // Allocates a T and runs its init. Held by the autorelease pool from the start, so a rule
    // broken half-way through init leaves no panel behind but the one its node already holds.
    template <class T, class... A>
    static T* createPanel(A&&... args) {
        T* panel = new (std::nothrow) T();
        if (panel == nullptr) return nullptr;
        panel->autorelease();
        return panel->init(std::forward<A>(args)...) ? panel : nullptr;
    }

    struct SlotSpec {
        BonusRewardType type;
        std::string labelKey;
    };
    // Hides every layout of `layoutNames` under `node`, shows the one for as many rewards as
    // `slots` holds and gives it these slots in order. No rewards: every layout stays hidden. A
    // scene with too few layouts gets no slot, and says so in one log line.
    void placeInLayout(engine::Node* node, const std::vector<std::string>& layoutNames,
                       const std::vector<SlotSpec>& slots);
    // The layouts for one, two, three (and four) rewards.
    static std::vector<std::string> layoutNames(const BonusGameRewardNodes& rewardNodes, size_t count);
    // Stretches `node` over the visible width; a node without width is left as it is.
    static void scaleToVisibleWidth(engine::Node* node);
    static std::string picksLabelKey(const RewardsMap& rewardsMap);

    std::map<BonusRewardType, SingleRewardPanel> m_rewardsPanels;
};
