#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class BonusWheelManager;
class GameModeManager;
class MeterConfigData;
class MeterSoundManager;
class MeterUI;
struct MeterActivationData;

namespace engine {
class EventDispatcher;
class Node;
class Touch;
class TouchListener;
}  // namespace engine

// The meter views of the current game mode: one MeterUI per meter, rebuilt (reset, init, touch
// areas) whenever the meters are about to be shown. It routes touches to the meters and fans out
// what concerns all of them at once. It lives for the whole app and serves each game scene in
// turn; it keeps the bonus-wheel manager it is given, so views built later move the wheel button too.
class MeterUIManager {
public:
    using MeterUIs = std::vector<std::shared_ptr<MeterUI>>;

    MeterUIManager(MeterSoundManager& meterSoundManager, const GameModeManager& gameModeManager);
    ~MeterUIManager();
    MeterUIManager(const MeterUIManager&) = delete;
    MeterUIManager& operator=(const MeterUIManager&) = delete;

    // life cycle
    void init(engine::Node* meterUILayer, const MeterConfigData& config);
    void reset();
    const MeterUIs& getMeterUIs() const { return m_meterUIs; }

    // touches
    void addTouchAreaListener();
    void addScreenMeterAreaTouchListener();
    void addScreenOutOfMeterAreaTouchListener();
    void removeScreenTouchEventListeners();
    bool onScreenMeterAreaTouch(const engine::Touch* touch);
    bool onScreenOutOfMeterAreaTouch(const engine::Touch* touch);
    void hideTooltipExcept(const std::shared_ptr<MeterUI>& meterUI);

    // fan-outs
    void setBonusWheelManager(BonusWheelManager* bonusWheelManager);
    void onSpinStart();
    // Active: the meters whose names are keys of the map; only the keys count.
    void setMeterButtonActivationState(const std::map<std::string, MeterActivationData>& activated);
    void setActivationButtonShownState(bool shown);
    void hideMeterUI();

private:
    engine::TouchListener* createScreenListener(bool meterArea);

    MeterUIs m_meterUIs;
    MeterSoundManager& m_meterSoundManager;
    const GameModeManager& m_gameModeManager;
    engine::TouchListener* m_screenMeterAreaTouchListener;
    engine::TouchListener* m_screenOutOfMeterAreaTouchListener;
    engine::EventDispatcher* m_eventDispatcher;
    BonusWheelManager* m_bonusWheelManager;
};
