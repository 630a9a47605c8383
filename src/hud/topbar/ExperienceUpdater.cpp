/*
 * Moves a shown level and experience towards a target in scheduled steps and mirrors each step on
 * two bars, their texts and their effects. The constructor shows the starting values, and `update`
 * sets a target and schedules `process` if there is ground to cover. `process` advances the shown
 * pair, refreshes the view and unschedules itself on arrival. The experience manager supplies the
 * limit of the shown level, which sets both the size of a step and the percentage.
 */
#include "hud/topbar/ExperienceUpdater.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/BitmapText.h"
#include "commonui/ClippingProgressBar.h"
#include "level/experience/AbstractExperienceManager.h"

namespace {

// The effect of a bar rides inside this child of the bar, clipped to the bar's picture.
constexpr const char* kParticleNode = "nodeParticleEffects";
constexpr const char* kParticleEffect = "progressBarIncreaseParticleEffect";

// Records the effect's resting x before anything moves it. `placeEffect` measures from that value
// each time, so its shifts don't add up. `startX` is left untouched when the bar has no effect.
engine::ParticleSystem* barEffect(ClippingProgressBar* bar, float& startX) {
    engine::Node* holder = UIChildCaster::getChildByName<engine::Node>(bar, kParticleNode);
    engine::ParticleSystem* effect = UIChildCaster::getChildByName<engine::ParticleSystem>(holder, kParticleEffect);
    if (effect != nullptr) {
        startX = effect->getPositionX();
        effect->stopSystem();
    }
    if (bar != nullptr) {
        bar->initialize(holder);
    }
    return effect;
}

// The percentage is set first because the progress width is read from the bar afterwards; the
// other way round the effect would trail one step behind. With a resting x of 10 and a filled
// width of 50 it sits at 60.
void placeEffect(engine::ParticleSystem* effect, float startX, ClippingProgressBar* bar, float percentage) {
    if (bar == nullptr) {
        return;
    }
    bar->setPercent(percentage);
    if (effect != nullptr) {
        effect->setPositionX(startX + bar->getProgressWidth());
    }
}

}  // namespace

ExperienceUpdater::ExperienceUpdater(engine::ui::BitmapText* txtLevel, engine::ui::BitmapText* txtPercentageBig,
                                     ClippingProgressBar* progressBarBig, engine::ui::BitmapText* txtPercentageSmall,
                                     ClippingProgressBar* progressBarSmall, int starAmount, double rubiesAmount,
                                     std::shared_ptr<const AbstractExperienceManager> experienceManager)
    : m_targetStarAmount(starAmount),
      m_currentStarAmount(starAmount),
      m_targetRubiesAmount(rubiesAmount),
      m_currentRubiesAmount(rubiesAmount),
      m_txtLevel(txtLevel),
      m_txtPercentageBig(txtPercentageBig),
      m_progressBarBig(progressBarBig),
      m_txtPercentageSmall(txtPercentageSmall),
      m_progressBarSmall(progressBarSmall),
      m_experienceManager(std::move(experienceManager)),
      m_scheduler(engine::Director::getInstance()->getScheduler()) {
    // The inputs are checked before the percentage is computed from them, so a negative level
    // is reported as such and not as the limit it would ask for.
    GAME_ASSERT(starAmount >= 0, "Star amount can't be negative");
    GAME_ASSERT(rubiesAmount >= 0, "Rubies amount can't be negative");
    m_currentProgressBarPercentage = calculateProgressBarPercentage();
    GAME_ASSERT(m_currentProgressBarPercentage >= 0, "ProgressBarPercentage amount can't be negative");
    GAME_ASSERT(m_progressPercentPerSecond >= 0, "PercentPerSecond amount can't be negative");
    // Has to come before the first `updateView`, which already moves the effects from their
    // recorded start.
    initProgressBar();
    updateView();
}

// The scheduled step captures `this`, so it must not outlive the updater.
ExperienceUpdater::~ExperienceUpdater() {
    if (isProcessing()) {
        m_scheduler->unschedule(m_processSelectorKey, this);
    }
}

void ExperienceUpdater::initProgressBar() {
    m_particleBig = barEffect(m_progressBarBig, m_particleStartXBig);
    m_particleSmall = barEffect(m_progressBarSmall, m_particleStartXSmall);
}

