/*
 * Gives the ads tests a fixture that controls both ends of the handler. What the handler sends
 * lands in a recording Java part and is read back through sentMethods() and the crash lines; what
 * it receives enters as JSON through the native entry. The fixture builds the engine, the scene
 * and the popup layer before a test runs, but the test itself starts the handler, through
 * startAds() or by loading single tables. Free functions build table rows in the shape the handler
 * parses.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsHandler.h"
#include "ads/IAdListener.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/ResolutionSelector.h"
#include "core/EventNames.h"
#include "core/IEngineDelegate.h"
#include "core/SingletonRegistry.h"
#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Value.h"
#include "engine/testing/Harness.h"
#include "platform/JavaMessage.h"
#include "platform/JavaPart.h"
#include "platform/RecordingJavaPart.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ParseHandler.h"

namespace adshandlertest {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// The player as the ads see it: a popup layer on the running scene, paying or not.
class AdsPlayer : public IEngineDelegate {
public:
    void addCredits(long long, bool, bool, bool) override {}
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    // Read anew at each call, so a test can switch the player between paying and free midway.
    bool isPayingUser() const override { return paying; }
    int getCurrentStars() const override { return 0; }
    engine::Layer* getPopupLayer() const override { return popupLayer; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }

    bool paying = false;
    engine::Layer* popupLayer = nullptr;
};

// Every listener call as a line: "started 0", "closed 0 true", "failed 2 0".
class RecordingAdListener : public IAdListener {
public:
    void onAdStarted(unsigned adType) override { heard.push_back("started " + std::to_string(adType)); }
    void onAdClosed(unsigned adType, bool giveReward) override {
        heard.push_back("closed " + std::to_string(adType) + (giveReward ? " true" : " false"));
        // The line is recorded before the hook runs, so the hook may unregister this listener
        // without losing the call.
        if (onClosed) {
            onClosed();
        }
    }
    void onAdFailed(unsigned adType, unsigned failSubevent) override {
        heard.push_back("failed " + std::to_string(adType) + " " + std::to_string(failSubevent));
    }
    std::vector<std::string> heard;
    std::function<void()> onClosed;
};

// No rows still give a "results" entry with an empty list. That counts as a table and empties the
// handler's list, unlike a document without "results".
inline ValueMap table(const std::vector<ValueMap>& rows) {
    ValueVector results;
    for (const ValueMap& row : rows) {
        results.emplace_back(row);
    }
    return ValueMap{{"results", Value(results)}};
}

// Leaves the Android column out, so the all value decides the priority.
inline ValueMap network(const std::string& name, int all) {
    return ValueMap{{"Network", Value(name)}, {"all", Value(all)}};
}

inline ValueMap limit(const std::string& type, int daysWait, int session, int day) {
    return ValueMap{{"Type", Value(type)}, {"DaysWait", Value(daysWait)}, {"LimitSession", Value(session)},
                    {"LimitDay", Value(day)}};
}

// A fresh engine on the shipped resources, a running scene with a popup layer, a recording
// Java part and a backend that answers no table request; torn down whole at the end.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() : harness(options()), javaPart(std::make_shared<platform::RecordingJavaPart>()) {
        // Installed before the set-up below, so messages sent during it are recorded too.
        platform::JavaPart::install(javaPart);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            files->addSearchPath(folder);
        }
        ResolutionSelector::setResolution();
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        ParseHandler::initialize("app-id", "rest-key", "");
        AnalyticsHandler::initialize(player);
        scene = harness.runScene();
        player->popupLayer = engine::Layer::create();
        scene->addChild(player->popupLayer);
    }
    // The body runs before the members are destroyed, so the singletons go while the harness, the
    // player and the Java part still exist. The calls after that clear static state that would
    // otherwise carry over into the next test.
    ~AdsTest() override {
        SingletonRegistry::destroyAll();
        NDKHelper::removeAllSelectors();
        LocalizationHandler::reset();
        ResolutionSelector::reset();
        platform::JavaPart::install(nullptr);
    }
    // Static because it is called in the constructor's initializer list, before the members exist.
    static engine::testing::HarnessOptions options() {
        engine::testing::HarnessOptions options;
        options.resourceRoot = SLOT_RESOURCES_DIR;
        return options;
    }

    // Creates the handler on demand, so a call after destroyInstance() starts a new one.
    static AdsHandler* ads() { return AdsHandler::getInstance(); }
    // The start-up as the loading chain runs it.
    void startAds() { ads()->initializeAds(player); }
    // The Java part calling the native entry, as a phone would from its own thread.
    static void javaSays(const std::string& method, const Value& payload) {
        // The handler acts on the call in a later frame, so harness.step() has to follow. The
        // string must outlive the call, which gets a bare pointer into it.
        const std::string json = platform::encodeNativeCall(method, payload);
        Java_com_easyndk_classes_AndroidNDKHelper_CPPNativeCallHandler(json.c_str());
    }
    // A downloaded copy of a table, as a remote answer leaves it.
    static void cacheTable(const std::string& name, const ValueMap& document) {
        // A failed ASSERT returns from this helper alone; the test is marked as failed but goes
        // on.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeValueMap(document, AdsHandler::cachedTablePath(name)));
    }
    std::vector<std::string> sentMethods() const {
        std::vector<std::string> methods;
        // Messages to other receivers are left out, so other modules cannot disturb a test that
        // expects none.
        for (const auto& message : javaPart->messagesTo(AdsHandler::kJavaReceiver)) {
            methods.push_back(message.method);
        }
        return methods;
    }
    std::vector<std::string> crashLines() const { return javaPart->crashLogLines(); }
    std::vector<std::string> adsCrashLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : crashLines()) {
            // The second pattern is needed for lines such as "VideoAd is shown from admob
            // network", which do not contain "AdsHandler".
            if (line.find("AdsHandler") != std::string::npos || line.find("Ad is shown") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // What the popup layer shows: the loading layer and popups.
    size_t popupLayerChildren() const { return player->popupLayer->getChildrenCount(); }

    // Declared first, so it is built first and destroyed last, after the fixture has let go of the
    // Java part and the player.
    engine::testing::Harness harness;
    std::shared_ptr<platform::RecordingJavaPart> javaPart;
    std::shared_ptr<AdsPlayer> player = std::make_shared<AdsPlayer>();
    engine::Scene* scene = nullptr;
};

}  // namespace adshandlertest
