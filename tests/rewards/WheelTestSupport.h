/*
 * Provides what wheel tests share: a wallet that notes the credits it receives, a log of posted
 * icon flights, and a running scene with the game's resources and English texts. The scene object
 * brings up the engine first and attaches the flight log last, then takes both down in reverse.
 * The wallet is independent of it and is created by the test.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commonui/IconFlyAnimationEvent.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/SoundsHandler.h"
#include "core/IEngineDelegate.h"
#include "engine/app/Director.h"
#include "engine/base/Types.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RecordingAudioBackend.h"
#include "support/PlayedSounds.h"

namespace wheeltest {

// The player's wallet as the wheel sees it: stars to read, credits it was given.
class FakeWallet : public IEngineDelegate {
public:
    // Keeps the amounts in the order they arrive and ignores the two middle flags.
    void addCredits(long long amount, bool, bool, bool notify) override {
        credits.push_back(amount);
        // Starts true and turns false for good with the first credit that came without notice. It
        // is also true when no credit came at all, so check the amounts too.
        notified = notified && notify;
    }
    long long getCurrentCredits() const override { return 0; }
    void addGems(long long, bool, bool, bool) override {}
    long long getCurrentGems() const override { return 0; }
    bool isPayingUser() const override { return false; }
    int getCurrentStars() const override { return stars; }
    engine::Layer* getPopupLayer() const override { return nullptr; }
    long long getPlayerMaxBet() const override { return 0; }
    int getCurrentPlayingLevel() const override { return 0; }
    double getCurrentPlayerXP() const override { return 0; }

    int stars = 0;
    std::vector<long long> credits;
    bool notified = true;
};

// Every coin or gem flight posted while it lives, by its start and duration.
class FlightLog {
public:
    FlightLog() {
        m_listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            IconFlyAnimationEvent::kEventName, [this](engine::CustomEvent* event) {
                // The user data has no type of its own. The cast holds because the listener is
                // registered for this one event name.
                const auto* flight = static_cast<const IconFlyAnimationEvent*>(event->getUserData());
                // Stored as a copy, since the log is read after the event has gone.
                flights.push_back(*flight);
            });
    }
    ~FlightLog() { engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener); }
    // The listener has captured this object's address, and the destructor removes it. A copy would
    // remove the same listener a second time.
    FlightLog(const FlightLog&) = delete;
    FlightLog& operator=(const FlightLog&) = delete;

    std::vector<IconFlyAnimationEvent> flights;

private:
    engine::EventListener* m_listener = nullptr;
};

inline engine::testing::HarnessOptions shippedResources(engine::Size frame = engine::Size(2048, 1152)) {
    engine::testing::HarnessOptions options;
    options.resourceRoot = SLOT_RESOURCES_DIR;
    options.frameSize = frame;
    return options;
}

// The game's own scenes, pictures, sounds and English texts on a fresh engine.
class WheelScene {
public:
    explicit WheelScene(engine::Size frame = engine::Size(2048, 1152)) : harness(shippedResources(frame)) {
        // The harness member is already built here, so the engine's services are there to be used.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        for (const char* folder : {"gfx/CSB/", "gfx/", "sfx/"}) {
            files->addSearchPath(folder);
        }
        // The language is set before the text file is loaded, because the load is for the current
        // language.
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
        scene = harness.runScene();
        flights = std::make_unique<FlightLog>();
    }
    ~WheelScene() {
        // The log needs the director's event dispatcher to unregister, so it goes before the
        // harness, which is destroyed after this body. The two calls below reset shared state that
        // would otherwise reach the next test.
        flights.reset();
        SoundsHandler::destroyInstance();
        LocalizationHandler::reset();
    }

    // How often the sound was opened so far.
    int played(const std::string& name) {
        int count = 0;
        for (const std::string& sound : test_support::playedSounds(harness.audio())) count += sound == name ? 1 : 0;
        return count;
    }

    engine::testing::Harness harness;
    engine::Scene* scene = nullptr;
    std::unique_ptr<FlightLog> flights;
};

}  // namespace wheeltest