void ExperienceUpdater::setEffectsRunning(bool running) {
    for (engine::ParticleSystem* effect : {m_particleBig, m_particleSmall}) {
        if (effect == nullptr) {
            continue;
        }
        if (running) {
            effect->resetSystem();
        } else {
            effect->stopSystem();
        }
    }
}

bool ExperienceUpdater::isProcessing() const { return m_scheduler->isScheduled(m_processSelectorKey, this); }

// One value lagging is enough: from level 4 with 80 to level 5 with 10 the experience target is
// lower, but the level still has to rise.
bool ExperienceUpdater::needsProcessing() const {
    return m_currentStarAmount < m_targetStarAmount || m_currentRubiesAmount < m_targetRubiesAmount;
}

void ExperienceUpdater::update(int starAmount, double rubiesAmount) {
    m_targetStarAmount = starAmount;
    m_targetRubiesAmount = rubiesAmount;
    if (!isProcessing() && (m_currentStarAmount < m_targetStarAmount || m_targetRubiesAmount > m_currentRubiesAmount)) {
        setEffectsRunning(true);
        // Interval 0 runs the step each frame until `process` unschedules it.
        m_scheduler->schedule([this](float dt) { process(dt); }, this, 0, false, m_processSelectorKey);
    }
}

void ExperienceUpdater::process(float dt) {
    const double limit = m_experienceManager->getXpLimitForStar(m_currentStarAmount);
    // The step is a share of the level's limit: at a limit of 200, 25 % a second and a frame of
    // 0.1 s it adds 5, which is 2.5 % of the bar.
    m_currentRubiesAmount += static_cast<double>(dt) * limit * 0.01 * m_progressPercentPerSecond;
    // The clamp applies on the target level alone, since on a lower one the experience must run up
    // to the limit. It comes before the limit check for a reason: with a limit of 100 and a target
    // of 98, a step to 101 is cut to 98 instead of gaining a level too many.
    if (m_currentStarAmount == m_targetStarAmount && m_currentRubiesAmount > m_targetRubiesAmount) {
        m_currentRubiesAmount = m_targetRubiesAmount;
    }
    if (limit <= m_currentRubiesAmount) {
        // The excess of this frame is dropped: the next level starts from empty.
        m_currentRubiesAmount = 0;
        ++m_currentStarAmount;
    }
    // Computed after the rollover, so it uses the new level's limit and stays within the asserted
    // 100.
    m_currentProgressBarPercentage = calculateProgressBarPercentage();
    updateView();
    if (m_currentStarAmount >= m_targetStarAmount && m_currentRubiesAmount >= m_targetRubiesAmount) {
        setEffectsRunning(false);
        m_scheduler->unschedule(m_processSelectorKey, this);
    }
}

// The limit must be above 0 and not below the shown experience: 150 of 200 gives 75, while 250 of
// 200 would give 125 and trip the assert.
float ExperienceUpdater::calculateProgressBarPercentage() const {
    const double limit = m_experienceManager->getXpLimitForStar(m_currentStarAmount);
    const float percentage = static_cast<float>(m_currentRubiesAmount * 100.0 / limit);
    GAME_ASSERT(percentage <= 100.0f, "percentage <= 100.0f");
    return percentage;
}

void ExperienceUpdater::updateView() {
    if (m_txtLevel != nullptr) {
        m_txtLevel->setString(TextUtils::formatWithCommas(m_currentStarAmount, -1));
        CommonModuleUtils::autofitStringInBounds(m_txtLevel, 0);
    }
    if (m_txtPercentageBig != nullptr) {
        CommonModuleUtils::autofitStringInBounds(m_txtPercentageBig, 0);
    }
    placeEffect(m_particleBig, m_particleStartXBig, m_progressBarBig, m_currentProgressBarPercentage);
    placeEffect(m_particleSmall, m_particleStartXSmall, m_progressBarSmall, m_currentProgressBarPercentage);
    // Freezing holds back the percentage texts alone; the level and the bars above have already
    // moved.
    if (m_isPercentageTextFrozen) {
        return;
    }
    // The cast cuts the fraction, so 99.9 reads "99%" and the text doesn't announce a full bar
    // early.
    const std::string text =
        CommonModuleUtils::getStdStringWithFormat("%i%%", static_cast<int>(m_currentProgressBarPercentage));
    if (m_txtPercentageBig != nullptr) {
        m_txtPercentageBig->setString(text);
    }
    if (m_txtPercentageSmall != nullptr) {
        CommonModuleUtils::setCaptionAndFitBounds(m_txtPercentageSmall, text, false);
    }
}
