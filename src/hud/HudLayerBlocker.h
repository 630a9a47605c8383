#pragma once

class HudLayer;

// Disables the HUD's controls for a while and restores them, but only when it was the one that
// disabled them: a block placed on an already disabled HUD never enables it.
class HudLayerBlocker {
public:
    explicit HudLayerBlocker(HudLayer* hudLayer);
    void blockHud();
    void unblockHud();

private:
    HudLayer* m_hudLayer;
    bool m_wasHudEnabled;
};
