/*
 * Builds reward slots on nodes of the HUD scene and passes later updates on to them. A derived
 * panel joins its node through init(), then adds slots one by one or through placeInLayout(),
 * which picks a layout by the number of rewards. Both ways end in the first initRewardNode(),
 * which fills m_rewardsPanels; updateRewards() and getNodeForReward() work on that map.
 */
#include "bonusui/hud/panels/IHUDPanel.h"

#include <cfloat>

#include "bonusengine/config/BonusGameRewardNodes.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "bonusengine";
const char* const kRewardSlotPrefix = "reward";
}  // namespace

bool IHUDPanel::init(engine::Node* node) {
    if (!engine::Node::init()) return false;
    if (node != nullptr) node->addChild(this);
    return true;
}

void IHUDPanel::initRewardNode(BonusRewardType type, engine::Node* rewardNode, const std::string& labelKey,
                               bool boxesContainReward) {
    GAME_ASSERT(m_rewardsPanels.count(type) == 0, "reward type already added");
    GAME_ASSERT(type != BonusRewardType::All, "a specific type is needed");
    if (rewardNode == nullptr) return;
    // initRewardInfo() must run first: it finds the name label that setLabelKey() writes and
    // stores the node that setBoxesContainsReward() shows or hides.
    SingleRewardPanel slot;
    slot.initRewardInfo(type, rewardNode);
    slot.setLabelKey(labelKey);
    slot.setBoxesContainsReward(boxesContainReward);
    m_rewardsPanels.emplace(type, slot);
}

void IHUDPanel::initRewardNode(BonusRewardType type, const engine::Node* parentNode, const std::string& childName,
                               const std::string& labelKey, bool boxesContainReward) {
    initRewardNode(type, UIChildCaster::_findChildByNameRecursively(parentNode, childName), labelKey,
                   boxesContainReward);
}

void IHUDPanel::updateRewards(BonusRewardType type, const GenericBonusGameOutput& outcome,
                              const BonusRoundRewardValues& roundValues) {
    for (auto& entry : m_rewardsPanels) {
        // Each slot is called whatever the type; the slot itself ignores an update meant for
        // another reward.
        entry.second.updateReward(type, outcome, roundValues);
    }
}

engine::ui::BitmapText* IHUDPanel::getNodeForReward(BonusRewardType type) const {
    const auto found = m_rewardsPanels.find(type);
    return found != m_rewardsPanels.end() ? found->second.getNode() : nullptr;
}

void IHUDPanel::addRewardNodeToVectorIfExists(const engine::Node* node, std::vector<engine::Node*>& list,
                                              const std::string& name) {
    if (node == nullptr) return;
    if (engine::Node* child = node->getChildByName(name)) list.push_back(child);
}

std::vector<engine::Node*> IHUDPanel::fetchRewardNodes(const engine::Node* layoutNode, int count) const {
    std::vector<engine::Node*> nodes;
    // A missing child still takes its place as null, so entry i keeps matching slot i in
    // placeInLayout().
    for (int i = 1; i <= count; ++i) {
        nodes.push_back(layoutNode != nullptr ? layoutNode->getChildByName(kRewardSlotPrefix + std::to_string(i))
                                              : nullptr);
    }
    return nodes;
}

void IHUDPanel::placeInLayout(engine::Node* node, const std::vector<std::string>& layoutNames,
                              const std::vector<SlotSpec>& slots) {
    std::vector<engine::Node*> layouts;
    for (const std::string& name : layoutNames) {
        addRewardNodeToVectorIfExists(node, layouts, name);
    }
    for (engine::Node* layout : layouts) {
        // All layouts are hidden first, so one left visible in the scene cannot show beside the
        // chosen one.
        layout->setVisible(false);
    }
    // Besides leaving the panel empty, this keeps slots.size() - 1 below from wrapping around at
    // zero.
    if (slots.empty()) return;
    if (layouts.size() < slots.size()) {
        engine::log(engine::LogLevel::Error, kLogTag, "HUD panel %s has no layout for %zu rewards",
                    node->getName().c_str(), slots.size());
        return;
    }
    // Layouts are ordered by reward count from one, so two slots take index 1.
    engine::Node* layout = layouts[slots.size() - 1];
    layout->setVisible(true);
    const std::vector<engine::Node*> rewardNodes = fetchRewardNodes(layout, static_cast<int>(slots.size()));
    for (size_t i = 0; i < slots.size(); ++i) {
        // The last argument is true because a slot is listed only when the round can give its
        // reward.
        initRewardNode(slots[i].type, rewardNodes[i], slots[i].labelKey, true);
    }
}

std::vector<std::string> IHUDPanel::layoutNames(const BonusGameRewardNodes& rewardNodes, size_t count) {
    std::vector<std::string> names = {rewardNodes.m_oneRewardNode, rewardNodes.m_twoRewardsNode,
                                      rewardNodes.m_threeRewardsNode, rewardNodes.m_fourRewardsNode};
    // A count of 3 drops the four-reward name; counts above 4 would append empty names.
    names.resize(count);
    return names;
}

void IHUDPanel::scaleToVisibleWidth(engine::Node* node) {
    const float width = node->getContentSize().width;
    // Prevents a division by zero; written as a negated "greater than", it also turns away a NaN
    // width.
    if (!(width > FLT_EPSILON)) return;
    // A node 1280 wide on a visible width of 1600 gets the scale 1.25.
    node->setScale(engine::Director::getInstance()->getVisibleSize().width / width);
}

std::string IHUDPanel::picksLabelKey(const RewardsMap& rewardsMap) {
    return rewardsMap.spinBased ? "SPINS_LEFT_LABEL" : "PICKS_LEFT_LABEL";
}
