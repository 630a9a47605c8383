/*
 * Builds a tappable box and passes its touches and animation events on to its rewards, its symbol
 * and its listener. Both create overloads end in the init that takes bet and box, which sets the
 * box up, stacks the rewards and adds the symbol last. A released touch goes through onTouchEvent
 * to pickBox. When the box is opened, revealed or flashed, the symbol is triggered directly, while
 * the rewards in m_rewardElements wait for the frame events registered during init; one of those
 * events also reports the box as opened.
 */
#include "bonusui/boxes/PickableBoxElement.h"

#include <memory>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/ui/FuncFrameEventProcessor.h"
#include "bonusui/boxes/IBoxElementListener.h"
#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "bonusui/rewards/IBoxRewardElement.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/Layout.h"

namespace {

const char* const kRewardsPanelName = "rewardsPanel";
// The symbol stands behind the box scene, which opens to show it.
constexpr int kSymbolZOrder = -1;

}  // namespace

PickableBoxElement* PickableBoxElement::create(int64_t bet, const BonusGameBox& box,
                                               const BonusGameBoxAssetsConfig& boxAssets,
                                               const BonusGameRoundAssetsConfig& roundAssets) {
    // The null pointer means "no symbol": init then skips initSymbolUI and getSymbol keeps
    // returning null.
    return createElement<PickableBoxElement>(bet, box, boxAssets, roundAssets,
                                             static_cast<const BonusGameSymbolsAssetsConfig*>(nullptr));
}

PickableBoxElement* PickableBoxElement::create(int64_t bet, const BonusGameBox& box,
                                               const BonusGameBoxAssetsConfig& boxAssets,
                                               const BonusGameRoundAssetsConfig& roundAssets,
                                               const BonusGameSymbolsAssetsConfig& symbol) {
    return createElement<PickableBoxElement>(bet, box, boxAssets, roundAssets, &symbol);
}

bool PickableBoxElement::init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                              const BonusGameRoundAssetsConfig& roundAssets,
                              const BonusGameSymbolsAssetsConfig* symbol) {
    // Has to come before init(roundAssets), which reads m_box and m_assets while it builds the
    // rewards.
    setUp(bet, box, boxAssets);
    if (!init(roundAssets)) {
        return false;
    }
    return symbol == nullptr || initSymbolUI(*symbol);
}

bool PickableBoxElement::init(const BonusGameRoundAssetsConfig& roundAssets,
                              const BonusGameSymbolsAssetsConfig& symbol) {
    // The symbol comes second because initSymbolUI places it by the content size, which is settled
    // once the box itself is built.
    return init(roundAssets) && initSymbolUI(symbol);
}

bool PickableBoxElement::init(const BonusGameRoundAssetsConfig& roundAssets) {
    // The address is kept, not a copy, so roundAssets must stay alive for as long as m_roundAssets
    // is used.
    m_roundAssets = &roundAssets;
    if (!IBoxElement::init()) {
        return false;
    }
    // Checked before the touch panel is dereferenced for its listener further down.
    if (!requireBoxNodes()) {
        return false;
    }
    centreOnTouchPanel();

    // The panel's listener holds the box weakly: holding it strongly would let box and panel keep
    // each other alive, and a touch that arrives after the box is gone finds null and does
    // nothing.
    engine::WeakRef<PickableBoxElement> self(this);
    m_touchPanel->addTouchEventListener([self](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (PickableBoxElement* box = self.get()) box->onTouchEvent(sender, type);
    });

    if (!placeRewardElements(m_rewardsNode, buildRewards(*m_box, roundAssets))) {
        return false;
    }
    // Registered before the first animation starts, so that no event of it can fire without its
    // processor.
    registerFrameEvents();
    playAnimationSafe(m_assets->m_idleAnimationName, nullptr, true);
    return true;
}

