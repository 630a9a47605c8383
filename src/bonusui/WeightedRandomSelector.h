#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct BonusGameBox;
class IBoxElement;

// Draws the box that a wheel, reel, auto-pick or random-number round wins: each draw picks one
// slot with a probability proportional to its box's weight, and takes the slot out of later
// draws unless its box allows reselection. Draws come from BonusRandom.
//
// A list can run dry (non-reselectable slots) or keep only slots of weight 0; callers ask
// hasSelectableEntry() before they draw, and end the round as if its picks were used up.
class WeightedRandomSelector {
public:
    // One entry per slot of the round, in slot order; a box appears once per instance.
    explicit WeightedRandomSelector(const std::vector<const BonusGameBox*>& slots);
    // One entry per element of a grid, in the grid's order, from the logic box each shows; a
    // draw gives the element's index in that list.
    explicit WeightedRandomSelector(const std::vector<IBoxElement*>& elements);
    virtual ~WeightedRandomSelector() = default;

    // Some entry of positive weight is left.
    bool hasSelectableEntry() const;
    // The slot index of the drawn entry (its place in the round, not in the shrunk lists).
    int32_t getRandomIndex();

private:
    void reserve(size_t entries);
    void add(const BonusGameBox& box);

    std::vector<int32_t> m_possibleIndices;
    std::vector<int32_t> m_weights;
    std::vector<bool> m_reselectionFlags;
};
