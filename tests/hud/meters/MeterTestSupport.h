/*
 * Gives the meter tests their shared parts: a log of one meter's events, a sender for them, and a
 * fixture with the Gauge scene. Log and sender both build names through MeterEventNameProvider, so
 * tests use the fixed event names while the dispatcher sees the meter's own.
 */
#pragma once

#include <string>
#include <vector>

#include "../../commonui/PopupTestSupport.h"
#include "commonui/LocalizationHandler.h"
#include "engine/app/Director.h"
#include "engine/editor/SceneLoader.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "hud/meters/MeterEventNameProvider.h"

namespace metertest {

// The given events of one meter, recorded by their fixed names in the order they arrive.
class MeterEventLog {
public:
    MeterEventLog(const std::string& meterName, const std::vector<std::string>& eventNames) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const std::string& eventName : eventNames) {
            // The callback copies eventName, because the loop's reference is gone once the
            // constructor's arguments are.
            m_listeners.push_back(dispatcher->addCustomEventListener(
                MeterEventNameProvider::getMeterEventName(meterName, eventName),
                [this, eventName](engine::CustomEvent*) { events.push_back(eventName); }));
        }
    }
    // The callbacks hold this, so they must leave the dispatcher before the log dies, or the next
    // event would write into a dead object.
    ~MeterEventLog() {
        for (engine::EventListener* listener : m_listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
    }
    // A copy would hold the same listeners and remove them a second time, while their callbacks
    // kept writing to the first log.
    MeterEventLog(const MeterEventLog&) = delete;
    MeterEventLog& operator=(const MeterEventLog&) = delete;

    size_t count(const std::string& eventName) const {
        size_t n = 0;
        for (const std::string& event : events) {
            n += event == eventName ? 1 : 0;
        }
        return n;
    }

    std::vector<std::string> events;

private:
    std::vector<engine::EventListener*> m_listeners;
};

// Sends one of this meter's events; flag events carry a non-null pointer for true.
inline void sendMeterEvent(const std::string& meterName, const std::string& eventName, bool flag = false) {
    // Static storage keeps the pointer valid after this call has returned.
    static int on = 1;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        MeterEventNameProvider::getMeterEventName(meterName, eventName), flag ? &on : nullptr);
}

// The Gauge meter's scene, running, with its own texts beside the game's.
class MeterSceneTest : public commonuitest::PopupTest {
protected:
    MeterSceneTest() {
        LocalizationHandler::loadCurrentLanguageFile("MeterUI/", "MeterText");
        meterNode = engine::SceneLoader::createNode("MeterUI/GaugeMeter.csb");
        scene->addChild(meterNode);
    }

    // Paths start at the meter's node and not at the scene, as in "allContent/nodeMeterTip".
    engine::Node* find(const std::string& path) const { return harness.find(path, meterNode); }

    engine::Node* meterNode = nullptr;
};

}  // namespace metertest
