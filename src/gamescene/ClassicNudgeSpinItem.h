#pragma once

#include <map>
#include <string>

#include "gamescene/SpinItem.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"

namespace engine {
class SpriteFrame;
}

// A nudge tile: its picture with the nudge direction's arrow centred on it. The composite is
// rendered once per tile frame and cached as "nfn_" + frame name; later items reuse it.
class ClassicNudgeSpinItem : public SpinItem {
public:
    static constexpr const char* kCompositePrefix = "nfn_";
    static constexpr const char* kDefaultArrowPrefix = "default_";

    static ClassicNudgeSpinItem* create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                        const engine::Size& cellSize, float scale, const std::string& frameName);

    // Shows the cached composite of the frame, rendering it first when missing.
    void build(const std::string& frameName);
    // The arrow of the tile's direction; null when neither it nor its "default_" form is cached.
    engine::SpriteFrame* getOverlayFrame() const;
    engine::SpriteFrame* getOverlayFrameByName(const std::string& name) const;

    static const std::map<ClassicNudgExtraFlag::Direction, std::string> m_nudgeDirectionToFrameName;

private:
    using SpinItem::SpinItem;
};
