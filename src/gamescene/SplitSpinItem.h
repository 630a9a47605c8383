#pragma once

#include "gamescene/SpinItem.h"

// A tall tile shown as a column of one-row sections, each the same picture, so the reel can
// treat every row on its own. The item itself draws nothing; its scale lives in the sections.
class SplitSpinItem : public SpinItem {
public:
    static SplitSpinItem* create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                 const engine::Size& cellSize, float scale, const std::string& frameName);

    int getPieceCount() const override;
    int getSplitHeight() const override;

    // Sections at k × cell height, each drawn at `scale`; false when a section's frame is missing.
    bool addSections(float scale, const std::string& frameName);

    using SpinItem::setScale;
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    // The first section's scale.
    float getScaleX() const;
    float getScaleY() const;

private:
    SplitSpinItem(const SimulationTile& simulationTile, const SlotTileView& tileView, const engine::Size& cellSize);
};
