/*
 * Draws slots by weight from three parallel lists that hold the slot index, weight and reselection
 * flag of each entry. Both constructors fill them through add(), and getRandomIndex() removes a
 * spent entry from all three, so a position means the same entry in each.
 */
#include "bonusui/WeightedRandomSelector.h"

#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusui/boxes/IBoxElement.h"
#include "engine/base/Assert.h"

WeightedRandomSelector::WeightedRandomSelector(const std::vector<const BonusGameBox*>& slots) {
    reserve(slots.size());
    for (const BonusGameBox* slot : slots) {
        add(*slot);
    }
}

WeightedRandomSelector::WeightedRandomSelector(const std::vector<IBoxElement*>& elements) {
    reserve(elements.size());
    for (const IBoxElement* element : elements) {
        GAME_ASSERT(element != nullptr, "a grid holds no empty slot");
        add(element->getBox());
    }
}

void WeightedRandomSelector::reserve(size_t entries) {
    m_possibleIndices.reserve(entries);
    m_weights.reserve(entries);
    m_reselectionFlags.reserve(entries);
}

void WeightedRandomSelector::add(const BonusGameBox& box) {
    // The size before the insertion is the slot's index, which stays with the entry when others
    // are erased.
    m_possibleIndices.push_back(static_cast<int32_t>(m_possibleIndices.size()));
    m_weights.push_back(box.weight);
    m_reselectionFlags.push_back(box.allowReselection);
}

bool WeightedRandomSelector::hasSelectableEntry() const {
    for (int32_t weight : m_weights) {
        if (weight > 0) {
            return true;
        }
    }
    return false;
}

int32_t WeightedRandomSelector::getRandomIndex() {
    GAME_ASSERT(!m_possibleIndices.empty(), "No boxes indices left. Nothing to select");
    // The parser caps a round at 1000 slots of weight at most 1,000,000: the sum fits 32 bits.
    int32_t total = 0;
    for (int32_t weight : m_weights) {
        total += weight;
    }
    // A modulo by 0 would be undefined; callers check hasSelectableEntry() first.
    GAME_ASSERT(total > 0, "No box of positive weight left. Nothing to select");
    const long r = BonusRandom::next() % total;
    long sum = 0;
    size_t chosen = 0;
    // Finds the first entry whose running sum exceeds `r`. With weights 2, 0 and 3, `r` of 0 or 1
    // takes the first and 2 to 4 the third; a weight of 0 never lifts the sum, so it cannot win.
    for (; chosen < m_weights.size(); ++chosen) {
        sum += m_weights[chosen];
        if (sum > r) {
            break;
        }
    }
    const int32_t index = m_possibleIndices[chosen];
    // After slot 1 of 0, 1, 2 is erased, position 1 stands for slot 2.
    if (!m_reselectionFlags[chosen]) {
        m_possibleIndices.erase(m_possibleIndices.begin() + static_cast<std::ptrdiff_t>(chosen));
        m_weights.erase(m_weights.begin() + static_cast<std::ptrdiff_t>(chosen));
        m_reselectionFlags.erase(m_reselectionFlags.begin() + static_cast<std::ptrdiff_t>(chosen));
    }
    return index;
}
