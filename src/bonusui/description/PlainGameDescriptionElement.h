#pragma once

#include "bonusui/description/IGameDescriptionElement.h"

// A description that shows its scene and nothing more; `Kind` is the game type's own class, so
// that each type keeps its name where the round strategies create it.
template <class Kind>
class PlainGameDescriptionElement : public IGameDescriptionElement {
public:
    // Null when the record's scene cannot be built.
    static Kind* create(const BonusGameDescriptionAssetsConfig& description) {
        return createElement<Kind>(description);
    }
};
