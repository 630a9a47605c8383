#pragma once

#include "engine/scene/Node.h"

// The node of a ruby tile on the reels. The HUD reads its content size and world centre to start
// the gem flights that carry the tile's experience to the top bar.
class RubySpinItem : public engine::Node {
public:
    ENGINE_CREATE_FUNC(RubySpinItem);

protected:
    RubySpinItem() = default;
};
