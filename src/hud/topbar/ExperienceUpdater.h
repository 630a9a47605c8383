#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
class ParticleSystem;
namespace ui {
class BitmapText;
}
}  // namespace engine

class AbstractExperienceManager;
class ClippingProgressBar;

// Moves a shown star level and experience towards the player's real ones at a fixed speed,
// frame by frame, on a big and a small bar with their percentage texts: a bar fills to 100 %,
// rolls over to 0 % at the next level and goes on, an effect riding on each bar's front edge
// while it grows. At 25 % a second every level takes 4 s, whatever its limit.
//
// Idle, or running while the step is scheduled on the director's scheduler under
// "processSelectorKey" with this updater as target (so two updaters never collide). The labels
// and bars belong to the caller's editor scene and must outlive the updater. Main thread only.
class ExperienceUpdater {
public:
    static constexpr float kProgressPercentPerSecond = 25;

    // `starAmount` and `rubiesAmount` are shown first and are the first target.
    ExperienceUpdater(engine::ui::BitmapText* txtLevel, engine::ui::BitmapText* txtPercentageBig,
                      ClippingProgressBar* progressBarBig, engine::ui::BitmapText* txtPercentageSmall,
                      ClippingProgressBar* progressBarSmall, int starAmount, double rubiesAmount,
                      std::shared_ptr<const AbstractExperienceManager> experienceManager);
    ~ExperienceUpdater();
    ExperienceUpdater(const ExperienceUpdater&) = delete;
    ExperienceUpdater& operator=(const ExperienceUpdater&) = delete;

    // A new target. Starts the step only from idle and only when the target lies ahead; a
    // running step just heads for the new target.
    void update(int starAmount, double rubiesAmount);
    void process(float dt);
    void updateView();
    // Shown experience × 100 ÷ the limit of the shown level.
    float calculateProgressBarPercentage() const;
    bool needsProcessing() const;
    bool isProcessing() const;

    int getCurrentStarAmount() const { return m_currentStarAmount; }
    double getCurrentRubiesAmount() const { return m_currentRubiesAmount; }
    float getCurrentProgressBarPercentage() const { return m_currentProgressBarPercentage; }

    // While set the percentage texts keep whatever the owner wrote into them.
    bool m_isPercentageTextFrozen = false;

private:
    void initProgressBar();
    void setEffectsRunning(bool running);

    int m_targetStarAmount;
    int m_currentStarAmount;
    double m_targetRubiesAmount;
    double m_currentRubiesAmount;
    engine::ui::BitmapText* m_txtLevel;
    engine::ui::BitmapText* m_txtPercentageBig;
    ClippingProgressBar* m_progressBarBig;
    engine::ui::BitmapText* m_txtPercentageSmall;
    ClippingProgressBar* m_progressBarSmall;
    engine::ParticleSystem* m_particleBig = nullptr;
    engine::ParticleSystem* m_particleSmall = nullptr;
    float m_particleStartXBig = 0;
    float m_particleStartXSmall = 0;
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    float m_currentProgressBarPercentage = 0;
    // Held, so that an updater outliving its director still unschedules safely.
    engine::RefPtr<engine::Scheduler> m_scheduler;
    float m_progressPercentPerSecond = kProgressPercentPerSecond;
    std::string m_processSelectorKey = "processSelectorKey";
};
