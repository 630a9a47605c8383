#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
namespace ui {
class BitmapText;
class LoadingBar;
}  // namespace ui
class Timeline;
}  // namespace engine

// The bar and percentage over a tile while its game's bundle arrives. The download reports only
// whole parts, so the meter jumps to the share of the parts that have ended and then creeps one
// point per tick towards the share the next part would add, never past it.
class LevelDownloadProgressMeter : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.3f;
    static constexpr int kOpeningLastFrame = 10;
    static constexpr int kLoopFirstFrame = 11;
    static constexpr int kLoopLastFrame = 230;

    explicit LevelDownloadProgressMeter(int designId);

    // Builds the meter; called once, right after construction.
    void initializeUI();
    // remaining and total as the progress event counts the parts: 1 <= remaining <= total.
    void updateProgressMeter(int remaining, int total);
    void updateProgress(float dt);

    float getShownPercentage() const { return m_shownPercentage; }
    float getTargetPercentage() const { return m_targetPercentage; }
    engine::Timeline* getTimeline() const { return m_timeline; }

    LevelDownloadProgressMeter(const LevelDownloadProgressMeter&) = delete;
    LevelDownloadProgressMeter& operator=(const LevelDownloadProgressMeter&) = delete;

private:
    engine::Node* m_meterNode = nullptr;
    engine::ui::LoadingBar* m_loadingBar = nullptr;
    engine::ui::BitmapText* m_percentageLabel = nullptr;
    float m_targetPercentage = 0;
    float m_shownPercentage = 0;
    int m_designId;
    engine::Timeline* m_timeline = nullptr;  // run on the meter, which owns it
};
