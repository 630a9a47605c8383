/*
 * Forwards the meter's calls to one of two views it owns: the real one built from the scene, or a
 * dummy that stands in for it. init chooses between them, and m_currentMeterUI only points at the
 * choice. Touch, touch area and tooltip calls skip that choice and go straight to the real view.
 * Showing and hiding also move the bonus wheel when a manager for it is set.
 */
#include "hud/meters/MeterUI.h"

#include <utility>

#include "engine/base/Assert.h"
#include "hud/BonusWheelManager.h"
#include "hud/meters/MeterUIImpl.h"
#include "level/data/Meter.h"
#include "level/modes/GameModeManager.h"

// The dummy is current from the start, so calls made before init already have a view to go to.
MeterUI::MeterUI(MeterSoundManager& meterSoundManager, const GameModeManager& gameModeManager, const Meter& meter)
    : m_gameModeManager(gameModeManager),
      m_meter(meter),
      m_meterUIImpl(std::make_unique<MeterUIImpl>(meterSoundManager, gameModeManager, meter)),
      m_meterUIDummy(std::make_unique<MeterUIDummy>(meter.getName())),
      m_currentMeterUI(m_meterUIDummy.get()),
      m_meterUILayer(nullptr),
      m_bonusWheelManager(nullptr) {}

MeterUI::~MeterUI() {
    // The real view is reset while both views still exist, and the plain pointer is cleared before
    // the objects it may point to are destroyed.
    m_meterUIImpl->reset();
    m_currentMeterUI = nullptr;
    m_meterUIDummy.reset();
    m_meterUIImpl.reset();
}

void MeterUI::init(engine::Node* meterUILayer, const MeterConfigData& config) {
    m_meterUILayer = meterUILayer;
    // Without current meters in the game mode the real view is not built at all, and the dummy
    // takes the calls.
    if (m_gameModeManager.getCurrentMeters().empty()) {
        m_currentMeterUI = m_meterUIDummy.get();
        return;
    }
    // A meter that cannot be built keeps the do-nothing view; the build reported why.
    m_currentMeterUI = m_meterUIImpl->init(meterUILayer, config) ? static_cast<IMeterUI*>(m_meterUIImpl.get())
                                                                 : m_meterUIDummy.get();
}

// Leaves no current view, not even the dummy: forwarded calls assert from here on until init
// chooses again. The view objects themselves stay, so init can follow.
void MeterUI::reset() {
    m_meterUIImpl->reset();
    m_currentMeterUI = nullptr;
}

// False while the dummy is current and also after reset, when the pointer is null.
bool MeterUI::isRealViewActive() const { return m_currentMeterUI == m_meterUIImpl.get(); }

// The single way to the chosen view for the forwarded calls, so use after reset is caught here and
// not in each method.
IMeterUI& MeterUI::active() const {
    GAME_ASSERT(m_currentMeterUI != nullptr, "MeterUI is used after reset");
    return *m_currentMeterUI;
}

void MeterUI::showMeterUI(std::function<void()> onShown) {
    active().showMeterUI(std::move(onShown));
    if (m_bonusWheelManager != nullptr) {
        // The offset comes from the current view, so the dummy's answer is used when no real meter
        // was built. The wheel is adjusted as soon as the view's call returns; this code does not
        // wait for onShown.
        const MeterWidgetConfig offset = active().getConfig("bonusWheel");
        m_bonusWheelManager->adjustForMeterView(engine::Vec2(offset.x, offset.y));
    }
}

void MeterUI::hideMeterUI() {
    active().hideMeterUI();
    if (m_bonusWheelManager != nullptr) {
        // Counterpart of the adjustment in showMeterUI, likewise made right after the view's call
        // returns.
        m_bonusWheelManager->discardMeterViewAdjustment();
    }
}

void MeterUI::setMeterProgressValueAnimated(int progressValue, bool completeMeter) {
    active().setMeterProgressValueAnimated(progressValue, completeMeter);
}

void MeterUI::setMeterProgressValue(int progressValue) { active().setMeterProgressValue(progressValue); }

void MeterUI::startProgressBarExplosionParticle() const { active().startProgressBarExplosionParticle(); }

void MeterUI::setActivationButtonShownState(bool shown) { active().setActivationButtonShownState(shown); }

void MeterUI::setMeterButtonActivationState(bool activeState) { active().setMeterButtonActivationState(activeState); }

void MeterUI::onSpinStart() { active().onSpinStart(); }

bool MeterUI::isMeterButtonActive() const { return active().isMeterButtonActive(); }

bool MeterUI::isShown() const { return active().isShown(); }

engine::Size MeterUI::getMeterSize() const { return active().getMeterSize(); }

void MeterUI::setReachedExitPointStartValue(int value) { active().setReachedExitPointStartValue(value); }

void MeterUI::runFlowAnimation(const std::map<engine::Vec2, std::string>& tiles, const engine::Size& tileSize,
                               std::function<void()> onFinished) const {
    // The callback is moved on to the view, so calling it is that view's task; nothing here keeps
    // a copy.
    active().runFlowAnimation(tiles, tileSize, std::move(onFinished));
}

MeterWidgetConfig MeterUI::getConfig(const std::string& widgetName) const { return active().getConfig(widgetName); }

// From here down the calls go to the real view even while the dummy is current, and they do not
// assert after reset. The real view object exists until the destructor, so the pointer is valid,
// but its answer then comes from a view that is not built or has been reset.
engine::Node* MeterUI::getTouchArea() const { return m_meterUIImpl->getTouchArea(); }

bool MeterUI::onScreenMeterAreaTouch(const engine::Touch* touch) { return m_meterUIImpl->onScreenMeterAreaTouch(touch); }

bool MeterUI::onScreenOutOfMeterAreaTouch(const engine::Touch* touch) {
    return m_meterUIImpl->onScreenOutOfMeterAreaTouch(touch);
}

bool MeterUI::isMeterTouched(const engine::Touch* touch) const { return m_meterUIImpl->isMeterTouched(touch); }

void MeterUI::onMeterTouched() { m_meterUIImpl->onMeterTouched(); }

void MeterUI::hideMeterTooltip() { m_meterUIImpl->hideMeterTooltip(); }
