/*
 * Gives service tests an engine harness, a recording Java part in place of a real one and counts
 * of watched events, with a way to enter native code as Java would. Tests derive from the fixture,
 * name the events to count and drive the services through the harness. Teardown removes the
 * watchers while the dispatcher still exists, then the singletons, the selectors and the platform
 * state.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogCapture.h"
#include "platform/DesktopJavaPart.h"
#include "platform/Device.h"
#include "platform/LocalNotificationReceiver.h"
#include "platform/PushNotificationReceiver.h"
#include "platform/JavaMessage.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/routes/RouteManager.h"

namespace servicestest {

using LogCapture = engine::testing::LogCapture;

// A fresh engine with a recording Java part; every service singleton and selector made by a test
// is gone afterwards.
class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() : javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        platform::Device::reset();
        platform::JavaPart::install(javaPart);
    }
    ~ServicesTest() override {
        for (const auto& watcher : m_watchers) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(watcher.get());
        }
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        platform::JavaPart::install(nullptr);
        platform::Device::reset();
    }

    // What the Java part would send: {"calling_method_name": method, "calling_method_params": params}.
    static void callFromJava(const std::string& method, const engine::Value& params = engine::Value()) {
        // Uses the native entry point with the call encoded as text, so a test covers decoding and
        // selector lookup too. It runs on the thread that calls it.
        Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(
            platform::encodeNativeCall(method, params).c_str());
    }

    // Counts dispatches of a custom event while it lives.
    int countEvents(const std::string& name) { return eventCounts[name]; }
    // Without this call countEvents answers 0 for the name. Watching a name twice adds two
    // listeners to one counter, so a single dispatch would count as 2.
    void watchEvent(const std::string& name) {
        m_watchers.emplace_back(engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            name, [this, name](engine::CustomEvent*) { ++eventCounts[name]; }));
    }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    std::map<std::string, int> eventCounts;

private:
    std::vector<engine::RefPtr<engine::CustomEventListener>> m_watchers;  // removed with the fixture whose counts they write
};

inline engine::ValueMap map(std::initializer_list<std::pair<const std::string, engine::Value>> members) {
    return engine::ValueMap(members);
}

}  // namespace servicestest
