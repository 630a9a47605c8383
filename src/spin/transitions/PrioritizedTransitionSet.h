#pragma once

#include <set>

#include "spin/transitions/TriggerTransition.h"

// Orders transitions by priority number, larger numbers first, so the transition to carry out
// next (the smallest number) is the last element. Equal numbers are one element: a second
// transition of a priority that is already pending is not kept.
struct PriorityCompare {
    bool operator()(const TriggerTransition& lhs, const TriggerTransition& rhs) const {
        return lhs.priority > rhs.priority;
    }
};

using PrioritizedTransitionSet = std::set<TriggerTransition, PriorityCompare>;
