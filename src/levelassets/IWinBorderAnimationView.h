#pragma once

#include "engine/scene/Sprite.h"

// A code-drawn win border around the cells of one symbol.
class IWinBorderAnimationView : public engine::Sprite {
public:
    virtual void playAnimation() = 0;
    virtual void stopAnimation() = 0;

protected:
    IWinBorderAnimationView() = default;
    ~IWinBorderAnimationView() override = default;
};
