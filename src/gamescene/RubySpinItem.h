#pragma once

#include <cstdint>

#include "gamescene/SpinItem.h"

namespace engine {
class Label;
}

// A gem that pays experience: the current experience per ruby is written on it. The composite
// is rendered once per amount and cached as "rfn_" + amount; later items reuse it.
class RubySpinItem : public SpinItem {
public:
    static constexpr const char* kCompositePrefix = "rfn_";
    static constexpr const char* kGemFrameName = "Gem_big.png";
    static constexpr const char* kFontFile = "fonts/Neuron_WhiteBlue_font_128.fnt";
    static constexpr float kLabelScale = 0.825f;
    static constexpr float kLabelMargin = 5.0f;

    static RubySpinItem* create(const SimulationTile& simulationTile, const SlotTileView& tileView,
                                const engine::Size& cellSize, int64_t amount);

    // Shows the amount's composite, rendering it first when missing; drawn as wide as the cell.
    void build(int64_t amount);
    // Pulses the gem: four times down to 0.7 of its scale and back, 0.3 s each way.
    void runScaleAnimation();

    // The label of the composite this item rendered; null when the composite was reused.
    engine::Label* getLabel() const { return m_label; }

private:
    using SpinItem::SpinItem;

    engine::Label* m_label = nullptr;
    float m_scaleAnimationDuration = 0.3f;
    unsigned m_scaleAnimationRepeatCount = 4;
    float m_scaleFactor = 0.7f;
};
