/*
 * Answers what the road may touch by walking the live node tree, keeping no state of its own.
 * pickablesOf builds on takesTouches, which builds on shownOnScreen, so a button under a hidden
 * parent is left out.
 */
#include "Touchables.h"

#include <string>

#include "commonui/UIChildCaster.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "minigames/cardflip/DuziZeviBonusGame.h"
#include "minigames/cardflip/DuziZeviCardNode.h"
#include "minigames/pickanobject/BonusGamePickAnObject.h"

namespace slothost {

bool shownOnScreen(const engine::Node* node) {
    // The walk ends at null above the root, so a null node counts as shown; callers check for null
    // first.
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool takesTouches(const engine::Node* node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    return shownOnScreen(node) && (widget == nullptr || widget->isEnabled());
}

bool isPickGame(const engine::Node* layer) {
    return dynamic_cast<const BonusGamePickAnObject*>(layer) != nullptr ||
           dynamic_cast<const DuziZeviBonusGame*>(layer) != nullptr;
}

std::vector<engine::Node*> pickablesOf(engine::Node* layer) {
    std::vector<engine::Node*> found;
    if (auto* objects = dynamic_cast<BonusGamePickAnObject*>(layer)) {
        if (objects->hasPicked()) return found;
        // The buttons' names count from 1, so the list follows that order.
        for (int k = 1; k <= BonusGamePickAnObject::kObjectCount; ++k) {
            engine::Node* button = UIChildCaster::_findChildByNameRecursively(layer, "m_objectBtn" + std::to_string(k));
            if (button != nullptr && takesTouches(button)) found.push_back(button);
        }
    } else if (auto* cards = dynamic_cast<DuziZeviBonusGame*>(layer)) {
        if (cards->isSelectionLocked()) return found;
        for (int i = 0; i < DuziZeviBonusGame::kCardCount; ++i) {
            // Each card lies on the button that turns it.
            DuziZeviCardNode* card = cards->getCard(i);
            engine::Node* button = card != nullptr ? card->getParent() : nullptr;
            // A null card leaves `button` null, so the first test keeps isTurned from being called
            // on it.
            if (button != nullptr && !card->isTurned() && takesTouches(button)) found.push_back(button);
        }
    }
    return found;
}

}  // namespace slothost