// Checks the scene and the config even for a box without rewards, then stacks the rewards from the
// bottom up. With a panel 300 high, 3 designed slots and two rewards of weights 1 and 2, a slot is
// 100 and the stack 300: the first gets height 100 and y = 0 + 50 - 150 = -100, the second height
// 200 and y = 100 + 100 - 150 = 50. A failure part way leaves the earlier rewards attached, so a
// false result means the box is not to be used.
bool PickableBoxElement::placeRewardElements(engine::Node* rewardsNode,
                                             const std::vector<IBoxRewardElement*>& rewards) {
    if (rewardsNode == nullptr) {
        return contentError("rewardsNode cannot be nullptr here");
    }
    auto* panel = UIChildCaster::getChildByName<engine::ui::Layout>(rewardsNode, kRewardsPanelName);
    if (panel == nullptr) {
        return contentError("'rewardsPanel' is missing from the box scene's 'nodeReward'");
    }
    const int32_t designedCount = m_assets->m_designedRewardsCount;
    if (designedCount < 1) {
        return contentError("nDesignedRewardsCount should be greater than 0");
    }
    const float slotHeight = panel->getBoundingBox().size.height / static_cast<float>(designedCount);
    if (rewards.empty()) {
        return true;
    }
    // Fewer rewards than slots share the panel by their weights; otherwise each takes one slot.
    const bool mixing = rewards.size() < static_cast<size_t>(designedCount);
    // Once the slots are full or exceeded, weights no longer count. Four rewards on 3 slots of 100
    // make a stack of 400, at y = -150, -50, 50 and 150, which reaches past the 300 panel equally
    // at both ends.
    auto weightOf = [mixing](const IBoxRewardElement* reward) { return mixing ? reward->getMixingWeight() : 1.0f; };
    double weights = 0;
    for (const IBoxRewardElement* reward : rewards) weights += weightOf(reward);
    const float totalWeight = static_cast<float>(weights);
    const float stackHeight = slotHeight * totalWeight;

    float offset = 0;
    for (IBoxRewardElement* reward : rewards) {
        // Guards the division below. Written as a negated comparison so that a NaN total is
        // refused as well as zero or a negative one.
        if (!(totalWeight > 0)) {
            return contentError("totalMixingWeight should be greater than 0");
        }
        const float weight = weightOf(reward);
        const float height = stackHeight * weight / totalWeight;
        reward->setPositionY(offset + height / 2 - stackHeight / 2);
        // The test uses the reward's own weight, but the scale uses the weight in force. For
        // weight 2, a slot of 100 and a bound 80 high, the scale is 100 * 2 / 80 = 2.5 while
        // mixing and 100 * 1 / 80 = 1.25 otherwise. Rewards of weight 1 or less keep their scale.
        if (reward->getMixingWeight() > 1.0f) {
            const float boundHeight = reward->getBoundNode()->getBoundingBox().size.height;
            if (!(boundHeight > 0)) {
                return contentError("rewardBoundingArea.size.height should be greater than 0");
            }
            reward->setScale(slotHeight * weight / boundHeight);
        }
        rewardsNode->addChild(reward);
        m_rewardElements.push_back(reward);
        offset += height;
    }
    return true;
}

void PickableBoxElement::registerFrameEvents() {
    // The processors belong to this box and go with it, so they may name it directly.
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(m_assets->m_openRewardEventName, [this](auto*) {
        // The list and the flag are read when the event fires, not when it is registered, so the
        // rewards get the flag of the opening under way.
        for (IBoxRewardElement* reward : m_rewardElements) reward->playOpenAnimation(nullptr, m_openedWithoutPick);
        return true;
    }));
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(m_assets->m_revealRewardEventName, [this](auto*) {
        for (IBoxRewardElement* reward : m_rewardElements) reward->playRevealAnimation(nullptr);
        return true;
    }));
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(m_assets->m_flashMatchedEventName, [this](auto*) {
        for (IBoxRewardElement* reward : m_rewardElements) reward->playFlashMatchedAnimation(nullptr);
        return true;
    }));
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(m_assets->m_rewardShownEventName, [this](auto*) {
        // The listener is optional; without one the opening still plays and nobody is told.
        if (m_listener != nullptr) m_listener->onBoxOpened(this);
        return true;
    }));
}

bool PickableBoxElement::initSymbolUI(const BonusGameSymbolsAssetsConfig& symbol) {
    PlayerMatchesSymbol* created = PlayerMatchesSymbol::create(symbol);
    if (created == nullptr) {
        return contentError("the box's symbol cannot be built");
    }
    m_symbol = created;
    m_symbol->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    addChild(m_symbol, kSymbolZOrder);
    return true;
}

// The state test makes further taps on an opened box harmless, and m_pickable, which revealReward
// clears, does the same for a revealed one. Other touch phases are ignored.
void PickableBoxElement::onTouchEvent(engine::Ref* /*sender*/, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended && m_state == eBoxState::closed && m_pickable) {
        pickBox();
    }
}

// The base may finish at once and its callback may take the box down: it is kept for the rest.

void PickableBoxElement::openBox(std::function<void()> done, bool openedWithoutPick) {
    engine::RefPtr<PickableBoxElement> keep(this);
    IBoxElement::openBox(std::move(done), openedWithoutPick);
    // A box opened without a pick leaves its symbol alone, whereas a reveal or a flash triggers
    // the symbol in every case.
    if (m_symbol != nullptr && !openedWithoutPick) m_symbol->triggerOpenAnimation();
}

void PickableBoxElement::revealReward(std::function<void()> done) {
    engine::RefPtr<PickableBoxElement> keep(this);
    IBoxElement::revealReward(std::move(done));
    // From here on onTouchEvent refuses taps on this box.
    m_pickable = false;
    if (m_symbol != nullptr) m_symbol->triggerRevealAnimation();
}

// The symbol flashes from this call, the rewards from the flash-matched frame event, so the
// scene's animation sets the timing of the rewards alone.
void PickableBoxElement::flashBox(std::function<void()> done) {
    engine::RefPtr<PickableBoxElement> keep(this);
    IBoxElement::flashBox(std::move(done));
    if (m_symbol != nullptr) m_symbol->triggerFlashMatchedAnimation();
}
