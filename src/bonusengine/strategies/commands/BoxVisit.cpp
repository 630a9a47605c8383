/*
 * Picks boxes out of a list and plays an action on them, with one completion for the whole group.
 */
#include "bonusengine/strategies/commands/BoxVisit.h"

#include <algorithm>

namespace box_visit {

void playOnSelected(const std::vector<IBoxElement*>& boxes, const std::function<bool(const IBoxElement*)>& selected,
                    const std::function<void(IBoxElement&, std::function<void()>)>& play,
                    const std::function<void()>& done) {
    // The choice is finished before anything plays, because the last chosen box must be known to
    // receive `done`.
    std::vector<IBoxElement*> chosen;
    for (IBoxElement* box : boxes) {
        if (selected(box)) chosen.push_back(box);
    }
    if (chosen.empty()) {
        done();
        return;
    }
    for (size_t i = 0; i < chosen.size(); ++i) {
        // With boxes A, B and C and only A and C selected, A gets an empty function and C gets
        // `done`. So `play` must accept an empty completion, and `done` follows C even if A takes
        // longer.
        play(*chosen[i], i + 1 == chosen.size() ? done : std::function<void()>());
    }
}

bool contains(const std::vector<IBoxElement*>& boxes, const IBoxElement* box) {
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

}  // namespace box_visit
