/*
 * The main-menu button's state stands for that of the HUD's controls: each block samples it, and
 * unblocking re-enables them only if that sample was true.
 */
#include "hud/HudLayerBlocker.h"

#include "hud/HudLayer.h"

HudLayerBlocker::HudLayerBlocker(HudLayer* hudLayer)
    : m_hudLayer(hudLayer), m_wasHudEnabled(hudLayer->isMainMenuButtonEnabled()) {}

void HudLayerBlocker::blockHud() {
    m_wasHudEnabled = m_hudLayer->isMainMenuButtonEnabled();
    if (m_wasHudEnabled) {
        m_hudLayer->enableButtons(false);
    }
}

void HudLayerBlocker::unblockHud() {
    if (!m_hudLayer->isMainMenuButtonEnabled() && m_wasHudEnabled) {
        m_hudLayer->enableButtons(true);
    }
}
