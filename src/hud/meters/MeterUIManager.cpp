/*
 * Builds one view per current meter and passes calls on to all of them. init fills a list that
 * nearly every other method walks, and it appends, so a rebuild calls reset first. Touch listeners
 * come after init, because they need the touch area of a built view. A touch arrives either
 * through a view's own panel or through a screen-wide listener anchored to the first view's touch
 * area, and the listener functions hold this manager by plain pointer.
 */
#include "hud/meters/MeterUIManager.h"

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Layout.h"
#include "hud/meters/MeterUI.h"
#include "level/modes/GameModeManager.h"
#include "level/data/Meter.h"
#include "spin/meters/MeterActivationData.h"

MeterUIManager::MeterUIManager(MeterSoundManager& meterSoundManager, const GameModeManager& gameModeManager)
    : m_meterSoundManager(meterSoundManager),
      m_gameModeManager(gameModeManager),
      m_screenMeterAreaTouchListener(nullptr),
      m_screenOutOfMeterAreaTouchListener(nullptr),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()),
      m_bonusWheelManager(nullptr) {}

// The screen listeners' functions capture this manager, so they must leave the dispatcher before
// it is gone.
MeterUIManager::~MeterUIManager() { reset(); }

void MeterUIManager::init(engine::Node* meterUILayer, const MeterConfigData& config) {
    // Also nulls both listener fields, which the add methods assert before they create new ones
    // for the new views.
    removeScreenTouchEventListeners();
    for (const Meter& meter : m_gameModeManager.getCurrentMeters()) {
        auto meterUI = std::make_shared<MeterUI>(m_meterSoundManager, m_gameModeManager, meter);
        // Handed over before init, so the view already has it while it is being built. It is null
        // until setBonusWheelManager has been called.
        meterUI->setBonusWheelManager(m_bonusWheelManager);
        meterUI->init(meterUILayer, config);
        // A view joins the list however its init turned out, which is why the touch code tests for
        // a null touch area.
        m_meterUIs.push_back(std::move(meterUI));
    }
}

void MeterUIManager::reset() {
    // Listeners go before the views, since they are anchored to the first view's touch area and
    // their functions walk the list.
    removeScreenTouchEventListeners();
    m_meterUIs.clear();
}

void MeterUIManager::addTouchAreaListener() {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        engine::Node* touchArea = meterUI->getTouchArea();
        if (touchArea == nullptr) {
            continue;  // a meter that could not be built has nothing to touch
        }
        if (auto* panel = dynamic_cast<engine::ui::Layout*>(touchArea)) {
            // The panel lives with the meter's scene, which may outlast the view: it holds the view
            // weakly, and a view that is alive is one of this manager's.
            std::weak_ptr<MeterUI> weakMeterUI = meterUI;
            panel->addTouchEventListener([this, weakMeterUI](engine::Ref*, engine::ui::TouchEventType type) {
                std::shared_ptr<MeterUI> touched = weakMeterUI.lock();
                // Only the start of a touch counts, so one tap triggers the meter once and not
                // again when the finger moves or lifts.
                if (type != engine::ui::TouchEventType::Began || touched == nullptr) {
                    return;
                }
                touched->onMeterTouched();
                hideTooltipExcept(touched);
            });
        } else {
            addScreenMeterAreaTouchListener();
        }
    }
}

engine::TouchListener* MeterUIManager::createScreenListener(bool meterArea) {
    engine::Node* anchorNode = m_meterUIs.empty() ? nullptr : m_meterUIs.front()->getTouchArea();
    if (anchorNode == nullptr) {
        return nullptr;  // no built meter to listen on
    }
    engine::TouchListener* listener = engine::TouchListener::create();
    if (meterArea) {
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onScreenMeterAreaTouch(touch); };
    } else {
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            return onScreenOutOfMeterAreaTouch(touch);
        };
    }
    // A listener covering the whole screen must not keep touches from the widgets and tiles under
    // it.
    listener->setSwallowTouches(false);
    m_eventDispatcher->addEventListenerWithSceneGraphPriority(listener, anchorNode);
    return listener;
}

void MeterUIManager::addScreenMeterAreaTouchListener() {
    // One listener of this kind at a time: call removeScreenTouchEventListeners before adding
    // again. When no listener could be created the field stays null, and a later call may try
    // again.
    GAME_ASSERT(m_screenMeterAreaTouchListener == nullptr, "m_screenMeterAreaTouchListener is not rested");
    m_screenMeterAreaTouchListener = createScreenListener(true);
}

void MeterUIManager::addScreenOutOfMeterAreaTouchListener() {
    GAME_ASSERT(m_screenOutOfMeterAreaTouchListener == nullptr, "m_screenOutOfMeterAreaTouchListener is not rested");
    m_screenOutOfMeterAreaTouchListener = createScreenListener(false);
}

void MeterUIManager::removeScreenTouchEventListeners() {
    // Walks the addresses of the two fields so that the fields themselves are nulled. A second
    // call then finds nothing to remove, as when the destructor follows an explicit reset.
    for (engine::TouchListener** listener : {&m_screenMeterAreaTouchListener, &m_screenOutOfMeterAreaTouchListener}) {
        if (*listener != nullptr) {
            m_eventDispatcher->removeEventListener(*listener);
            *listener = nullptr;
        }
    }
}

bool MeterUIManager::onScreenMeterAreaTouch(const engine::Touch* touch) {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        meterUI->onScreenMeterAreaTouch(touch);
    }
    // Whatever the views answer, the touch is not claimed here. The loop does not stop at a hit,
    // so each view sees the touch.
    return false;
}

bool MeterUIManager::onScreenOutOfMeterAreaTouch(const engine::Touch* touch) {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        meterUI->onScreenOutOfMeterAreaTouch(touch);
    }
    return true;
}

void MeterUIManager::hideTooltipExcept(const std::shared_ptr<MeterUI>& meterUI) {
    for (const std::shared_ptr<MeterUI>& other : m_meterUIs) {
        // Views are compared by identity, so a null argument would hide the tooltip of every view
        // in the list.
        if (other != meterUI) {
            other->hideMeterTooltip();
        }
    }
}

void MeterUIManager::setBonusWheelManager(BonusWheelManager* bonusWheelManager) {
    // Works before or after init: views already built get it here, later ones get it from the
    // stored pointer.
    m_bonusWheelManager = bonusWheelManager;
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        meterUI->setBonusWheelManager(bonusWheelManager);
    }
}

void MeterUIManager::onSpinStart() {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        meterUI->onSpinStart();
    }
}

void MeterUIManager::setMeterButtonActivationState(const std::map<std::string, MeterActivationData>& activated) {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        // Views missing from the map are told false, not skipped. With meters "a" and "b" and a
        // map holding only "b", "a" is switched off and "b" on; an empty map switches all off.
        meterUI->setMeterButtonActivationState(activated.count(meterUI->getMeter().getName()) != 0);
    }
}

void MeterUIManager::setActivationButtonShownState(bool shown) {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        meterUI->setActivationButtonShownState(shown);
    }
}

// The views stay in the list and can be shown again; only reset drops them.
void MeterUIManager::hideMeterUI() {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIs) {
        meterUI->hideMeterUI();
    }
}
