#pragma once

#include <functional>
#include <vector>

class IBoxElement;

namespace box_visit {

// Plays `play` on every box of `boxes` (slot order) that `selected` accepts; the last of them is
// handed `done`, the others none. With none selected, `done` runs at once: a command whose boxes
// are all left out still ends.
void playOnSelected(const std::vector<IBoxElement*>& boxes, const std::function<bool(const IBoxElement*)>& selected,
                    const std::function<void(IBoxElement&, std::function<void()>)>& play,
                    const std::function<void()>& done);

bool contains(const std::vector<IBoxElement*>& boxes, const IBoxElement* box);

}  // namespace box_visit
