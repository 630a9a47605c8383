#pragma once

#include "engine/scene/Layer.h"
#include "level/IAutoSpinState.h"

// The in-game HUD layer. So far it holds the auto-spin mode that the respin decision reads; the
// controls themselves come with the HUD.
class HudLayer : public engine::Layer, public IAutoSpinState {
public:
    ENGINE_CREATE_FUNC(HudLayer);

    bool isAutoSpinActivated() const override { return m_isAutoSpinActivated; }
    // Sets the auto-spin mode directly, without the spin buttons' sounds.
    void activateAutoSpin(bool isActivated) { m_isAutoSpinActivated = isActivated; }

protected:
    HudLayer() = default;

private:
    bool m_isAutoSpinActivated = false;
};
