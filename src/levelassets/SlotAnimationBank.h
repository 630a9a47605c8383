#pragma once

#include <string>

#include "engine/base/Types.h"
#include "levelassets/CombinedIWinBorderAnimationView.h"

namespace engine {
class Node;
class SkeletonNode;
}  // namespace engine

struct TileBorderAnimationData;
struct WinBorderAnimationDataParent;

// Where every skeletal animation node of the game is made (from the name + ".json" and the
// name + ".atlas"), and the code-drawn win borders. A missing file or animation is written to
// the crash report by name before the game stops, so a report says which asset a bundle lacks.
// Nothing is cached: each call loads its node anew.
class SlotAnimationBank {
public:
    SlotAnimationBank() = delete;

    // Centred on `position` in `parent` at `zOrder`, playing `animationName` on track 0.
    static engine::SkeletonNode* createSkeletonAnimation(const std::string& fileName, const engine::Vec2& position,
                                                         engine::Node* parent, int zOrder,
                                                         const std::string& animationName, bool loop);
    // False also when the files do not load: the caller then falls back, and a later creation of
    // the same file reports it. Adds nothing anywhere.
    static bool isSkeletonAnimationFoundInFile(const std::string& fileName, const std::string& animationName);

    // Two circular views centred on the block of cells of the symbol, the second turned by 180
    // degrees, both added to `parent`. Another border type breaks a rule and gives an empty pair.
    static CombinedIWinBorderAnimationView createWinBorderAnimationsForSpinItem(
        const WinBorderAnimationDataParent* data, const TileBorderAnimationData& request, engine::Node* parent,
        const engine::Size& cellSize, float duration);
};
