/*
 * Finds the panel in the lobby's node tree, builds the reward buttons in a repeating order and
 * hands them to a circular scroller that becomes the panel's child. The class holds no state, so
 * each init() call builds a new set.
 */
#include "lobby/scene/ScrollingButtons.h"

#include "commonui/CommonModule.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "lobby/scene/BonusWheelSpinButton.h"
#include "lobby/scene/CircularScroller.h"
#include "lobby/scene/DailyBonusButton.h"
#include "lobby/scene/FreeCoinsButton.h"

namespace {

constexpr const char* kLogTag = "ScrollingButtons";

}  // namespace

void ScrollingButtons::init(engine::Node* parent) {
    // A tree without this panel simply gets no carousel, and no button is created for it.
    auto* panel = UIChildCaster::findChildByNameRecursively<engine::ui::Layout>(parent, "scrollingPanel");
    if (panel == nullptr) {
        return;
    }
    const std::deque<engine::Node*> buttons = createButtons(CommonModule::isFreeCoinsButtonNeeded());
    if (buttons.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "no side button could be built; the lobby shows no carousel");
        return;
    }
    if (CircularScroller* scroller = CircularScroller::create(panel->getContentSize(), buttons, kItemWidth)) {
        panel->addChild(scroller);
    }
}

std::deque<engine::Node*> ScrollingButtons::createButtons(bool withFreeCoins) {
    std::deque<engine::Node*> buttons;
    const auto add = [&buttons](engine::Node* button) {
        if (button != nullptr) {
            buttons.push_back(button);
        }
    };
    // Both cases give six buttons when all can be built: 2 rounds of 3 with free coins, 3 rounds
    // of 2 without.
    for (int round = 0; round < (withFreeCoins ? 2 : 3); ++round) {
        add(BonusWheelSpinButton::create());
        if (withFreeCoins) {
            add(FreeCoinsButton::create());
        }
        add(DailyBonusButton::create());
    }
    return buttons;
}
